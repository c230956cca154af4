#pragma once
#include <optional>
#include <string>

#include "engine/core/KeyCode.h"

namespace engine {

// The desktop keys by the names a script uses for them ("Escape", "Return", "space", "Up", "Tab" ...),
// as the window delivers them: Backspace is Escape, Shift+Tab is BackTab.
class KeyNames {
  public:
    // Case does not matter; nothing for a name that is no desktop key the game knows.
    static std::optional<KeyCode> codeFor(const std::string& name);
    // Every name codeFor() knows, for messages.
    static std::string known();
};

}  // namespace engine

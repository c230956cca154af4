// Play-through scripts: any text parses or is refused naming its first bad line; a parsed script holds
// no more commands than the text has lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "desktop/Script.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::text(data, size);
    std::string error;
    const std::optional<desktop::Script> script = desktop::Script::parse(text, &error);
    if (!script) {
        fuzz::require(error.starts_with("script:"), "a refused script does not name its line");
        return 0;
    }
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    fuzz::require(script->commands().size() <= lines, "more commands than lines");
    return 0;
}

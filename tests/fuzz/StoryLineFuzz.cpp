// One line of the story player: a dictionary of any shape is read whole or refused with a reason, and the
// words it shows have every written "\n" turned into a line end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Plist.h"
#include "engine/media/TextLayout.h"
#include "tests/fuzz/FuzzSupport.h"
#include "town/ScenarioLayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<engine::Value> root = engine::Plist::readBytes({data, size});
    if (!root) return 0;
    std::string problem;
    const std::optional<ScenarioLayer::ScenarioData> line = ScenarioLayer::readLine(*root, &problem);
    if (!line) {
        fuzz::require(!problem.empty(), "a refused line gives no reason");
        return 0;
    }
    std::string words = line->words;
    ScenarioLayer::strReplace(words, "\\n", "\n");
    fuzz::require(words.find("\\n") == std::string::npos, "a written line end is left in the words");
    fuzz::require(!engine::TextLayout::decodeUtf8(words).empty() || words.empty(), "words vanish when shown");
    return 0;
}

// Story episode files: any file gives the story player a list of whole lines (possibly none), each line
// kept or left out whole, in the file's order.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Plist.h"
#include "tests/fuzz/FuzzSupport.h"
#include "town/ScenarioLayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<engine::Value> root = engine::Plist::readBytes({data, size});
    if (!root) return 0;
    const std::vector<ScenarioLayer::ScenarioData> lines = ScenarioLayer::readEpisode(*root, "fuzz.plist");
    const engine::ValueVector& story = root->asValueMap().count("story") > 0
                                           ? root->asValueMap().at("story").asValueVector()
                                           : engine::ValueVector{};
    fuzz::require(lines.size() <= story.size(), "more lines than the episode has");
    std::size_t next = 0;
    for (const auto& line : lines) {
        while (next < story.size() && ScenarioLayer::readLine(story[next], nullptr) != line) ++next;
        fuzz::require(next < story.size(), "a line the episode does not hold, or out of order");
        ++next;
    }
    return 0;
}

// Property lists: whatever reads must write and read back to the same tree and the same text, since the
// save and the settings are written this way and read again at the next start.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Plist.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<engine::Value> read = engine::Plist::readBytes({data, size}, &error);
    if (!read) {
        fuzz::require(!error.empty(), "a refused property list gives no reason");
        return 0;
    }
    const std::string written = engine::Plist::toXml(*read);
    const std::optional<engine::Value> again = engine::Plist::readString(written, &error);
    fuzz::require(again.has_value(), "the writer's own text does not read back");
    fuzz::require(*again == *read, "a write/read round trip changes the tree");
    fuzz::require(engine::Plist::toXml(*again) == written, "a write/read round trip changes the text");
    return 0;
}

/*
 * Checks a table of texts against the rules for an Android application id, from its segments and
 * characters to its length.
 */
#include <gtest/gtest.h>

#include "platform/PackageId.h"

using platform::PackageId;

TEST(PackageId, FollowsTheAndroidApplicationIdGrammar) {
    struct Case {
        std::string text;
        bool valid;
    };
    // The last two rows pin the length limit: "a." plus 253 letters is 255 characters and passes,
    // while one more letter makes 256 and fails.
    const std::vector<Case> cases = {
        {"com.example.game", true},
        {"jp.co.maker.app_2", true},
        {"a.b", true},
        {"A1.B_", true},
        {"", false},
        {"game", false},
        {"com.", false},
        {".com.example", false},
        {"com..example", false},
        {"com.1example", false},
        {"com._example", false},
        {"com.exa-mple", false},
        {"com.example/../x", false},
        {"com.example game", false},
        {"com.example&id=1", false},
        {"com.ex\xc3\xa4mple", false},
        {"a." + std::string(253, 'b'), true},
        {"a." + std::string(254, 'b'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(PackageId::isValid(c.text), c.valid) << c.text;
}

/*
 * Works out what is left of a debt and which episodes were seen from counters held in the object,
 * and reads the price of the next episode from its story file at each call. Index checks sit in
 * story() and setStory(); the other methods reach the array through isStory().
 */
#include "state/StoryProgress.h"

#include <cstdio>
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "state/DataTable.h"
#include "state/LoadedRange.h"

std::uint64_t StoryProgress::remaining(bool hard) const {
    const std::uint64_t debt = hard ? kHardDebt : kNormalDebt;
    const std::uint64_t paid = repaid(hard);
    // The amounts are unsigned, so they are compared first: 150000000 repaid against 100000000
    // would otherwise wrap round to a huge remainder.
    return paid < debt ? debt - paid : 0;
}

std::int32_t StoryProgress::story(int index) const {
    if (index < 0 || index >= kStoryNum) return 0;
    return m_stories[static_cast<std::size_t>(index)];
}

void StoryProgress::setStory(int index) {
    if (index < 0 || index >= kStoryNum) {
        engine::logf("no story index %d", index);
        return;
    }
    m_stories[static_cast<std::size_t>(index)] = 1;
}

int StoryProgress::seenCount() const {
    int count = 0;
    for (int i = 0; i < kStoryNum; ++i) count += isStory(i) ? 1 : 0;
    return count;
}

std::uint64_t StoryProgress::nextStoryDebt() const {
    for (int i = 0; i < kStoryNum; ++i) {
        if (isStory(i)) continue;
        char file[32];
        // Indexes start at 0 and file names at 1, so index 0 reads "story/scenario01.plist".
        std::snprintf(file, sizeof file, "story/scenario%02d.plist", i + 1);
        const engine::ValueMap story = DataTable::dictionary(file);
        const auto amount = story.find("unlock_money");
        const std::string text = amount == story.end() ? std::string() : amount->second.asString();
        try {
            return LoadedRange::stoull(text, nullptr, 10);
        } catch (const std::exception& error) {
            engine::logf("%s: unlock_money \"%s\" unreadable (%s)", file, text.c_str(), error.what());
            return 0;
        }
    }
    return 0;
}

#pragma once
#include <array>
#include <cstdint>

// The debt the hero repays, in either mode, and the story it unlocks: which of the eleven episodes were
// seen and whether the credits after the last one were. Part of the saved state ("data.plist");
// DataManager owns, loads and saves it.
class StoryProgress {
  public:
    static constexpr std::uint64_t kNormalDebt = 100000000ULL;
    static constexpr std::uint64_t kHardDebt = 1000000000ULL;
    static constexpr int kStoryNum = 11;

    std::uint64_t repaid(bool hard) const { return hard ? m_repaymentHard : m_repayment; }
    void repay(std::uint64_t n, bool hard) { (hard ? m_repaymentHard : m_repayment) += n; }
    // What is still owed; 0 once repaid in full or beyond.
    std::uint64_t remaining(bool hard) const;
    bool isNormalDebtClear() const { return m_repayment >= kNormalDebt; }

    // 1 when episode index (0 to 10) was seen; 0 for an index outside them.
    std::int32_t story(int index) const;
    bool isStory(int index) const { return story(index) == 1; }
    // Marks an episode seen; an index outside them is logged and ignored.
    void setStory(int index);
    int seenCount() const;
    // Unlock amount ("unlock_money" of "story/scenario%02d.plist") of the first episode not yet seen; 0
    // when all are. A story file without a readable amount is logged and also gives 0.
    std::uint64_t nextStoryDebt() const;

    bool isEndingSeen() const { return m_ending != 0; }
    void setEndingSeen() { m_ending = 1; }

  private:
    friend class DataManager;
    friend class SaveFormat;
    std::uint64_t m_repayment = 0;
    std::uint64_t m_repaymentHard = 0;
    std::array<std::int32_t, kStoryNum> m_stories{};
    std::int32_t m_ending = 0;
};

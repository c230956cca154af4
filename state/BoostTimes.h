#pragma once
#include <cstdint>

// When the two boosts were started and their videos last watched, and when the player last left the game:
// platform::Clock seconds, compared without 32-bit overflow. A boost runs for kBoostSeconds; its video
// may be watched again kBoostAdCoolDownSeconds after the last one; the return advertisement is due after
// kGoodAdAbsenceSeconds away. Part of the saved state ("data.plist"); DataManager owns, loads and saves it.
class BoostTimes {
  public:
    enum class Boost { Exp, Money };

    static constexpr std::int32_t kBoostSeconds = 300;
    static constexpr std::int32_t kBoostAdCoolDownSeconds = 900;
    static constexpr std::int32_t kGoodAdAbsenceSeconds = 300;

    std::int32_t started(Boost boost) const { return boost == Boost::Exp ? m_exp : m_money; }
    std::int32_t videoWatched(Boost boost) const { return boost == Boost::Exp ? m_expAd : m_moneyAd; }

    void start(Boost boost);
    bool isRunning(Boost boost) const;
    void watchVideo(Boost boost);
    // Whether the boost's video may be offered again.
    bool isVideoDue(Boost boost) const;

    void leave();
    bool isReturnAdDue() const;

  private:
    friend class DataManager;
    friend class SaveFormat;
    std::int32_t m_exp = 0;
    std::int32_t m_money = 0;
    std::int32_t m_expAd = 0;
    std::int32_t m_moneyAd = 0;
    std::int32_t m_left = 0;
};

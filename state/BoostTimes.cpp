/*
 * Stamps clock times for boosts, videos and leaving the game, and answers questions by comparing
 * those stamps with the current time.
 */
#include "state/BoostTimes.h"

#include "platform/Clock.h"

void BoostTimes::start(Boost boost) {
    (boost == Boost::Exp ? m_exp : m_money) = platform::Clock::now();
}

bool BoostTimes::isRunning(Boost boost) const {
    // The last second counts: a boost started at 1000 still runs at 1300.
    return std::int64_t{started(boost)} + kBoostSeconds >= platform::Clock::now();
}

void BoostTimes::watchVideo(Boost boost) {
    (boost == Boost::Exp ? m_expAd : m_moneyAd) = platform::Clock::now();
}

bool BoostTimes::isVideoDue(Boost boost) const {
    // The comparison is strict: a video watched at 1000 is due from 1901.
    return std::int64_t{videoWatched(boost)} + kBoostAdCoolDownSeconds < platform::Clock::now();
}

void BoostTimes::leave() {
    m_left = platform::Clock::now();
}

bool BoostTimes::isReturnAdDue() const {
    return std::int64_t{platform::Clock::now()} - m_left >= kGoodAdAbsenceSeconds;
}

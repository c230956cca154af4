/*
 * Plays bot journeys one after another: run() derives a seed for each player and passes it to
 * playOne(), which resets the game's singletons, loads them again and lets a JourneyPlayer play
 * through. The search paths, save sink and random source belong to the whole process, so journeys
 * must not overlap.
 */
#include "tools/sim/JourneySimulation.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "platform/Random.h"
#include "platform/SeededRandom.h"
#include "state/DataManager.h"
#include "state/DungeonManager.h"

JourneySimulation::JourneySimulation(Options options) : m_options(std::move(options)) {
    // mkdtemp fills in the six X's in place, so pattern holds the real path afterwards. On failure
    // m_saveDir stays empty and the destructor removes nothing.
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-sim-XXXXXX").string();
    m_saveDir = ::mkdtemp(pattern.data()) != nullptr ? pattern + "/" : std::string();
}

JourneySimulation::~JourneySimulation() {
    std::error_code ignored;
    if (!m_saveDir.empty()) std::filesystem::remove_all(m_saveDir, ignored);
}

std::uint32_t JourneySimulation::seedOf(std::uint32_t base, int player) {
    // Far apart for neighbouring players, the same for the same pair.
    return base * 2654435761u + static_cast<std::uint32_t>(player) * 40503u + 1u;
}

JourneyRecord JourneySimulation::playOne(std::uint32_t seed) {
    auto& files = engine::FileUtils::getInstance();
    const std::string& assets = m_options.assetDir;
    files.setSearchPaths({assets.empty() || assets.back() == '/' ? assets : assets + "/"});
    files.setWritablePath(m_saveDir);
    DataManager::setSaveSink([](const DataManager&) { return true; });
    DataManager::resetInstance();
    DungeonManager::resetInstance();
    engine::UserDefault::getInstance().reload();
    DataManager::getInstance()->load();

    platform::Random::setSource(std::make_shared<platform::SeededRandom>(seed));
    // Drawn even when the options fix the traits, so that the later rolls of a seed start from the
    // same point either way.
    const JourneyPolicy::Traits drawn = JourneyPolicy::drawTraits();
    JourneyPlayer player(JourneyPolicy(m_options.traits.value_or(drawn)), m_options.journey);
    JourneyRecord record = player.play();
    record.seed = seed;
    platform::Random::setSource(nullptr);
    DataManager::setSaveSink(nullptr);
    return record;
}

std::vector<JourneyRecord> JourneySimulation::run() {
    std::vector<JourneyRecord> journeys;
    // At least 1, since the loop divides by it: 7 players give a step of 1, 25 players a step of
    // 2.
    const int step = std::max(1, m_options.players / 10);
    for (int player = 0; player < m_options.players; ++player) {
        journeys.push_back(playOne(seedOf(m_options.seed, player)));
        if ((player + 1) % step == 0) std::printf("%d of %d players\n", player + 1, m_options.players);
        std::fflush(stdout);
    }
    return journeys;
}

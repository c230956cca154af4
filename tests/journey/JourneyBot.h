#pragma once
#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "tests/journey/JourneyFinger.h"
#include "tests/journey/JourneyReport.h"
#include "tests/journey/MilestoneSheet.h"
#include "tests/journey/SavedState.h"
#include "tools/sim/policy/JourneyPolicy.h"
#include "tools/sim/policy/PlayPacing.h"

namespace engine {
class Renderer;
}  // namespace engine

struct JourneyOptions {
    // The game's data directory (ending in '/'), empty at the start.
    std::string dataDir;
    // The asset tree the game reads (ending in '/'); the bot reads the gear names from its tables.
    std::string assetDir;
    // Where the milestone screenshots and their sheet go.
    std::string outDir;
    // The whole journey to the ending; otherwise the slice from a fresh save to the third episode.
    bool full = false;
    // The journey fails when it has not arrived after this much game time.
    double maxGameHours = 60.0;
    // For the test of the bot itself: after the game's save of this number, one more gold is written into
    // the saved file behind the game's back, which the next comparison must catch. 0: never.
    int tamperAtSave = 0;
    // Told one line as each milestone is reached (the journey's progress on the terminal); may be empty.
    std::function<void(const std::string& line)> progress;
};

// A player made of code: drives the running game through the finger only (taps by name, reads labels),
// from the first title to the journey's end, and holds every screen to what it promised: the screen it
// expects after each step, the saved files against what the screens showed, every episode once and in
// order, no fault in the log. Throws JourneyFailure naming the step where the game let it down.
class JourneyBot {
  public:
    JourneyBot(JourneyFinger& finger, engine::Renderer& renderer, JourneyOptions options);
    ~JourneyBot();

    void play();

    const JourneyReport& report() const { return m_report; }
    const JourneyPolicy::Traits& traits() const { return m_policy.traits(); }
    const std::vector<MilestoneSheet::Picture>& pictures() const { return m_pictures; }
    std::vector<std::string> faults() const { return m_faults; }

  private:
    static void collectLog(std::string_view line, void* self);
    void onLogLine(std::string_view line);
    void afterFrame();
    void tamperWithSave();
    void checkErrorLines();

    // --- the save watch ---
    void verifySave(const std::string& what);
    SavedState readSave(const std::string& what);

    // --- the prologue ---
    void watchStory(const std::string& what);
    void firstPlay();

    // --- what the player knows ---
    PlayerSnapshot snapshot() const;
    BattleSnapshot battleSnapshot() const;
    void noteRunEnd(bool won, bool fled = false);
    // A player's pause before a choice: the game runs on for that long.
    void readLesson(const std::string& okButton);
    std::string stillBattleReport();
    void think(double seconds);
    void notePower(bool weapon, int no, int power, int plus);
    int powerOf(bool weapon, int no) const;

    // --- one run ---
    void useBoosts();
    bool boostRunning(const std::string& label) const;
    void chooseAndEnterDungeon();
    void revealInList(const std::string& list, const std::string& button);
    std::string where() const;
    void enterBattle();
    void letGo();
    void checkBattleSave(const std::string& what);
    void attack();
    bool runAway();
    void fight();
    // The log lines that came since the last look; answers how many.
    int readNewLogLines();
    bool battleEnded();
    void drink(int item);
    void collectRewards();
    void openBox(int index);
    void takeReward();
    void closeReviewRequest();

    // --- town ---
    void readPrices();
    void townVisit();
    void equip();
    void equipPiece(bool weapon, int no);
    void shop();
    bool buy(int item, int count);
    void enhance(const EnhancePlan& plan);
    void enhanceGear(bool weapon, int steps);
    void repay();
    void setDebtDigits(std::uint64_t amount);
    void watchEnding();

    // --- reading ---
    std::uint64_t remainingDebt() const;
    bool arrived() const;
    void milestone(const std::string& name);
    void toTitle();
    int gearRowNamed(bool weapon, const std::string& name);

    JourneyFinger& m_finger;
    engine::Renderer& m_renderer;
    JourneyOptions m_options;
    JourneyPolicy m_policy;
    // The times a player takes to decide, the same the simulator counts: the bot waits them on screen.
    PlayPacing m_pacing = PlayPacing::ofTheScreens();
    JourneyReport m_report;
    std::vector<MilestoneSheet::Picture> m_pictures;
    // The figures as the screens have shown them so far.
    SavedState m_shown;
    int m_saves = 0;
    int m_savesVerified = 0;
    std::vector<std::string> m_faults;
    // How far the run's log file has been read.
    std::uint64_t m_runLogRead = 0;
    std::ifstream m_runLog;
    std::vector<std::string> m_weaponNames;
    std::vector<std::string> m_armorNames;
    // This run's battle: log lines already read, the hardest blow, the fight's hit points.
    // Lines read are held until the run ends, so a new line never takes the place of a read one.
    std::set<const engine::Node*> m_logRead;
    std::vector<engine::RefPtr<engine::Node>> m_logHeld;
    int m_biggestHit = 0;
    int m_hp = 0;
    int m_maxHp = 0;
    int m_runsSinceTown = 0;
    bool m_lostLastRun = false;
    int m_kills = 0;
    // The finger holds the attack button down (auto mode).
    bool m_holding = false;
    int m_floorCount = 1;
    // The gold and the frames of the run under way, for the player's sense of what a dungeon pays.
    std::uint64_t m_runGold = 0;
    std::int64_t m_runStartFrame = 0;
    int m_runStartLevel = 1;
    std::vector<PlayerSnapshot::DungeonRecord> m_records;
    // Power as last shown, less the plus value's share, per owned piece: (weapon?, row) -> base.
    std::map<std::pair<bool, int>, int> m_basePower;
    // Owned pieces in the order the equipment screen lists them (the order they came in).
    std::vector<int> m_weaponOrder;
    std::vector<int> m_armorOrder;
    std::array<std::int64_t, 7> m_prices{};
    int m_dungeonCount = 15;
    std::int32_t m_clockStart = 0;
    // The boosts as the selection showed them: running, and whether the window last offered a video.
    bool m_expRunning = false;
    bool m_moneyRunning = false;
    bool m_expVideoReady = false;
    bool m_moneyVideoReady = false;
    double m_lastExpLook = -1.0;
    double m_lastMoneyLook = -1.0;
    int m_dungeon = 0;
    bool m_hard = false;
    bool m_hardMilestone = false;
    bool m_normalClearedMilestone = false;
};

#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "state/BoostTimes.h"
#include "state/Gear.h"
#include "state/GearInventory.h"
#include "state/ItemStock.h"
#include "state/LoadFindings.h"
#include "state/LoadedRange.h"
#include "state/MonsterData.h"
#include "state/StoryProgress.h"

// The player's saved state and every rule that changes it. One instance for the process, game-loop thread
// only; screens change it through these operations and call save() after each change. Persisted in
// "data.plist", "equip.plist", "DungeonData.plist" and "MonsterData.plist" in the writable directory.
// The state is kept in parts, each with its own rules: the owned gear (GearInventory), the items
// (ItemStock), the debt and the story it unlocks (StoryProgress), the boost and advertisement times
// (BoostTimes) and the advertisement counters of this launch (AdCounters); the hero's level, gold,
// tutorial and the two lists of dungeons and monsters stay here. DataManager alone loads, saves and
// changes them; the parts are readable as they are (gear(), items(), story(), boosts()).
class DataManager {
  public:
    // How often the full-screen advertisements were due in this launch; not saved.
    struct AdCounters {
        std::int32_t adNum = 0;
        std::int32_t loseAdNum = 0;
        bool isAdMobBanner = false;
    };

    struct DungeonClear {
        std::int32_t no = 0;
        std::int32_t normal = 0;
        std::int32_t hard = 0;

        bool operator==(const DungeonClear&) const = default;
    };

    static constexpr std::int32_t kMaxLv = 200;
    static constexpr std::uint64_t kMaxMoney = 999999999999ULL;
    static constexpr std::int32_t kTutorialDone = 4;

    // Created on first call with every field zero except the level (1); never destroyed.
    static DataManager* getInstance();
    // Puts the instance back into its first-call state, as a new process would see it (tests).
    static void resetInstance();

    // LoadedRange::stoull, the save files' number reading.
    static unsigned long long stoull(const std::string& str, std::size_t* pos = nullptr, int base = 10) {
        return LoadedRange::stoull(str, pos, base);
    }

    std::int32_t getAdNum() const { return m_ads.adNum; }
    void setAdNum(std::int32_t value) { m_ads.adNum = value; }
    std::int32_t getLoseAdNum() const { return m_ads.loseAdNum; }
    void setLoseAdNum(std::int32_t value) { m_ads.loseAdNum = value; }
    bool getIsAdMobBanner() const { return m_ads.isAdMobBanner; }
    void setIsAdMobBanner(bool value) { m_ads.isAdMobBanner = value; }

    // What the last load() had to do beyond reading the files in place: hold values to their ranges or
    // refuse them (an equipped piece not owned, a second record of one piece), take the whole previous
    // save from the backups, or, when no set was whole, take each file from whichever copy could be used.
    enum class Recovery { None, ValuesHeld, PreviousSave, FileByFile };

    // Finishes or undoes a save interrupted by a crash and removes its temporary files, then replaces the
    // saved state in memory with one whole save: the files in place when every one of them can be used,
    // else the backups when they are one whole save, else file by file (logged). A key of the wrong type
    // or a number that does not parse makes a copy unusable; a well-formed number out of range is held to
    // it (one log line each). A damaged file given up is set aside; a file that could not be read for a
    // passing fault of the disk is left where it is.
    void load();
    Recovery getLoadRecovery() const { return m_recovery; }
    // Coming back from the background: after a failed save memory is newer than any file, so it is kept
    // and saved again; otherwise the files are read as by load().
    void reloadOnForeground();
    bool didLastSaveFail() const { return m_lastSaveFailed; }
    // Writes the four files as one transaction (SaveTransaction): after a crash the next load finds all of
    // this save or all of the previous one. False when it did not commit: the state stays in memory and the
    // next save tries again. The rules below change memory only; a screen saves once per player action.
    bool save();
    // Called once for every save that fails, with a short reason (the system's error text); the log gets
    // one line per kind of reason. Null clears. Kept by resetInstance().
    using SaveFailureHandler = std::function<void(const std::string& reason)>;
    static void setSaveFailureHandler(SaveFailureHandler handler);
    // Takes every save() instead of the four files, and answers for it (the balance simulator plays
    // thousands of runs a second and writes only when it compares files). Null writes again. Kept by
    // resetInstance().
    using SaveSink = std::function<bool(const DataManager& state)>;
    static void setSaveSink(SaveSink sink);

    std::int32_t getLv() const { return m_lv; }
    std::int32_t getExp() const { return m_exp; }
    std::int32_t getTotalExp() const { return m_totalExp; }
    std::uint64_t getMoney() const { return m_money; }
    std::uint64_t getTotalMoney() const { return m_totalMoney; }
    // The row of the piece of that kind the hero wears.
    std::int32_t getWorn(GearKind kind) const { return kind == GearKind::Weapon ? m_weapon : m_armor; }
    void setWorn(GearKind kind, std::int32_t no) { (kind == GearKind::Weapon ? m_weapon : m_armor) = no; }
    std::int32_t getWeapon() const { return getWorn(GearKind::Weapon); }
    void setWeapon(std::int32_t no) { setWorn(GearKind::Weapon, no); }
    std::int32_t getArmor() const { return getWorn(GearKind::Armor); }
    void setArmor(std::int32_t no) { setWorn(GearKind::Armor, no); }
    std::int32_t getPrevDungeon() const { return m_prevDungeon; }
    void setPrevDungeon(std::int32_t id, bool hard);
    bool isPrevHardMode() const { return m_prevMode == 1; }
    // 0 for an index outside 0 to 10.
    std::int32_t getStory(int index) const { return m_story.story(index); }
    std::int32_t getExpBoostTime() const { return m_boosts.started(BoostTimes::Boost::Exp); }
    std::int32_t getMoneyBoostTime() const { return m_boosts.started(BoostTimes::Boost::Money); }
    std::int32_t getExpBoostAdTime() const { return m_boosts.videoWatched(BoostTimes::Boost::Exp); }
    std::int32_t getMoneyBoostAdTime() const { return m_boosts.videoWatched(BoostTimes::Boost::Money); }
    std::int32_t getTutorial() const { return m_tutorial; }
    std::int32_t getReview() const { return m_review; }
    void setReview() { m_review = 1; }
    std::int32_t getPopUpVersion() const { return m_popUpVersion; }
    void setPopUpVersion(std::int32_t version) { m_popUpVersion = version; }
    std::uint64_t getRepaymentDebtNormal() const { return m_story.repaid(false); }
    std::uint64_t getRepaymentDebtHard() const { return m_story.repaid(true); }
    const GearInventory& gear() const { return m_gear; }
    const ItemStock& items() const { return m_items; }
    const StoryProgress& story() const { return m_story; }
    const BoostTimes& boosts() const { return m_boosts; }
    std::vector<Gear> getGotWeapon() const { return m_gear.owned(GearKind::Weapon); }
    std::vector<Gear> getGotArmor() const { return m_gear.owned(GearKind::Armor); }
    // The owned record with that no; a zero record when none is owned.
    Gear getWeapon(std::int32_t no) const { return m_gear.piece(GearKind::Weapon, no); }
    Gear getArmor(std::int32_t no) const { return m_gear.piece(GearKind::Armor, no); }
    MonsterData getMonsterData(std::int32_t no) const;
    std::vector<DungeonClear> getDungeonClears() const { return m_dungeonClears; }
    std::vector<MonsterData> getMonsterDataList() const { return m_monsterData; }
    // "FileName" of the worn row of the kind's table; "" for a row not there.
    std::string getWornFileName(GearKind kind) const;
    std::string getWeaponFileName() const { return getWornFileName(GearKind::Weapon); }
    std::string getArmorFileName() const { return getWornFileName(GearKind::Armor); }

    bool isMaxLv() const { return m_lv >= kMaxLv; }
    void addExp(std::int32_t n);
    std::int32_t getNextExp() const;
    std::int32_t getNextDiffExp() const;
    bool isLvUp() const;
    void lvUp();
    void setLv(std::int32_t lv);

    void addMoney(std::uint64_t n);
    void useMoney(std::uint64_t n);

    void addRepaymentNormal(std::uint64_t n) { m_story.repay(n, false); }
    void addRepaymentHard(std::uint64_t n) { m_story.repay(n, true); }
    std::uint64_t getRemainingDebtNormal() const { return m_story.remaining(false); }
    std::uint64_t getRemainingDebtHard() const { return m_story.remaining(true); }
    bool isNormalDebtClear() const { return m_story.isNormalDebtClear(); }
    void setStory(int index) { m_story.setStory(index); }
    bool isStory(int index) const { return m_story.isStory(index); }
    int getStoryNum() const { return m_story.seenCount(); }
    std::uint64_t getNextStoryDebt() const { return m_story.nextStoryDebt(); }

    // A piece got for the first time (the caller has checked that it is new).
    void addNewGear(const Gear& piece);
    // The owned piece of that kind and row takes piece's attribute and plus value.
    void changeGear(const Gear& piece) { m_gear.change(piece); }
    // The owned piece's plus value grows by n, up to kMaxPlus.
    void enhanceGear(GearKind kind, std::int32_t no, std::int32_t n) { m_gear.enhance(kind, no, n); }
    bool isNewWeapon(std::int32_t no) const { return m_gear.isNew(GearKind::Weapon, no); }
    bool isNewArmor(std::int32_t no) const { return m_gear.isNew(GearKind::Armor, no); }
    void changeWeapon(std::int32_t no, std::int32_t attr, std::int32_t plus) {
        changeGear({GearKind::Weapon, no, attr, plus});
    }
    void changeArmor(std::int32_t no, std::int32_t attr, std::int32_t plus) {
        changeGear({GearKind::Armor, no, attr, plus});
    }
    void enhanceWeapon(std::int32_t no, std::int32_t n) { enhanceGear(GearKind::Weapon, no, n); }
    void enhanceArmor(std::int32_t no, std::int32_t n) { enhanceGear(GearKind::Armor, no, n); }
    bool isMaxWeaponEnhance(std::int32_t no) const { return m_gear.isMaxEnhance(GearKind::Weapon, no); }
    bool isMaxArmorEnhance(std::int32_t no) const { return m_gear.isMaxEnhance(GearKind::Armor, no); }

    // Item ids 0 to 6; any other id is ignored and counts as 0.
    void addItem(int id, std::int32_t n) { m_items.add(id, n); }
    void useItem(int id, std::int32_t n) { m_items.use(id, n); }
    std::int32_t getItemNum(int id) const { return m_items.count(id); }
    bool isUseItem(int id) const { return getItemNum(id) > 0; }

    void setExpBoostTime() { m_boosts.start(BoostTimes::Boost::Exp); }
    void setMoneyBoostTime() { m_boosts.start(BoostTimes::Boost::Money); }
    bool isExpBoost() const { return m_boosts.isRunning(BoostTimes::Boost::Exp); }
    bool isMoneyBoost() const { return m_boosts.isRunning(BoostTimes::Boost::Money); }
    void setExpBoostAdTime() { m_boosts.watchVideo(BoostTimes::Boost::Exp); }
    void setMoneyBoostAdTime() { m_boosts.watchVideo(BoostTimes::Boost::Money); }
    bool isExpBoostAd() const { return m_boosts.isVideoDue(BoostTimes::Boost::Exp); }
    bool isMoneyBoostAd() const { return m_boosts.isVideoDue(BoostTimes::Boost::Money); }
    void setGoodAdTime() { m_boosts.leave(); }
    bool isGoodAd() const { return m_boosts.isReturnAdDue(); }

    // True exactly once per installation: the first call sets the flag (the caller saves it).
    bool isReview();

    void setMonsterDataState(std::int32_t no, std::int32_t state);
    void addMonsterKill(std::int32_t no);

    void setDungeonClear(std::int32_t no, bool hard);
    bool isDungeonClear(std::int32_t no, bool hard) const;
    int getDungeonClearNum(bool hard) const;
    bool isNormalAllClear() const;

    // The credits after the last episode played to their end or were skipped; until then every visit to
    // the debt screen shows them (a quit during them would otherwise lose them for good).
    bool isEndingSeen() const { return m_story.isEndingSeen(); }
    void setEndingSeen() { m_story.setEndingSeen(); }

    void addTutorial() { ++m_tutorial; }
    bool isTutorial() const { return m_tutorial < kTutorialDone; }

  private:
    // How the state stands in the files: it reads and writes the fields directly.
    friend class SaveFormat;

    DataManager() = default;

    // The saved fields of loaded; what is not saved (advertisement counters) stays.
    void adoptSaved(const DataManager& loaded);

    std::int32_t m_lv = 1;
    std::int32_t m_exp = 0;
    std::int32_t m_totalExp = 0;
    std::uint64_t m_money = 0;
    std::uint64_t m_totalMoney = 0;
    std::int32_t m_prevDungeon = 0;
    std::int32_t m_prevMode = 0;
    std::int32_t m_tutorial = 0;
    std::int32_t m_review = 0;
    std::int32_t m_popUpVersion = 0;
    std::int32_t m_weapon = 0;
    std::int32_t m_armor = 0;
    StoryProgress m_story;
    BoostTimes m_boosts;
    ItemStock m_items;
    GearInventory m_gear;
    std::vector<DungeonClear> m_dungeonClears;
    std::vector<MonsterData> m_monsterData;
    AdCounters m_ads;
    Recovery m_recovery = Recovery::None;
    bool m_lastSaveFailed = false;
};

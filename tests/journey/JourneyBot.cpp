/*
 * Plays the game through its own screens, from launch until enough story episodes have been seen.
 * The finger taps, drags and waits, the policy takes the decisions, and the figures are read off
 * labels. m_shown is the bot's own copy of the save: an action that changes a saved figure updates
 * it, and verifySave then compares it with the files on disk. play() goes through the lessons and
 * then repeats choosing a dungeon, fighting and, when the policy wants it, visiting the town. Log
 * lines arrive while frames run and can end the journey as a fault.
 */
#include "tests/journey/JourneyBot.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/BattleScene.h"
#include "desktop/RunLog.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/base/Value.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/media/Driver.h"
#include "engine/media/Renderer.h"
#include "platform/Clock.h"
#include "tests/journey/JourneyFailure.h"
#include "tests/journey/ShownText.h"

namespace {

// The two debts are paid one after the other: repayments count towards the hard debt once the
// normal one has been repaid in full (see remainingDebt).
constexpr std::uint64_t kNormalDebt = 100000000;
constexpr std::uint64_t kHardDebt = 1000000000;
// The unit of the debt picker, whose four digits count steps. One repayment can therefore carry at
// most 9,999 steps, which is 99,990,000 G.
constexpr std::uint64_t kStep = 10000;
// A journey without the full option ends once this many episodes have been seen; the end is
// measured in episodes, not in gold repaid.
constexpr int kSliceEpisodes = 3;
// A turn writes its log within a second; a held button with no new line for this long is pressed again,
// and a battle with none for the longer time has stopped.
constexpr double kHeldWithoutTurnSeconds = 3.0;
constexpr double kStillBattleSeconds = 60.0;
// How often a player holding no boost item opens the boost window to see whether a video is offered.
constexpr double kBoostLookHours = 5.0 / 60.0;
constexpr int kEpisodes = SavedState::kEpisodes;
// The position in this table is the item number used throughout the bot: 0 to 2 are the herbs
// drunk in battle, 3 and 4 the experience and money boosts, 5 and 6 the weapon and armor stones.
// Changing the order would break the literal numbers in useBoosts, buy and enhanceGear.
constexpr const char* kItemNames[SavedState::kItemKinds] = {
    "やくそう", "上やくそう", "秘伝の霊薬", "経験値の書", "招き小判", "武器強化石", "防具強化石"};
// The position is the attribute number kept in a saved piece of gear; takeReward finds it by
// comparing the shown word with each of these names.
constexpr const char* kAttrNames[] = {"無", "火", "水", "木"};
// The log has no levels: these are the phrases of the lines the game writes where it refuses, repairs or
// gives up on something (a table row missing, a save held back, a screen that cannot be built). A journey
// on a healthy build never meets one.
constexpr const char* kFaultPhrases[] = {
    "cannot",
    "could not",
    "failed",
    "unreadable",
    "refused",
    "corrupt",
    "error",
    "is not part of",
    "has no row",
    "has no record",
    "is not in the",
    "is outside",
    "is above",
    "held to",
    "dropped",
    "left out",
    "skipped",
    "not read",
    "no unlock_money",
    "no story index",
    "no episode",
    "has no reward",
    "division by zero",
    "out of range",
    "no attribute",
    "no frame",
    "no node for",
    "from its backup",
    "is not registered",
    "unsupported",
    "not played",
    "interrupted",
    "no entry point",
    "staying on this screen",
    // At debug, in a language other than Japanese: a text shown without its translation.
    "untranslated",
};

// The digits of text after prefix as one number ("所持金：1,230G" -> 1230); nullopt without any.
std::optional<std::uint64_t> numberIn(const std::string& text, const std::string& prefix = "") {
    std::size_t at = 0;
    if (!prefix.empty()) {
        at = text.find(prefix);
        // A missing prefix gives nothing, rather than some other number that happens to stand in
        // the text.
        if (at == std::string::npos) return std::nullopt;
        at += prefix.size();
    }
    while (at < text.size() && !(text[at] >= '0' && text[at] <= '9')) ++at;
    // Text without a digit is told apart from a shown zero; callers that use value_or(0) give up
    // that difference on purpose or check the result against a known figure.
    if (at >= text.size()) return std::nullopt;
    std::uint64_t value = 0;
    // Reading stops at the first byte that is neither a digit nor a comma, so "80/120" gives 80.
    // Scanning byte by byte works on Japanese text because no byte of a multi-byte UTF-8 character
    // falls in the range of the ASCII digits.
    for (; at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == ','); ++at)
        if (text[at] != ',') value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
    return value;
}

// "12 → 15" (either side may carry a sign): the two numbers.
std::optional<std::pair<std::int64_t, std::int64_t>> beforeAfter(const std::string& text) {
    const std::size_t arrow = text.find("→");
    if (arrow == std::string::npos) return std::nullopt;
    const auto before = numberIn(text.substr(0, arrow));
    // This half still begins with the arrow itself, which numberIn skips like any other text
    // before the digits. A sign is skipped in the same way, so "+12 → +15" gives 12 and 15.
    const auto after = numberIn(text.substr(arrow));
    if (!before || !after) return std::nullopt;
    return std::make_pair(static_cast<std::int64_t>(*before), static_cast<std::int64_t>(*after));
}

bool startsWith(const std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

// Reads the Name of each row of a plist table. The position in the result is the row number, which
// is how the saved gear and the icon names refer to a piece. A table that cannot be read, or whose
// root is not a list, gives an empty result.
std::vector<std::string> namesOf(const std::string& table) {
    std::vector<std::string> names;
    std::ifstream in(table, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<engine::Value> root = engine::Plist::readString(text.str());
    if (!root || root->getType() != engine::Value::Type::Vector) return names;
    for (const engine::Value& row : root->asValueVector()) {
        const engine::ValueMap* map = row.getType() == engine::Value::Type::Map ? &row.asValueMap() : nullptr;
        // The empty iterator stands in for a row that is not a map; the next line tests map first,
        // so it is not compared or read.
        const auto name = map ? map->find("Name") : engine::ValueMap::const_iterator();
        // A row without a name still takes its place as an empty string. Leaving it out would
        // shift the number of each row after it.
        names.push_back(map && name != map->end() ? name->second.asString() : "");
    }
    return names;
}

}  // namespace

// The options' directories are joined to file names as plain text, so assetDir, dataDir and outDir
// must each end with a slash.
JourneyBot::JourneyBot(JourneyFinger& finger, engine::Renderer& renderer, JourneyOptions options)
    : m_finger(finger),
      m_renderer(renderer),
      m_options(std::move(options)),
      m_policy(JourneyPolicy::drawTraits()),
      m_clockStart(platform::Clock::now()) {
    // The log sink and the frame hook both keep a plain pointer to this object, so it must stay at
    // the same address until the destructor has taken them back.
    engine::setLogSink(&JourneyBot::collectLog, this);
    m_finger.setAfterFrame([this] { afterFrame(); });
    m_weaponNames = namesOf(m_options.assetDir + "data/Weapon.plist");
    m_armorNames = namesOf(m_options.assetDir + "data/Armor.plist");
}

JourneyBot::~JourneyBot() {
    // Both hooks are removed before the members go, or a later log line or frame would call into a
    // destroyed bot.
    engine::setLogSink(nullptr, nullptr);
    m_finger.setAfterFrame(nullptr);
}

// --- watching the game ---

void JourneyBot::collectLog(std::string_view line, void* self) {
    static_cast<JourneyBot*>(self)->onLogLine(line);
}

// Runs in the middle of the game's own logging, so a fault is put aside in m_faults instead of
// failing here; afterFrame raises it at the end of a frame.
void JourneyBot::onLogLine(std::string_view line) {
    const std::string text(line);
    checkErrorLines();
    // Each save names its files once it has committed; the data file is in every one.
    if (startsWith(text, "data file path:") && text.size() >= 10 && text.ends_with("/data.plist")) {
        // verifySave compares this count with the one it last checked to tell whether the game has
        // saved since.
        ++m_saves;
        // The count only grows, so the chosen save is altered once, right after the game has
        // reported its data file.
        if (m_saves == m_options.tamperAtSave) tamperWithSave();
    }
    // The phrases are in lower case, so the line is lowered before the search and "Failed" matches
    // too. The lambda takes an unsigned char because std::tolower is undefined for the negative
    // values that bytes of Japanese text can have as plain char.
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const char* word : kFaultPhrases) {
        if (lower.find(word) != std::string::npos) {
            m_faults.push_back("[" + m_finger.step() + "] " + text);
            // One line is one fault, even when it holds several of the phrases.
            break;
        }
    }
}

// Adds one gold to the saved purse without telling the game or m_shown: a saved 1230 becomes 1231.
// Until the game writes the purse again, comparing the files with m_shown gives a difference,
// which shows that the check notices one.
void JourneyBot::tamperWithSave() {
    const std::string path = m_options.dataDir + "data.plist";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<engine::Value> root = engine::Plist::readString(text.str());
    // A file that does not parse to a map is left as it is.
    if (!root || root->getType() != engine::Value::Type::Map) return;
    engine::ValueMap& fields = root->asValueMap();
    fields["_money"] = engine::Value(std::to_string(std::stoull(fields["_money"].asString()) + 1));
    engine::Plist::writeFile(*root, path);
}

// The run's log file marks each line with its level (the lines reach the bot without it); an error-level
// line is a fault whatever it says. Called for each line the bot is told of, once the file holds it.
void JourneyBot::checkErrorLines() {
    // The file is made at launch; it stays open once found, and each call reads what was added since.
    if (!m_runLog.is_open()) m_runLog.open(desktop::RunLog::fileOf(m_options.dataDir, 0), std::ios::binary);
    // Until the file exists this returns without a fault, and the next log line tries to open it
    // again.
    if (!m_runLog.is_open()) return;
    // The last call ended by running into the end of the file, which leaves the stream in a failed
    // state. Without clear() the seek and each later read would fail, and no new line would be
    // seen.
    m_runLog.clear();
    // m_runLogRead is the byte offset of the first line not yet taken in. The file is open in
    // binary mode so that offsets and line lengths agree.
    m_runLog.seekg(static_cast<std::streamoff>(m_runLogRead));
    std::string line;
    while (std::getline(m_runLog, line)) {
        if (m_runLog.eof()) break;  // a line still being written is read whole next time
        // The extra one is the line feed that getline drops: a line of 9 characters moves the
        // offset by 10.
        m_runLogRead += line.size() + 1;
        if (startsWith(line, "[error]")) m_faults.push_back("[" + m_finger.step() + "] " + line);
    }
}

void JourneyBot::afterFrame() {
    // The wall clock (boost timers, reminders) runs with the game's time, as it would for a player.
    if (m_finger.frames() % 30 == 0)
        platform::Clock::set(m_clockStart + static_cast<std::int32_t>(m_finger.frames() / 30));
    // The first fault ends the journey and the others are dropped with it. The text is copied and
    // the list emptied before fail is called, because clear() would destroy a string held by
    // reference and a fault left in the list would be raised again by the next frame.
    if (!m_faults.empty()) {
        const std::string fault = m_faults.front();
        m_faults.clear();
        m_finger.fail("the game logged a fault: " + fault);
    }
}

SavedState JourneyBot::readSave(const std::string& what) {
    std::string problem;
    // Reads the files afresh on each call. The dereference below depends on fail not returning
    // when the read gave nothing.
    std::optional<SavedState> saved = SavedState::read(m_options.dataDir, &problem);
    if (!saved) m_finger.fail(what + ": the saved files cannot be read: " + problem);
    return *saved;
}

// The figures the screens have shown must be the saved ones, and nothing else may have moved.
void JourneyBot::verifySave(const std::string& what) {
    // Call this only after an action that must save: with no save since the last check it fails,
    // even if all the figures agree. Several saves since then are covered by one check. m_shown
    // has to hold the new figures already, because it is compared with the files as they stand
    // now.
    if (m_saves == m_savesVerified) m_finger.fail(what + ": the game did not save");
    m_savesVerified = m_saves;
    const SavedState saved = readSave(what);
    // All differences are gathered into one message, so a failure shows at once whether one figure
    // is off or several moved together.
    const std::vector<std::string> wrong = m_shown.differences(saved);
    if (wrong.empty()) return;
    std::string message = what + ": the saved files disagree with the screen:";
    for (const std::string& line : wrong) message += "\n    " + line;
    m_finger.fail(message);
}

// --- the journey ---

void JourneyBot::play() {
    m_finger.setStep("launch: splash to title");
    m_finger.waitForScene("TitleScene", 30.0);
    firstPlay();
    // Episodes are marked seen in firstPlay and when a debt is repaid, so after the lessons this
    // loop can end only through a town visit. If the policy stops asking for one, the limit on
    // game hours ends the journey as a failure.
    while (!arrived()) {
        if (m_finger.gameHours() > m_options.maxGameHours)
            m_finger.fail("not arrived after " + std::to_string(static_cast<int>(m_options.maxGameHours)) +
                          " game hours");
        // The three steps hand over by screen: this one accepts the title or the dungeon
        // selection, fight ends on one of these two, and townVisit ends on the title.
        chooseAndEnterDungeon();
        fight();
        if (m_policy.wantsTown(snapshot())) townVisit();
    }
    m_finger.setStep("journey's end");
    toTitle();
    // Called once more by hand so that a fault logged after the last frame's check is still raised
    // before play returns.
    afterFrame();
}

bool JourneyBot::arrived() const {
    return m_options.full ? m_shown.episodesSeen() >= kEpisodes : m_shown.episodesSeen() >= kSliceEpisodes;
}

// Keeps a point of the journey as a picture, a report entry and a caption. The picture is of the
// scene running at the moment of the call, so callers place it where the screen shows what the
// name says.
void JourneyBot::milestone(const std::string& name) {
    std::filesystem::create_directories(m_options.outDir);
    // Only the file name loses its spaces: "first repayment" is written to first_repayment.png,
    // while the report keeps the name as given.
    std::string file = name;
    std::replace(file.begin(), file.end(), ' ', '_');
    const std::string path = m_options.outDir + file + ".png";
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || !m_renderer.saveScreenshot(*scene, path))
        m_finger.fail("the milestone picture " + path + " cannot be written");
    m_report.addMilestone({name, m_finger.gameHours(), m_shown.lv, path});
    char caption[96];
    std::snprintf(caption, sizeof caption, "%s  %.2f h  lv %d", name.c_str(), m_finger.gameHours(),
                  m_shown.lv);
    m_pictures.push_back({caption, path});
    if (m_options.progress) m_options.progress(caption);
}

// Leaves whichever screen is open by the button that screen has for it. On the title it does
// nothing, so callers need not know where they are.
void JourneyBot::toTitle() {
    const std::string screen = m_finger.screen();
    if (screen == "TitleScene") return;
    if (screen == "ResultScene" || screen == "StatusScene")
        m_finger.tap("TitleBtn");
    else if (screen == "ShopScene")
        m_finger.tap("ReturnBtn");
    else
        m_finger.tap("BackBtn");
    m_finger.waitForScene("TitleScene");
}

// A story player is on screen: every line is read (one touch each) until it closes by itself.
void JourneyBot::watchStory(const std::string& what) {
    m_finger.setStep(what);
    m_finger.waitForVisible("WordsLabel");
    // The window is looked at again before each touch, because the touch on the last line closes
    // it and a further one would have nothing to land on.
    for (int line = 0; m_finger.isVisible("TextWindow"); ++line) {
        // Bounds a story whose window does not close; without it the loop would go on for ever.
        if (line > 400) m_finger.fail("the story never ends");
        think(m_pacing.readLine);
        m_finger.tap("TextWindow");
    }
    ++m_report.episodesWatched;
}

// The prologue and every lesson, as a new player meets them.
void JourneyBot::firstPlay() {
    m_finger.setStep("prologue: first episode over the title");
    if (m_finger.isVisible("WordsLabel")) {
        watchStory("prologue: first episode");
    }
    // The one place where m_shown is taken whole from the files. From here on it is moved forward
    // by what the screens show, and only the lesson step is read back, in collectRewards and
    // repay. Copying more from the files would make verifySave compare the save with itself.
    m_shown = readSave("a fresh save");
    if (m_shown.money != 0 || m_shown.lv != 1 || m_shown.repayment != 0)
        m_finger.fail("a fresh game does not start with level 1, no gold and nothing repaid");
    if (m_shown.stories[0] == 0) m_finger.fail("the first episode was shown but is not marked seen");
    // The saves made during the launch count as checked, so the next verifySave asks for a new
    // one.
    m_savesVerified = m_saves;
    // The first half of a gear key says whether it is a weapon, the second is its row. The order
    // lists begin with the starting pieces and grow as boxes give new ones.
    for (const auto& [key, piece] : m_shown.gear)
        (key.first ? m_weaponOrder : m_armorOrder).push_back(key.second);
    m_dungeonCount = static_cast<int>(namesOf(m_options.assetDir + "data/Dungeon.plist").size());

    m_finger.setStep("lesson 1: the title points at the start button");
    m_finger.waitForVisible("TutorialWindow");
    readLesson("OkBtn");
    m_finger.waitForVisible("Arrow");
    m_finger.tap("GameBtn");
    m_finger.setStep("lesson 2: the dungeon selection");
    m_finger.waitForScene("DungeonSelectScene");
    m_finger.waitForVisible("TutorialWindow");
    readLesson("TutorialOkBtn");
    m_finger.waitForVisible("TutorialArrow");
    m_finger.tap("DungeonBtn0");
    m_finger.waitForVisible("DungeonWindow");
    m_finger.tap("DungeonWindow/OkBtn");
    // The lesson enters the first dungeon without chooseAndEnterDungeon, so the place that fight
    // uses for its messages and records is set by hand.
    m_dungeon = 0;
    m_hard = false;
    // This covers the battle, the boxes and the lessons shown during them. While the lesson step
    // is below 4, collectRewards leaves by the title button, which is why the title is expected
    // next.
    fight();

    m_finger.setStep("lesson 5: the title points at the debt");
    m_finger.waitForScene("TitleScene");
    m_finger.waitForVisible("TutorialWindow");
    readLesson("OkBtn");
    m_finger.tap("DebtBtn");
    m_finger.waitForScene("DebtScene");
    m_finger.waitForVisible("TutorialWindow");
    readLesson("TutorialOkBtn");
    // The debt screen is already open, so repay goes straight to reading it, and it pays the
    // lesson's fixed 10,000 G without asking the policy.
    repay();
    m_finger.setStep("lesson 5: back at a free title");
    m_finger.waitForScene("TitleScene");
    if (m_finger.isVisible("TutorialWindow")) m_finger.fail("a lesson is still open after the last one");
    // The screen is opened a second time to see that the lesson stays away and that the payment
    // was counted: 100,000,000 less 10,000 must show as 99,990,000 G.
    m_finger.setStep("after the lessons: the debt screen shows the first repayment");
    m_finger.tap("DebtBtn");
    m_finger.waitForScene("DebtScene");
    if (m_finger.isVisible("TutorialWindow")) m_finger.fail("the debt lesson opens again");
    const std::uint64_t debt = numberIn(m_finger.text("DebtLabel")).value_or(0);
    if (debt != remainingDebt()) m_finger.fail("the debt screen shows " + std::to_string(debt) + " G owed");
    milestone("first repayment");
    toTitle();
    // The policy receives the prices in each snapshot, so they are read before the first free
    // choice.
    readPrices();
}

// --- what the player knows ---

PlayerSnapshot JourneyBot::snapshot() const {
    // Gathers what a player could know from the screens so far, for the policy to decide on. It is
    // a copy: a caller must take a new one after each change, or the policy decides on old
    // figures.
    PlayerSnapshot player;
    player.money = m_shown.money;
    player.debtLeft = remainingDebt();
    player.normalDebtCleared = m_shown.repayment >= kNormalDebt;
    player.hardDebtCleared = m_shown.repaymentHard >= kHardDebt;
    player.level = m_shown.lv;
    // The value seen in the latest battle turn; the screens between battles do not refresh it.
    player.maxHp = m_maxHp;
    for (std::size_t i = 0; i < player.items.size(); ++i) player.items[i] = m_shown.items[i];
    player.prices = m_prices;
    // A piece the hero does not own comes out with attribute 0 and plus 0, and one whose power has
    // not been seen counts with a base of 0.
    auto gear = [this](bool weapon, int no) {
        const SavedState::Piece* piece = m_shown.owned(weapon, no);
        PlayerSnapshot::Gear seen;
        seen.no = no;
        seen.attr = piece ? piece->attr : 0;
        seen.plus = piece ? piece->plus : 0;
        seen.power = powerOf(weapon, no);
        return seen;
    };
    player.weapon = gear(true, m_shown.weapon);
    player.armor = gear(false, m_shown.armor);
    for (int no : m_weaponOrder) player.ownedWeapons.push_back(gear(true, no));
    for (int no : m_armorOrder) player.ownedArmors.push_back(gear(false, no));
    // Counts dungeons with at least one clear, not the clears themselves. One more than that is
    // open, up to the size of the table: three cleared dungeons list four, and with all of them
    // cleared the number stays at the table's.
    int clearedNormal = 0;
    int clearedHard = 0;
    for (const PlayerSnapshot::DungeonRecord& entry : m_records)
        (entry.hard ? clearedHard : clearedNormal) += entry.clears > 0 ? 1 : 0;
    player.listedNormal = std::min(clearedNormal + 1, m_dungeonCount);
    player.listedHard = std::min(clearedHard + 1, m_dungeonCount);
    player.dungeonCount = m_dungeonCount;
    player.dungeons = m_records;
    player.hardMode = m_hard;
    player.runsSinceTown = m_runsSinceTown;
    player.expBoostRunning = m_expRunning;
    player.moneyBoostRunning = m_moneyRunning;
    player.expVideoReady = m_expVideoReady;
    player.moneyVideoReady = m_moneyVideoReady;
    player.lostLastRun = m_lostLastRun;
    return player;
}

// Describes the current turn for the policy. The hero's HP comes from members that fight refreshes
// just before the call, while the monster's is read from its label here.
BattleSnapshot JourneyBot::battleSnapshot() const {
    BattleSnapshot battle;
    battle.heroHp = m_hp;
    battle.heroMaxHp = m_maxHp;
    const std::string monster = m_finger.text("MonsterHpLabel");
    battle.monsterHp = static_cast<std::int32_t>(numberIn(monster).value_or(0));
    // The label holds the current and the full value around a slash. Reading from the slash on
    // skips the first number: "120/300" gives 300.
    battle.monsterMaxHp = static_cast<std::int32_t>(numberIn(monster.substr(monster.find('/'))).value_or(0));
    // One kill moves the hero up one floor. With five floors and four kills this is floor 5, the
    // boss; after the last kill it is 6, so the boss test uses "at least".
    battle.floor = m_kills + 1;
    battle.floorCount = m_floorCount;
    battle.boss = battle.floor >= battle.floorCount;
    battle.hardestBlow = m_biggestHit;
    for (std::size_t herb = 0; herb < battle.herbs.size(); ++herb) battle.herbs[herb] = m_shown.items[herb];
    // The auto switch on the battle screen is taken as the sign that this dungeon was cleared
    // before.
    battle.clearedBefore = m_finger.isVisible("AutoToggle");
    return battle;
}

// Closes the books on a run, once for each way it can end: won, lost or fled. It has to run before
// the next dungeon is entered, which resets the run's gold, start frame and start level.
void JourneyBot::noteRunEnd(bool won, bool fled) {
    const double seconds =
        static_cast<double>(m_finger.frames() - m_runStartFrame) * JourneyFinger::kFrameSeconds;
    PlayerSnapshot::noteRun(m_records, m_dungeon, m_hard, won, m_runGold, seconds);
    m_lostLastRun = !won;
    // The report wants the hour the run began, so its length is taken off the present hour: a run
    // of 90 seconds ending at 2.000 h began at 1.975 h.
    m_report.addRun({m_finger.gameHours() - seconds / 3600.0, m_dungeon, m_hard, won, fled, m_runStartLevel,
                     m_kills, m_runGold, seconds});
}

// What a battle that stopped leaves to look at: its picture, the flow's state and every log line with the
// actions still running on it.
std::string JourneyBot::stillBattleReport() {
    const std::string path = m_options.outDir + "battle_standing_still.png";
    engine::Director* director = engine::Director::getInstance();
    std::string report = path + "; the director " + (director->isAnimating() ? "animates" : "stands") +
                         " at frame " + std::to_string(director->getTotalFrames());
    engine::Scene* scene = director->getRunningScene();
    // Without a running scene there is nothing to draw or search, so the report ends with the
    // director's state.
    if (scene == nullptr) return report;
    m_renderer.saveScreenshot(*scene, path);
    for (engine::Node* child : scene->getChildren()) {
        if (const auto* battle = dynamic_cast<const BattleScene*>(child))
            report += "; flow state " + std::to_string(static_cast<int>(battle->getBattleState())) +
                      ", monster shown " + std::to_string(battle->isMonsterShown()) + ", animation running " +
                      std::to_string(battle->isActionRunning());
    }
    // The count of running actions tells a label that is still moving from one that was left
    // standing.
    for (const char* name : {"LogLabel", "DamageNumber"})
        for (engine::Node* node : m_finger.driver().findAll(name))
            report += std::string("; ") + name + " \"" + engine::Driver::text(node) + "\" with " +
                      std::to_string(node->getNumberOfRunningActions()) + " action(s) running";
    return report;
}

// A lesson's window is read like a menu choice, then closed.
void JourneyBot::readLesson(const std::string& okButton) {
    think(m_pacing.think);
    m_finger.tap(okButton);
    m_finger.wait(0.3);
    ++m_report.lessonsRead;
}

// Waits like a player who reads or decides, and adds the time to the report's thinking time. Plain
// waits for an animation go to the finger directly and are not counted there.
void JourneyBot::think(double seconds) {
    m_finger.wait(seconds);
    m_report.thinkSeconds += seconds;
}

// The power a screen showed for a piece, kept less the plus value's share so it follows enhancement.
void JourneyBot::notePower(bool weapon, int no, int power, int plus) {
    // Each full nine plus levels add one point, by whole division: power 50 shown at +20 is kept
    // as 48, and at +27 powerOf gives 51 without another look at the screen.
    m_basePower[{weapon, no}] = power - plus / 9;
}

// A piece not yet seen has base 0 and would look weak to the policy, which is why equip() opens
// such pieces before it trusts the choice.
int JourneyBot::powerOf(bool weapon, int no) const {
    const auto found = m_basePower.find({weapon, no});
    const SavedState::Piece* piece = m_shown.owned(weapon, no);
    return (found == m_basePower.end() ? 0 : found->second) + (piece ? piece->plus / 9 : 0);
}

// --- one run ---

std::uint64_t JourneyBot::remainingDebt() const {
    // Switches to the hard debt at the moment the normal one is fully repaid. The figures are
    // unsigned, so the result is right only while no repayment goes beyond the debt it belongs to.
    return m_shown.repayment >= kNormalDebt ? kHardDebt - m_shown.repaymentHard
                                            : kNormalDebt - m_shown.repayment;
}

// Whether the selection shows a boost's countdown still running ("4:59"; "0:00" is one that just ended).
bool JourneyBot::boostRunning(const std::string& label) const {
    if (!m_finger.isVisible(label)) return false;
    const std::string left = m_finger.text(label);
    return left.find_first_of("123456789") != std::string::npos;
}

// Boost videos and items, as the player's policy asks: a video gives one boost item (one save), using an
// item starts the boost (another save). Whether a video is offered shows only in the boost's window, so
// the player looks now and then, when holding none of that boost.
void JourneyBot::useBoosts() {
    struct Boost {
        const char* button;
        const char* countdown;
        int item;
        double* lastLook;
        bool* videoReady;
    };
    // The pointers lead to the bot's members, so one loop serves both boosts and what it notes
    // about looks and videos lasts until the next visit.
    Boost boosts[] = {{"ExpBtn", "ExpBoostTimeLabel", 3, &m_lastExpLook, &m_expVideoReady},
                      {"MoneyBtn", "MoneyBoostTimeLabel", 4, &m_lastMoneyLook, &m_moneyVideoReady}};
    // Read before the first snapshot below, so the policy knows about a boost that ran out during
    // the last run.
    m_expRunning = boostRunning("ExpBoostTimeLabel");
    m_moneyRunning = boostRunning("MoneyBoostTimeLabel");
    for (const Boost& boost : boosts) {
        const auto item = static_cast<std::size_t>(boost.item);
        const bool running = boostRunning(boost.countdown);
        const bool mayLook =
            !running && m_shown.items[item] == 0 && m_finger.gameHours() - *boost.lastLook >= kBoostLookHours;
        // The policy is asked twice. This first answer, based on the last known video offer,
        // decides only whether opening the window is worth it; the second is taken after the
        // window has shown whether a video is offered.
        const BoostChoice first = m_policy.boosts(snapshot());
        const bool use = boost.item == 3 ? first.useExp : first.useMoney;
        if (!use && !mayLook) continue;
        const std::string what = std::string("dungeon selection: ") + kItemNames[boost.item];
        m_finger.setStep(what);
        m_finger.tap(boost.button);
        m_finger.waitForVisible("Menu/OkBtn");
        m_finger.wait(0.6);
        const std::string held = m_finger.text("NumLabel");
        // A label without digits gives an empty optional, which is unequal to any count, so it
        // fails here too.
        if (numberIn(held) != static_cast<std::uint64_t>(m_shown.items[item]))
            m_finger.fail("the boost window shows " + held);
        *boost.lastLook = m_finger.gameHours();
        *boost.videoReady = m_finger.isVisible("MovieMenu/MovieBtn");
        const BoostChoice choice = m_policy.boosts(snapshot());
        const bool watch = boost.item == 3 ? choice.watchExpVideo : choice.watchMoneyVideo;
        if (watch && *boost.videoReady) {
            m_finger.setStep(what + ": the video");
            // The length of the video is waited out before the button is tapped; afterwards only
            // the higher count has to appear in the window.
            think(m_pacing.think + m_pacing.video);
            m_finger.tap("MovieMenu/MovieBtn");
            const std::uint64_t after = static_cast<std::uint64_t>(m_shown.items[item]) + 1;
            m_finger.waitUntil([&] { return numberIn(m_finger.text("NumLabel")) == after; },
                               "the video's boost item in the window", 30.0);
            // The bag is raised before verifySave, which would otherwise report the new item as a
            // difference.
            m_shown.items[item] += 1;
            ++m_report.videosWatched;
            verifySave(what + ": the video's reward");
            *boost.videoReady = false;
        }
        const engine::Node* ok = m_finger.driver().find("Menu/OkBtn");
        // The choice dates from before the video, but the count tested below is the one after it.
        // An item just earned is therefore used at once only if the policy asked for watching and
        // using together.
        const bool wantUse = boost.item == 3 ? choice.useExp : choice.useMoney;
        if (wantUse && m_shown.items[item] > 0 && !running && ok != nullptr &&
            engine::Driver::isEnabled(ok)) {
            m_finger.setStep(what + ": use");
            think(m_pacing.think * 2);
            m_finger.tap("Menu/OkBtn");
            m_shown.items[item] -= 1;
            ++m_report.boostsUsed;
            verifySave(what + ": use");
            (boost.item == 3 ? m_expRunning : m_moneyRunning) = true;
        } else {
            m_finger.tap("Menu/CloseBtn");
        }
        // Using the item closes the window by itself and the other branch taps the close button.
        // Both wait here, because the next boost's button is under the window.
        m_finger.waitUntil([this] { return !m_finger.isVisible("Menu/OkBtn"); }, "the boost window to close");
    }
}

// Goes from the title or the dungeon selection into the battle the policy wants. It ends with the
// tap that starts the run; fight waits for the battle screen.
void JourneyBot::chooseAndEnterDungeon() {
    m_finger.setStep("to the dungeon selection");
    if (m_finger.screen() == "TitleScene") m_finger.tap("GameBtn");
    m_finger.waitForScene("DungeonSelectScene");
    // Boosts come before the choice of dungeon, so the policy picks it knowing which of them are
    // running.
    useBoosts();
    think(m_pacing.think);
    const DungeonChoice choice = m_policy.dungeon(snapshot());
    m_dungeon = choice.dungeon;
    m_hard = choice.hard;
    m_finger.setStep("choose dungeon " + std::to_string(m_dungeon) + (m_hard ? " (hard)" : ""));
    const std::string button = "DungeonBtn" + std::to_string(m_dungeon);
    // Both modes use the same button names, so a found button does not prove that the right list
    // is shown. The mode is read from the opened window; if it is the other one, the window is
    // closed, the list switched and the button tried again, three attempts in all.
    for (int attempt = 0;; ++attempt) {
        if (attempt > 2) m_finger.fail("the dungeon window never shows the mode asked for");
        if (!m_finger.exists(button)) {
            // The list of the other mode is shown: the toggle brings the right one.
            if (!m_finger.isVisible("ModeToggle")) m_finger.fail("the list has no " + button);
            m_finger.tap("ModeToggle");
            m_finger.wait(0.3);
            continue;
        }
        revealInList("DungeonList", button);
        m_finger.tap(button);
        m_finger.waitForVisible("DungeonWindow");
        const bool shownHard = m_finger.text("ModeLabel").find("HARD") != std::string::npos;
        if (shownHard == m_hard) break;
        m_finger.tap("DungeonWindow/CloseBtn");
        m_finger.wait(0.5);
        m_finger.tap("ModeToggle");
        m_finger.wait(0.3);
    }
    // What the player remembers clearing is what the list opens: one dungeon past the last one cleared.
    const PlayerSnapshot player = snapshot();
    // Checks the bot's memory of clears against the real list. With three dungeons cleared four
    // are listed, so DungeonBtn3 must exist and DungeonBtn4 must not.
    const int listed = m_hard ? player.listedHard : player.listedNormal;
    const int shown =
        static_cast<int>(m_finger.driver().findAll("DungeonBtn" + std::to_string(listed - 1)).size());
    if (shown == 0 || m_finger.exists("DungeonBtn" + std::to_string(listed)))
        m_finger.fail("the list does not open " + std::to_string(listed) + " dungeons after the clears seen");
    // Taken before the window is confirmed, so the picture shows the first hard dungeon being
    // chosen.
    if (m_hard && !m_hardMilestone) {
        m_hardMilestone = true;
        milestone("hard mode");
    }
    m_finger.tap("DungeonWindow/OkBtn");
    // The run's figures start here, after the boosts and the choice, so the time spent on the
    // selection is not part of the run.
    ++m_runsSinceTown;
    m_runGold = 0;
    m_runStartFrame = m_finger.frames();
    m_runStartLevel = m_shown.lv;
}

// Drags a scrolling list until the button's centre lies inside it.
void JourneyBot::revealInList(const std::string& list, const std::string& button) {
    // Each pass measures again and drags at most once, since a long list needs several drags;
    // after eight the button counts as unreachable.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const engine::Node* area = m_finger.driver().find(list);
        const engine::Node* target = m_finger.driver().findAny(button);
        if (area == nullptr || target == nullptr) m_finger.fail("no " + button + " in " + list);
        const engine::Rect box = area->getBoundingBox();
        const engine::Vec2 centre = engine::Driver::centreOf(target);
        const engine::Vec2 listCentre = engine::Driver::centreOf(area);
        // A centre less than 60 from an edge counts as not reachable, and the drag aims 40 further
        // in. With the list's lower edge at 100 and a centre at 50 the shift is 150, which brings
        // the centre to 200.
        const float margin = 60.0f;
        float shift = 0.0f;
        if (centre.y < box.getMinY() + margin) shift = box.getMinY() + margin - centre.y + 40.0f;
        if (centre.y > box.getMaxY() - margin) shift = box.getMaxY() - margin - centre.y - 40.0f;
        if (shift == 0.0f) return;
        // The drag is centred on the list and at most half its height long, so it starts and ends
        // within a quarter of the height from the middle and does not leave the list.
        shift = std::clamp(shift, -box.size.height / 2, box.size.height / 2);
        m_finger.drag(listCentre.x, listCentre.y - shift / 2, listCentre.x, listCentre.y + shift / 2, 0.5);
        // The list may roll on after the finger lifts, and measuring a moving button would give a
        // wrong shift.
        m_finger.wait(1.0);
    }
    m_finger.fail("the list never scrolls " + button + " into view");
}

// Takes in the battle log lines not read before and moves m_shown forward by what they say. The
// number of new lines is returned because fight uses it to see that the battle is still going on.
int JourneyBot::readNewLogLines() {
    int fresh = 0;
    for (engine::Node* node : m_finger.driver().findAll("LogLabel")) {
        // A label is known by its address and counted once; gold read twice from the same line
        // would put the purse ahead of the save.
        if (!m_logRead.insert(node).second) continue;
        ++fresh;
        m_logHeld.emplace_back(node);
        const std::string line = engine::Driver::text(node);
        if (const auto gold = ShownText::numbers(line, "お金{0}G手に入れた")) {
            // The same gold goes to three sums: the purse that is compared with the save, this
            // run's earnings, and the report's total from monsters.
            m_shown.money += gold->front();
            m_runGold += gold->front();
            m_report.goldFromMonsters += gold->front();
        } else if (ShownText::is(line, "敵をたおした!!")) {
            ++m_kills;
        } else if (const auto level = ShownText::numbers(line, "レベル{0}になった!!")) {
            // The line names the level reached, so it is set rather than counted up and a jump of
            // several levels is right as well.
            m_shown.lv = static_cast<int>(level->front());
        } else {
            for (const char* blow :
                 {"敵の攻撃:{0}のダメージを受けた!", "敵の全力攻撃:{0}のダメージを受けた!"})
                if (const auto damage = ShownText::numbers(line, blow))
                    m_biggestHit = std::max(m_biggestHit, static_cast<int>(damage->front()));
        }
    }
    return fresh;
}

bool JourneyBot::battleEnded() {
    return m_finger.isVisible("ClearWindow") || m_finger.isVisible("LoseWindow");
}

void JourneyBot::drink(int item) {
    // A command may not be taken while a turn is playing, so the button is tapped until the window
    // opens. If the battle ends first, nothing is drunk and the bag stays as it was.
    for (int attempt = 0; !m_finger.isVisible("ItemWindow"); ++attempt) {
        if (attempt > 40) m_finger.fail("the item window never opens");
        if (battleEnded()) return;
        m_finger.tap("ItemBtn");
        m_finger.frame(3);
    }
    m_finger.tap("ItemWindow/Item" + std::to_string(item) + "Btn");
    m_finger.frame(2);
    // A herb the window does not offer leaves it open over the commands.
    if (m_finger.isVisible("ItemWindow"))
        m_finger.fail("the item window refused herb " + std::to_string(item));
    // Not checked against the files here; checkBattleSave does that when the game next saves.
    m_shown.items[static_cast<std::size_t>(item)] -= 1;
    ++m_report.itemsDrunk;
}

std::string JourneyBot::where() const {
    return "dungeon " + std::to_string(m_dungeon) + (m_hard ? " (hard)" : "");
}

// A new run: the floor chart and the hero's level as the battle screen shows them.
void JourneyBot::enterBattle() {
    m_finger.setStep("battle in " + where() + ": entering");
    m_finger.waitForScene("BattleScene");
    ++m_report.battles;
    // Labels of the last battle are forgotten before the first line of this one is read, together
    // with the kills and the hardest blow.
    m_logRead.clear();
    m_logHeld.clear();
    m_biggestHit = 0;
    m_kills = 0;
    m_floorCount = 0;
    while (m_finger.exists("Node" + std::to_string(m_floorCount + 1))) ++m_floorCount;
    // The chart's nodes are counted from Node1 until one is missing, so Node1 to Node5 make five
    // floors. Fewer than two means the chart was not built as expected.
    if (m_floorCount < 2) m_finger.fail("the floor chart shows " + std::to_string(m_floorCount) + " floors");
    const std::string level = m_finger.text("HeroLvLabel");
    if (level != "Lv" + std::to_string(m_shown.lv))
        m_finger.fail("the battle shows " + level + ", the hero is level " + std::to_string(m_shown.lv));
}

// Lifts a finger that holds the attack button, off the button first so letting go is no extra blow.
void JourneyBot::letGo() {
    // May be called at any time; with no finger down it does nothing. It must come before a tap
    // elsewhere, because the one finger is still on the attack button.
    if (!m_holding) return;
    m_finger.driver().moveTo(engine::Vec2(384.0f, 1000.0f));
    m_finger.release();
    m_holding = false;
}

void JourneyBot::checkBattleSave(const std::string& what) {
    // Not each blow saves, so having no new save is fine here, unlike in verifySave.
    if (m_saves == m_savesVerified) return;
    // The lines come first: a save after a kill already holds the gold and level they report, and
    // m_shown learns of both only by reading them.
    readNewLogLines();
    verifySave("battle in " + where() + ": " + what);
}

// Auto mode where the game offers it (switched on, the attack button held), single blows otherwise.
void JourneyBot::attack() {
    const bool autoOffered = m_finger.isVisible("AutoToggle");
    // The picture of the switched-on state is missing, so auto mode is off. This call only
    // switches it on; the button is pressed by the next one.
    if (autoOffered && m_finger.driver().findByPicture("Battle/config_on_btn.png") == nullptr) {
        letGo();
        m_finger.tap("AutoToggle");
        return;
    }
    if (!autoOffered) {
        m_finger.tap("BattleBtn");
        m_finger.wait(0.4);
        return;
    }
    // The finger stays down across calls, so the press happens once and later calls just let two
    // frames pass.
    if (!m_holding) {
        m_finger.press("BattleBtn");
        m_holding = true;
    }
    m_finger.frame(2);
}

// The escape button until the battle is left (a command is taken only between turns); false when the
// battle ended first.
bool JourneyBot::runAway() {
    // The finger has to leave the attack button before it can tap the escape button.
    letGo();
    m_finger.setStep("battle in " + where() + ": running away");
    for (int attempt = 0; m_finger.screen() == "BattleScene"; ++attempt) {
        if (attempt > 40) m_finger.fail("the escape never leaves the battle");
        // The caller's loop finds the end window on its next pass and goes on as after a normal
        // end.
        if (battleEnded()) return false;
        m_finger.tap("EscBtn");
        m_finger.frame(3);
    }
    ++m_report.escapes;
    // A flight is recorded as a run not won, so the policy also sees it as the last run lost.
    noteRunEnd(false, true);
    m_finger.waitForScene("DungeonSelectScene");
    // Leaving the battle must have saved by now; with no save since the last check this fails.
    verifySave("running away from " + where());
    return true;
}

// Plays one run from the battle screen to the screen after it, and ends in one of three ways:
// fled, lost, or cleared with the boxes opened. The turn number counts passes of the loop, and a
// held attack button makes many passes for one blow.
void JourneyBot::fight() {
    enterBattle();
    std::int64_t quietSince = m_finger.frames();
    for (int turn = 0;; ++turn) {
        m_finger.setStep("battle in " + where() + ": turn " + std::to_string(turn));
        // Comes before the test for the end, so a save made by a blow is compared as soon as the
        // loop sees it.
        checkBattleSave("the save after a blow");
        if (battleEnded()) break;
        if (m_finger.isVisible("TutorialWindow")) {
            letGo();
            readLesson("TutorialOkBtn");
            continue;
        }
        // Every blow the log shows counts, not only those of turns that saved.
        if (readNewLogLines() > 0) quietSince = m_finger.frames();
        const double quiet =
            static_cast<double>(m_finger.frames() - quietSince) * JourneyFinger::kFrameSeconds;
        if (quiet > kStillBattleSeconds)
            m_finger.fail("the battle stands still: no new line in its log for a minute (" +
                          stillBattleReport() + ")");
        // A held button whose touch the screen let go of (a window passing over it) is pressed again.
        if (quiet > kHeldWithoutTurnSeconds && m_holding) letGo();
        // Both HP values are refreshed on each pass before the policy is asked, because
        // battleSnapshot only copies them.
        const std::string hp = m_finger.text("HeroHpLabel");
        m_hp = static_cast<int>(numberIn(hp).value_or(0));
        m_maxHp = static_cast<int>(numberIn(hp.substr(hp.find('/'))).value_or(0));
        const TurnChoice choice = m_policy.turn(battleSnapshot());
        // A herb the policy wants but the bag does not hold falls through to an attack, so the
        // battle goes on.
        if (choice.kind == TurnChoice::Kind::Item &&
            m_shown.items[static_cast<std::size_t>(choice.item)] > 0) {
            letGo();
            think(m_pacing.think * 2);
            drink(choice.item);
            m_finger.wait(0.2);
        } else if (choice.kind == TurnChoice::Kind::Flee) {
            think(m_pacing.think);
            // If the battle ended before the escape was taken, the loop carries on and handles the
            // win or the defeat.
            if (runAway()) return;
        } else {
            attack();
        }
    }
    // The button may still be held from auto mode, and the end window's buttons need the finger
    // free.
    letGo();
    // The end window grows in; a touch before it has grown lands beside its button.
    m_finger.wait(0.6);
    think(m_pacing.think);
    checkBattleSave("the last blow");
    if (m_finger.isVisible("LoseWindow")) {
        m_finger.setStep("battle in " + where() + ": defeat");
        ++m_report.defeats;
        // Recorded before the window is closed, so the time on the way back to the selection is
        // not counted.
        noteRunEnd(false);
        m_finger.tap("LoseWindow/OkBtn");
        m_finger.waitForScene("DungeonSelectScene");
        // A defeat takes the run's boxes, never what the kills gave.
        const std::vector<std::string> wrong = m_shown.differences(readSave("after a defeat"));
        // The files are compared directly instead of through verifySave, because no new save is
        // demanded here.
        if (!wrong.empty()) m_finger.fail("a defeat changed the saved figures: " + wrong.front());
        return;
    }
    m_finger.setStep("battle in " + where() + ": cleared");
    ++m_report.cleared;
    m_finger.tap("ClearWindow/OkBtn");
    collectRewards();
}

void JourneyBot::collectRewards() {
    const std::string result = "result of " + where();
    m_finger.setStep(result);
    m_finger.waitForScene("ResultScene");
    // Opens one box for each key, three at most. The keys are read again each time, since opening
    // a box can change the number, and lessons over the boxes are closed first.
    for (int box = 0;; ++box) {
        m_finger.setStep(result + ": box " + std::to_string(box));
        while (m_finger.isVisible("TutorialWindow")) readLesson("TutorialOkBtn");
        const int keys = static_cast<int>(numberIn(m_finger.text("KeyNumLabel")).value_or(0));
        if (keys <= 0 || box >= 3) break;
        openBox(box);
    }
    m_finger.setStep(result + ": leaving");
    closeReviewRequest();
    // Comes after the boxes, so their gold belongs to the run, and before the policy is asked
    // about the town, so it knows of this clear.
    noteRunEnd(true);
    while (m_finger.isVisible("TutorialWindow")) readLesson("TutorialOkBtn");
    // During the lessons the next one waits on the title. Later the title is chosen only on the
    // way to town; otherwise the selection is one step nearer to the next run.
    if (m_shown.tutorial < 4 || m_policy.wantsTown(snapshot())) {
        m_finger.tap("TitleBtn");
        m_finger.waitForScene("TitleScene");
    } else {
        m_finger.tap("DungeonBtn");
        m_finger.waitForScene("DungeonSelectScene");
    }
    // The lesson's step is the game's own; the screens show it only by what they offer next.
    m_shown.tutorial = readSave("leaving the result").tutorial;
}

void JourneyBot::openBox(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "TreasureBoxBtn%02d", index);
    // The boxes are numbered from 00, in two digits: index 2 is TreasureBoxBtn02.
    think(m_pacing.think);
    m_finger.tap(name);
    m_finger.waitForVisible("GetItemWindow", 5.0);
    // The window grows in; its labels are final from the first frame.
    m_finger.wait(0.5);
    think(m_pacing.think);
    ++m_report.boxesOpened;
    takeReward();
}

// Tells the kind of reward by the labels its window has: a balance means gold, an item count means
// an item, and anything else is gear. Gear with an equip button is new, the rest is a second copy
// of an owned piece. The reward is already saved while its window is open, so each branch updates
// m_shown and checks the files before closing it.
void JourneyBot::takeReward() {
    const std::string step = m_finger.step();
    const std::string title = m_finger.text("GetItemWindow/WindowTitle");
    if (m_finger.exists("GetItemWindow/BalanceAfterLabel")) {
        const std::uint64_t before = numberIn(m_finger.text("BalanceBeforeLabel")).value_or(0);
        const std::uint64_t gold = numberIn(m_finger.text("GetItemWindow/MoneyLabel")).value_or(0);
        const std::uint64_t after = numberIn(m_finger.text("BalanceAfterLabel")).value_or(0);
        // Two checks in one: the window must start from the purse the bot knows, and its sum must
        // be right. A purse of 1,200 with 300 found has to end at 1,500.
        if (before != m_shown.money || after != before + gold)
            m_finger.fail("the gold window shows " + std::to_string(before) + " + " + std::to_string(gold) +
                          " -> " + std::to_string(after) + " G, the purse held " +
                          std::to_string(m_shown.money));
        m_shown.money = after;
        m_runGold += gold;
        m_report.goldFromBoxes += gold;
        verifySave(step + ": gold");
        m_finger.tap("GetItemWindow/CloseBtn");
    } else if (m_finger.exists("GetItemWindow/ItemCompareLabel")) {
        const auto counts = beforeAfter(m_finger.text("ItemCompareLabel"));
        int item = -1;
        for (int i = 0; i < SavedState::kItemKinds; ++i)
            if (title == ShownText::name("item", kItemNames[i])) item = i;
        if (item < 0 || !counts) m_finger.fail("an item window for \"" + title + "\" the bot cannot read");
        // The count before the reward has to match the bag, which would uncover an item gained or
        // lost unnoticed earlier.
        if (counts->first != m_shown.items[static_cast<std::size_t>(item)])
            m_finger.fail("the item window counts " + std::to_string(counts->first) + " " + title +
                          ", the bag held " + std::to_string(m_shown.items[static_cast<std::size_t>(item)]));
        m_shown.items[static_cast<std::size_t>(item)] = static_cast<int>(counts->second);
        verifySave(step + ": " + title);
        m_finger.tap("GetItemWindow/CloseBtn");
    } else {
        // Only the weapon's window has a hit label, so its presence decides which table the name
        // is looked up in.
        const bool weapon = m_finger.exists("GetItemWindow/HitLabel");
        const int row = gearRowNamed(weapon, title);
        const int plus = static_cast<int>(numberIn(m_finger.text("GetItemWindow/PlusLabel")).value_or(0));
        const auto attrShown = ShownText::blanks(m_finger.text("GetItemWindow/AttrLabel"), "属性：{0}");
        int attr = -1;
        for (int a = 0; a < 4; ++a)
            if (attrShown && attrShown->front() == ShownText::name("element", kAttrNames[a])) attr = a;
        if (attr < 0)
            m_finger.fail("a reward window shows \"" + m_finger.text("GetItemWindow/AttrLabel") +
                          "\", which names no element");
        if (m_finger.exists("GetItemWindow/EquipBtn")) {
            // Added before the check, since the game has saved the piece although the player has
            // not yet decided about wearing it.
            m_shown.gear[{weapon, row}] = SavedState::Piece{attr, plus};
            (weapon ? m_weaponOrder : m_armorOrder).push_back(row);
            verifySave(step + ": new " + title);
            notePower(weapon, row,
                      static_cast<int>(numberIn(m_finger.text("GetItemWindow/PowerLabel")).value_or(0)),
                      plus);
            // This label sets the worn piece's power against the new one's. Noting the worn one as
            // well gives the policy two real figures to compare.
            const auto powers = beforeAfter(m_finger.text("EquipCompareLabel"));
            const int worn = weapon ? m_shown.weapon : m_shown.armor;
            if (powers)
                notePower(weapon, worn, static_cast<int>(powers->first), m_shown.gear[{weapon, worn}].plus);
            const EquipChoice choice = m_policy.equipment(snapshot());
            // The policy chooses among all owned pieces. The new one is put on only if it is the
            // answer; if another piece is preferred, that change waits for the town.
            if ((weapon ? choice.weapon : choice.armor) == row) {
                m_finger.setStep(step + ": equip " + title);
                m_finger.tap("GetItemWindow/EquipBtn");
                (weapon ? m_shown.weapon : m_shown.armor) = row;
                verifySave(step + ": equip " + title);
            } else {
                m_finger.tap("GetItemWindow/CloseBtn");
            }
        } else {
            const SavedState::Piece* owned = m_shown.owned(weapon, row);
            if (owned == nullptr)
                m_finger.fail("a box offers a swap for " + title + ", which the hero does not own");
            const auto pluses = beforeAfter(m_finger.text("SwapPlusLabel"));
            if (!pluses || pluses->first != owned->plus)
                m_finger.fail("the swap window shows the owned " + title + " at another plus value");
            const auto powers = beforeAfter(m_finger.text("SwapPowerLabel"));
            // The power shown belongs to the plus value before the reward, so it is noted before
            // the value is raised below.
            if (powers) notePower(weapon, row, static_cast<int>(powers->first), owned->plus);
            // Kept is never weaker than the swap: the owned copy grows by the drop's plus and one.
            const int kept = static_cast<int>(std::min<std::int64_t>(owned->plus + plus + 1, 999));
            m_shown.gear[{weapon, row}].plus = kept;
            verifySave(step + ": kept " + title);
            m_finger.tap("GetItemWindow/NotChangeBtn");
        }
    }
    m_finger.waitUntil([this] { return !m_finger.isVisible("GetItemWindow"); }, "the reward window to close");
    closeReviewRequest();
}

// Once, after a reward of the desert, the game asks for a review; a player says no.
void JourneyBot::closeReviewRequest() {
    // Gives the window two frames to appear; in most cases there is none and the method returns at
    // once.
    m_finger.frame(2);
    if (!m_finger.isVisible("ReviewWindow")) return;
    m_finger.setStep(m_finger.step() + ": the review request");
    m_finger.wait(0.6);
    m_finger.tap("ReviewWindow/CloseBtn");
    m_finger.waitUntil([this] { return !m_finger.isVisible("ReviewWindow"); }, "the review request to close");
}

int JourneyBot::gearRowNamed(bool weapon, const std::string& name) {
    const std::vector<std::string>& names = weapon ? m_weaponNames : m_armorNames;
    const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& row) {
        // The table holds the names as written in the data while the window shows them in the
        // current language, so each row is put through ShownText before comparing. The position
        // found is the row number.
        return ShownText::name(weapon ? "weapon" : "armor", row) == name;
    });
    if (found == names.end())
        m_finger.fail("a reward window names gear \"" + name + "\" the tables do not hold");
    return static_cast<int>(found - names.begin());
}

// --- town ---

// Prices are on the shop's list; a player looks once and remembers them.
void JourneyBot::readPrices() {
    m_finger.setStep("town: the shop's prices");
    toTitle();
    m_finger.tap("ShopBtn");
    m_finger.waitForScene("ShopScene");
    // Items 3 and 4, the boosts, are left out; the bot gets them through videos and uses them on
    // the dungeon selection.
    for (int item : {0, 1, 2, 5, 6}) {
        const std::string price = m_finger.text("ItemPrice" + std::to_string(item));
        m_prices[static_cast<std::size_t>(item)] = static_cast<std::int64_t>(numberIn(price).value_or(0));
        // A label without digits reads as 0 and is caught here as well.
        if (m_prices[static_cast<std::size_t>(item)] <= 0) m_finger.fail("the shop lists " + price);
    }
    m_finger.tap("ReturnBtn");
    m_finger.waitForScene("TitleScene");
}

void JourneyBot::townVisit() {
    // Both figures can be reasons to come to town, so they are cleared on arrival and start again
    // with the next run.
    m_runsSinceTown = 0;
    m_lostLastRun = false;
    m_finger.setStep("town: back at the title");
    toTitle();
    equip();
    // Debt comes before shopping: the policy decides on the repayment with the full purse, and the
    // shop gets what is left.
    repay();
    m_finger.setStep("town: leaving the debt screen");
    toTitle();
    // The repayment may have brought the last episode needed, and then nothing more is bought.
    if (arrived()) return;
    shop();
    m_finger.setStep("town: leaving");
    toTitle();
}

// The strongest owned pieces, as the equipment screen shows them, are put on.
void JourneyBot::equip() {
    m_finger.setStep("town: status");
    m_finger.tap("EqBtn");
    m_finger.waitForScene("StatusScene");
    for (const bool weapon : {true, false}) {
        // Pieces whose power the player has not seen yet are looked at first.
        std::vector<int> unseen;
        for (int no : weapon ? m_weaponOrder : m_armorOrder)
            if (m_basePower.count({weapon, no}) == 0) unseen.push_back(no);
        // Unseen pieces count with a base power of 0 here, so this answer only serves to skip the
        // list when there is nothing to look at and nothing to change.
        const EquipChoice choice = m_policy.equipment(snapshot());
        const int wanted = weapon ? choice.weapon : choice.armor;
        if (unseen.empty() && wanted == (weapon ? m_shown.weapon : m_shown.armor)) continue;
        m_finger.setStep(std::string("town: the ") + (weapon ? "weapon" : "armor") + " list");
        m_finger.tap(weapon ? "WeaponBtn" : "ArmorBtn");
        m_finger.waitForScene("EquipScene");
        // Looking at a piece may already put it on, if it is the best known so far.
        for (int no : unseen) equipPiece(weapon, no);
        // Asked again now that each owned piece has a known power; only this answer is final.
        const EquipChoice again = m_policy.equipment(snapshot());
        const int best = weapon ? again.weapon : again.armor;
        if (best != (weapon ? m_shown.weapon : m_shown.armor)) equipPiece(weapon, best);
        m_finger.tap("ReturnBtn");
        m_finger.waitForScene("StatusScene");
    }
    m_finger.tap("TitleBtn");
    m_finger.waitForScene("TitleScene");
}

// Opens a piece's window on the equipment screen: notes its power, and puts it on when it is the one the
// player wants worn (or closes the window when only looking).
void JourneyBot::equipPiece(bool weapon, int no) {
    char icon[32];
    std::snprintf(icon, sizeof icon, weapon ? "WeaponIcon%02d" : "ArmorIcon%02d", no);
    const std::string what = std::string("town: ") + (weapon ? "weapon " : "armor ") + std::to_string(no);
    m_finger.setStep(what);
    think(m_pacing.think);
    revealInList("EquipScrollView", icon);
    m_finger.tapNode(m_finger.waitForVisible(icon));
    m_finger.waitForVisible("EqWindow");
    m_finger.wait(0.5);
    const int plus = static_cast<int>(numberIn(m_finger.text("EqWindow/PlusLine")).value_or(0));
    const SavedState::Piece* piece = m_shown.owned(weapon, no);
    // The plus value on screen must be the one the bot has kept count of. Otherwise the base power
    // worked out from it below would be wrong.
    if (piece == nullptr || piece->plus != plus)
        m_finger.fail("the equipment window shows +" + std::to_string(plus) +
                      " for a piece the hero holds at +" + std::to_string(piece ? piece->plus : -1));
    notePower(weapon, no, static_cast<int>(numberIn(m_finger.text("EqWindow/PowerLine")).value_or(0)), plus);
    const EquipChoice choice = m_policy.equipment(snapshot());
    const int wanted = weapon ? choice.weapon : choice.armor;
    // A reference into m_shown, so setting it below also changes the figure that verifySave
    // compares.
    int& worn = weapon ? m_shown.weapon : m_shown.armor;
    if (wanted == no && worn != no) {
        m_finger.setStep(what + ": equip");
        m_finger.tap("EqWindow/EquipBtn");
        worn = no;
        verifySave(what + ": equip");
    } else {
        m_finger.tap("EqWindow/CloseBtn");
    }
    m_finger.waitUntil([this] { return !m_finger.isVisible("EqWindow"); }, "the equipment window to close");
}

void JourneyBot::shop() {
    m_finger.setStep("town: shop");
    m_finger.tap("ShopBtn");
    m_finger.waitForScene("ShopScene");
    // The list is drawn up once, from the purse before the first purchase; buy itself stops at
    // what the purse allows.
    for (const Purchase& purchase : m_policy.purchases(snapshot())) buy(purchase.item, purchase.count);
    // Planned after the other purchases, from the purse and bag they left.
    EnhancePlan plan = m_policy.enhancement(snapshot());
    // If the stones cannot all be bought, the steps for that piece are given up for this visit.
    // Stones bought so far stay in the bag for a later plan.
    if (plan.weaponStonesToBuy > 0 && !buy(5, plan.weaponStonesToBuy)) plan.weaponSteps = 0;
    if (plan.armorStonesToBuy > 0 && !buy(6, plan.armorStonesToBuy)) plan.armorSteps = 0;
    m_finger.tap("ReturnBtn");
    m_finger.waitForScene("TitleScene");
    // Enhancing happens on the status screen, which is reached from the title, so the shop is left
    // first.
    if (!plan.empty()) enhance(plan);
}

// Buys count of item through the shop's picker (in steps of at most 999 the picker holds); false when the
// stock limit or the purse stopped it short.
bool JourneyBot::buy(int item, int count) {
    const int limit = item >= 5 ? 9999 : 99;
    const int room = limit - m_shown.items[static_cast<std::size_t>(item)];
    // A request beyond the stock limit is cut down and still bought, but reported as not whole:
    // with 95 herbs held, asking for 10 buys 4 and returns false.
    bool whole = count <= room;
    count = std::min(count, room);
    while (count > 0) {
        // 1,500 stones are bought as 999 and then 501, each part a purchase with its own save and
        // check.
        const int part = std::min(count, item >= 5 ? 999 : 99);
        const std::string what = "town: buy " + std::to_string(part) + " " + kItemNames[item];
        m_finger.setStep(what);
        const std::string button = "BuyBtn" + std::to_string(item);
        think(m_pacing.think * 2);
        revealInList("ShopList", button);
        m_finger.tap(button);
        m_finger.waitForVisible("ItemWindow");
        // Lowest digit first, since the picker's first column holds the ones: 501 gives 1, 0 and
        // 5.
        const int digits[3] = {part % 10, part / 10 % 10, part / 100};
        for (int column = 1; column <= 3; ++column) {
            for (int i = 0; i < digits[column - 1]; ++i) m_finger.tap("UpBtn" + std::to_string(column));
            if (digits[column - 1] > 0 &&
                m_finger.text("Digit" + std::to_string(column)) != std::to_string(digits[column - 1]))
                m_finger.fail("the picker shows another count than the one picked");
        }
        const std::uint64_t price = numberIn(m_finger.text("BuyMoney")).value_or(0);
        // The price is read from the window after picking, so it is the price of the whole part.
        // When it is too high nothing of this part is bought, while earlier parts stay bought.
        if (price > m_shown.money) {
            m_finger.tap("ItemWindow/CloseBtn");
            m_finger.waitUntil([this] { return !m_finger.isVisible("ItemWindow"); },
                               "the purchase window to close");
            return false;
        }
        m_finger.tap("BuyMenu/BuyBtn");
        m_shown.money -= price;
        m_shown.items[static_cast<std::size_t>(item)] += part;
        m_report.spentOnItems += price;
        verifySave(what);
        m_finger.waitUntil([this] { return !m_finger.isVisible("ItemWindow"); },
                           "the purchase window to close");
        const std::string stock = m_finger.text("ItemNum" + std::to_string(item));
        if (numberIn(stock) != static_cast<std::uint64_t>(m_shown.items[static_cast<std::size_t>(item)]))
            m_finger.fail("the shop shows " + stock + " after the purchase");
        count -= part;
    }
    return whole;
}

void JourneyBot::enhance(const EnhancePlan& plan) {
    m_finger.setStep("town: status for enhancement");
    m_finger.tap("EqBtn");
    m_finger.waitForScene("StatusScene");
    if (plan.weaponSteps > 0) enhanceGear(true, plan.weaponSteps);
    if (plan.armorSteps > 0) enhanceGear(false, plan.armorSteps);
    m_finger.tap("TitleBtn");
    m_finger.waitForScene("TitleScene");
}

// Raises the worn weapon or armor one step at a time in a single window. Running out of gold,
// stones or further steps ends it early without a failure.
void JourneyBot::enhanceGear(bool weapon, int steps) {
    const std::string kind = weapon ? "weapon" : "armor";
    m_finger.setStep("town: enhance the " + kind);
    m_finger.tap(weapon ? "WeaponEnhance" : "ArmorEnhance");
    m_finger.waitForVisible("EnhanceWindow");
    m_finger.wait(0.5);
    const int stoneItem = weapon ? 5 : 6;
    const int row = weapon ? m_shown.weapon : m_shown.armor;
    for (int step = 0; step < steps; ++step) {
        if (!m_finger.isVisible("EnhanceBtn")) break;
        const std::uint64_t price = numberIn(m_finger.text("EnhanceMoney")).value_or(0);
        const std::string material = m_finger.text("EnhanceItemNum");
        // Read from the last multiplication sign on, so that digits in the material's name cannot
        // be taken for the count.
        const int stones = static_cast<int>(numberIn(material.substr(material.rfind("×"))).value_or(0));
        // The cost is read anew for each step, because it can change with the plus value.
        if (price > m_shown.money || stones > m_shown.items[static_cast<std::size_t>(stoneItem)]) break;
        const std::string what =
            "town: enhance the " + kind + " to +" + std::to_string(m_shown.gear[{weapon, row}].plus + 1);
        m_finger.setStep(what);
        think(m_pacing.tap * 2);
        m_finger.tap("EnhanceBtn");
        m_shown.money -= price;
        m_shown.items[static_cast<std::size_t>(stoneItem)] -= stones;
        m_shown.gear[{weapon, row}].plus += 1;
        m_report.spentOnEnhancement += price;
        ++m_report.enhancements;
        verifySave(what);
        const std::string plus = m_finger.text("EnhanceWindow/PlusValue");
        // After a step the window already shows the next one, so its left number must be the value
        // just reached: going from +4 to +5, it should read 5 → 6. Text without an arrow is not
        // checked.
        if (beforeAfter(plus) && beforeAfter(plus)->first != m_shown.gear[{weapon, row}].plus)
            m_finger.fail("the enhancement window shows " + plus + " after the step");
    }
    m_finger.tap("EnhanceWindow/CloseBtn");
    m_finger.waitUntil([this] { return !m_finger.isVisible("EnhanceWindow"); },
                       "the enhancement window to close");
}

// After the last episode: the credits roll by themselves (a player watches them to the end) and the game
// goes back to the title. A build without credits stays on the debt screen; the journey ends there.
void JourneyBot::watchEnding() {
    m_finger.setStep("the ending");
    m_finger.wait(1.0);
    // A skip button next to an open story window belongs to a story, so the credits are recognised
    // by the button without that window.
    const bool credits = m_finger.isVisible("SkipBtn") && !m_finger.isVisible("TextWindow");
    if (!credits) {
        milestone("ending");
        return;
    }
    // Lets the credits get under way before the picture is taken.
    m_finger.wait(5.0);
    milestone("ending");
    m_finger.waitForScene("TitleScene", 600.0);
}

// Sets the picker to the amount, which must be a multiple of 10,000 because the rest is lost in
// the division. The first column is the highest here, unlike in the shop: 12,340,000 G is 1,234
// steps and sets the columns to 1, 2, 3 and 4.
void JourneyBot::setDebtDigits(std::uint64_t amount) {
    const std::uint64_t units = amount / kStep;
    const int digits[4] = {static_cast<int>(units / 1000 % 10), static_cast<int>(units / 100 % 10),
                           static_cast<int>(units / 10 % 10), static_cast<int>(units % 10)};
    for (int column = 1; column <= 4; ++column) {
        for (int i = 0; i < digits[column - 1]; ++i) m_finger.tap("UpBtn" + std::to_string(column));
        // Columns with a zero are checked too, so a digit left over from an earlier amount is
        // noticed.
        const std::string shown = m_finger.text("DigitLabel" + std::to_string(column));
        if (shown != std::to_string(digits[column - 1]))
            m_finger.fail("the debt picker shows " + shown + " in column " + std::to_string(column) +
                          ", picked " + std::to_string(digits[column - 1]));
    }
}

// Pays part of the current debt, watches the episodes this brings, and checks the save once at the
// end. It works from any screen with a debt button and from the debt screen itself, where the
// lesson already is.
void JourneyBot::repay() {
    m_finger.setStep("town: debt");
    if (m_finger.screen() != "DebtScene") {
        m_finger.tap("DebtBtn");
        m_finger.waitForScene("DebtScene");
    }
    const std::uint64_t purse = numberIn(m_finger.text("MoneyLabel")).value_or(0);
    const std::uint64_t debt = numberIn(m_finger.text("DebtLabel")).value_or(0);
    if (debt != remainingDebt())
        m_finger.fail("the debt screen shows " + std::to_string(debt) + " G owed, the repayments leave " +
                      std::to_string(remainingDebt()));
    // Only the lesson's repayment adds the hero's hidden savings to the purse.
    const std::uint64_t savings = purse > m_shown.money ? purse - m_shown.money : 0;
    // The purse may show more than the bot knows only while the lessons run. With 500 G held and
    // 10,000 G shown, 9,500 G are savings; after the lessons the same gap is a failure.
    if (purse < m_shown.money || (savings > 0 && m_shown.tutorial >= 4))
        m_finger.fail("the debt screen's purse shows " + std::to_string(purse) + " G, the hero holds " +
                      std::to_string(m_shown.money));
    // The lesson's repayment is the one the lesson asks for; later ones are the player's choice.
    PlayerSnapshot player = snapshot();
    // The policy decides on the purse as this screen shows it, which may include the savings.
    player.money = purse;
    const std::uint64_t amount = m_shown.tutorial < 4 ? kStep : m_policy.repayment(player);
    if (amount == 0) return;
    // Settled before the amount is added, so the payment that clears the normal debt is still
    // booked on the normal one.
    const bool hard = m_shown.repayment >= kNormalDebt;
    const std::string what = "town: repay " + std::to_string(amount) + " G";
    m_finger.setStep(what);
    think(m_pacing.think * 3);
    setDebtDigits(amount);
    const int seenBefore = m_shown.episodesSeen();
    m_finger.tap("OkBtn");
    // Set from the shown purse, not by subtracting from the old figure, so savings revealed by the
    // lesson are kept.
    m_shown.money = purse - amount;
    (hard ? m_shown.repaymentHard : m_shown.repayment) += amount;
    m_report.repaid += amount;
    // Every episode the total reaches plays now, one after another, each marked seen as it starts.
    m_finger.frame(2);
    // Starts at the first episode not yet seen and goes on while another story window opens. One
    // payment can bring none, one or several.
    for (int episode = seenBefore; episode < kEpisodes && m_finger.isVisible("TextWindow"); ++episode) {
        m_shown.stories[static_cast<std::size_t>(episode)] = 1;
        m_finger.setStep("episode " + std::to_string(episode + 1));
        m_finger.waitForVisible("WordsLabel");
        m_finger.wait(0.5);
        // The picture is taken while the first line is on screen; watchStory then reads the
        // episode to its end.
        milestone("episode " + std::to_string(episode + 1));
        watchStory("episode " + std::to_string(episode + 1));
        m_finger.wait(0.5);
    }
    // One check covers the payment and all the episodes it brought, which is why their marks are
    // set in the loop above.
    verifySave(what);
    // The ending follows only the repayment that brought the last episode, not later ones.
    if (seenBefore < kEpisodes && m_shown.episodesSeen() == kEpisodes) watchEnding();
    // The lesson ends with its repayment; the game keeps the step, the player sees the lessons stop.
    m_shown.tutorial = readSave(what).tutorial;
    if (!hard && m_shown.repayment >= kNormalDebt && !m_normalClearedMilestone) {
        m_normalClearedMilestone = true;
        milestone("normal debt cleared");
    }
    if (hard && m_shown.repaymentHard >= kHardDebt) milestone("hard debt cleared");
}

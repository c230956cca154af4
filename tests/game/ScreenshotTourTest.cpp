#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/Label.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/ScrollView.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "kit/Language.h"
#include "kit/ScreenRouter.h"
#include "platform/SeededRandom.h"
#include "state/DropList.h"
#include "state/EquipManager.h"
#include "tests/support/PhraseBreaks.h"
#include "tests/support/ScreenTestBase.h"
#include "tools/art/AvatarPainter.h"
#include "tools/art/ContactSheet.h"
#include "tools/art/MonsterPainter.h"
#include "tools/common/ContentTables.h"
#include "town/EndingLayer.h"

namespace {

// --- what a glance must not meet: text out of its window, buttons cut by the screen, text on faces ---

constexpr float kScreenWidth = 768, kScreenHeight = 1024;
// Anti-aliased rims and outlines may reach a point past a box.
constexpr float kSlack = 1.5f;

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

void eachNode(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    if (node == nullptr || !node->isVisible()) return;
    visit(node);
    for (engine::Node* child : node->getChildren()) eachNode(child, visit);
}

bool hasAncestor(const engine::Node* node, const char* className) {
    for (const engine::Node* up = node->getParent(); up != nullptr; up = up->getParent())
        if (std::string(up->className()) == className) return true;
    return false;
}

// Every window's frame, however its window names it: the nine-slice window picture.
bool isWindowFrame(const engine::Node* node) {
    const auto* frame = dynamic_cast<const engine::Scale9Sprite*>(node);
    return node->getName() == "WindowFrame" ||
           (frame != nullptr && frame->getPictureName() == "window_waku.png");
}

// Text a player can read now: a label with letters that is not faded out.
bool readable(engine::Node* node) {
    const auto* label = dynamic_cast<engine::Label*>(node);
    return label != nullptr && !label->getString().empty() && label->getDisplayedOpacity() > 0;
}

// Kana, kanji and the full-width forms and punctuation of Japanese text (「」、。〜：！).
bool hasJapanese(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (int k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if ((code >= 0x3000 && code <= 0x30FF) || (code >= 0x3400 && code <= 0x9FFF) ||
            (code >= 0xFF00 && code <= 0xFFEF))
            return true;
    }
    return false;
}

// What a label covers in world space: its box, narrowed to its lines where it wraps to a width wider
// than they are (a wrapped label centred by its longest line has a box reaching past it).
engine::Rect letterBox(const engine::Label& label) {
    const engine::Rect box = label.getWorldBoundingBox();
    const float inner = label.getContentSize().width - 2.0f * static_cast<float>(label.getOutlineSize());
    float left = inner, right = 0;
    for (const auto& line : label.getLines()) {
        float offset = 0;
        if (label.getHorizontalAlignment() == engine::TextHAlignment::Center)
            offset = (inner - line.width) / 2;
        if (label.getHorizontalAlignment() == engine::TextHAlignment::Right) offset = inner - line.width;
        left = std::min(left, offset);
        right = std::max(right, offset + line.width);
    }
    if (right <= left) return box;
    const float scale = box.size.width / std::max(1.0f, label.getContentSize().width);
    const float outline = static_cast<float>(label.getOutlineSize());
    return engine::Rect(box.getMinX() + left * scale, box.getMinY(), (right - left + 2 * outline) * scale,
                        box.size.height);
}

engine::Rect coverOf(engine::Node* node) {
    const auto* label = dynamic_cast<const engine::Label*>(node);
    return label != nullptr ? letterBox(*label) : node->getWorldBoundingBox();
}

std::string describe(const engine::Node* node) {
    const auto* label = dynamic_cast<const engine::Label*>(node);
    return node->getName() + (label != nullptr ? " \"" + label->getString() + "\"" : "");
}

// A rectangle of a sprite's picture (pixels, y down) in world space.
engine::Rect pictureBoxInWorld(const engine::Node& sprite, double x, double y, double w, double h) {
    const float height = sprite.getContentSize().height;
    const engine::Vec2 a =
        sprite.convertToWorldSpace(engine::Vec2(static_cast<float>(x), height - static_cast<float>(y + h)));
    const engine::Vec2 b =
        sprite.convertToWorldSpace(engine::Vec2(static_cast<float>(x + w), height - static_cast<float>(y)));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

const assetgen::ContentTables& contentTables() {
    static const assetgen::ContentTables tables =
        assetgen::ContentTables::load(QUILLMOOR_SOURCE_DIR "/assets");
    return tables;
}

// The faces of the fighters on a battle screen, from the pictures' own drawing: the monster's eyes and
// mouth, the hero's head in any pose.
std::vector<std::pair<std::string, engine::Rect>> fighterFaces(engine::Node* scene) {
    std::vector<std::pair<std::string, engine::Rect>> faces;
    eachNode(scene, [&](engine::Node* node) {
        if (node->getName() == "Hero" && node->getContentSize().width > 0) {
            const auto head = assetgen::AvatarPainter::headBox();
            faces.emplace_back("the hero's face",
                               pictureBoxInWorld(*node, head.x, head.y, head.width, head.height));
        }
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite == nullptr || node->getName() != "Monster" || sprite->getTexture() == nullptr) return;
        const std::string path = sprite->getTexture()->getPath();
        for (const auto& row : contentTables().monsters) {
            if (path.size() < row.fileName.size() ||
                path.compare(path.size() - row.fileName.size(), row.fileName.size(), row.fileName) != 0)
                continue;
            const auto face =
                assetgen::MonsterPainter::face(300, 300, row.fileName, row.name, row.attribute, row.boss,
                                               assetgen::MonsterPainter::Framing::Battle);
            if (!face.empty())
                faces.emplace_back(row.fileName + "'s face",
                                   pictureBoxInWorld(*sprite, face.x, face.y, face.width, face.height));
        }
    });
    return faces;
}

// A player's tour of the whole game, one shot per screen and window in the state that tells most about
// it, laid out on one sheet (<build dir>/screenshots/tour-sheet.png; tour-en-sheet.png in English) for a
// person to look at. It checks that each state was reached and the layout a glance would catch; the
// looking is the point.
class ScreenshotTourTest : public ScreenTestBase, public ::testing::WithParamInterface<const char*> {
  protected:
    static constexpr int kSheetCell = 300;

    void SetUp() override {
        resetDirector();
        ASSERT_NO_FATAL_FAILURE(createRenderer());
        makeBuildDataDir("tour", "data");
        std::filesystem::create_directories(m_root / "save");
        useFiles({builtAssets(), sourceAssets()}, (m_root / "save").string() + "/");
        fixClock();
        useTextureKey();
        platform::Random::setSource(std::make_shared<platform::SeededRandom>(1));
        loadAvatarAtlases();
        resetSingletons();
        recordActivity();
        captureLog();
        ASSERT_TRUE(Language::use(GetParam()));
        ASSERT_EQ(Language::current(), GetParam());
        const std::string folder = english() ? "tour-en" : "tour";
        m_shots = std::filesystem::path(QUILLMOOR_BINARY_DIR) / "screenshots" / folder;
        std::filesystem::remove_all(m_shots);
        std::filesystem::create_directories(m_shots);
    }

    void TearDown() override {
        Language::use(Language::kJapanese);
        ScreenTestBase::TearDown();
    }
    bool english() const { return std::string(GetParam()) == Language::kEnglish; }

    // --- moving about ---
    void open(ScreenId id, const RunResult& result = {}) {
        engine::Scene* scene = ScreenRouter::getInstance().createScene(id, result);
        ASSERT_NE(scene, nullptr) << screenName(id);
        if (director()->getRunningScene() == nullptr)
            director()->runWithScene(scene);
        else
            director()->replaceScene(scene);
        m_driver.step(2);
    }
    // Taps name when it is on screen; whether it was.
    bool tapIf(const std::string& name) {
        engine::Node* node = m_driver.find(name);
        if (node == nullptr) return false;
        m_driver.tap(node);
        m_driver.step();
        return true;
    }
    void tapNamed(const std::string& name) { EXPECT_TRUE(tapIf(name)) << name << " is not on " << screen(); }
    bool shown(const std::string& name) const { return m_driver.find(name) != nullptr; }

    // --- looking ---
    // Keeps what the player sees as <nn>-<name>.png; the number keeps the sheet in tour order.
    void shot(const std::string& name) {
        checkLayout(name);
        char number[16];
        std::snprintf(number, sizeof number, "%02d-", ++m_count);
        const engine::RgbaImage picture = renderer().screenshot(*m_driver.scene());
        const std::filesystem::path file = m_shots / (number + name + ".png");
        ASSERT_TRUE(engine::Image::saveFile(picture, file.string())) << file;
    }
    // Every shot's layout, checked where a player would squint: a window's labels inside its frame (any
    // frame of the window picture), each
    // button whole on the screen (those in lists are cut by the list instead), no text on a fighter's face,
    // in Japanese no wrapped line that splits a phrase; in another language than Japanese, no Japanese left
    // in a label and no label leaving the screen.
    void checkLayout(const std::string& name) {
        engine::Node* scene = m_driver.scene();
        const engine::Rect screenBox(0, 0, kScreenWidth, kScreenHeight);
        eachNode(scene, [&](engine::Node* node) {
            if (english() && readable(node)) {
                EXPECT_FALSE(hasJapanese(dynamic_cast<engine::Label*>(node)->getString()))
                    << name << ": " << describe(node) << " is not translated";
                // A list clips its rows to itself.
                if (!hasAncestor(node, "ClippingNode") && !hasAncestor(node, "ScrollView")) {
                    EXPECT_TRUE(inside(coverOf(node), screenBox))
                        << name << ": " << describe(node) << " leaves the screen";
                }
            }
            if (std::string(node->className()).rfind("MenuItem", 0) == 0 &&
                !hasAncestor(node, "ClippingNode")) {
                EXPECT_TRUE(inside(node->getWorldBoundingBox(), screenBox))
                    << name << ": " << describe(node) << " is cut by the screen's edge";
            }
            if (!isWindowFrame(node) || node->getParent() == nullptr) return;
            const engine::Rect frame = node->getWorldBoundingBox();
            eachNode(node->getParent(), [&](engine::Node* inWindow) {
                if (readable(inWindow)) {
                    EXPECT_TRUE(inside(coverOf(inWindow), frame))
                        << name << ": " << describe(inWindow) << " reaches out of its window";
                }
            });
        });
        eachNode(scene, [&](engine::Node* node) { checkCaptionOnItsPicture(name, node); });
        eachNode(scene, [&](engine::Node* node) {
            if (english() || !readable(node)) return;
            for (const std::string& split : splitsInsidePhrases(*dynamic_cast<engine::Label*>(node)))
                ADD_FAILURE() << name << ": " << node->getName() << " wraps inside a phrase: " << split;
        });
        for (const auto& face : fighterFaces(scene))
            eachNode(scene, [&](engine::Node* node) {
                if (readable(node) && !hasAncestor(node, "ModalLayer")) {
                    EXPECT_FALSE(overlaps(node->getWorldBoundingBox(), face.second))
                        << name << ": " << describe(node) << " is over " << face.first;
                }
            });
    }
    // A caption standing on a picture (a name on its icon or thumbnail, a title on its bar) stays within
    // the picture's sides: the picture is the label's sibling that the label is centred on, smaller than
    // the screen (not a background).
    void checkCaptionOnItsPicture(const std::string& name, engine::Node* node) {
        if (!readable(node) || node->getParent() == nullptr) return;
        const engine::Rect letters = coverOf(node);
        const engine::Vec2 middle(letters.getMidX(), letters.getMidY());
        for (engine::Node* sibling : node->getParent()->getChildren()) {
            auto* picture = dynamic_cast<engine::Sprite*>(sibling);
            if (picture == nullptr || !picture->isVisible() || picture->getTexture() == nullptr) continue;
            // The story's speakers stand behind the message window; they frame nothing.
            if (picture->getTexture()->getPath().rfind("story/", 0) == 0) continue;
            const engine::Rect box = picture->getWorldBoundingBox();
            if (box.size.width >= kScreenWidth - 60 || !box.containsPoint(middle) ||
                std::abs(middle.x - box.getMidX()) > box.size.width * 0.1f)
                continue;
            EXPECT_TRUE(letters.getMinX() >= box.getMinX() - kSlack &&
                        letters.getMaxX() <= box.getMaxX() + kSlack)
                << name << ": " << describe(node) << " runs past the sides of "
                << picture->getTexture()->getPath();
        }
    }
    void writeSheet() {
        const std::string sheet =
            (m_shots.parent_path() / (m_shots.filename().string() + "-sheet.png")).string();
        EXPECT_EQ(assetgen::ContactSheet::write(m_shots.string(), sheet, "", kSheetCell), m_count);
    }

    // --- saves ---
    // The shared save the start_*.qms play-throughs open every screen from.
    void useRichSave() {
        const std::filesystem::path from =
            std::filesystem::path(QUILLMOOR_SOURCE_DIR) / "tests" / "scripts" / "start_scene.save";
        // The first play may have saved files under the same names, and copy_file throws on an
        // existing target unless told to overwrite it.
        for (const auto& entry : std::filesystem::directory_iterator(from))
            std::filesystem::copy_file(entry.path(), m_root / "save" / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        // The files must be in place first: the reset drops the progress held in memory from the
        // first play, and the load then reads the copied save.
        DataManager::resetInstance();
        data()->load();
    }

    // --- the parts of the tour ---
    void firstPlay();
    void battle();
    void rewards();
    void town();
    void story();

    std::filesystem::path m_shots;
    int m_count = 0;
};

// From a new game through every tutorial window to the first repayment.
void ScreenshotTourTest::firstPlay() {
    open(ScreenId::Title);
    wait(1.0);
    EXPECT_TRUE(shown("WordsLabel")) << "the prologue plays on the title";
    shot("prologue-speech");
    tapNamed("SkipBtn");
    wait(0.3);
    EXPECT_TRUE(shown("TutorialWindow"));
    shot("tutorial-title-start");
    tapNamed("OkBtn");
    wait(0.3);
    shot("tutorial-title-arrow");
    tapNamed("GameBtn");
    wait(1.0);
    EXPECT_EQ(screen(), "DungeonSelectScene");
    shot("tutorial-dungeon-select");
    tapNamed("TutorialOkBtn");
    wait(0.3);
    shot("tutorial-dungeon-arrow");
    tapNamed("DungeonBtn0");
    wait(0.5);
    shot("dungeon-window-tutorial");
    tapNamed("OkBtn");
    wait(1.5);
    EXPECT_EQ(screen(), "BattleScene");
    shot("tutorial-battle-intro");
    tapNamed("TutorialOkBtn");
    wait(0.5);
    tapNamed("BattleBtn");
    // The wait is short so that the shot falls while damage numbers are still on screen; the next
    // check fails if the timing moves past them.
    wait(0.45);
    EXPECT_FALSE(m_driver.findAll("DamageNumber").empty());
    shot("battle-turn-damage-numbers");
    int lessons = 0;
    // Closing a lesson uses up a pass just as a battle turn does, so the 60 bounds both together
    // and a battle that never clears still ends the loop.
    for (int turn = 0; turn < 60 && !shown("ClearWindow"); ++turn) {
        if (shown("TutorialWindow")) {
            shot("tutorial-battle-lesson-" + std::to_string(++lessons));
            tapNamed("TutorialOkBtn");
            wait(0.5);
            continue;
        }
        // The button may be missing on some passes, which is no failure here; time moves on either
        // way.
        tapIf("BattleBtn");
        wait(1.1);
        if (turn == 3) shot("battle-after-a-kill");
    }
    EXPECT_TRUE(shown("ClearWindow"));
    shot("battle-clear-window");
    tapNamed("OkBtn");
    wait(0.6);
    EXPECT_EQ(screen(), "ResultScene");
    shot("tutorial-result");
    tapNamed("TutorialOkBtn");
    tapNamed("TreasureBoxBtn00");
    wait(1.3);
    shot("reward-window-tutorial");
    tapNamed("CloseBtn");
    // The number of windows need not be known: the loop stops when none is left, and after four at
    // the latest, giving names ending in 1 to 4.
    for (int i = 1; shown("TutorialWindow") && i < 5; ++i) {
        shot("tutorial-result-after-" + std::to_string(i));
        tapNamed("TutorialOkBtn");
    }
    wait(0.5);
    tapNamed("TitleBtn");
    wait(1.0);
    shot("tutorial-title-debt");
    tapNamed("OkBtn");
    wait(0.3);
    tapNamed("DebtBtn");
    wait(0.5);
    EXPECT_EQ(screen(), "DebtScene");
    shot("tutorial-debt");
    tapNamed("TutorialOkBtn");
    tapNamed("UpBtn4");
    tapNamed("OkBtn");
    wait(0.3);
    shot("debt-first-repayment-story");
    tapNamed("SkipBtn");
    wait(0.5);
}

void ScreenshotTourTest::battle() {
    open(ScreenId::Title);
    wait(0.5);
    shot("title");
    tapNamed("SettingBtn");
    wait(0.4);
    shot("title-settings-window");
    tapNamed("CloseBtn");
    m_driver.back();
    // Unlike tapNamed, the back key is not followed by a step of its own, so one is run here
    // before looking for the window.
    m_driver.step();
    EXPECT_TRUE(shown("CloseWindow"));
    shot("quit-window");
    tapNamed("NoBtn");

    open(ScreenId::DungeonSelect);
    wait(0.5);
    shot("dungeon-select");
    tapNamed("DungeonBtn0");
    wait(0.5);
    shot("dungeon-window");
    tapNamed("CloseBtn");

    // The deepest dungeon in hard mode has the most floors a stage holds: 40.
    run()->setIsHardMode(true);
    // Mode and dungeon are set before open() creates the battle scene, so the scene starts with
    // them.
    run()->setDungeon(14);
    open(ScreenId::Battle);
    wait(1.0);
    EXPECT_NE(m_driver.find("Node40"), nullptr);
    shot("battle-40-floor-chart");
    tapNamed("ItemBtn");
    wait(0.3);
    shot("battle-item-window");
    tapNamed("CloseBtn");
    tapNamed("SettingBtn");
    wait(0.3);
    shot("battle-sound-window");
    tapNamed("CloseBtn");
    // The run outlives the battle screen, so hard mode would otherwise carry over into the parts
    // that follow.
    run()->setIsHardMode(false);

    open(ScreenId::Library);
    wait(0.5);
    shot("library");
    tapNamed("MonsterBtn0");
    wait(0.5);
    shot("library-page");
}

// One treasure box of each kind of reward.
void ScreenshotTourTest::rewards() {
    struct Reward {
        const char* name;
        DropList drop;
    };
    const Reward kinds[] = {
        {"gold", {DropKind::Money, 5000, 0, 0}},       {"item", {DropKind::Item, 1, 0, 3}},
        {"stones", {DropKind::Item, 5, 0, 20}},        {"new-weapon", {DropKind::Weapon, 20, 1, 5}},
        {"owned-weapon", {DropKind::Weapon, 0, 0, 9}}, {"new-armor", {DropKind::Armor, 20, 2, 4}},
    };
    for (const Reward& reward : kinds) {
        open(ScreenId::Result, RunResult{{reward.drop, reward.drop, reward.drop}});
        wait(0.5);
        if (std::string(reward.name) == "gold") shot("result-boxes");
        tapNamed("TreasureBoxBtn00");
        wait(1.3);
        shot(std::string("reward-window-") + reward.name);
    }
}

void ScreenshotTourTest::town() {
    open(ScreenId::Status);
    wait(0.5);
    shot("status");
    const std::uint64_t purse = data()->getMoney();
    // Spending the whole balance brings about the refused enhancement; the same amount is given
    // back afterwards, so the shop visit has money to buy with.
    data()->useMoney(purse);
    tapNamed("WeaponEnhance");
    wait(0.4);
    shot("enhancement-window");
    tapNamed("EnhanceBtn");
    wait(0.3);
    shot("enhancement-refused");
    data()->addMoney(purse);

    open(ScreenId::Shop);
    wait(0.5);
    shot("shop");
    tapNamed("BuyBtn0");
    wait(0.4);
    // Twenty of the first item: two steps of the tens column of a recovery item's two-column picker.
    tapNamed("UpBtn2");
    tapNamed("UpBtn2");
    shot("shop-purchase-window");
    tapNamed("BuyBtn");
    wait(0.3);
    shot("shop-purchased");

    // The mode is chosen before the screen is created; 0 gives the weapon list that WeaponBtn0
    // below belongs to.
    EquipManager::getInstance()->setMode(0);
    open(ScreenId::Equip);
    wait(0.5);
    shot("equip-weapons");
    tapNamed("WeaponBtn0");
    wait(0.4);
    shot("equip-detail-window");

    open(ScreenId::TestAvatar);
    wait(0.5);
    shot("avatar-preview");

    open(ScreenId::Debt);
    wait(0.5);
    shot("debt");
}

// The memories with every episode seen: the last episode's speech and narration, then the ending.
void ScreenshotTourTest::story() {
    for (int i = 0; i < 11; ++i) data()->setStory(i);
    data()->save();
    open(ScreenId::Collection);
    wait(0.5);
    shot("memories");
    auto* list = dynamic_cast<engine::ScrollView*>(m_driver.find("EpisodeScroll"));
    ASSERT_NE(list, nullptr);
    // The last episode and the ending button sit at the far end of the list, so it is scrolled
    // down and stepped before each is tapped.
    list->jumpToBottom();
    m_driver.step();
    tapNamed("EpisodeBtn11");
    wait(0.3);
    shot("story-speech");
    bool narration = false;
    for (int line = 0; line < 20 && !narration; ++line) {
        m_driver.tapAt(engine::Vec2(384, 700));
        m_driver.step();
        // An empty name alone is not enough: the words must still be shown, which tells a narrated
        // line from a story that has already closed.
        narration = engine::Driver::text(m_driver.findAny("NameLabel")).empty() && shown("WordsLabel");
    }
    EXPECT_TRUE(narration) << "the last episode has a narrated line";
    shot("story-narration");
    tapNamed("SkipBtn");
    wait(0.3);
    // This is the list found before the episode opened, so it relies on the memories screen
    // staying alive underneath.
    list->jumpToBottom();
    m_driver.step();
    tapNamed("EndingBtn");
    const auto* ending = dynamic_cast<EndingLayer*>(m_driver.find("EndingLayer"));
    ASSERT_NE(ending, nullptr);
    // Half a second into the final hold. With a total of 60 seconds and a hold of 4, this is 56.5:
    // after the 10 seconds waited below, 46.5 remain, and a further 4 reach 60.5, just past the
    // end, when the layer must be gone.
    const double endMark = ending->totalSeconds() - EndingLayer::kHoldSeconds + 0.5;
    wait(1.0);
    shot("ending-start");
    wait(9.0);
    shot("ending-credits");
    wait(endMark - 10.0);
    EXPECT_EQ(m_driver.find("EndMark")->getOpacity(), 255);
    shot("ending-end-mark");
    wait(EndingLayer::kHoldSeconds);
    EXPECT_EQ(m_driver.find("EndingLayer"), nullptr);
    EXPECT_EQ(screen(), "CollectionScene") << "a replay comes back to the memories";
}

}  // namespace

TEST_P(ScreenshotTourTest, VisitsEveryScreenAndWindowInItsTellingStateAndLaysThemOutOnOneSheet) {
    firstPlay();
    useRichSave();
    battle();
    rewards();
    town();
    story();
    writeSheet();
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, ScreenshotTourTest, ::testing::Values(Language::kJapanese),
                         [](const ::testing::TestParamInfo<const char*>& language) {
                             return std::string(language.param);
                         });

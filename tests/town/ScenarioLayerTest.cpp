/*
 * Plays story episodes through ScenarioLayer with simulated touches, keys, frame steps and one
 * offscreen render, then checks the screen, log, sounds and saved progress. The fixture builds a
 * temporary asset folder of solid pictures and points the engine's file lookup at it. A test
 * writes its episode first, because setScenario reads the file inside play(). The player is then
 * found by its tag, and its disappearance is checked after a frame step, not straight after the
 * input that closes it. Beneath it lies a screen that counts the touches reaching it, so any touch
 * the player lets through shows up.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/base/TextureContainer.h"
#include "engine/base/UserDefault.h"
#include "engine/base/Value.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/Driver.h"
#include "engine/media/Image.h"
#include "engine/media/Label.h"
#include "engine/media/Renderer.h"
#include "engine/media/Sprite.h"
#include "engine/media/TextureCache.h"
#include "kit/AudioManager.h"
#include "kit/GameLabel.h"
#include "kit/ModalLayer.h"
#include "state/DataManager.h"
#include "town/ScenarioLayer.h"

using engine::Color3B;
using engine::Color4B;
using engine::Driver;
using engine::Node;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::Vec2;
namespace fs = std::filesystem;

namespace {

// SetUp links this file into the temporary assets under GameLabel::kFont. A symlink is created
// whether or not its target exists, so the font has to be installed for the labels to use it.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";

// One picture to generate, with its name relative to the assets folder. The sizes matter as well
// as the colours: layout checks divide a character's width by three, and the render test picks
// pixels where only one character is drawn.
struct Picture {
    const char* name;
    int width;
    int height;
    Color4B color;
};

// The interface pictures at the sizes the game ships them, plus solid character and emotion pictures.
const Picture kPictures[] = {
    {"Battle/log_frame.png", 740, 200, {20, 20, 60, 255}},
    {"story/name_bg.png", 240, 56, {90, 60, 20, 255}},
    {"story/skip_btn.png", 180, 64, {120, 120, 120, 255}},
    {"avatar/header_bg.png", 612, 90, {60, 20, 20, 255}},
    {"story/hero_a.png", 380, 600, {250, 200, 10, 255}},
    {"story/hero_b.png", 300, 500, {250, 120, 10, 255}},
    {"story/yami_a.png", 380, 600, {10, 200, 250, 255}},
    {"story/emo_a.png", 380, 600, {0, 0, 0, 0}},
    {"story/emo_b.png", 380, 600, {0, 0, 0, 0}},
};

engine::RgbaImage solid(int width, int height, Color4B color) {
    engine::RgbaImage image;
    image.width = static_cast<std::uint32_t>(width);
    image.height = static_cast<std::uint32_t>(height);
    // The cast comes before the multiplications, so the byte count is worked out in size_t: 380 x
    // 600 pixels at four bytes each reserve 912,000 bytes.
    image.pixels.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int i = 0; i < width * height; ++i) {
        image.pixels.insert(image.pixels.end(), {color.r, color.g, color.b, color.a});
    }
    return image;
}

// A line dictionary with every key present.
Value line(const std::string& hero, const std::string& heroEmotion, int heroBlink, const std::string& yami,
           const std::string& yamiEmotion, int yamiBlink, const std::string& name, const std::string& words) {
    // The blinks are stored as integers and the rest as strings, because the loader leaves out a
    // line whose value has another type. A blink of 1 draws that character gray and 0 leaves it in
    // full colour.
    return Value(ValueMap{{"hero", Value(hero)},
                          {"heroEmotion", Value(heroEmotion)},
                          {"heroBlink", Value(heroBlink)},
                          {"yami", Value(yami)},
                          {"yamiEmotion", Value(yamiEmotion)},
                          {"yamiBlink", Value(yamiBlink)},
                          {"name", Value(name)},
                          {"words", Value(words)}});
}

// The shortest valid line that still has a speaker: one undimmed hero, no second character and no
// emotions. Tests built on it differ only in their words, so the words tell which line is showing.
Value heroLine(const std::string& words) {
    return line("hero_a.png", "", 0, "", "", 0, "勇者", words);
}

// The engine objects used here are process-wide singletons, so each test has to start from reset
// ones and must not share its process with another test running at the same time.
class ScenarioLayerTest : public ::testing::Test {
  protected:
    // The order matters: the files are written before the search path points at them, the writable
    // folder is set before UserDefault reloads, and the singletons are reset before startScene()
    // puts a new scene into the director.
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // The removal that follows clears anything left by an earlier process that had the same
        // id.
        m_root = fs::temp_directory_path() / ("quillmoor-scenario-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        const fs::path font = m_root / "assets" / GameLabel::kFont;
        fs::create_directories(font.parent_path());
        fs::create_directories(m_root / "save");
        fs::create_symlink(kSystemFont, font);
        for (const Picture& picture : kPictures) writePicture(picture);

        auto& files = engine::FileUtils::getInstance();
        // Kept so that TearDown can put the paths back. The replacement list holds only the
        // temporary folder, so a test sees only assets it generated unless it adds another path
        // itself.
        m_previousSearchPaths = files.getSearchPaths();
        files.setSearchPaths({assets()});
        files.setWritablePath((m_root / "save").string());
        engine::UserDefault::getInstance().reload();
        // The sink receives this fixture as a plain pointer, so it has to be unset before the
        // fixture is destroyed.
        engine::setLogSink(&ScenarioLayerTest::collectLog, this);

        director()->reset();
        director()->setAnimationInterval(1.0 / 30.0);
        engine::AudioEngine::getInstance().reset();
        AudioManager::resetInstance();
        DataManager::resetInstance();
        startScene();
    }

    void TearDown() override {
        // Unset first, since gtest destroys the fixture after TearDown and the sink would be left
        // with a dangling pointer. The folder is deleted last, once the scene and textures are
        // released and the search paths no longer name it.
        engine::setLogSink(nullptr, nullptr);
        director()->reset();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
        engine::FileUtils::getInstance().setSearchPaths(m_previousSearchPaths);
        fs::remove_all(m_root);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // A plain screen beneath the player, counting the touches that reach it.
    void startScene() {
        m_scene = engine::Scene::create();
        auto* screen = engine::LayerColor::create(Color4B(40, 120, 40, 255));
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // Runs only for touches that nothing above has swallowed, which is what makes a count of 0
        // proof that the player kept them. Returning true claims the touch.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++m_touchesBeneath;
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
        m_scene->addChild(screen, 0);
        // The scene is only pending after this call. Applying it at once makes it the running
        // scene before a test adds the player or asks the director for it.
        director()->runWithScene(m_scene);
        director()->applyPendingScene();
    }

    // Ends in a slash because callers append a file name directly, as in assets() +
    // fileNameFor(8).
    std::string assets() const { return (m_root / "assets").string() + "/"; }

    // A failed ASSERT in a helper records a fatal failure but returns only from the helper, so the
    // calling test or SetUp goes on. The macro also requires the function to return void.
    void writePicture(const Picture& picture) {
        const fs::path path = m_root / "assets" / picture.name;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(
            engine::Image::saveFile(solid(picture.width, picture.height, picture.color), path.string()));
    }
    // Wraps the lines in the root dictionary the loader expects, with the lines under "story". An
    // empty vector is still a valid file: an episode with no lines.
    void writeEpisode(int number, const ValueVector& lines) {
        writeEpisodeRoot(number, Value(ValueMap{{"story", Value(lines)}, {"unlock_money", Value("0")}}));
    }
    void writeEpisodeRoot(int number, const Value& root) {
        const fs::path path = m_root / "assets" / ScenarioLayer::fileNameFor(number);
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(engine::Plist::writeFile(root, path.string()));
    }
    // Writes the text as it stands, bypassing the plist writer, so that a test can store broken or
    // truncated XML.
    void writeEpisodeText(int number, const std::string& text) {
        const fs::path path = m_root / "assets" / ScenarioLayer::fileNameFor(number);
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(text, path.string()));
    }

    // What every caller does: create, load, show the first line, add with tag and z kTag.
    ScenarioLayer* play(int number) {
        // An episode with nothing to show reaches its end inside showScenario(), before the layer
        // is in the scene, and is still there until the next step. Use the returned pointer only
        // before a step that may close the layer; afterwards go through playing() or child().
        ScenarioLayer* layer = ScenarioLayer::create();
        layer->setScenario(number);
        layer->showScenario();
        m_scene->addChild(layer, ScenarioLayer::kTag, ScenarioLayer::kTag);
        return layer;
    }

    bool playing() const { return m_scene->getChildByTag(ScenarioLayer::kTag) != nullptr; }
    // Null means either that the player has gone or that it has no such node. A test that expects
    // a missing node while the story runs needs another check, such as words(), to tell the two
    // apart.
    Node* child(int tag) const {
        Node* layer = m_scene->getChildByTag(ScenarioLayer::kTag);
        return layer ? layer->getChildByTag(tag) : nullptr;
    }
    std::string words() const { return Driver::text(child(ScenarioLayer::kWordsTag)); }
    // Gives an empty string both for a missing node and for a node that is not a sprite.
    std::string picture(int tag) const {
        auto* sprite = dynamic_cast<engine::Sprite*>(child(tag));
        return sprite ? sprite->getPictureName() : "";
    }
    // Every words text shown from now until the layer closes, one touch per line (at most limit).
    std::vector<std::string> touchThrough(int limit = 50) {
        // The words are read before the tap, so the line already on screen comes first. A line
        // without a words label adds no entry but still uses up a touch. The limit ends the loop
        // if the player never closes.
        std::vector<std::string> shown;
        while (playing() && limit-- > 0) {
            if (child(ScenarioLayer::kWordsTag)) shown.push_back(words());
            m_driver.tapAt(Vec2(384, 700));
            m_driver.step();
        }
        return shown;
    }

    // Matches any part of any message since m_log was last cleared. Tests that loop over cases
    // clear it each time, or an earlier case's message could satisfy a later check.
    bool logged(std::string_view part) const {
        for (const std::string& text : m_log) {
            if (text.find(part) != std::string::npos) return true;
        }
        return false;
    }
    // Counts the click effects among the events the audio engine has recorded; SetUp resets the
    // engine, so the count starts from zero in each test.
    int clicks() const {
        int count = 0;
        for (const engine::AudioEvent& event : engine::AudioEngine::getInstance().events()) {
            if (event.kind == engine::AudioEvent::Kind::PlayEffect && event.file == "se/click.mp3") ++count;
        }
        return count;
    }

    fs::path m_root;
    engine::Scene* m_scene = nullptr;
    Driver m_driver;
    int m_touchesBeneath = 0;
    std::vector<std::string> m_log;

  private:
    // Static because the sink takes a plain function and a void pointer, which is cast back to the
    // fixture here. The text is copied, as a string_view does not own its characters.
    static void collectLog(std::string_view text, void* self) {
        static_cast<ScenarioLayerTest*>(self)->m_log.emplace_back(text);
    }
    std::vector<std::string> m_previousSearchPaths;
};

TEST_F(ScenarioLayerTest, EachTouchShowsTheNextLineWholeAndTheTouchAfterTheLastClosesTheLayer) {
    writeEpisode(4, {heroLine("一行目"), heroLine("二行目"), heroLine("三行目")});
    play(4);
    m_driver.step();

    EXPECT_EQ(words(), "一行目");
    EXPECT_EQ(Driver::text(child(ScenarioLayer::kNameTag)), "勇者");
    // The title belongs to the episode number: the file written above holds no title at all.
    EXPECT_EQ(Driver::text(child(ScenarioLayer::kTitleTag)), "10万G返済した！");
    m_driver.advance(5.0);  // no automatic advance
    EXPECT_EQ(words(), "一行目");

    // The three touches of this test land on the backdrop, on the text window and near the bottom
    // edge, showing that the place does not matter as long as it is not the skip button.
    m_driver.tapAt(Vec2(100, 900));
    EXPECT_EQ(words(), "二行目");
    m_driver.tapAt(Vec2(384, 250));  // on the text window
    EXPECT_EQ(words(), "三行目");
    EXPECT_TRUE(playing());

    // The third line is the last, so this touch has nothing to show and closes the layer instead.
    // The step lets the removal take effect before playing() is checked.
    m_driver.tapAt(Vec2(700, 20));
    m_driver.step();
    EXPECT_FALSE(playing());
    EXPECT_EQ(m_touchesBeneath, 0);
    EXPECT_EQ(clicks(), 0);  // only the skip button clicks
}

TEST_F(ScenarioLayerTest, SkipButtonClicksAndClosesAtOnceWithoutAdvancing) {
    writeEpisode(2, {heroLine("一行目"), heroLine("二行目"), heroLine("三行目")});
    play(2);
    m_driver.step();

    ASSERT_NE(m_driver.find("SkipBtn"), nullptr);
    // Before the next step the layer is still in the scene, so words() can still show that no page
    // was turned. Had the touch also advanced the story, the second line would be up.
    EXPECT_TRUE(m_driver.tap("SkipBtn"));
    EXPECT_EQ(words(), "一行目");  // the skip touch is not an advancing touch
    m_driver.step();
    EXPECT_FALSE(playing());
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(m_touchesBeneath, 0);
}

TEST_F(ScenarioLayerTest, EnterAndSpaceTurnThePageUnlessThePlayerMovedTheFocusOntoSkip) {
    writeEpisode(3, {heroLine("一行目"), heroLine("二行目"), heroLine("三行目"), heroLine("四行目")});
    play(3);
    m_driver.step();
    m_driver.key(engine::KeyCode::Enter);
    EXPECT_EQ(words(), "二行目");
    m_driver.key(engine::KeyCode::Space);
    EXPECT_EQ(words(), "三行目");

    // The first navigation key only shows the focus, on no button: skip waits for a move of its own.
    m_driver.key(engine::KeyCode::Tab);
    m_driver.key(engine::KeyCode::Space);
    EXPECT_EQ(words(), "四行目");
    EXPECT_EQ(clicks(), 0);

    // This second Tab moves the focus onto skip. The fourth line is the last, so a page turn would
    // close the layer too; the single click counted below is what shows that Enter pressed the
    // button.
    m_driver.key(engine::KeyCode::Tab);
    m_driver.key(engine::KeyCode::Enter);
    EXPECT_EQ(words(), "四行目") << "the focused skip button took the key";
    m_driver.step();
    EXPECT_FALSE(playing());
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(m_touchesBeneath, 0);
}

TEST_F(ScenarioLayerTest, EscapeSkipsAsTheButtonDoes) {
    writeEpisode(3, {heroLine("一行目"), heroLine("二行目")});
    play(3);
    m_driver.step();
    // The first of two lines is showing, so a mere page turn would leave the player open. Closing
    // after one key, with a click, can only be a skip.
    m_driver.key(engine::KeyCode::Escape);
    m_driver.step();
    EXPECT_FALSE(playing());
    EXPECT_EQ(clicks(), 1);
}

TEST_F(ScenarioLayerTest, AWindowOverTheStoryTakesItsKeys) {
    writeEpisode(3, {heroLine("一行目"), heroLine("二行目")});
    play(3);
    m_driver.step();
    // Added to the running scene at z 300, beside the player and not inside it, so the player has
    // to give way to a window it does not own.
    auto* cover = engine::LayerColor::create(engine::Color4B(0, 0, 0, 90));
    ModalLayer::swallowTouches(cover);
    engine::Director::getInstance()->getRunningScene()->addChild(cover, 300);
    for (engine::KeyCode code : {engine::KeyCode::Enter, engine::KeyCode::Space, engine::KeyCode::Escape})
        m_driver.key(code);
    m_driver.step();
    EXPECT_TRUE(playing());
    EXPECT_EQ(words(), "一行目");

    // Removing the window hands the keys back without a frame step in between, and the story
    // resumes on the line where it was covered.
    cover->removeFromParent();
    m_driver.key(engine::KeyCode::Enter);
    EXPECT_EQ(words(), "二行目");
}

TEST_F(ScenarioLayerTest, ScreenBeneathGetsNoTouchWhilePlayingAndTouchesAgainAfterwards) {
    writeEpisode(1, {heroLine("一"), heroLine("二"), heroLine("三"), heroLine("四")});
    play(1);
    m_driver.step();
    // Points five units in from two opposite corners of the 768 x 1024 design area, and its
    // centre. Three touches on four lines end on the last one with the player still open.
    for (Vec2 point : {Vec2(5, 5), Vec2(384, 512), Vec2(763, 1019)}) m_driver.tapAt(point);
    EXPECT_EQ(words(), "四");
    EXPECT_EQ(m_touchesBeneath, 0);
    // The touch that closes the player must not fall through to the screen either, so the count is
    // checked again after it. Only the next touch, with the player gone, may raise it to 1.
    m_driver.tapAt(Vec2(384, 512));
    m_driver.step();
    ASSERT_FALSE(playing());
    EXPECT_EQ(m_touchesBeneath, 0);

    m_driver.tapAt(Vec2(384, 512));
    EXPECT_EQ(m_touchesBeneath, 1);
}

TEST_F(ScenarioLayerTest, EmptyEpisodeClosesOnTheFirstShow) {
    writeEpisode(5, {});
    // With no lines, the first show already finds the end. play() then adds the closing layer to
    // the scene, and one step removes it.
    play(5);
    EXPECT_EQ(child(ScenarioLayer::kWordsTag), nullptr);
    m_driver.step();
    EXPECT_FALSE(playing());
}

// A caller marks episode n seen under story index n - 1 and waits, polling every 0.1 s as the debt screen
// does, for the story player's tag to go.
TEST_F(ScenarioLayerTest, CallerPollingForTheTagSeesTheEpisodeEndAndRecordsItAtIndexNMinusOne) {
    // The first, a middle and the last of the eleven episodes, recorded at indices 0, 2 and 10.
    for (int number : {1, 3, 11}) {
        SCOPED_TRACE(number);
        // Each number gets its own save folder, and DataManager is reset after the switch, so the
        // mark saved by the previous pass cannot appear in this one.
        engine::FileUtils::getInstance().setWritablePath(
            (m_root / ("save" + std::to_string(number))).string());
        DataManager::resetInstance();
        writeEpisode(number, {heroLine("一行目"), heroLine("二行目")});
        play(number);
        DataManager::getInstance()->setStory(number - 1);
        DataManager::getInstance()->save();
        bool ended = false;
        // The callback holds a reference to the local variable ended, so it must have unscheduled
        // itself before this pass of the loop is over. That also frees the "storyTime" key for the
        // next pass.
        m_scene->schedule(
            [&](float) {
                if (m_scene->getChildByTag(ScenarioLayer::kTag) != nullptr) return;
                ended = true;
                m_scene->unschedule("storyTime");
            },
            0.1f, "storyTime");

        // Long enough for about ten polls with the player open, none of which may report the end.
        m_driver.advance(1.0);
        EXPECT_FALSE(ended);
        m_driver.tapAt(Vec2(384, 700));
        m_driver.tapAt(Vec2(384, 700));
        // Two touches have used up both lines. Twice the polling interval leaves room for the
        // layer to go and for at least one poll to notice.
        m_driver.advance(0.2);
        EXPECT_TRUE(ended);

        // A new instance loaded from disk shows what was really saved, not what the old one held
        // in memory. Going through all the indices also proves that no other episode was marked.
        DataManager::resetInstance();
        DataManager::getInstance()->load();
        for (int index = 0; index < StoryProgress::kStoryNum; ++index) {
            EXPECT_EQ(DataManager::getInstance()->isStory(index), index == number - 1) << "index " << index;
        }
    }
}

TEST_F(ScenarioLayerTest, CharacterAndEmotionPicturesFollowEachLine) {
    // The four lines cover both characters with emotions, both without, emotions whose characters
    // are absent, and a speaker with no picture. Pictures left over from the line before would be
    // caught at each change.
    writeEpisode(6, {
                        line("hero_a.png", "emo_a.png", 1, "yami_a.png", "emo_b.png", 0, "闇金", "両方"),
                        line("hero_b.png", "", 0, "yami_a.png", "", 1, "勇者", "感情なし"),
                        line("", "emo_a.png", 0, "", "emo_b.png", 0, "", "主なし"),
                        line("", "", 0, "", "", 0, "天の声", "誰もいない"),
                    });
    play(6);
    m_driver.step();

    EXPECT_EQ(picture(ScenarioLayer::kHeroTag), "story/hero_a.png");
    EXPECT_EQ(picture(ScenarioLayer::kHeroEmotionTag), "story/emo_a.png");
    EXPECT_EQ(picture(ScenarioLayer::kYamiTag), "story/yami_a.png");
    EXPECT_EQ(picture(ScenarioLayer::kYamiEmotionTag), "story/emo_b.png");
    EXPECT_EQ(Driver::tint(child(ScenarioLayer::kHeroTag)), Color3B::GRAY);
    EXPECT_EQ(Driver::tint(child(ScenarioLayer::kYamiTag)), Color3B::WHITE);
    auto* hero = dynamic_cast<engine::Sprite*>(child(ScenarioLayer::kHeroTag));
    auto* yami = dynamic_cast<engine::Sprite*>(child(ScenarioLayer::kYamiTag));
    ASSERT_TRUE(hero && yami);
    EXPECT_FALSE(hero->isFlippedX());
    // The two characters share the same drawing direction in their files, so only the left one is
    // mirrored. Its emotion is an overlay of the same size and has to be mirrored and placed with
    // it.
    EXPECT_TRUE(yami->isFlippedX());
    EXPECT_TRUE(dynamic_cast<engine::Sprite*>(child(ScenarioLayer::kYamiEmotionTag))->isFlippedX());
    EXPECT_EQ(child(ScenarioLayer::kHeroEmotionTag)->getPosition(), hero->getPosition());
    EXPECT_EQ(child(ScenarioLayer::kYamiEmotionTag)->getPosition(), yami->getPosition());

    m_driver.tapAt(Vec2(384, 700));
    EXPECT_EQ(picture(ScenarioLayer::kHeroTag), "story/hero_b.png");
    EXPECT_EQ(child(ScenarioLayer::kHeroEmotionTag), nullptr);
    EXPECT_EQ(child(ScenarioLayer::kYamiEmotionTag), nullptr);
    EXPECT_EQ(Driver::tint(child(ScenarioLayer::kHeroTag)), Color3B::WHITE);
    EXPECT_EQ(Driver::tint(child(ScenarioLayer::kYamiTag)), Color3B::GRAY);
    // Placed by its own size: a third of its width right of centre, standing on the bottom edge.
    const engine::Rect heroBox = child(ScenarioLayer::kHeroTag)->getBoundingBox();
    // hero_b.png is 300 wide, so its centre belongs at 384 + 100 = 484. A position kept from the
    // 380 wide hero_a.png would be about 510.7 and fail.
    EXPECT_FLOAT_EQ(heroBox.getMidX(), 384.0f + 300.0f / 3.0f);
    EXPECT_FLOAT_EQ(heroBox.getMinY(), 0.0f);

    m_driver.tapAt(Vec2(384, 700));  // emotions without their characters show nothing
    for (int tag : {ScenarioLayer::kHeroTag, ScenarioLayer::kHeroEmotionTag, ScenarioLayer::kYamiTag,
                    ScenarioLayer::kYamiEmotionTag, ScenarioLayer::kNameTag}) {
        EXPECT_EQ(child(tag), nullptr) << "tag " << tag;
    }
    EXPECT_EQ(words(), "主なし");

    m_driver.tapAt(Vec2(384, 700));
    EXPECT_EQ(Driver::text(child(ScenarioLayer::kNameTag)), "天の声");
    // The frame outlives the lines: these nodes are still there after a line that had neither
    // characters nor a name.
    for (int tag : {ScenarioLayer::kTextWindowTag, ScenarioLayer::kNamePlateTag, ScenarioLayer::kWordsTag}) {
        EXPECT_NE(child(tag), nullptr) << "tag " << tag;
    }
}

TEST_F(ScenarioLayerTest, NarrationHasNoNamePlateAndItsWordsFillTheWindow) {
    writeEpisode(
        7, {line("", "", 0, "", "", 0, "", "静かな夜だった。\\n遠くで鐘が鳴る。"), heroLine("行くぞ！")});
    play(7);
    m_driver.step();
    const engine::Rect window = child(ScenarioLayer::kTextWindowTag)->getWorldBoundingBox();
    // The plate is hidden but stays in the layer, while the name label does not exist at all for
    // an empty name. The next line with a speaker makes the same plate visible again.
    EXPECT_FALSE(child(ScenarioLayer::kNamePlateTag)->isVisible()) << "no empty plate on narration";
    EXPECT_EQ(child(ScenarioLayer::kNameTag), nullptr);
    EXPECT_FLOAT_EQ(child(ScenarioLayer::kWordsTag)->getWorldBoundingBox().getMidY(), window.getMidY());

    m_driver.tapAt(Vec2(384, 700));
    EXPECT_TRUE(child(ScenarioLayer::kNamePlateTag)->isVisible());
    const engine::Rect plate = child(ScenarioLayer::kNamePlateTag)->getWorldBoundingBox();
    EXPECT_LE(child(ScenarioLayer::kWordsTag)->getWorldBoundingBox().getMaxY(), plate.getMinY())
        << "speech stands under the plate";
}

TEST_F(ScenarioLayerTest, LinesOfWordsAreSpacedApart) {
    writeEpisode(7, {heroLine("一行目\\n二行目")});
    play(7);
    m_driver.step();
    auto* words = dynamic_cast<engine::Label*>(child(ScenarioLayer::kWordsTag));
    ASSERT_NE(words, nullptr);
    ASSERT_EQ(words->getLineCount(), 2);
    EXPECT_GT(words->getLineSpacing(), 0.0f);
    // Two lines of text have one gap between them and none after the last, hence a single line
    // spacing in the height.
    EXPECT_FLOAT_EQ(words->getContentSize().height, 2 * words->getLineHeight() + words->getLineSpacing());
}

TEST_F(ScenarioLayerTest, BackslashNBreaksTheLineAndARealLineBreakStays) {
    // In C++ source "\\n" is a backslash followed by the letter n, the two characters an episode
    // file uses for a break, while "\n" is a real line break. The second line mixes both, and both
    // must end up as breaks.
    writeEpisode(7, {heroLine("おい\\nこら"), heroLine("一\n二\\n三"), heroLine("")});
    play(7);
    m_driver.step();
    EXPECT_EQ(words(), "おい\nこら");
    EXPECT_EQ(dynamic_cast<engine::Label*>(child(ScenarioLayer::kWordsTag))->getLineCount(), 2);
    m_driver.tapAt(Vec2(384, 700));
    EXPECT_EQ(words(), "一\n二\n三");
    m_driver.tapAt(Vec2(384, 700));  // empty words: no label
    EXPECT_EQ(child(ScenarioLayer::kWordsTag), nullptr);
}

// Needs no fixture, as strReplace is static and works only on the string it is given.
TEST(ScenarioStrReplace, ReplacesLeftToRightWithoutSearchingInsertedText) {
    struct Case {
        std::string target, from, to, expected;
    };
    const Case cases[] = {
        {"a\\nb\\nc", "\\n", "\n", "a\nb\nc"},
        {"\\n", "\\n", "\n", "\n"},
        {"none", "\\n", "\n", "none"},
        {"aa", "a", "aa", "aaaa"},  // the inserted "a"s are not replaced again
        {"abcabc", "abc", "", ""},
        {"xyz", "", "!", "xyz"},         // nothing to look for
        {"\\\\n", "\\n", "\n", "\\\n"},  // "\\n": only the second backslash pairs with n
    };
    for (const Case& c : cases) {
        // The replacement is made in place, so it runs on a copy and the original stays available
        // for the failure message.
        std::string target = c.target;
        ScenarioLayer::strReplace(target, c.from, c.to);
        EXPECT_EQ(target, c.expected) << "'" << c.target << "' '" << c.from << "' -> '" << c.to << "'";
    }
}

// Faults in the file: whatever is wrong is logged and no part of a bad line ever reaches the screen.
TEST_F(ScenarioLayerTest, MalformedFilesAreLoggedAndShowNoLine) {
    struct Case {
        const char* label;
        std::string text;  // "" leaves the file missing
        const char* logPart;
    };
    // A valid opening, so that each case built on it fails only for what follows: one breaks off
    // in mid-dictionary and cannot be read, the others parse but have the wrong shape.
    const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    const Case cases[] = {
        {"missing file", "", "scenario08.plist: not read"},
        {"not XML", "this is not a plist", "scenario08.plist: not read"},
        {"cut short", header + "<dict><key>story</key><array><dict><key>hero</key>",
         "scenario08.plist: not read"},
        {"root is an array", header + "<array/></plist>", "no \"story\" array"},
        {"no story key", header + "<dict><key>unlock_money</key><string>0</string></dict></plist>",
         "no \"story\" array"},
        {"story not an array", header + "<dict><key>story</key><string>x</string></dict></plist>",
         "no \"story\" array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_log.clear();
        // All cases share episode 8, so the previous case's file has to go first; otherwise the
        // case meant to have no file could read an old one.
        engine::FileUtils::getInstance().removeFile(assets() + ScenarioLayer::fileNameFor(8));
        if (!c.text.empty()) writeEpisodeText(8, c.text);
        ScenarioLayer* layer = play(8);
        EXPECT_TRUE(layer->getScenarioList().empty());
        EXPECT_TRUE(logged(c.logPart));
        EXPECT_EQ(child(ScenarioLayer::kWordsTag), nullptr);
        EXPECT_EQ(child(ScenarioLayer::kHeroTag), nullptr);
        // A file that gives no lines ends like an empty episode. The step also clears the player
        // away, so that the next case finds only its own layer under the tag.
        m_driver.step();
        EXPECT_FALSE(playing());
    }
}

TEST_F(ScenarioLayerTest, MalformedLinesAreLeftOutWholeAndTheRestPlays) {
    // Each faulty line is a valid one with a single thing changed, so the log has just one reason
    // to name. A blink given as the text "1" is refused, not converted.
    ValueMap missingWords = heroLine("欠けた行").asValueMap();
    missingWords.erase("words");
    ValueMap missingBlink = line("hero_a.png", "", 0, "yami_a.png", "", 0, "闇金", "点滅なし").asValueMap();
    missingBlink.erase("yamiBlink");
    ValueMap textBlink = heroLine("文字の点滅").asValueMap();
    textBlink["heroBlink"] = Value("1");
    ValueMap numberName = heroLine("数の名前").asValueMap();
    numberName["name"] = Value(3);
    writeEpisode(9, {heroLine("最初"), Value(missingWords), Value(missingBlink), Value("ただの文字"),
                     Value(textBlink), Value(numberName), heroLine("最後")});

    play(9);
    m_driver.step();
    EXPECT_EQ(touchThrough(), (std::vector<std::string>{"最初", "最後"}));
    EXPECT_TRUE(logged("scenario09.plist: line 2 left out: no \"words\""));
    EXPECT_TRUE(logged("scenario09.plist: line 3 left out: no \"yamiBlink\""));
    EXPECT_TRUE(logged("scenario09.plist: line 4 left out: not a dictionary"));
    EXPECT_TRUE(logged("scenario09.plist: line 5 left out: \"heroBlink\" is not an integer"));
    EXPECT_TRUE(logged("scenario09.plist: line 6 left out: \"name\" is not a string"));
}

TEST_F(ScenarioLayerTest, EpisodeNumberOutsideTheElevenIsLoggedAndClosesEmpty) {
    // The numbers next to the valid range 1 to 11 on either side, and a negative one. None has a
    // title, so no title label is made.
    for (int number : {0, 12, -1}) {
        m_log.clear();
        ScenarioLayer* layer = play(number);
        EXPECT_TRUE(layer->getScenarioList().empty());
        EXPECT_EQ(child(ScenarioLayer::kTitleTag), nullptr);
        EXPECT_TRUE(logged("story: no episode " + std::to_string(number)));
        m_driver.step();
        EXPECT_FALSE(playing());
    }
}

// The frame is laid out from the visible area, which a tall phone crops at the sides.
TEST_F(ScenarioLayerTest, FramesAreLaidOutAroundTheTextWindowInTheVisibleArea) {
    // NoBorder scales by the larger ratio and crops the rest. At 768 x 1366 the scale is about
    // 1.334, leaving about 576 of 768 visible across with origin.x near 96. At 1024 x 1024 the
    // height is cropped to 768 and origin.y is 128. The first frame crops nothing.
    for (engine::Size frame : {engine::Size(768, 1024), engine::Size(768, 1366), engine::Size(1024, 1024)}) {
        SCOPED_TRACE(std::to_string(frame.width) + "x" + std::to_string(frame.height));
        director()->setFrameSize(frame.width, frame.height);
        director()->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::NoBorder);
        const Vec2 origin = director()->getVisibleOrigin();
        const engine::Size visible = director()->getVisibleSize();
        writeEpisode(10, {heroLine("言葉")});
        play(10);

        const engine::Rect window = child(ScenarioLayer::kTextWindowTag)->getWorldBoundingBox();
        const engine::Rect skip = m_driver.find("SkipBtn")->getWorldBoundingBox();
        const engine::Rect plate = child(ScenarioLayer::kNamePlateTag)->getWorldBoundingBox();
        const engine::Rect bar = child(ScenarioLayer::kTitleBarTag)->getWorldBoundingBox();
        // The frame is stacked upwards from the visible bottom: the button starts at 110, and the
        // window starts 10 above the button's top. With the button at its own height of 64, that
        // puts the window's lower edge at 184.
        EXPECT_FLOAT_EQ(window.getMidX(), origin.x + visible.width / 2);
        EXPECT_FLOAT_EQ(skip.getMaxX(), window.getMaxX());
        EXPECT_FLOAT_EQ(skip.getMinY(), origin.y + 110);
        EXPECT_FLOAT_EQ(window.getMinY(), skip.getMaxY() + 10);
        // Inside the window's top-left corner, clear of the faces above the window.
        EXPECT_FLOAT_EQ(plate.getMinX(), window.getMinX() + 12);
        EXPECT_FLOAT_EQ(plate.getMaxY(), window.getMaxY() - 12);
        EXPECT_FLOAT_EQ(bar.getMidX(), origin.x + visible.width / 2);
        EXPECT_FLOAT_EQ(bar.getMaxY(), origin.y + visible.height);

        const engine::Rect wordsBox = child(ScenarioLayer::kWordsTag)->getWorldBoundingBox();
        EXPECT_FLOAT_EQ(wordsBox.getMinX(), window.getMinX() + 15);
        EXPECT_FLOAT_EQ(wordsBox.getMidY(), (plate.getMinY() + window.getMinY()) / 2) << "under the plate";
        // The margin of 15 applies on both sides, so the label is 30 narrower than the window.
        EXPECT_FLOAT_EQ(child(ScenarioLayer::kWordsTag)->getContentSize().width, window.size.width - 30);
        EXPECT_EQ(child(ScenarioLayer::kNameTag)->getWorldBoundingBox().center(), plate.center());
        EXPECT_EQ(child(ScenarioLayer::kTitleTag)->getWorldBoundingBox().center(), bar.center());
        const engine::Rect hero = child(ScenarioLayer::kHeroTag)->getWorldBoundingBox();
        EXPECT_FLOAT_EQ(hero.getMinY(), origin.y);
        EXPECT_FLOAT_EQ(hero.getMidX(), origin.x + visible.width / 2 + hero.size.width / 3);

        // The player must be gone before the next frame size, since child() looks it up by tag and
        // could otherwise measure the old layout.
        m_driver.tap("SkipBtn");
        m_driver.step();
        ASSERT_FALSE(playing());
    }
}

// The story player dims the screen beneath with black at alpha 200 and draws a dimmed character gray.
TEST_F(ScenarioLayerTest, RenderedLayerDimsTheScreenAndGraysTheDimmedCharacter) {
    writeEpisode(3, {line("hero_a.png", "", 1, "yami_a.png", "", 0, "闇金", "言葉")});
    play(3);
    auto renderer = engine::Renderer::createOffscreen(768, 1024);
    ASSERT_NE(renderer, nullptr);
    const engine::RgbaImage shot = renderer->screenshot(*m_scene);
    auto at = [&](int x, int y) {  // design point, y up
        // The picture's rows run from the top down, so y is turned over: the point (20, 800) is in
        // row 223 and starts at byte (223 * 768 + 20) * 4 = 685,136.
        const std::uint8_t* p = shot.pixels.data() + (static_cast<std::size_t>(1023 - y) * 768 + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // Allows three steps per channel, since blending and tinting may round differently from the
    // integer arithmetic used here.
    auto near = [](Color4B actual, int r, int g, int b) {
        return std::abs(actual.r - r) <= 3 && std::abs(actual.g - g) <= 3 && std::abs(actual.b - b) <= 3;
    };
    // Black at alpha 200 lets 55 of 255 parts of the screen through, so its green of 120 becomes
    // 120 * 55 / 255 = 25 and its 40 becomes 8.
    const int keep = 255 - 200;
    // The green screen beneath, above the characters and beside the title bar.
    EXPECT_TRUE(near(at(20, 800), 40 * keep / 255, 120 * keep / 255, 40 * keep / 255));
    // The hero alone, right of the loan shark and below the text window: gray-tinted yellow.
    const int heroX = 384 + 380 / 3 + 150;
    // The hero is centred near 511 and reaches from about 321 to 701, so x = 660 is inside it and
    // well clear of its neighbour. The tint multiplies each channel by 166 / 255, turning (250,
    // 200, 10) into (162, 130, 6).
    EXPECT_TRUE(near(at(heroX, 100), 250 * 166 / 255, 200 * 166 / 255, 10 * 166 / 255));
    // The loan shark alone on the left, in full colour.
    const int yamiX = 384 - 380 / 3 - 150;
    // The mirrored spot, x = 108, lies left of where the hero begins. The colour is the picture's
    // own, which also shows that the black layer lies behind the characters and not over them.
    EXPECT_TRUE(near(at(yamiX, 100), 10, 200, 250));
}

// Every shipped episode reads whole: each line of its "story" array becomes one line, nothing is logged.
TEST_F(ScenarioLayerTest, EveryShippedEpisodeLoadsEveryLine) {
    // The temporary folder still supplies the font. This test writes no episode there, so the
    // episode files come from the source tree.
    engine::FileUtils::getInstance().setSearchPaths(
        {assets(), std::string(QUILLMOOR_SOURCE_DIR) + "/assets/"});
    for (int number = 1; number <= ScenarioLayer::kEpisodeCount; ++number) {
        SCOPED_TRACE(number);
        m_log.clear();
        const std::string file = ScenarioLayer::fileNameFor(number);
        // Read separately from the player, so the expected count does not depend on the loader
        // being tested. The ASSERT stops the test before an empty optional is dereferenced.
        const std::optional<Value> root = engine::Plist::readFile(file);
        ASSERT_TRUE(root.has_value());
        const std::size_t lines = root->asValueMap().at("story").asValueVector().size();
        EXPECT_GT(lines, 0u);

        // The layer is neither shown nor added to the scene: setScenario alone loads the lines and
        // makes the title.
        ScenarioLayer* layer = ScenarioLayer::create();
        layer->setScenario(number);
        EXPECT_EQ(layer->getScenarioList().size(), lines);
        // Turns each logged message into a failure that quotes it, so a line left out is reported
        // with its reason and not just as a wrong count.
        for (const std::string& text : m_log) ADD_FAILURE() << "logged: " << text;
        EXPECT_EQ(Driver::text(layer->getChildByTag(ScenarioLayer::kTitleTag)),
                  ScenarioLayer::SCENARIO_NAME[number - 1]);
    }
}

}  // namespace

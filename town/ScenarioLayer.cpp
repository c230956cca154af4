/*
 * Plays story episodes page by page over a dimmed screen. setScenario reads an episode's file,
 * checks every line and appends the good ones to m_scenarioList; each touch, Enter or Space then
 * clears the old page and lets showScenario take the next line from the front. Once the list is
 * empty, the next turn removes the layer, as skipping does at any time. The frames made in init
 * stay for the layer's whole life, and the title, name and words are placed by their boxes, so
 * init has to come before setScenario and showScenario.
 */
#include "town/ScenarioLayer.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/base/Value.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/RemoveSelf.h"
#include "engine/media/KeyFocus.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Sprite.h"
#include "kit/AudioManager.h"
#include "kit/GameLabel.h"

using engine::Color3B;
using engine::Color4B;
using engine::Label;
using engine::Sprite;
using engine::Value;
using engine::Vec2;

namespace {

// Out of 255, so about 78% black: the screen underneath still shows faintly.
constexpr uint8_t kDimAlpha = 200;
constexpr float kFontSize = 24.0f;
constexpr float kTitleFontSize = 30.0f;
// Height of the skip button above the visible bottom; the text window is stacked on top of the
// button, so this moves both.
constexpr float kSkipBottom = 110.0f;
constexpr float kGap = 10.0f;
constexpr float kWordsInset = 15.0f;
// The title keeps clear of its bar's rounded ends; a longer one shrinks a step, then wraps.
constexpr float kBarTextInset = 40.0f;
// The name plate sits inside the text window's top-left corner, where it can never cover a face.
constexpr float kPlateInset = 12.0f;
// Space between two lines of words, so they read as separate lines.
constexpr float kWordsLineSpacing = 8.0f;

const char* const kTextWindowPicture = "Battle/log_frame.png";
const char* const kNamePlatePicture = "story/name_bg.png";
const char* const kSkipPicture = "story/skip_btn.png";
const char* const kTitleBarPicture = "avatar/header_bg.png";
const char* const kStoryFolder = "story/";

// Each line of an episode must have all of these keys. They are split by the type readLine
// demands: strings here, integers below. An empty string is valid and means that part of the page
// is not shown.
const char* const kTextKeys[] = {"hero", "heroEmotion", "yami", "yamiEmotion", "name", "words"};
const char* const kBlinkKeys[] = {"heroBlink", "yamiBlink"};

// Names the driver and scripts find the character pictures by.
const char* pictureNodeName(int tag) {
    switch (tag) {
        case ScenarioLayer::kYamiTag:
            return "YamiPicture";
        case ScenarioLayer::kHeroTag:
            return "HeroPicture";
        case ScenarioLayer::kYamiEmotionTag:
            return "YamiEmotion";
        case ScenarioLayer::kHeroEmotionTag:
            return "HeroEmotion";
        default:
            return "";
    }
}

}  // namespace

bool ScenarioLayer::init() {
    if (!LayerColor::initWithColor(Color4B(0, 0, 0, kDimAlpha))) return false;
    engine::Director* director = engine::Director::getInstance();
    m_visibleSize = director->getVisibleSize();
    m_winSize = director->getWinSize();
    const Vec2 origin = director->getVisibleOrigin();
    m_originX = origin.x;
    m_originY = origin.y;

    addTouchListener();
    // Has to come before addFrames, which looks the button up and uses its height.
    addSkipButton();
    addFrames();
    return true;
}

void ScenarioLayer::addTouchListener() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->setModal(true);
    // The skip button's menu is in front of the layer and swallows its own touches first.
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        // Clearing first matters on the last turn: with no line left, the old page disappears at
        // once while the layer waits for its removal.
        prevRemove();
        showScenario();
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // On the desktop Enter and Space turn the page as a touch does (unless the player moved the key
    // focus onto the skip button, which then takes the key first), and Escape skips as the button does.
    // A window over the story (the exit confirmation, the save-failure notice) gets the keys instead.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode code, engine::Event* event) {
        // Keys not handled here are left to travel on; propagation stops only for a key that
        // really turns the page.
        if (code != engine::KeyCode::Enter && code != engine::KeyCode::Space) return;
        if (!engine::KeyFocus::isInFront(this)) return;
        event->stopPropagation();
        prevRemove();
        showScenario();
    };
    keys->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
        if (code != engine::KeyCode::Escape || !engine::KeyFocus::isInFront(this)) return;
        event->stopPropagation();
        skip();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void ScenarioLayer::addSkipButton() {
    // Gets no position here: its x depends on the text window, which addFrames creates later.
    auto* skip =
        engine::MenuItemImage::createWithPressedLook(kSkipPicture, [this](engine::Ref*) { this->skip(); });
    skip->setName("SkipBtn");
    // The story's only button: a key that turns pages must not end the whole episode by accident.
    skip->setFocusRole(engine::MenuItem::FocusRole::Deliberate);
    skip->setAnchorPoint(Vec2::ANCHOR_BOTTOM_RIGHT);
    auto* menu = engine::Menu::create(skip);
    menu->setName("SkipMenu");
    menu->setPosition(Vec2::ZERO);
    addChild(menu, kSkipMenuTag, kSkipMenuTag);
}

void ScenarioLayer::skip() {
    AudioManager::getInstance()->clickSe();
    endStory();
}

// The window and the skip button are placed from each other: the button's height sets the window's
// bottom, then the window's right edge sets the button's x.
void ScenarioLayer::addFrames() {
    auto* skip = getChildByTag(kSkipMenuTag)->getChildByName("SkipBtn");

    auto* window = Sprite::create(kTextWindowPicture);
    window->setName("TextWindow");
    window->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    // For a button 60 high and an origin of 0 the top is 110 + 60 = 170, and the window's bottom
    // lies at 180.
    const float skipTop = m_originY + kSkipBottom + skip->getContentSize().height;
    window->setPosition(m_originX + m_visibleSize.width / 2, skipTop + kGap);
    addChild(window, kTextWindowTag, kTextWindowTag);

    const engine::Rect windowBox = window->getBoundingBox();
    // The button's menu stands at zero, so the window's box, given in the layer's coordinates, can
    // be used as it is.
    skip->setPosition(windowBox.getMaxX(), m_originY + kSkipBottom);

    auto* plate = Sprite::create(kNamePlatePicture);
    plate->setName("NamePlate");
    plate->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
    plate->setPosition(windowBox.getMinX() + kPlateInset, windowBox.getMaxY() - kPlateInset);
    // Hidden until a line has a speaker. It is never removed, because showName and showWords read
    // its box.
    plate->setVisible(false);
    addChild(plate, kNamePlateTag, kNamePlateTag);

    auto* titleBar = Sprite::create(kTitleBarPicture);
    titleBar->setName("TitleBar");
    titleBar->setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
    titleBar->setPosition(m_originX + m_visibleSize.width / 2, m_originY + m_visibleSize.height);
    addChild(titleBar, kTitleBarTag, kTitleBarTag);
}

// Pads to two digits: 7 gives "story/scenario07.plist" and 11 gives "story/scenario11.plist". The
// buffer has room for any int.
std::string ScenarioLayer::fileNameFor(int number) {
    char name[48];
    std::snprintf(name, sizeof name, "story/scenario%02d.plist", number);
    return name;
}

// Returns nothing at the first key that is missing or of the wrong type, with the reason in
// problem, which may be null. Only presence and type are checked, not the values.
std::optional<ScenarioLayer::ScenarioData> ScenarioLayer::readLine(const Value& line, std::string* problem) {
    auto fail = [problem](const std::string& why) -> std::optional<ScenarioData> {
        if (problem != nullptr) *problem = why;
        return std::nullopt;
    };
    if (line.getType() != Value::Type::Map) return fail("not a dictionary");
    const engine::ValueMap& keys = line.asValueMap();
    for (const char* key : kTextKeys) {
        auto found = keys.find(key);
        if (found == keys.end()) return fail(std::string("no \"") + key + "\"");
        if (found->second.getType() != Value::Type::String)
            return fail(std::string("\"") + key + "\" is not a string");
    }
    for (const char* key : kBlinkKeys) {
        auto found = keys.find(key);
        if (found == keys.end()) return fail(std::string("no \"") + key + "\"");
        if (found->second.getType() != Value::Type::Integer)
            return fail(std::string("\"") + key + "\" is not an integer");
    }
    // From here on every key is known to exist with its type, so at() cannot throw.
    ScenarioData data;
    data.hero = keys.at("hero").asString();
    data.heroEmotion = keys.at("heroEmotion").asString();
    data.heroBlink = keys.at("heroBlink").asInt();
    data.yami = keys.at("yami").asString();
    data.yamiEmotion = keys.at("yamiEmotion").asString();
    data.yamiBlink = keys.at("yamiBlink").asInt();
    data.name = keys.at("name").asString();
    data.words = keys.at("words").asString();
    return data;
}

// Episodes count from 1. A number out of range is logged and changes nothing. Calling again
// appends, so the second episode's lines follow those still waiting. No page is shown here; that
// takes a call to showScenario.
void ScenarioLayer::setScenario(int number) {
    if (number < 1 || number > kEpisodeCount) {
        engine::logf("story: no episode %d", number);
        return;
    }
    const std::string file = fileNameFor(number);
    // Set before the file is read, so the title is there even when the episode turns out to have
    // no lines. Episode 1 uses entry 0 of the names.
    showTitle(SCENARIO_NAME[number - 1]);

    std::string error;
    const std::optional<Value> root = engine::Plist::readFile(file, &error);
    if (!root) {
        engine::logf("%s: not read (%s); the episode has no lines", file.c_str(), error.c_str());
        return;
    }
    // The loop keeps the returned vector alive until it ends, so its lines can be moved out
    // instead of copied.
    for (ScenarioData& line : readEpisode(*root, file)) m_scenarioList.push_back(std::move(line));
}

// A missing or mistyped "story" array gives an empty result. A single bad line is logged and left
// out, and the lines around it still play in their order.
std::vector<ScenarioLayer::ScenarioData> ScenarioLayer::readEpisode(const Value& root,
                                                                    const std::string& file) {
    const engine::ValueMap& episode = root.asValueMap();
    auto story = episode.find("story");
    if (root.getType() != Value::Type::Map || story == episode.end() ||
        story->second.getType() != Value::Type::Vector) {
        engine::logf("%s: no \"story\" array; the episode has no lines", file.c_str());
        return {};
    }
    const engine::ValueVector& lines = story->second.asValueVector();
    std::vector<ScenarioData> read;
    read.reserve(lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        std::string problem;
        std::optional<ScenarioData> line = readLine(lines[index], &problem);
        if (!line) {
            engine::logf("%s: line %zu left out: %s", file.c_str(), index + 1, problem.c_str());
            continue;
        }
        read.push_back(std::move(*line));
    }
    return read;
}

void ScenarioLayer::showTitle(const std::string& title) {
    // A second episode appended to the same layer renames the title instead of stacking another label.
    if (auto* label = getChildByTag<Label>(kTitleTag)) {
        label->setString(title);
        return;
    }
    auto* label = GameLabel::create(title, kTitleFontSize);
    // A bar 480 wide leaves 480 - 2 * 40 = 400 for the title.
    label->setMaxWidth(getChildByTag(kTitleBarTag)->getBoundingBox().size.width - 2 * kBarTextInset);
    label->setName("TitleLabel");
    label->setPosition(getChildByTag(kTitleBarTag)->getBoundingBox().center());
    addChild(label, kTitleTag, kTitleTag);
}

// Takes one line from the queue. The last line stays on screen with the queue already empty; it is
// the following call that ends the story.
void ScenarioLayer::showScenario() {
    if (m_scenarioList.empty()) {
        endStory();
        return;
    }
    const ScenarioData line = m_scenarioList.front();
    // Must run before showWords, which centres the text by whether the name plate is visible.
    showName(line.name);
    showWords(line.words);
    showCharacter(line.hero, line.heroEmotion, line.heroBlink, kHeroTag, kHeroEmotionTag, +1);
    showCharacter(line.yami, line.yamiEmotion, line.yamiBlink, kYamiTag, kYamiEmotionTag, -1);
    m_scenarioList.pop_front();
}

// Takes its own copy, because the line-break replacement edits the text in place.
void ScenarioLayer::showWords(std::string words) {
    if (words.empty()) {
        removeChildByTag(kWordsTag);
        return;
    }
    // The data writes a break as a backslash followed by the letter n; the label needs a real
    // newline.
    strReplace(words, "\\n", "\n");
    auto* label = getChildByTag<Label>(kWordsTag);
    const engine::Rect window = getChildByTag(kTextWindowTag)->getBoundingBox();
    if (label == nullptr) {
        // The 30 is kWordsInset on both sides; change them together or the right margin no longer
        // matches the left.
        label = GameLabel::create(words, kFontSize, 0, window.size.width - 30);
        label->setName("WordsLabel");
        label->setLineSpacing(kWordsLineSpacing);
        label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        addChild(label, kWordsTag, kWordsTag);
    } else {
        label->setString(words);
    }
    // Speech fills the room under the name plate; narration, with no plate, the whole window.
    const engine::Node* plate = getChildByTag(kNamePlateTag);
    // With the window from 200 to 400 and the plate's bottom at 340, speech is centred at 270 and
    // narration at 300.
    const float top = plate->isVisible() ? plate->getBoundingBox().getMinY() : window.getMaxY();
    label->setPosition(window.getMinX() + kWordsInset, (top + window.getMinY()) / 2);
}

void ScenarioLayer::showName(const std::string& name) {
    getChildByTag(kNamePlateTag)->setVisible(!name.empty());
    if (name.empty()) {
        removeChildByTag(kNameTag);
        return;
    }
    // Page turns remove the label beforehand through prevRemove; this reuse serves a showScenario
    // call made without it.
    if (auto* label = getChildByTag<Label>(kNameTag)) {
        label->setString(name);
        return;
    }
    auto* label = GameLabel::create(name, kFontSize);
    label->setMaxWidth(getChildByTag(kNamePlateTag)->getBoundingBox().size.width - 2 * kPlateInset);
    label->setName("NameLabel");
    label->setPosition(getChildByTag(kNamePlateTag)->getBoundingBox().center());
    addChild(label, kNameTag, kNameTag);
}

// Shows one character with its emotion mark. A side of +1 stands right of the centre as drawn, -1
// stands left of it and mirrored. An empty picture name clears both.
void ScenarioLayer::showCharacter(const std::string& picture, const std::string& emotion, int blink,
                                  int pictureTag, int emotionTag, int side) {
    if (picture.empty()) {
        // An emotion mark belongs to its character: without the character it is not shown either.
        removeChildByTag(pictureTag);
        removeChildByTag(emotionTag);
        return;
    }
    Sprite* character = setOrCreatePicture(pictureTag, kStoryFolder + picture);
    character->setFlippedX(side < 0);
    const float width = character->getContentSize().width;
    // A picture 300 wide on a visible width of 640 is centred at 420 for +1 and at 220 for -1.
    // Half its own height as y puts its lower edge on the visible bottom.
    character->setPosition(m_originX + m_visibleSize.width / 2 + side * width / 3,
                           m_originY + character->getContentSize().height / 2);
    setBlink(blink, character);

    if (emotion.empty()) {
        removeChildByTag(emotionTag);
        return;
    }
    Sprite* mark = setOrCreatePicture(emotionTag, kStoryFolder + emotion);
    mark->setFlippedX(side < 0);
    // The mark shares the character's centre, so any offset towards the face has to be part of the
    // mark's own picture; the flip above mirrors that offset too.
    mark->setPosition(character->getPosition());
}

// Keeps at most one sprite per tag: an existing one only changes its texture, and keeps its name
// and depth.
Sprite* ScenarioLayer::setOrCreatePicture(int tag, const std::string& picture) {
    if (auto* sprite = getChildByTag<Sprite>(tag)) {
        sprite->setTexture(picture);
        return sprite;
    }
    auto* sprite = Sprite::create(picture);
    sprite->setName(pictureNodeName(tag));
    // The tag doubles as the z order, so renumbering the tags also changes which picture covers
    // which.
    addChild(sprite, tag, tag);
    return sprite;
}

// Clears what belongs to a single page. The window, name plate, title and skip button stay, and
// the plate keeps its visibility until the next showName.
void ScenarioLayer::prevRemove() {
    for (int tag : {kWordsTag, kNameTag, kHeroTag, kHeroEmotionTag, kYamiTag, kYamiEmotionTag}) {
        if (getChildByTag(tag) != nullptr) removeChildByTag(tag);
    }
}

void ScenarioLayer::endStory() {
    // Removal waits for the action system, so the touch, key or button callback that led here can
    // still finish on a living layer.
    runAction(engine::RemoveSelf::create());
}

void ScenarioLayer::setBlink(int blink, Sprite* sprite) {
    if (sprite == nullptr) return;
    // Only 1 grays the picture; any other number gives white, which also undoes the gray on a
    // sprite that is reused. The emotion mark is not tinted.
    sprite->setColor(blink == 1 ? Color3B::GRAY : Color3B::WHITE);
}

void ScenarioLayer::strReplace(std::string& target, const std::string& from, const std::string& to) {
    // An empty search text matches at every position, so the loop below would never end.
    if (from.empty()) return;
    std::string::size_type position = 0;
    while ((position = target.find(from, position)) != std::string::npos) {
        target.replace(position, from.size(), to);
        // Continues behind the inserted text, so a replacement that contains the search text is
        // not replaced again.
        position += to.size();
    }
}

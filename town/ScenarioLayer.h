#pragma once
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LayerColor.h"
#include "kit/SharedTags.h"

namespace engine {
class Sprite;
class Value;
}  // namespace engine

// The story player: plays one episode ("story/scenario%02d.plist") a line per touch over whatever screen
// is beneath it, dimming that screen and swallowing every touch while it is shown. The caller creates it,
// calls setScenario(n) and showScenario(), adds it with tag and z kTag, and knows the episode is over once
// no child with kTag remains: the layer removes itself. It saves nothing; marking an episode seen is the
// caller's business.
class ScenarioLayer : public engine::LayerColor {
  public:
    // One line of an episode, as the file gives it; an empty picture or text means "not on this line".
    struct ScenarioData {
        std::string hero;
        std::string heroEmotion;
        int heroBlink = 0;
        std::string yami;
        std::string yamiEmotion;
        int yamiBlink = 0;
        std::string name;
        std::string words;

        bool operator==(const ScenarioData&) const = default;
    };

    static constexpr int kEpisodeCount = 11;
    // Episode titles; index = episode number - 1.
    static constexpr std::array<const char*, kEpisodeCount> SCENARIO_NAME{
        "プロローグ前編",    "プロローグ後編",   "5万G返済した！",   "10万G返済した！",
        "50万G返済した！",   "100万G返済した！", "500万G返済した！", "1000万G返済した！",
        "5000万G返済した！", "1億G返済した！！", "クイルモア"};

    // The caller's tag (and z) for the layer; the others are its children's (tag = z).
    static constexpr int kTag = SharedTags::kStoryPlayer;
    static constexpr int kYamiTag = 194;
    static constexpr int kHeroTag = 195;
    static constexpr int kYamiEmotionTag = 196;
    static constexpr int kHeroEmotionTag = 197;
    static constexpr int kTextWindowTag = 198;
    static constexpr int kNamePlateTag = 199;
    static constexpr int kWordsTag = 200;
    static constexpr int kNameTag = 201;
    static constexpr int kSkipMenuTag = 202;
    static constexpr int kTitleBarTag = 203;
    static constexpr int kTitleTag = 204;

    // A new, initialised, auto-released layer with no lines (see engine::Ref for the ownership rule).
    static ScenarioLayer* create() { return engine::createAndInit<ScenarioLayer>(); }
    bool init() override;
    const char* className() const override { return "ScenarioLayer"; }

    // Appends the lines of episode number (1..11) and shows its title. A missing or unreadable file, or a
    // number outside 1..11, adds no line; a malformed line is left out whole. Each problem is logged.
    void setScenario(int number);
    // Shows the next line whole, or closes the layer when none is left.
    void showScenario();
    // Removes the pictures and texts of the line on screen.
    void prevRemove();
    // Takes the layer out of its parent at the next step of the action system.
    void endStory();

    // Gray when blink is 1, untinted otherwise.
    static void setBlink(int blink, engine::Sprite* sprite);
    // Replaces every occurrence of from in target by to, left to right; inserted text is not searched
    // again. An empty from changes nothing.
    static void strReplace(std::string& target, const std::string& from, const std::string& to);

    // The lines still to come (the one on screen has been taken out).
    const std::deque<ScenarioData>& getScenarioList() const { return m_scenarioList; }

    // Reads one line dictionary; nullopt, with the reason in problem, when a key is missing or of the
    // wrong type.
    static std::optional<ScenarioData> readLine(const engine::Value& line, std::string* problem);
    // The lines of an episode file's root, in order; a root without a "story" array gives none and a
    // malformed line is left out whole, each with a log line naming file.
    static std::vector<ScenarioData> readEpisode(const engine::Value& root, const std::string& file);
    // "story/scenario03.plist" for 3.
    static std::string fileNameFor(int number);

    ScenarioLayer() = default;

  private:
    void addTouchListener();
    void addSkipButton();
    // What the skip button does: the click, then the end of the episode.
    void skip();
    void addFrames();
    void showWords(std::string words);
    void showName(const std::string& name);
    // side is +1 for the hero (right of centre), -1 for the loan shark (left, mirrored).
    void showCharacter(const std::string& picture, const std::string& emotion, int blink, int pictureTag,
                       int emotionTag, int side);
    engine::Sprite* setOrCreatePicture(int tag, const std::string& picture);
    void showTitle(const std::string& title);

    engine::Size m_visibleSize;
    engine::Size m_winSize;
    float m_originX = 0.0f;
    float m_originY = 0.0f;
    std::deque<ScenarioData> m_scenarioList;
};

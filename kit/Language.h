#pragma once
#include <string>
#include <vector>

// The language the player reads. Japanese is the game's own: its texts are shown as written. Another
// language is a set of gettext catalogues in the assets ("locale/<code>/*.po") whose msgids are the
// Japanese texts; every label passes its text through translate() (the engine's label text filter), so
// screens, windows, the story player and the table names need no code of their own.
class Language {
  public:
    static constexpr const char* kJapanese = "ja";
    static constexpr const char* kEnglish = "en";
    // The settings-store key of the player's choice: 0 Japanese, 1 English; absent until one is made.
    static constexpr const char* kSettingsKey = "langKey";

    // Switches to code ("ja", "en"); an unknown code, or one whose catalogues cannot be read, leaves
    // Japanese with a log line. Labels made from then on show the new language.
    static bool use(const std::string& code);
    static const std::string& current();

    // The text in the current language: an exact translation, else one with its numbers taken as
    // placeholders ("HP：{0}/{1}" for "HP：11/20"), else the text unchanged.
    static std::string translate(const std::string& text);
    // The same for a text of a table or another context where one Japanese text has several translations.
    static std::string translate(const std::string& context, const std::string& text);

    // A whole sentence with blanks, written in Japanese ("{0}を{1}個購入しました！"): its translation, each
    // {n} filled with blanks[n]. Blanks are given in the current language already (a table's name through
    // translate(context, name), a number through NumberFormat).
    static std::string sentence(const std::string& japanese, const std::vector<std::string>& blanks);
};

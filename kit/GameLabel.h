#pragma once
#include <string>

#include "engine/media/Label.h"

// Every label of the game is made here: the game's one font, white text, an optional black outline and an
// optional wrapping width.
class GameLabel {
  public:
    static constexpr const char* kFont = "fonts/dshirkg6.ttf";

    // text at size points; outline > 0 draws a black outline that many pixels wide; wrapWidth > 0 wraps the
    // text to that width with the given alignment. Autoreleased.
    static engine::Label* create(const std::string& text, float size, int outline = 0, float wrapWidth = 0.0f,
                                 engine::TextHAlignment alignment = engine::TextHAlignment::Left);
};

/*
 * Makes a label in the game's font, limiting only its width, and passes on null without an outline
 * if the engine makes none.
 */
#include "kit/GameLabel.h"

#include "engine/core/Color4B.h"

engine::Label* GameLabel::create(const std::string& text, float size, int outline, float wrapWidth,
                                 engine::TextHAlignment alignment) {
    engine::Label* label =
        engine::Label::createWithTTF(text, kFont, size, engine::Size(wrapWidth, 0), alignment);
    if (label != nullptr && outline > 0) label->enableOutline(engine::Color4B::BLACK, outline);
    return label;
}

#pragma once
#include <cairo.h>

#include <string>

namespace assetgen {

// The two speakers of the story, as tall busts facing left (the loan shark is mirrored on screen),
// with the expression taken from the file name's words, and the emotion marks drawn over them on a
// canvas of the same size so a mark lands by the head whatever the picture.
class StoryPainter {
  public:
    static constexpr int kWidth = 380;
    static constexpr int kHeight = 600;

    static void portrait(cairo_t* cr, const std::string& fileName, bool loanShark);
    static void emotion(cairo_t* cr, const std::string& fileName, bool loanShark);
    // The loan shark of the debt screen: the same man, larger, w x h.
    static void loanSharkStanding(cairo_t* cr, double w, double h);
};

}  // namespace assetgen

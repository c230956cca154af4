#pragma once
#include <cairo.h>

#include <string>

namespace assetgen {

struct MonsterLook;

// Monsters from a small shape grammar: the file name picks a body plan (slime, beast, dragon, golem,
// ...) and its features, the attribute picks the colour family, and the name seeds the details, so no
// two rows look alike and each reads at a glance. Monsters face left, towards the hero.
class MonsterPainter {
  public:
    // Battle: feet on the bottom edge, small fry drawn small and giants big. Page: feet on the bottom
    // edge, filling the picture. Icon: centred, filling the picture.
    enum class Framing { Battle, Page, Icon };
    static void draw(cairo_t* cr, double w, double h, const std::string& fileName, const std::string& name,
                     int attribute, bool boss, Framing framing);

    // Where draw puts the eyes and mouth, in the picture's pixels (y down); empty for a faceless figure.
    struct FaceBox {
        double x = 0, y = 0, width = 0, height = 0;
        bool empty() const { return width <= 0 || height <= 0; }
    };
    static FaceBox face(double w, double h, const std::string& fileName, const std::string& name,
                        int attribute, bool boss, Framing framing);

  private:
    static FaceBox paint(cairo_t* cr, double w, double h, const std::string& fileName,
                         const std::string& name, int attribute, bool boss, Framing framing);
};

}  // namespace assetgen

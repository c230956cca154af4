/*
 * Writes the particle bursts as pairs of files, a white texture and a property list, one directory
 * for each row of a small table. Each row travels as a Burst through two helpers: one paints the
 * shape into a canvas, the other turns the row's colours and motion into emitter settings. The two
 * files are tied together only by the texture file name, which has to be the same in both.
 */
#include "tools/art/ParticleFiles.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/art/Canvas.h"
#include "tools/art/ImageFile.h"
#include "tools/art/Shapes.h"
#include "tools/common/PlistValue.h"

namespace assetgen {

namespace {

// The letter becomes the name of the output directory. Colour parts run from 0 to 1, and speed
// also sets the speed's variance.
struct Burst {
    const char* letter;
    double r, g, b;         // start colour
    double fr, fg, fb;      // finish colour
    double speed, gravity;  // gravity in the engine's y-up sense: negative falls
    int shape;              // 0 star, 1 flame, 2 drop, 3 leaf
};

// Paints only white with varying alpha. Positions and radii come from the width alone and cx
// serves for both axes, so the canvas must be square. An unlisted shape number falls to the leaf.
void texture(Canvas& c, int shape) {
    cairo_t* cr = c.cr();
    const double w = c.width(), cx = w / 2;
    const Color white = Color::hex(0xffffff);
    switch (shape) {
        case 0:
            // The glow's gradient is wider than its disc, 0.3 against 0.22 of the width, so it is
            // cut off before it fades out; the star then covers that edge.
            Shapes::ellipse(cr, cx, cx, w * 0.22, w * 0.22);
            Shapes::fillRadial(cr, cx, cx, w * 0.3, white, white.withAlpha(0));
            cairo_new_path(cr);
            Shapes::star(cr, cx, cx, w * 0.48, w * 0.08, 4);
            Shapes::fillRadial(cr, cx, cx, w * 0.48, white, white.withAlpha(0.2));
            cairo_new_path(cr);
            break;
        case 1:
            Shapes::ellipse(cr, cx, cx, w * 0.46, w * 0.46);
            Shapes::fillRadial(cr, cx, cx, w * 0.46, white, white.withAlpha(0));
            cairo_new_path(cr);
            break;
        case 2:
            cairo_move_to(cr, cx, w * 0.06);
            cairo_curve_to(cr, cx + w * 0.36, w * 0.5, cx + w * 0.3, w * 0.9, cx, w * 0.9);
            cairo_curve_to(cr, cx - w * 0.3, w * 0.9, cx - w * 0.36, w * 0.5, cx, w * 0.06);
            Shapes::fillRadial(cr, cx - w * 0.08, w * 0.56, w * 0.5, white, white.withAlpha(0.35));
            cairo_new_path(cr);
            break;
        default:
            cairo_move_to(cr, w * 0.1, w * 0.9);
            cairo_curve_to(cr, w * 0.1, w * 0.3, w * 0.5, w * 0.1, w * 0.9, w * 0.1);
            cairo_curve_to(cr, w * 0.9, w * 0.6, w * 0.6, w * 0.9, w * 0.1, w * 0.9);
            Shapes::fillRadial(cr, cx, cx, w * 0.6, white, white.withAlpha(0.4));
            cairo_new_path(cr);
            break;
    }
}

// 140 a second for 0.35 seconds asks for 49 particles, just over the cap of 48. An angle of 90
// with a variance of 180 covers the full circle.
PlistValue emitter(const Burst& b) {
    PlistValue d = PlistValue::dict();
    auto real = [&](const char* key, double value) { d.set(key, PlistValue::real(value)); };
    d.set("textureFileName", PlistValue::string("particle_texture.png"));
    d.set("maxParticles", PlistValue::integer(48));
    real("emissionRate", 140);
    real("duration", 0.35);
    real("particleLifespan", 0.45);
    real("particleLifespanVariance", 0.15);
    real("speed", b.speed);
    real("speedVariance", b.speed * 0.35);
    real("angle", 90);
    real("angleVariance", 180);
    real("gravityx", 0);
    real("gravityy", b.gravity);
    real("sourcePositionVariancex", 14);
    real("sourcePositionVariancey", 14);
    real("startColorRed", b.r);
    real("startColorGreen", b.g);
    real("startColorBlue", b.b);
    real("startColorAlpha", 1);
    real("finishColorRed", b.fr);
    real("finishColorGreen", b.fg);
    real("finishColorBlue", b.fb);
    real("finishColorAlpha", 0);
    real("startParticleSize", 56);
    real("startParticleSizeVariance", 18);
    real("finishParticleSize", 10);
    d.set("blendAdditive", PlistValue::boolean(true));
    return d;
}

}  // namespace

bool ParticleFiles::write(const std::string& outDir) {
    const Burst bursts[] = {
        {"n", 1.0, 0.96, 0.75, 1.0, 0.8, 0.4, 300, -200, 0},
        {"f", 1.0, 0.62, 0.18, 0.9, 0.15, 0.05, 260, 260, 1},
        {"w", 0.55, 0.85, 1.0, 0.15, 0.4, 1.0, 280, -420, 2},
        {"t", 0.65, 1.0, 0.45, 0.2, 0.6, 0.15, 240, -120, 3},
    };
    bool ok = true;
    for (const Burst& b : bursts) {
        const std::string dir = outDir + "/particle/" + b.letter;
        std::error_code ec;
        // The error_code overload keeps a failure from throwing; a missing directory then shows up
        // when the files are opened.
        std::filesystem::create_directories(dir, ec);
        Canvas canvas(64, 64);
        texture(canvas, b.shape);
        // The save stands left of && so that it still runs after an earlier failure.
        ok = ImageFile::save(canvas, dir + "/particle_texture.png") && ok;
        std::ofstream plist(dir + "/particle_texture.plist", std::ios::binary);
        plist << emitter(b).toXml();
        if (!plist) {
            std::fprintf(stderr, "cannot write %s/particle_texture.plist\n", dir.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace assetgen

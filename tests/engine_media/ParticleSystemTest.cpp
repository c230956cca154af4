/*
 * Writes particle settings to a plist, builds a ParticleSystem from it, steps the scene and checks
 * particle counts, lifetimes and drawn pixels. Tests copy the baseline from effect(), change a few
 * keys and pass the result to start(), which writes the file just before loading it. Frames last
 * 1/30 second, so durations and rates translate directly into frame counts. Where positions
 * matter, lowest() replaces the random source, or the default source's repeatability is itself the
 * thing tested.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/base/Plist.h"
#include "engine/base/Value.h"
#include "engine/core/RefPtr.h"
#include "engine/media/ParticleSystem.h"

using namespace engine;

namespace {

// A baseline with nothing random or moving: the variances, speed and gravity are zero, so
// particles stay stacked where they were born. The duration of -1 keeps emission going, and a life
// of 10 seconds outlasts the short runs, so counts rise without deaths unless a test shortens it.
ValueMap effect() {
    return ValueMap{{"textureFileName", Value("dot.png")},
                    {"maxParticles", Value(100)},
                    {"emissionRate", Value(30.0)},
                    {"duration", Value(-1.0)},
                    {"particleLifespan", Value(10.0)},
                    {"particleLifespanVariance", Value(0.0)},
                    {"speed", Value(0.0)},
                    {"speedVariance", Value(0.0)},
                    {"angle", Value(90.0)},
                    {"angleVariance", Value(0.0)},
                    {"gravityx", Value(0.0)},
                    {"gravityy", Value(0.0)},
                    {"sourcePositionVariancex", Value(0.0)},
                    {"sourcePositionVariancey", Value(0.0)},
                    {"startColorRed", Value(1.0)},
                    {"startColorGreen", Value(1.0)},
                    {"startColorBlue", Value(1.0)},
                    {"startColorAlpha", Value(1.0)},
                    {"finishColorRed", Value(1.0)},
                    {"finishColorGreen", Value(1.0)},
                    {"finishColorBlue", Value(1.0)},
                    {"finishColorAlpha", Value(1.0)},
                    {"startParticleSize", Value(4.0)},
                    {"startParticleSizeVariance", Value(0.0)},
                    {"finishParticleSize", Value(-1.0)},
                    {"blendAdditive", Value(false)}};
}

// Steps through four-byte RGBA pixels and looks at red and blue alone, which is enough for the
// white, red and blue particles drawn here. Overlapping particles light a pixel once, so this
// measures covered area, not particle count.
int countLit(const RgbaImage& shot) {
    int lit = 0;
    for (std::size_t i = 0; i < shot.pixels.size(); i += 4)
        lit += shot.pixels[i] > 20 || shot.pixels[i + 2] > 20;
    return lit;
}

}  // namespace

class ParticleSystemTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The picture lies in the same folder as the plist, matching the bare file name in
        // effect().
        writePicture("particle/n/dot.png", solidImage(4, 4, Color4B::WHITE));
    }
    // Each call overwrites the same plist. Systems started earlier keep their own settings, which
    // lets one test run two differently configured systems side by side.
    ParticleSystem* start(const ValueMap& settings, float x = 300, float y = 300) {
        writeFile("particle/n/particle_texture.plist", Plist::toXml(Value(settings)));
        ParticleSystem* system = ParticleSystem::create("particle/n/particle_texture.plist");
        system->setPosition(x, y);
        m_scene->addChild(system);
        return system;
    }
    // A constant zero puts a draw at the bottom of its range, base minus variance. Being static,
    // it can be passed as a plain function pointer.
    static std::uint32_t lowest() { return 0u; }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsMaximum) {
    ParticleSystem* steady = start(effect());
    ValueMap burst = effect();
    burst["emissionRate"] = Value(1000.0);
    burst["maxParticles"] = Value(20);
    ParticleSystem* capped = start(burst);
    // Thirty frames make one second, so 30 particles at 30 per second. The other system wants
    // about 33 in its first frame alone and is held at 20.
    runFrames(30);
    EXPECT_NEAR(steady->getParticleCount(), 30, 1);
    EXPECT_EQ(capped->getParticleCount(), 20);
    EXPECT_TRUE(steady->isActive());
    EXPECT_STREQ(steady->className(), "ParticleSystem");
    EXPECT_EQ(steady->describe().picture, "particle/n/particle_texture.plist");
}

TEST_F(ParticleSystemTest, StopsAfterItsDurationAndRemovesItselfOnceTheLastParticleDies) {
    ValueMap hit = effect();
    hit["duration"] = Value(0.5);
    hit["particleLifespan"] = Value(0.3);
    // The RefPtr keeps the system alive after it leaves its parent, so the final checks can still
    // query it.
    RefPtr<ParticleSystem> system = start(hit);
    system->setAutoRemoveOnFinish(true);
    // Emission lasts 0.5 seconds, or 15 frames. At frame 16 it has ended, but particles born
    // within the last 0.3 seconds are still alive.
    runFrames(16);
    EXPECT_FALSE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), m_scene);
    // The last particle dies about 9 frames after emission ends, near frame 24, so frame 26 is
    // past it and the system has left its parent.
    runFrames(10);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, RestartEmitsAgainFromTheBeginning) {
    ValueMap hit = effect();
    hit["duration"] = Value(0.2);
    hit["particleLifespan"] = Value(0.1);
    ParticleSystem* system = start(hit);
    // Emission takes 6 frames and the last life 3 more, so 20 frames leave the system finished and
    // empty before the restart.
    runFrames(20);
    ASSERT_FALSE(system->isActive());
    ASSERT_EQ(system->getParticleCount(), 0);
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    runFrames(2);
    EXPECT_GT(system->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, VariancesComeFromTheInjectedRandomSource) {
    ValueMap spread = effect();
    spread["sourcePositionVariancex"] = Value(50.0);
    spread["sourcePositionVariancey"] = Value(20.0);
    spread["emissionRate"] = Value(300.0);
    ParticleSystem* system = start(spread);
    // Set before the first frame runs, so that it supplies the draws for the first particles too.
    system->setRandom(&ParticleSystemTest::lowest);
    runFrames(10);
    ASSERT_GT(system->getParticleCount(), 10);
    // Every value drawn is the lowest: all particles sit on one 4 x 4 spot at (-50, -20).
    const RgbaImage shot = shoot();
    // About a hundred particles cover just 16 pixels, so they share one position. Centred on (250,
    // 280), the square runs from 248 to 251 and from 278 to 281.
    EXPECT_EQ(countLit(shot), 16);
    EXPECT_TRUE(sameColor(at(shot, 250, 280), Color4B::WHITE));
    EXPECT_TRUE(sameColor(at(shot, 248, 278), Color4B::WHITE));
}

TEST_F(ParticleSystemTest, TheDefaultSourceIsSeededSoRunsRepeat) {
    ValueMap spread = effect();
    spread["sourcePositionVariancex"] = Value(100.0);
    spread["sourcePositionVariancey"] = Value(100.0);
    auto render = [&] {
        ParticleSystem* system = start(spread);
        runFrames(20);
        const RgbaImage shot = shoot();
        // Removed after its shot so that the second run is drawn alone.
        system->removeFromParent();
        return shot;
    };
    const RgbaImage first = render();
    const RgbaImage second = render();
    // Guards the comparison below: more lit area than ten separate 4 x 4 dots shows the particles
    // really are scattered, so equal images mean equal random sequences.
    EXPECT_GT(countLit(first), 16 * 10);
    EXPECT_EQ(first.pixels, second.pixels);
}

TEST_F(ParticleSystemTest, AGameWideSourceReachesNewSystems) {
    ParticleSystem::setDefaultRandom(&ParticleSystemTest::lowest);
    ValueMap spread = effect();
    spread["sourcePositionVariancex"] = Value(30.0);
    ParticleSystem* system = start(spread);
    // Reset before any frame runs, so the system must have taken the source when it was created.
    // This also keeps the static setting from reaching later tests.
    ParticleSystem::setDefaultRandom(nullptr);
    runFrames(10);
    // The source sits at x 300 - 30 = 270, so the dot spans 268 to 271 across and 298 to 301 up;
    // this is its top-right pixel.
    EXPECT_TRUE(sameColor(at(shoot(), 271, 301), Color4B::WHITE));
    EXPECT_EQ(countLit(shoot()), 16);
    (void)system;
}

TEST_F(ParticleSystemTest, ColourAndSizeBlendOverEachLife) {
    ValueMap fading = effect();
    fading["emissionRate"] = Value(1.0);
    // A single particle, so the pixels show one age and not a mixture.
    fading["maxParticles"] = Value(1);
    fading["particleLifespan"] = Value(1.0);
    fading["startParticleSize"] = Value(10.0);
    fading["finishParticleSize"] = Value(30.0);
    fading["startColorGreen"] = Value(0.0);
    fading["startColorBlue"] = Value(0.0);
    fading["finishColorRed"] = Value(0.0);
    fading["finishColorGreen"] = Value(0.0);
    fading["finishColorBlue"] = Value(1.0);
    start(fading);
    runFrames(16);  // born on the first frame, half its life later
    const RgbaImage shot = shoot();
    keep(shot, "particle-half-life");
    const Color4B middle = at(shot, 300, 300);
    // Halfway, red has fallen from 255 to about 128 and blue has risen to the same value.
    EXPECT_NEAR(middle.r, 128, 12) << middle;
    EXPECT_NEAR(middle.b, 128, 12) << middle;
    EXPECT_EQ(middle.g, 0);
    // The size goes from 10 to 30, so it is 20 at half life. The margin of 90 pixels allows sides
    // of roughly 17.6 to 22.1.
    EXPECT_NEAR(countLit(shot), 20 * 20, 90);
}

TEST_F(ParticleSystemTest, AdditiveParticlesAddTheirLight) {
    ValueMap dim = effect();
    dim["startColorRed"] = Value(0.5);
    dim["finishColorRed"] = Value(0.5);
    dim["startColorGreen"] = Value(0.0);
    dim["finishColorGreen"] = Value(0.0);
    dim["startColorBlue"] = Value(0.0);
    dim["finishColorBlue"] = Value(0.0);
    dim["emissionRate"] = Value(60.0);
    dim["maxParticles"] = Value(2);
    ParticleSystem* normal = start(dim, 100, 100);
    // The first system has already loaded its settings, so this change affects the second one
    // alone.
    dim["blendAdditive"] = Value(true);
    ParticleSystem* additive = start(dim, 200, 100);
    normal->setRandom(&ParticleSystemTest::lowest);
    additive->setRandom(&ParticleSystemTest::lowest);
    runFrames(5);
    // The brightness below depends on exactly two overlapping particles, so the count is checked
    // first.
    ASSERT_EQ(additive->getParticleCount(), 2);
    const RgbaImage shot = shoot();
    // With normal blending the upper opaque particle replaces the lower one and red stays at 128.
    // Added together, two of them reach the 255 limit.
    EXPECT_NEAR(at(shot, 100, 100).r, 128, 3);
    EXPECT_GE(at(shot, 200, 100).r, 250);
}

TEST_F(ParticleSystemTest, ABrokenFileGivesASilentSystem) {
    // The XML stops in the middle of the dictionary, so parsing fails; the second path has no file
    // at all. Both still yield nodes that can join the scene, update and be drawn.
    writeFile("particle/bad.plist", "<plist><dict><key>maxParticles</key>");
    ParticleSystem* broken = ParticleSystem::create("particle/bad.plist");
    ParticleSystem* missing = ParticleSystem::create("particle/none.plist");
    m_scene->addChild(broken);
    m_scene->addChild(missing);
    runFrames(10);
    EXPECT_FALSE(broken->isActive());
    EXPECT_EQ(broken->getParticleCount(), 0);
    EXPECT_EQ(missing->getParticleCount(), 0);
    EXPECT_TRUE(logged("particle file particle/bad.plist not loaded"));
    EXPECT_TRUE(logged("particle file particle/none.plist not loaded"));
    shoot();
}

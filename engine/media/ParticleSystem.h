#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture.h"

namespace engine {

// A particle effect read from our particle property list (docs/particle-format.md). Particles are emitted
// at the node's origin (plus the position variance) into the node's own space, live their lifespan,
// move with their speed and gravity and blend from start to finish colour and size. It runs while in
// the running scene; with auto-removal it leaves its parent once it has stopped emitting and the last
// particle has died. Random values come from an injectable source.
class ParticleSystem : public Node {
  public:
    // Uniform 32-bit values, as platform::Random::arc4random() gives them.
    using RandomFunction = std::function<std::uint32_t()>;

    // A missing or malformed file gives a system that never emits (and a log line).
    static ParticleSystem* create(const std::string& plist);
    // The source every system created from now on uses; empty restores the seeded default generator.
    static void setDefaultRandom(RandomFunction random);
    void setRandom(RandomFunction random) { m_random = std::move(random); }

    const char* className() const override { return "ParticleSystem"; }
    Description describe() const override { return {m_file, ""}; }

    // Starts over: no particles, emitting again from the beginning of its duration.
    void resetSystem();
    // Stops emitting; the living particles play out.
    void stopSystem();
    bool isActive() const { return m_active; }
    int getParticleCount() const { return static_cast<int>(m_particles.size()); }
    void setAutoRemoveOnFinish(bool remove) { m_autoRemoveOnFinish = remove; }

    // The values read from the file; setters take effect for particles emitted afterwards.
    struct Settings {
        std::string textureFile;
        int maxParticles = 0;
        float emissionRate = 0.0f;  // per second
        float duration = -1.0f;     // seconds; -1 forever
        float lifespan = 1.0f;
        float lifespanVariance = 0.0f;
        float speed = 0.0f;
        float speedVariance = 0.0f;
        float angle = 0.0f;  // degrees, counter-clockwise from +x
        float angleVariance = 0.0f;
        Vec2 gravity;
        Vec2 positionVariance;
        float startColor[4] = {1, 1, 1, 1};
        float finishColor[4] = {1, 1, 1, 0};
        float startSize = 0.0f;
        float startSizeVariance = 0.0f;
        float finishSize = -1.0f;  // -1: the start size throughout
        bool blendAdditive = false;
    };
    void setSettings(const Settings& settings);
    const std::string& getFile() const { return m_file; }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawContext& context, const AffineTransform& world, const DrawState& state) override;

  protected:
    ParticleSystem() = default;
    bool initWithFile(const std::string& plist);

  private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float color[4];
        float colorDelta[4];
        float size;
        float sizeDelta;
        float timeToLive;
    };

    float randomMinusOneToOne();
    void emit();
    void advance(Particle& particle, float dt) const;

    static RandomFunction& defaultRandom();

    Settings m_settings;
    std::string m_file;
    RefPtr<Texture> m_texture;
    std::vector<Particle> m_particles;
    RandomFunction m_random;
    std::mt19937 m_fallbackGenerator{5489u};
    float m_elapsed = 0.0f;
    float m_emitCounter = 0.0f;
    bool m_active = false;
    bool m_autoRemoveOnFinish = false;
};

}  // namespace engine

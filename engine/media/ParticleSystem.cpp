/*
 * Loads particle settings from a property list, then emits, ages, moves and draws the particles.
 * Loading ends in setSettings and resetSystem, which leave the system ready to emit. Each update
 * emits first, then checks the duration, then ages what is alive, and draw makes one tinted quad
 * per visible particle. m_active governs emission only, so particles already out play on after
 * stopSystem. The rates of colour and size change are fixed when a particle is emitted, so later
 * settings do not alter them.
 */
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/core/DrawContext.h"
#include "engine/media/TextureCache.h"

namespace engine {
namespace {

// An absent key gives the fallback, so a file may leave out most values. maxParticles is the
// exception: its fallback of 0 is refused by initWithFile.
float number(const ValueMap& map, const char* key, float fallback) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : static_cast<float>(found->second.asDouble());
}

// Keeps the slash so that a file name can be appended directly: "fx/a.plist" gives "fx/", and a
// bare name gives an empty folder.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Clamps first because stepped colours can drift slightly outside 0..1, which would not fit the
// byte. 0.5 becomes 127.5 and rounds to 128.
uint8_t byte(float unit) {
    return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

ParticleSystem::RandomFunction& ParticleSystem::defaultRandom() {
    // Built on first use, so it is ready even when another static initialiser asks for it early.
    static RandomFunction random;
    return random;
}

void ParticleSystem::setDefaultRandom(RandomFunction random) {
    defaultRandom() = std::move(random);
}

ParticleSystem* ParticleSystem::create(const std::string& plist) {
    auto* system = new ParticleSystem();
    system->init();
    // The source is copied into the system, so a later setDefaultRandom leaves this one as it is.
    system->m_random = defaultRandom();
    // The result is not needed: after a failed load the settings still have maxParticles 0 and
    // m_active is false, so the caller gets a valid node that emits nothing.
    system->initWithFile(plist);
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithFile(const std::string& plist) {
    // Stored before reading, so describe() and getFile() name the file even when loading fails.
    m_file = plist;
    std::string error;
    const std::optional<Value> root = Plist::readFile(plist, &error);
    if (!root || root->getType() != Value::Type::Map) {
        logf("particle file %s not loaded: %s", plist.c_str(), root ? "not a dictionary" : error.c_str());
        return false;
    }
    const ValueMap& map = root->asValueMap();
    Settings settings;
    const auto texture = map.find("textureFileName");
    if (texture != map.end() && !texture->second.asString().empty()) {
        settings.textureFile = folderOf(plist) + texture->second.asString();
    }
    settings.maxParticles = static_cast<int>(number(map, "maxParticles", 0.0f));
    settings.emissionRate = number(map, "emissionRate", 0.0f);
    settings.duration = number(map, "duration", -1.0f);
    settings.lifespan = number(map, "particleLifespan", 1.0f);
    settings.lifespanVariance = number(map, "particleLifespanVariance", 0.0f);
    settings.speed = number(map, "speed", 0.0f);
    settings.speedVariance = number(map, "speedVariance", 0.0f);
    settings.angle = number(map, "angle", 0.0f);
    settings.angleVariance = number(map, "angleVariance", 0.0f);
    settings.gravity = Vec2(number(map, "gravityx", 0.0f), number(map, "gravityy", 0.0f));
    settings.positionVariance =
        Vec2(number(map, "sourcePositionVariancex", 0.0f), number(map, "sourcePositionVariancey", 0.0f));
    static constexpr const char* kChannels[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        settings.startColor[i] = number(map, (std::string("startColor") + kChannels[i]).c_str(), 1.0f);
        // Channel 3 is alpha: with no finish alpha in the file, particles fade out, while the
        // other channels default to full.
        settings.finishColor[i] =
            number(map, (std::string("finishColor") + kChannels[i]).c_str(), i == 3 ? 0.0f : 1.0f);
    }
    settings.startSize = number(map, "startParticleSize", 0.0f);
    settings.startSizeVariance = number(map, "startParticleSizeVariance", 0.0f);
    settings.finishSize = number(map, "finishParticleSize", -1.0f);
    const auto additive = map.find("blendAdditive");
    settings.blendAdditive = additive != map.end() && additive->second.asBool();
    // Checked before setSettings, so a refused file leaves the current settings and particles
    // untouched.
    if (settings.maxParticles <= 0 || settings.maxParticles > 100000) {
        logf("particle file %s not loaded: maxParticles %d out of range", plist.c_str(),
             settings.maxParticles);
        return false;
    }
    setSettings(settings);
    resetSystem();
    return true;
}

void ParticleSystem::setSettings(const Settings& settings) {
    m_settings = settings;
    // Callers can come here without the file check. A negative count would turn into a huge size
    // in the reserve below.
    m_settings.maxParticles = std::clamp(m_settings.maxParticles, 0, 100000);
    // Cleared first, so that settings with no texture, or one that is not found, do not go on
    // drawing the former picture.
    m_texture = nullptr;
    if (!m_settings.textureFile.empty()) {
        m_texture = TextureCache::getInstance().addImage(m_settings.textureFile);
        if (!m_texture) logf("particle texture not found: %s", m_settings.textureFile.c_str());
    }
    m_particles.reserve(static_cast<std::size_t>(m_settings.maxParticles));
}

void ParticleSystem::resetSystem() {
    m_particles.clear();
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_active = m_settings.maxParticles > 0;
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_settings.duration;
    m_emitCounter = 0.0f;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

float ParticleSystem::randomMinusOneToOne() {
    // Maps 0 to -1 and 4294967295 to 1, both ends included, in double because a float cannot hold
    // every 32-bit value. With no source set, the generator's fixed seed makes each system repeat
    // the same sequence.
    const std::uint32_t value = m_random ? m_random() : m_fallbackGenerator();
    return static_cast<float>(static_cast<double>(value) / 4294967295.0 * 2.0 - 1.0);
}

void ParticleSystem::emit() {
    const Settings& s = m_settings;
    Particle particle{};
    // A variance spreads the value to both sides: lifespan 2 with variance 0.5 gives 1.5 to 2.5
    // seconds. Negative results become 0.
    particle.timeToLive = std::max(0.0f, s.lifespan + s.lifespanVariance * randomMinusOneToOne());
    particle.position =
        Vec2(s.positionVariance.x * randomMinusOneToOne(), s.positionVariance.y * randomMinusOneToOne());
    const float radians =
        (s.angle + s.angleVariance * randomMinusOneToOne()) * std::numbers::pi_v<float> / 180.0f;
    const float speed = s.speed + s.speedVariance * randomMinusOneToOne();
    particle.velocity = Vec2(std::cos(radians) * speed, std::sin(radians) * speed);
    // Keeps the divisions below from dividing by zero. A particle with no lifetime is dropped
    // later in the same update, before its steep rates are applied.
    const float life = std::max(particle.timeToLive, 1e-6f);
    for (int i = 0; i < 4; ++i) {
        particle.color[i] = std::clamp(s.startColor[i], 0.0f, 1.0f);
        // Change per second: alpha going from 1 to 0 over 2 seconds gives -0.5.
        particle.colorDelta[i] = (std::clamp(s.finishColor[i], 0.0f, 1.0f) - particle.color[i]) / life;
    }
    particle.size = std::max(0.0f, s.startSize + s.startSizeVariance * randomMinusOneToOne());
    // A negative finish size means the particle keeps its own varied start size, so sizeDelta is
    // 0.
    const float finish = s.finishSize < 0.0f ? particle.size : s.finishSize;
    particle.sizeDelta = (finish - particle.size) / life;
    m_particles.push_back(particle);
}

void ParticleSystem::advance(Particle& particle, float dt) const {
    // Velocity changes before position, so this frame's gravity already counts in the move: from
    // rest, gravity -100 and dt 0.1 give velocity -10 and a step of -1.
    particle.velocity += m_settings.gravity * dt;
    particle.position += particle.velocity * dt;
    for (int i = 0; i < 4; ++i) particle.color[i] += particle.colorDelta[i] * dt;
    particle.size = std::max(0.0f, particle.size + particle.sizeDelta * dt);
}

void ParticleSystem::update(float dt) {
    if (m_active && m_settings.emissionRate > 0.0f) {
        const float interval = 1.0f / m_settings.emissionRate;
        m_emitCounter += dt;
        // The counter holds emission time still owed. At 10 per second (interval 0.1) a dt of 0.25
        // emits at 0.25, 0.15 and 0.05, then leaves -0.05, which delays the next particle so that
        // the average rate holds.
        while (static_cast<int>(m_particles.size()) < m_settings.maxParticles && m_emitCounter > 0.0f) {
            emit();
            m_emitCounter -= interval;
        }
        // A full system does not bank emissions for later.
        m_emitCounter = std::min(m_emitCounter, interval);
    }
    if (m_active) {
        m_elapsed += dt;
        // Runs after emission, so the frame that reaches the duration still emits. A negative
        // duration never ends by itself.
        if (m_settings.duration >= 0.0f && m_elapsed >= m_settings.duration) stopSystem();
    }
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& particle = m_particles[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive <= 0.0f) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays put so that the moved particle is aged in this frame
            // too.
            particle = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        advance(particle, dt);
        ++i;
    }
    // Has to stay last, since leaving the parent may release the final reference to this node. A
    // system whose file failed to load also leaves here on its first update if auto-removal is on.
    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && getParent()) removeFromParent();
}

void ParticleSystem::draw(DrawContext& context, const AffineTransform& world, const DrawState& state) {
    auto* renderer = dynamic_cast<Renderer*>(&context);
    if (!renderer || !m_texture || m_particles.empty()) return;
    const Size textureSize = m_texture->getContentSize();
    const BlendMode blend = m_settings.blendAdditive ? BlendMode::Additive : BlendMode::Normal;
    for (const Particle& particle : m_particles) {
        const float half = particle.size * 0.5f;
        if (half <= 0.0f) continue;
        const Color3B tint =
            Color3B(byte(particle.color[0]), byte(particle.color[1]), byte(particle.color[2]))
                .modulate(state.color);
        // Multiplies before dividing to keep precision: alpha 200 under opacity 128 gives 25600 /
        // 255 = 100.
        const auto alpha = static_cast<uint8_t>(byte(particle.color[3]) * state.opacity / 255);
        TexturedQuad quad;
        quad.source = Rect(Vec2::ZERO, textureSize);
        // The position is the centre of the square, so half the size is taken off on both axes.
        quad.destination =
            Rect(particle.position.x - half, particle.position.y - half, particle.size, particle.size);
        renderer->drawTexture(*m_texture, world, quad, Color4B(tint, alpha), blend);
    }
}

}  // namespace engine

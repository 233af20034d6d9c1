#pragma once
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/gfx/Renderer.h"
#include "engine/fx/ParticleTypes.h"
#include "engine/gfx/Sprite.h"
#include "engine/object/Behaviour.h"

namespace Engine {

// Everything authored about a particle system. Sizes and speeds are world units (per second),
// rotations degrees, times seconds.
struct ParticleSettings {
    // Emission cycle
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    int maxParticles = 1000;
    // Scaled game time (frozen at time scale 0) unless this is set.
    bool useUnscaledTime = false;
    ParticleSpace simulationSpace = ParticleSpace::Local;

    // Each particle at birth
    MinMaxFloat startLifetime = 5;
    MinMaxFloat startSpeed = 5;
    MinMaxFloat startSize = 1;
    MinMaxFloat startRotation = 0;
    MinMaxFloat angularVelocity = 0;  // degrees per second
    MinMaxColor startColor;
    // Multiplies a downward pull of 9.81 units/s^2.
    float gravityModifier = 0;

    // Emission
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;

    // Shape
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float angle = 25;  // cone half-angle
    bool emitFromEdge = false;
    Vec2 boxSize{1, 1};

    // Over the particle's life (normalised age)
    FloatCurve sizeOverLifetime;
    ColorGradient colorOverLifetime;

    // Drawing: the picture of every particle (null: a soft round dot), blended over the scene or
    // added to it as light.
    std::shared_ptr<Sprite> sprite;
    BlendMode blend = BlendMode::Alpha;
};

struct Particle {
    Vec2 position;  // local or world, as the system simulates
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float rotation = 0;
    float angularVelocity = 0;
    Color startColor = Color::White();

    float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

// Emits, moves and draws particles in the world, sorted among the sprites like any Renderer.
//
// Play starts the emission cycle at its beginning (a playing system is left alone); Stop ends the
// emission and lets the living particles finish, Stop(true) removes them as well; Clear removes the
// particles only; Restart clears and plays from the beginning. A system without loop stops emitting
// after `duration` and stops playing when its last particle dies. Random draws come from
// Engine::Random, so a seeded run repeats particle for particle.
class ParticleSystem : public Behaviour, public Renderer {
public:
    ParticleSettings& settings() { return config; }
    const ParticleSettings& settings() const { return config; }

    bool loop() const { return config.loop; }
    void SetLoop(bool value) { config.loop = value; }
    void SetSprite(std::shared_ptr<Sprite> value) { config.sprite = std::move(value); }

    void Play();
    void Stop(bool clear = false);
    void Clear();
    void Restart();
    // Emits `count` particles now, whether or not the system plays (up to maxParticles).
    void Emit(int count);
    // Advances the simulation by `seconds` whatever the clock says (tests, warming an effect up).
    void Simulate(float seconds);

    // Emitting, or particles still alive after the emission ended.
    bool isPlaying() const { return playing; }
    bool isEmitting() const { return emitting; }
    int particleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& livingParticles() const { return particles; }
    // Seconds into the current emission cycle.
    float time() const { return cycleTime; }

    // Multiplies every particle's colour (fades of the whole effect).
    Color color() const { return tint; }
    void SetColor(Color value) { tint = value; }

    void DrawWorld(const Affine2D& worldToTarget, const std::optional<Rect>& clip) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Step(float dt);
    void EmitBursts(float from, float to, bool includeStart);
    void SpawnOne();
    Affine2D EmitterMatrix() const;

    ParticleSettings config;
    std::vector<Particle> particles;
    bool playing = false;
    bool emitting = false;
    float cycleTime = 0;
    float emitCarry = 0;
    bool cycleStarted = false;  // bursts at time 0 of the cycle still due
    Color tint = Color::White();
};

}  // namespace Engine

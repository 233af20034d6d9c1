/*
 * Simulates particles on the CPU and draws them as one batch of textured quads. Update and
 * Simulate both advance time through Step, which moves the living particles, drops the expired
 * ones and then emits new ones from the rate and the bursts. Both emission paths end in Emit,
 * which holds the `maxParticles` limit, and SpawnOne, which draws the random birth values.
 * `emitting` says whether the cycle runs, while `playing` stays true until the last particle is
 * gone. Positions are stored in emitter space or in world space by `simulationSpace`, and gravity,
 * birth and drawing must agree on which.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/fx/FxTextures.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {

constexpr float GRAVITY = 9.81f;

Vec2 Rotated(Vec2 v, float degrees) {
    const float r = degrees * DEG_TO_RAD, c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// A vector too short to have a direction becomes straight up, which avoids a division by zero when
// the emitter is scaled to nothing.
Vec2 Normalized(Vec2 v) {
    const float length = v.Length();
    return length > 1e-6f ? v / length : Vec2{0, 1};
}

}  // namespace

void ParticleSystem::OnEnable() {
    if (config.playOnAwake) Restart();
}

// Living particles are kept, so a system that is still dying down can be started again without a
// visible cut.
void ParticleSystem::Play() {
    if (emitting) return;
    playing = true;
    emitting = true;
    cycleTime = 0;
    emitCarry = 0;
    cycleStarted = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting = false;
    if (clear) particles.clear();
    playing = !particles.empty();
}

void ParticleSystem::Clear() {
    particles.clear();
    if (!emitting) playing = false;
}

// Stop has to come first: it clears `emitting`, without which Play would return at once and leave
// the cycle where it was.
void ParticleSystem::Restart() {
    Stop(true);
    Play();
}

// Particles beyond the limit are dropped, not postponed. `playing` is set even when the cycle is
// stopped, so a lone Emit counts as playing until its particles die.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < config.maxParticles; ++i) SpawnOne();
    if (!particles.empty()) playing = true;
}

void ParticleSystem::Update() {
    const float dt = config.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (dt > 0) Step(dt);
}

void ParticleSystem::Simulate(float seconds) {
    // Small steps, so a long warm-up moves particles as the frames would have.
    constexpr float STEP = 1.0f / 60.0f;
    // 0.04 s runs as two steps of 1/60 and one of about 0.0067. The small threshold keeps a
    // rounding remainder from costing an extra step.
    while (seconds > 1e-6f) {
        const float dt = std::min(STEP, seconds);
        Step(dt);
        seconds -= dt;
    }
}

Affine2D ParticleSystem::EmitterMatrix() const { return transform()->WorldMatrix(); }

void ParticleSystem::Step(float dt) {
    // The living particles move first: the ones born in this step start where they are born.
    Vec2 gravity{0, -GRAVITY * config.gravityModifier};
    // Local positions turn with the emitter, so the world's downward pull is brought into emitter
    // space; otherwise particles of a tilted emitter would fall sideways on screen.
    if (config.simulationSpace == ParticleSpace::Local && config.gravityModifier != 0)
        gravity = EmitterMatrix().Inverse().ApplyVector(gravity);
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Expired particles go before the emission, so their places under `maxParticles` are free for
    // the ones born in this step.
    particles.erase(
        std::remove_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles.end());

    if (emitting) {
        float from = cycleTime, to = cycleTime + dt;
        const float duration = std::max(config.duration, 1e-3f);
        // One pass per cycle touched by the step. With a duration of 5, a cycle time of 4.9 and a
        // dt of 0.25, the first pass covers 4.9 to 5 and the second 0 to 0.15, so neither bursts
        // nor rate are lost at the seam.
        while (true) {
            const float end = std::min(to, duration);
            EmitBursts(from, end, cycleStarted);
            cycleStarted = false;
            emitCarry += config.rateOverTime * (end - from);
            // A hair of slack: a rate that should give a whole number per second must not lose one to rounding.
            const int due = static_cast<int>(emitCarry + 1e-4f);
            // The fraction stays for later steps: 10 per second at 1/60 s adds about 0.167 a step,
            // which makes one particle every sixth step.
            emitCarry -= static_cast<float>(due);
            Emit(due);
            if (to < duration) {
                cycleTime = to;
                break;
            }
            if (!config.loop) {
                emitting = false;
                cycleTime = duration;
                break;
            }
            from = 0;
            to -= duration;
            cycleStarted = true;
        }
    }
    playing = emitting || !particles.empty();
}

// Fires the bursts due in the span after `from` up to and including `to`. The open start keeps a
// burst on the border of two steps from firing twice; `includeStart` lets the first span of a
// cycle also take those at its very beginning.
void ParticleSystem::EmitBursts(float from, float to, bool includeStart) {
    for (const ParticleBurst& burst : config.bursts) {
        for (int c = 0; c < std::max(1, burst.cycles); ++c) {
            const float at = burst.time + static_cast<float>(c) * burst.interval;
            if ((at > from && at <= to) || (includeStart && at <= from)) Emit(burst.count);
        }
    }
}

// The order of the random draws is part of the result: moving a Sample call changes what a seeded
// run produces.
void ParticleSystem::SpawnOne() {
    Particle p;
    Vec2 position, direction{0, 1};
    switch (config.shape) {
        case ParticleShape::Point: {
            const float a = Random::Range(0.0f, 2 * PI);
            direction = {std::cos(a), std::sin(a)};
            break;
        }
        case ParticleShape::Circle: {
            const float a = Random::Range(0.0f, 2 * PI);
            // The square root spreads particles evenly over the area: a random value of 0.25 gives
            // half the radius, and the disc inside that holds a quarter of the area.
            const float r = config.emitFromEdge ? config.radius : config.radius * std::sqrt(Random::Value());
            direction = {std::cos(a), std::sin(a)};
            position = direction * r;
            break;
        }
        case ParticleShape::Cone: {
            position = {config.radius > 0 ? Random::Range(-config.radius, config.radius) : 0.0f, 0};
            direction = Rotated({0, 1}, config.angle > 0 ? Random::Range(-config.angle, config.angle) : 0.0f);
            break;
        }
        case ParticleShape::Box:
            position = {Random::Range(-0.5f, 0.5f) * config.boxSize.x, Random::Range(-0.5f, 0.5f) * config.boxSize.y};
            break;
    }
    const float speed = config.startSpeed.Sample();
    if (config.simulationSpace == ParticleSpace::World) {
        const Affine2D m = EmitterMatrix();
        position = m.Apply(position);
        // The length is taken out again, so the emitter's scale moves the birth place but does not
        // change the starting speed.
        direction = Normalized(m.ApplyVector(direction));
    }
    p.position = position;
    p.velocity = direction * speed;
    // A lifetime above 0 keeps the normalised age a valid division.
    p.lifetime = std::max(1e-3f, config.startLifetime.Sample());
    p.startSize = config.startSize.Sample();
    p.rotation = config.startRotation.Sample();
    p.angularVelocity = config.angularVelocity.Sample();
    p.startColor = config.startColor.Sample();
    particles.push_back(p);
}

void ParticleSystem::DrawWorld(const Affine2D& worldToTarget, const std::optional<Rect>& clip) {
    DrawOptions options;
    options.clip = clip;
    if (particles.empty()) return;
    std::shared_ptr<Texture> texture;
    Rect source{0, 0, 1, 1};
    if (config.sprite && config.sprite->texture()) {
        texture = config.sprite->texture();
        source = config.sprite->rect();
    } else {
        texture = FxTextures::SoftDot();
        if (texture) source = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    }
    const float tw = texture ? static_cast<float>(std::max(1, texture->width())) : 1.0f;
    const float th = texture ? static_cast<float>(std::max(1, texture->height())) : 1.0f;
    // The sprite may be a part of a larger texture, so its pixel rectangle is turned into
    // fractions of the texture's size.
    const float u0 = source.x / tw, u1 = (source.x + source.width) / tw;
    const float v0 = source.y / th, v1 = (source.y + source.height) / th;

    const Affine2D toTarget =
        config.simulationSpace == ParticleSpace::Local ? worldToTarget * EmitterMatrix() : worldToTarget;
    // Kept between calls to reuse their memory, and shared by all particle systems, so drawing
    // must stay on one thread.
    static std::vector<DrawVertex> vertices;
    static std::vector<int> indices;
    vertices.clear();
    indices.clear();
    for (const Particle& p : particles) {
        const float t = p.normalizedAge();
        const float half = 0.5f * p.startSize * config.sizeOverLifetime.Evaluate(t);
        const Color colour = p.startColor * config.colorOverLifetime.Evaluate(t) * tint;
        if (half <= 0 || colour.a <= 0) continue;
        const Vec2 ax = Rotated({half, 0}, p.rotation), ay = Rotated({0, half}, p.rotation);
        const int base = static_cast<int>(vertices.size());
        // The corners run from lower left around to upper left. The lower ones take `v1` because
        // texture rows count downward while the world's y points up.
        vertices.push_back({toTarget.Apply(p.position - ax - ay), colour, {u0, v1}});
        vertices.push_back({toTarget.Apply(p.position + ax - ay), colour, {u1, v1}});
        vertices.push_back({toTarget.Apply(p.position + ax + ay), colour, {u1, v0}});
        vertices.push_back({toTarget.Apply(p.position - ax + ay), colour, {u0, v0}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    if (vertices.empty()) return;
    DrawOptions drawOptions = options;
    drawOptions.blend = config.blend;
    Draw::Triangles(texture.get(), vertices, indices, drawOptions);
}

}  // namespace Engine

/*
 * Checks the particle system from outside: how many particles it emits, when they die, how time
 * scale, seed, gravity and emitter shape act on them, and what reaches the screen. A typical case
 * builds a system with MakeSystem, writes its settings, calls Restart so that the cycle begins
 * afresh under them, advances with Step and reads counts, times or pixels back. One step is a
 * sixtieth of a second, which is how seconds become frame counts here. Time scale and random seed
 * are set through static calls and outlive a single system, so the order of setting, running and
 * resetting matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FxFixture.h"
#include "engine/fx/ParticleSystem.h"

using namespace Engine;
using namespace FxTest;

namespace {

class FxParticles : public FxWorld {
protected:
    // A system that only counts: particles live long, emission is what the case sets.
    ParticleSystem* MakeSystem(const std::string& name = "Effect") {
        auto* object = GameObject::Create(name);
        auto* ps = object->AddComponent<ParticleSystem>();
        // A reference, so writes here and in the cases act on the system itself. The 100 s
        // lifetime outlasts every run in these tests, so no particle expires unless a case
        // shortens it, and zero speed keeps particles where they were born.
        ParticleSettings& s = ps->settings();
        s.startLifetime = 100;
        s.startSpeed = 0;
        s.rateOverTime = 0;
        return ps;
    }
};

struct EmissionCase {
    const char* name;
    float rate;
    // Each entry reads time, count and, where given, cycles and interval. {0.1f, 2, 3, 0.1f} fires
    // 2 particles at 0.1, 0.2 and 0.3 s, 6 in all.
    std::vector<ParticleBurst> bursts;
    float duration;
    bool loop;
    int maxParticles;
    float seconds;
    int expected;
    // False only for the one-shot cases, whose 1 s duration is over before the run ends.
    bool emittingAfter;
};

TEST_F(FxParticles, EmissionRateAndBurstsGiveTheExpectedCountOverTime) {
    // The counts follow from rate or burst times. The looping burst has a 1 s cycle, so 2.5 s see
    // it start at 0, 1 and 2 s: 3 x 4 = 12. The one-shot at rate 10 runs for 3 s but emits for 1
    // s, giving 10. The capped case would reach 100 in its second and stops at 7.
    const EmissionCase cases[] = {
        {"rate 10 for one second", 10, {}, 5, true, 1000, 1.0f, 10, true},
        {"rate 30 for half a second", 30, {}, 5, true, 1000, 0.5f, 15, true},
        {"burst at the start fires in the first frame", 0, {{0, 5}}, 5, true, 1000, 1.0f / 60, 5, true},
        {"burst at 0.5 s not yet due at 0.4 s", 0, {{0.5f, 3}}, 5, true, 1000, 0.4f, 0, true},
        {"burst at 0.5 s due at 0.6 s", 0, {{0.5f, 3}}, 5, true, 1000, 0.6f, 3, true},
        {"burst of three cycles", 0, {{0.1f, 2, 3, 0.1f}}, 5, true, 1000, 1.0f, 6, true},
        {"looping burst fires every cycle", 0, {{0, 4}}, 1, true, 1000, 2.5f, 12, true},
        {"one-shot emits for its duration only", 10, {}, 1, false, 1000, 3.0f, 10, false},
        {"one-shot burst fires once", 0, {{0, 4}}, 1, false, 1000, 2.5f, 4, false},
        {"max particles caps the count", 100, {}, 5, true, 7, 1.0f, 7, true},
    };
    for (const EmissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* ps = MakeSystem();
        ParticleSettings& s = ps->settings();
        s.rateOverTime = c.rate;
        s.bursts = c.bursts;
        s.duration = c.duration;
        s.loop = c.loop;
        s.maxParticles = c.maxParticles;
        ps->Restart();
        // Adding 0.5 rounds to the nearest frame. A plain cast would drop a frame whenever the
        // float product falls just short of a whole number, as a value like 1.0f / 60 can.
        const int frames = static_cast<int>(c.seconds * 60 + 0.5f);
        Step(frames);
        EXPECT_EQ(ps->particleCount(), c.expected);
        EXPECT_EQ(ps->isEmitting(), c.emittingAfter);
        // Holds for the finished one-shots too: a system counts as playing while particles live,
        // and these live for 100 s.
        EXPECT_TRUE(ps->isPlaying());
        // Destroyed at once, so the next case starts without this system in the world.
        GameObject::DestroyImmediate(ps->gameObject());
    }
}

TEST_F(FxParticles, ParticlesDieAtTheEndOfTheirLifetimeAndTheSystemStopsPlaying) {
    auto* ps = MakeSystem();
    ParticleSettings& s = ps->settings();
    // The burst at 0 s gives all ten particles the same 0.5 s to live. The checks at 0.4 and 0.6 s
    // sit on either side of that end, away from the exact frame of death. Emission is over after
    // 0.1 s, so the last death is also what makes isPlaying false.
    s.startLifetime = 0.5f;
    s.bursts = {{0, 10}};
    s.duration = 0.1f;
    s.loop = false;
    ps->Restart();
    Step(24);  // 0.4 s
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying());
    Step(12);  // 0.6 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(FxParticles, LifetimeBetweenTwoBoundsExpiresEachParticleOnItsOwn) {
    auto* ps = MakeSystem();
    ParticleSettings& s = ps->settings();
    // Two bounds make each particle draw its own lifetime. At 0.6 s the share gone should be near
    // (0.6 - 0.2) / (1.0 - 0.2), a half, so about 100 of 200 remain; the limits 40 and 160 leave
    // wide room for chance.
    s.startLifetime = {0.2f, 1.0f};
    s.bursts = {{0, 200}};
    s.loop = false;
    s.duration = 0.05f;
    ps->Restart();
    Step(1);
    // One frame is far shorter than the 0.2 s minimum, so the full burst must still be there.
    // Without this the later counts would prove nothing.
    ASSERT_EQ(ps->particleCount(), 200);
    Step(35);  // 0.6 s: roughly half have gone, never all, never none
    EXPECT_GT(ps->particleCount(), 40);
    EXPECT_LT(ps->particleCount(), 160);
    // 66 frames in all are 1.1 s, past the longest possible lifetime of 1.0 s.
    Step(30);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(FxParticles, TimeScaleZeroFreezesScaledSystemsButNotUnscaledOnes) {
    struct Case {
        const char* name;
        bool unscaled;
        bool frozen;
    } cases[] = {{"scaled game time", false, true}, {"unscaled time", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* ps = MakeSystem();
        ParticleSettings& s = ps->settings();
        s.useUnscaledTime = c.unscaled;
        // Rate 10 over 30 frames gives a handful of particles, so front() below has one to return,
        // and a speed above zero makes any running time show in its position.
        s.rateOverTime = 10;
        s.startSpeed = 1;
        ps->Restart();
        Step(30);
        const int count = ps->particleCount();
        const Vec2 first = ps->livingParticles().front().position;
        const float cycle = ps->time();
        Time::SetTimeScale(0);
        Step(60);
        // Frozen means that count, position and cycle time all stand still; a change in just one
        // of them makes this false.
        const bool frozen =
            ps->particleCount() == count && ps->livingParticles().front().position == first && ps->time() == cycle;
        EXPECT_EQ(frozen, c.frozen) << "count " << count << " -> " << ps->particleCount();
        // The time scale is shared by all systems, so it goes back to 1 before the next case is
        // set up.
        Time::SetTimeScale(1);
        GameObject::DestroyImmediate(ps->gameObject());
    }
}

TEST_F(FxParticles, SameSeedRepeatsEveryParticleAndAnotherSeedDoesNot) {
    // Runs one effect from a given seed and flattens five floats per particle into a list. Seeding
    // comes first, so the draws for speed, size, rotation, colour and place on the circle all
    // follow from it.
    auto run = [this](std::uint64_t seed) {
        Random::Seed(seed);
        auto* ps = MakeSystem();
        ParticleSettings& s = ps->settings();
        s.rateOverTime = 20;
        s.startSpeed = {0.5f, 3};
        s.startSize = {0.1f, 0.4f};
        s.startRotation = {0, 360};
        s.startColor = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
        s.shape = ParticleShape::Circle;
        ps->Restart();
        Step(30);
        std::vector<float> values;
        for (const Particle& p : ps->livingParticles())
            values.insert(values.end(), {p.position.x, p.position.y, p.startSize, p.rotation, p.startColor.r});
        GameObject::DestroyImmediate(ps->gameObject());
        return values;
    };
    const auto a = run(7), b = run(7), c = run(8);
    // Two empty lists would compare equal, so the repeat check counts only if particles were
    // emitted.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(FxParticles, PlayStopClearAndRestartControlEmissionAndParticles) {
    auto* ps = MakeSystem();
    ps->settings().rateOverTime = 60;
    ps->Restart();
    Step(30);
    const int count = ps->particleCount();
    ASSERT_GT(count, 0);

    ps->Play();  // already playing: carries on
    // 30 frames have brought the cycle to 0.5 s. A Play that restarted it would read 0 here.
    EXPECT_GT(ps->time(), 0.4f);

    ps->Stop();  // emission ends, the particles finish their lives
    Step(10);
    EXPECT_EQ(ps->particleCount(), count);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());

    ps->Play();  // a stopped system starts its cycle again
    EXPECT_EQ(ps->time(), 0);
    Step(1);
    // The old particles are still alive and one frame at rate 60 adds to them, so Play resets the
    // cycle without clearing.
    EXPECT_GT(ps->particleCount(), count);

    // Clear removes particles and leaves emission on, where Stop() does the reverse.
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isEmitting());

    // Lets particles and cycle time build up again, so that Restart has both to reset.
    Step(10);
    ps->Restart();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(ps->time(), 0);

    // With true, Stop also removes the particles. None are left to finish their lives, so playing
    // ends at once, unlike after the plain Stop above.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(FxParticles, PlayOnAwakeDecidesWhetherActivationStartsTheSystem) {
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake ? "play on awake" : "waits for Play");
        auto* object = GameObject::Create("Effect");
        // Inactive first, so that playOnAwake is written before the activation that acts on it.
        object->SetActive(false);
        auto* ps = object->AddComponent<ParticleSystem>();
        ps->settings().playOnAwake = playOnAwake;
        object->SetActive(true);
        EXPECT_EQ(ps->isPlaying(), playOnAwake);
        GameObject::DestroyImmediate(object);
    }
}

TEST_F(FxParticles, GravityPullsDownAndSimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
    struct Case {
        const char* name;
        ParticleSpace space;
        float expectedX;  // world x of the particle after the emitter moved 2 units right
    } cases[] = {{"local space follows", ParticleSpace::Local, 2}, {"world space stays", ParticleSpace::World, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* ps = MakeSystem();
        ParticleSettings& s = ps->settings();
        s.simulationSpace = c.space;
        s.gravityModifier = 1;
        s.shape = ParticleShape::Point;
        ps->Restart();
        ps->Emit(1);
        // One second of fall from rest: the speed reaches 9.81 and the drop is near 0.5 x 9.81 =
        // 4.9 units. The check below asks only for more than 4, which leaves room for the error of
        // stepping in frames.
        Step(60);
        const Particle& p = ps->livingParticles().front();
        EXPECT_NEAR(p.velocity.y, -9.81f, 0.01f);
        // The emitter moves after the last step, so the particle's stored position is unchanged.
        // Local positions pass through the emitter's matrix and shift by 2; world positions are
        // read as they are.
        ps->transform()->SetPosition({2, 0, 0});
        const Vec2 world =
            c.space == ParticleSpace::Local ? ps->transform()->WorldMatrix().Apply(p.position) : p.position;
        EXPECT_NEAR(world.x, c.expectedX, 1e-4f);
        EXPECT_LT(world.y, -4.0f);
        GameObject::DestroyImmediate(ps->gameObject());
    }
}

TEST_F(FxParticles, ShapesEmitWhereAndWhitherTheyPromise) {
    struct Case {
        const char* name;
        ParticleShape shape;
    } cases[] = {{"point", ParticleShape::Point},
                 {"circle", ParticleShape::Circle},
                 {"cone", ParticleShape::Cone},
                 {"box", ParticleShape::Box}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* ps = MakeSystem();
        ParticleSettings& s = ps->settings();
        s.shape = c.shape;
        s.radius = 1;
        s.angle = 20;
        s.boxSize = {2, 1};
        s.startSpeed = 1;
        ps->Restart();
        // No step follows, so positions and velocities are those given at birth.
        ps->Emit(100);
        for (const Particle& p : ps->livingParticles()) {
            const Vec2 at = p.position, v = p.velocity;
            EXPECT_NEAR(v.Length(), 1.0f, 1e-4f);
            switch (c.shape) {
                case ParticleShape::Point: EXPECT_EQ(at, Vec2(0, 0)); break;
                case ParticleShape::Circle:
                    EXPECT_LE(at.Length(), 1.0001f);
                    EXPECT_GT(Vec2::Dot(at, v), -1e-4f);  // outward
                    break;
                case ParticleShape::Cone:
                    EXPECT_LE(std::abs(at.x), 1.0f);
                    // A unit velocity at most 20 degrees off straight up has a y of at least cos
                    // 20, about 0.94.
                    EXPECT_GE(v.y, std::cos(20 * DEG_TO_RAD) - 1e-4f);
                    break;
                case ParticleShape::Box:
                    EXPECT_LE(std::abs(at.x), 1.0f);
                    // boxSize is the full extent, so a box of 2 x 1 reaches 1 to each side and 0.5
                    // up and down.
                    EXPECT_LE(std::abs(at.y), 0.5f);
                    EXPECT_EQ(v, Vec2(0, 1));
                    break;
            }
        }
        GameObject::DestroyImmediate(ps->gameObject());
    }
}

TEST_F(FxParticles, ParticlesAreDrawnWithTheirColourSizeAndBlend) {
    auto* ps = MakeSystem();
    ParticleSettings& s = ps->settings();
    s.shape = ParticleShape::Point;
    s.sprite = SolidSprite(8, 8, WHITE);
    s.startSize = 1;  // 100 pixels
    s.startColor = Color{0, 0.5f, 0, 1};
    s.blend = BlendMode::Additive;
    ps->Restart();
    ps->Emit(2);  // two on top of each other add up
    // Effects sort among the sprites: the backdrop goes below by its order, not by coming first.
    AddSprite("Backdrop", SolidSprite(300, 300, Rgba8{100, 0, 0, 255}), {0, 0, 0})->SetSortingOrder(-1);
    Image frame = Frame();
    // Each particle adds half green, so two give 255, and the backdrop's red of 100 stays. The
    // second probe is 60 pixels out, beyond the particle's 50 but within the backdrop's 150.
    EXPECT_TRUE(Near(At(frame, 540, 960), Rgba8{100, 255, 0, 255})) << Show(At(frame, 540, 960));
    EXPECT_TRUE(Near(At(frame, 540 + 60, 960), Rgba8{100, 0, 0, 255})) << Show(At(frame, 600, 960));

    s.blend = BlendMode::Alpha;
    s.colorOverLifetime = ColorGradient::Linear(Color{1, 1, 1, 0.5f}, Color{1, 1, 1, 0.5f});
    s.sizeOverLifetime = FloatCurve::Linear(0.5f, 0.5f);  // 50 pixels across
    ps->Clear();
    ps->Emit(1);
    frame = Frame();
    // White at alpha 0.5 times the start colour is half green at half cover: red 100 x 0.5 = 50,
    // green 255 x 0.5 x 0.5 = 64. The probe 35 pixels out would hit a full-size particle and
    // misses one that reaches only 25.
    EXPECT_TRUE(Near(At(frame, 540, 960), Rgba8{50, 64, 0, 255}, 4)) << Show(At(frame, 540, 960));
    EXPECT_TRUE(Near(At(frame, 540 + 35, 960), Rgba8{100, 0, 0, 255})) << Show(At(frame, 575, 960));
}

TEST_F(FxParticles, CurvesAndGradientsInterpolateBetweenKeysAndHoldAtTheEnds) {
    const FloatCurve curve{{{0.25f, 2}, {0.75f, 4}}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 4);
    // A curve without keys gives 1, which leaves a value multiplied by it unchanged.
    EXPECT_FLOAT_EQ(FloatCurve{}.Evaluate(0.3f), 1);
    const ColorGradient gradient = ColorGradient::Linear(Color{1, 0, 0, 1}, Color{0, 0, 1, 0});
    const Color mid = gradient.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
}

}  // namespace

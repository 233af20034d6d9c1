#include "tools/artgen/sound/Effects.h"

#include <algorithm>
#include <cmath>

namespace Artgen::Sound {
namespace {

// A bright, slightly glassy bell: the partials of a small struck bar.
Samples Chime(double hz, double seconds, double decay) {
    return Struck(
        hz, seconds,
        {{1.0, 1.0f, decay}, {2.0, 0.35f, decay * 0.5}, {2.76, 0.22f, decay * 0.3}, {5.40, 0.08f, decay * 0.15}});
}

// A soft marimba-like mallet, rounder than the chime.
Samples Mallet(double hz, double seconds, double decay) {
    return Struck(hz, seconds, {{1.0, 1.0f, decay}, {3.99, 0.18f, decay * 0.2}, {10.0, 0.04f, decay * 0.06}}, 0.003);
}

// Tiny high pings scattered over a window: the glitter on top of unlocks, stars and gems.
void AddSparkles(Samples& out, Noise& noise, int count, double from, double to, float level) {
    static constexpr double SPARKLE_NOTES[] = {96, 98, 100, 103, 105, 108};  // C7 pentatonic
    for (int i = 0; i < count; ++i) {
        const double when = from + (to - from) * (i + noise.Unit()) / count;
        const double hz = MidiToHz(SPARKLE_NOTES[noise.NextBits() % 6]);
        const float fade = 1.0f - 0.6f * static_cast<float>(i) / static_cast<float>(count);
        const Samples ping = Struck(hz, 0.35, {{1.0, 1.0f, 0.09}, {2.4, 0.3f, 0.04}}, 0.001);
        MixInto(out, ping, ToSamples(when), level * fade * noise.Range(0.5f, 1.0f), false);
    }
}

// Seconds of a loop turned into a sample index inside it.
std::size_t LoopIndex(double seconds, std::size_t length) { return ToSamples(seconds) % length; }

// Soft brushing: band-limited noise whose loudness follows the strokes. `strokes` swishes per loop,
// each a raised-cosine swell; the bristle band gives them a little texture.
Samples Brushing(std::uint32_t seed, double seconds, int strokes, double bodyHz, double bristleHz, float floor) {
    Noise noise(seed);
    const std::size_t n = ToSamples(seconds);
    Samples body(n), bristle(n);
    for (std::size_t i = 0; i < n; ++i) {
        body[i] = noise.Bipolar();
        bristle[i] = noise.Bipolar();
    }
    Biquad low, high, band;
    low.SetLowPass(bodyHz, 0.7);
    high.SetHighPass(250.0, 0.7);
    band.SetBandPass(bristleHz, 2.0);
    Filter(body, low, true);
    Filter(body, high, true);
    Filter(bristle, band, true);
    Samples out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double phase = static_cast<double>(i) / static_cast<double>(n) * strokes;
        const double swell = 0.5 - 0.5 * std::cos(TWO_PI * phase);  // 0 between strokes
        // Each stroke leans: it rises quickly and trails off, like a brush lifting.
        const double frac = phase - std::floor(phase);
        const double lean = 1.0 - 0.35 * frac;
        const float level = floor + (1.0f - floor) * static_cast<float>(swell * lean);
        out[i] = level * (body[i] + 0.35f * bristle[i]);
    }
    return out;
}

}  // namespace

Samples MakeUiTick() {
    Samples out = Chirp(1250.0, 820.0, 0.035, 0.09, 0.0015, 0.018);
    Noise noise(11);
    MixInto(out, NoiseBurst(noise, 0.01, 0.0005, 0.0015, 4000.0, 1.0), 0, 0.25f, false);
    FadeEdges(out, 0.0, 0.01);
    Normalize(out, 0.6f);
    return out;
}

Samples MakeCloseUi() {
    Samples out = Chirp(720.0, 430.0, 0.06, 0.12, 0.003, 0.03);
    MixInto(out, Chirp(240.0, 180.0, 0.05, 0.08, 0.003, 0.02), 0, 0.4f, false);
    FadeEdges(out, 0.0, 0.015);
    Normalize(out, 0.45f);
    return out;
}

Samples MakeUnlock() {
    Samples out(ToSamples(1.5), 0.0f);
    static constexpr double NOTES[] = {72, 76, 79, 84, 88};  // C major, climbing
    for (int i = 0; i < 5; ++i)
        MixInto(out, Chime(MidiToHz(NOTES[i]), 1.2, i == 4 ? 0.6 : 0.35), ToSamples(0.07 * i), 0.55f, false);
    Noise noise(23);
    // A soft rising whoosh under the notes.
    Samples whoosh(ToSamples(0.5), 0.0f);
    Biquad band;
    for (std::size_t i = 0; i < whoosh.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        if (i % 64 == 0) band.SetBandPass(1000.0 * std::exp(std::log(7.0) * t / 0.5), 1.2);
        whoosh[i] = band.Process(noise.Bipolar()) * static_cast<float>(std::sin(PI * t / 0.5));
    }
    MixInto(out, whoosh, 0, 0.25f, false);
    AddSparkles(out, noise, 14, 0.25, 1.0, 0.25f);
    FadeEdges(out, 0.0, 0.2);
    Normalize(out, 0.7f);
    return out;
}

Samples MakeWaterDrop() {
    Samples out = Chirp(380.0, 1500.0, 0.045, 0.45, 0.002, 0.055);
    MixInto(out, Chirp(600.0, 1900.0, 0.03, 0.25, 0.002, 0.035), ToSamples(0.13), 0.3f, false);
    // The small resonant ring of the water after the drop.
    MixInto(out, Struck(1500.0, 0.3, {{1.0, 1.0f, 0.06}}, 0.004), ToSamples(0.04), 0.15f, false);
    FadeEdges(out, 0.0, 0.05);
    Normalize(out, 0.65f);
    return out;
}

Samples MakeStar() {
    Samples out(ToSamples(1.3), 0.0f);
    MixInto(out, Chime(MidiToHz(88), 1.3, 0.5), 0, 0.7f, false);                  // E6
    MixInto(out, Chime(MidiToHz(95), 1.2, 0.45), ToSamples(0.06), 0.45f, false);  // B6
    Noise noise(31);
    AddSparkles(out, noise, 8, 0.05, 0.6, 0.2f);
    FadeEdges(out, 0.0, 0.15);
    Normalize(out, 0.7f);
    return out;
}

Samples MakeResult() {
    Samples out(ToSamples(2.0), 0.0f);
    // Up the C major triad, then the full chord rings out with a bell on top.
    static constexpr double RUN[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) MixInto(out, Mallet(MidiToHz(RUN[i]), 0.6, 0.25), ToSamples(0.11 * i), 0.5f, false);
    static constexpr double CHORD[] = {60, 67, 72, 76, 79};
    for (double midi : CHORD) MixInto(out, Mallet(MidiToHz(midi), 1.6, 0.7), ToSamples(0.36), 0.32f, false);
    MixInto(out, Chime(MidiToHz(84), 1.6, 0.6), ToSamples(0.36), 0.35f, false);
    Noise noise(41);
    AddSparkles(out, noise, 10, 0.4, 1.3, 0.15f);
    FadeEdges(out, 0.0, 0.3);
    Normalize(out, 0.7f);
    return out;
}

Samples MakePhoto() {
    Noise noise(53);
    Samples out(ToSamples(0.3), 0.0f);
    // The shutter opening: a sharp click with a little body.
    MixInto(out, NoiseBurst(noise, 0.03, 0.0003, 0.004, 3200.0, 0.9), 0, 1.0f, false);
    MixInto(out, Chirp(180.0, 110.0, 0.02, 0.05, 0.0005, 0.012), 0, 0.5f, false);
    // The blades sliding, then the shutter closing with a brighter click.
    MixInto(out, NoiseBurst(noise, 0.06, 0.01, 0.02, 1600.0, 1.5), ToSamples(0.01), 0.25f, false);
    MixInto(out, NoiseBurst(noise, 0.04, 0.0003, 0.006, 4500.0, 0.9), ToSamples(0.085), 0.9f, false);
    MixInto(out, Chirp(220.0, 140.0, 0.02, 0.05, 0.0005, 0.01), ToSamples(0.085), 0.35f, false);
    FadeEdges(out, 0.0, 0.03);
    Normalize(out, 0.75f);
    return out;
}

Samples MakeGem() {
    Samples out(ToSamples(1.1), 0.0f);
    MixInto(out, Struck(MidiToHz(96), 1.1, {{1.0, 1.0f, 0.45}, {2.92, 0.25f, 0.15}, {5.1, 0.1f, 0.06}}, 0.001), 0, 0.6f,
            false);
    Noise noise(61);
    AddSparkles(out, noise, 12, 0.0, 0.55, 0.4f);
    FadeEdges(out, 0.0, 0.2);
    Normalize(out, 0.65f);
    return out;
}

Samples MakeDryNail() {
    Noise noise(71);
    Samples out(ToSamples(0.12), 0.0f);
    MixInto(out, NoiseBurst(noise, 0.06, 0.0003, 0.008, 4500.0, 1.8), 0, 1.0f, false);
    MixInto(out, NoiseBurst(noise, 0.04, 0.0003, 0.005, 6000.0, 2.0), ToSamples(0.022), 0.45f, false);
    MixInto(out, Chirp(520.0, 380.0, 0.015, 0.04, 0.0005, 0.01), 0, 0.25f, false);
    FadeEdges(out, 0.0, 0.02);
    Normalize(out, 0.55f);
    return out;
}

Samples MakeDoneStep() {
    Samples out(ToSamples(0.9), 0.0f);
    MixInto(out, Mallet(MidiToHz(79), 0.9, 0.3), 0, 0.6f, false);               // G5
    MixInto(out, Chime(MidiToHz(84), 0.8, 0.35), ToSamples(0.1), 0.6f, false);  // C6
    FadeEdges(out, 0.0, 0.15);
    Normalize(out, 0.6f);
    return out;
}

Samples MakeFilingLoop() {
    // Four strokes of 0.3 s, the pace of the filing station: each stroke's speed rises and falls,
    // and the file's teeth catch faster the faster it moves, which is what makes the rasp.
    constexpr double LOOP_SECONDS = 1.2;
    constexpr int STROKES = 4;
    Noise noise(83);
    const std::size_t n = ToSamples(LOOP_SECONDS);
    Samples grit(n);
    for (float& x : grit) x = noise.Bipolar();
    Biquad band, air;
    band.SetBandPass(3200.0, 0.9);
    air.SetHighPass(1500.0, 0.7);
    Filter(grit, band, true);
    Filter(grit, air, true);
    Samples out(n);
    double teeth = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double phase = static_cast<double>(i) / static_cast<double>(n) * STROKES;
        const double frac = phase - std::floor(phase);
        const double speed = std::pow(std::sin(PI * frac), 1.5);
        teeth += TWO_PI * (60.0 + 180.0 * speed) / SAMPLE_RATE;
        const double catchAmount = 0.55 + 0.45 * std::pow(0.5 + 0.5 * std::sin(teeth), 3.0);
        // Outward strokes bite a little harder than the strokes back.
        const double bite = (static_cast<int>(phase) % 2 == 0) ? 1.0 : 0.8;
        out[i] = grit[i] * static_cast<float>((0.08 + 0.92 * speed) * catchAmount * bite);
    }
    RotateToQuietStart(out);
    Normalize(out, 0.45f);
    return out;
}

Samples MakeDrillLoop() {
    // Every frequency completes a whole number of cycles in the 1 s loop, so the tones join up.
    constexpr double LOOP_SECONDS = 1.0;
    const std::size_t n = ToSamples(LOOP_SECONDS);
    Noise noise(97);
    Samples hiss(n);
    for (float& x : hiss) x = noise.Bipolar();
    Biquad band;
    band.SetBandPass(5200.0, 1.2);
    Filter(hiss, band, true);
    Samples out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        double motor = 0.0;
        for (int k = 1; k <= 14; ++k) motor += std::sin(TWO_PI * 140.0 * k * t + 0.7 * k) / std::pow(k, 1.3);
        const double wobble = 1.0 + 0.18 * std::sin(TWO_PI * 28.0 * t);  // the bit turning
        const double whine = std::sin(TWO_PI * 1260.0 * t + 0.8 * std::sin(TWO_PI * 6.0 * t)) +
                             0.4 * std::sin(TWO_PI * 2520.0 * t + 1.6 * std::sin(TWO_PI * 6.0 * t));
        out[i] = static_cast<float>(0.55 * motor * wobble + 0.22 * whine + 0.5 * hiss[i] * wobble);
    }
    RotateToQuietStart(out);
    Normalize(out, 0.42f);
    return out;
}

Samples MakeCoinFlyLoop() {
    // Coins arriving one after another; clinks near the end ring on into the start of the loop.
    constexpr double LOOP_SECONDS = 1.0;
    constexpr int CLINKS = 9;
    const std::size_t n = ToSamples(LOOP_SECONDS);
    Samples out(n, 0.0f);
    Noise noise(101);
    for (int i = 0; i < CLINKS; ++i) {
        const double when = (i + 0.15 + 0.7 * noise.Unit()) * LOOP_SECONDS / CLINKS;
        const double hz = noise.Range(2300.0f, 3300.0f);
        const double ring = noise.Range(0.09f, 0.16f);
        Samples clink = Struck(
            hz, 0.4, {{1.0, 1.0f, ring}, {1.52, 0.6f, ring * 0.7}, {2.41, 0.35f, ring * 0.5}, {3.14, 0.2f, ring * 0.3}},
            0.0005);
        // Two coins touching: the second strike is a hair later and a little detuned.
        MixInto(clink, Struck(hz * 1.06, 0.3, {{1.0, 0.5f, ring * 0.6}, {1.6, 0.3f, ring * 0.4}}, 0.0005),
                ToSamples(0.012), 1.0f, false);
        MixInto(out, clink, LoopIndex(when, n), noise.Range(0.6f, 1.0f), true);
    }
    RotateToQuietStart(out);
    Normalize(out, 0.5f);
    return out;
}

Samples MakePowderPaintLoop() {
    Samples out = Brushing(113, 1.6, 2, 2600.0, 5500.0, 0.3f);
    RotateToQuietStart(out);
    Normalize(out, 0.35f);
    return out;
}

Samples MakeStencilPaintLoop() {
    Samples out = Brushing(127, 1.2, 3, 1900.0, 4200.0, 0.2f);
    RotateToQuietStart(out);
    Normalize(out, 0.35f);
    return out;
}

}  // namespace Artgen::Sound

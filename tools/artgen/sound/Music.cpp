#include "tools/artgen/sound/Music.h"

#include <array>
#include <cmath>

namespace Artgen::Sound {
namespace {

constexpr double BEAT_SECONDS = 0.5;  // 120 beats a minute
constexpr int BEATS_PER_BAR = 4;
constexpr int BARS = 16;

struct Chord {
    int bass;                // midi note of the bass root
    std::array<int, 4> pad;  // midi notes of the pad voicing; 0 = unused
};

// C major: I vi IV V | I vi ii V | IV V iii vi | IV V I V7 — the last bar leads back to the first.
constexpr std::array<Chord, BARS> PROGRESSION = {{
    {48, {60, 64, 67, 0}},
    {45, {60, 64, 69, 0}},
    {41, {60, 65, 69, 0}},
    {43, {59, 62, 67, 0}},
    {48, {60, 64, 67, 0}},
    {45, {60, 64, 69, 0}},
    {50, {62, 65, 69, 0}},
    {43, {59, 62, 67, 0}},
    {41, {60, 65, 69, 0}},
    {43, {59, 62, 67, 0}},
    {40, {59, 64, 67, 0}},
    {45, {60, 64, 69, 0}},
    {41, {60, 65, 69, 0}},
    {43, {59, 62, 67, 0}},
    {48, {60, 64, 67, 0}},
    {43, {59, 62, 65, 67}},
}};

struct Note {
    int bar;
    double beat;    // within the bar
    double length;  // in beats
    int midi;
};

constexpr Note MELODY[] = {
    {0, 0, .5, 76},   {0, .5, .5, 79},   {0, 1, 1, 84},     {0, 2, .5, 83},    {0, 2.5, .5, 79}, {0, 3, 1, 76},
    {1, 0, 1.5, 81},  {1, 1.5, .5, 79},  {1, 2, 1, 76},     {1, 3, 1, 72},     {2, 0, .5, 77},   {2, .5, .5, 81},
    {2, 1, 1, 84},    {2, 2, .5, 81},    {2, 2.5, .5, 77},  {2, 3, 1, 81},     {3, 0, 2, 79},    {3, 2, .5, 74},
    {3, 2.5, .5, 76}, {3, 3, .5, 77},    {3, 3.5, .5, 74},  {4, 0, .5, 76},    {4, .5, .5, 79},  {4, 1, 1, 84},
    {4, 2, .5, 86},   {4, 2.5, .5, 84},  {4, 3, 1, 79},     {5, 0, 1, 81},     {5, 1, .5, 84},   {5, 1.5, .5, 81},
    {5, 2, 2, 76},    {6, 0, .5, 77},    {6, .5, .5, 76},   {6, 1, 1, 74},     {6, 2, .5, 77},   {6, 2.5, .5, 81},
    {6, 3, 1, 86},    {7, 0, 1.5, 83},   {7, 1.5, .5, 81},  {7, 2, 2, 79},     {8, 0, .5, 81},   {8, .5, .5, 84},
    {8, 1, .5, 81},   {8, 1.5, .5, 77},  {8, 2, 1, 72},     {8, 3, .5, 77},    {8, 3.5, .5, 79}, {9, 0, 1, 86},
    {9, 1, .5, 83},   {9, 1.5, .5, 79},  {9, 2, 1, 74},     {9, 3, 1, 79},     {10, 0, .5, 76},  {10, .5, .5, 79},
    {10, 1, 1, 83},   {10, 2, .5, 79},   {10, 2.5, .5, 76}, {10, 3, 1, 71},    {11, 0, .5, 72},  {11, .5, .5, 76},
    {11, 1, 1.5, 81}, {11, 2.5, .5, 79}, {11, 3, 1, 76},    {12, 0, 1, 77},    {12, 1, .5, 81},  {12, 1.5, .5, 84},
    {12, 2, .5, 86},  {12, 2.5, .5, 84}, {12, 3, 1, 81},    {13, 0, 1, 83},    {13, 1, .5, 86},  {13, 1.5, .5, 83},
    {13, 2, 1, 79},   {13, 3, .5, 81},   {13, 3.5, .5, 83}, {14, 0, 2, 84},    {14, 2, .5, 79},  {14, 2.5, .5, 76},
    {14, 3, 1, 72},   {15, 0, 1, 74},    {15, 1, .5, 77},   {15, 1.5, .5, 79}, {15, 2, 1, 71},   {15, 3, .5, 74},
};

// One cycle of a waveform from its harmonic levels, read with linear interpolation: the pad and the
// bass sound many long notes, and a table keeps that cheap.
class Wavetable {
public:
    explicit Wavetable(std::initializer_list<double> harmonics) {
        for (std::size_t i = 0; i < SIZE; ++i) {
            double v = 0.0;
            int k = 1;
            for (double level : harmonics) v += level * std::sin(TWO_PI * k++ * static_cast<double>(i) / SIZE);
            table[i] = static_cast<float>(v);
        }
        table[SIZE] = table[0];
    }
    // phase in cycles, any value >= 0
    float At(double phase) const {
        const double wrapped = (phase - std::floor(phase)) * SIZE;
        const std::size_t i = static_cast<std::size_t>(wrapped);
        const float frac = static_cast<float>(wrapped - static_cast<double>(i));
        return table[i] + frac * (table[i + 1] - table[i]);
    }

private:
    static constexpr std::size_t SIZE = 4096;
    std::array<float, SIZE + 1> table{};
};

const Wavetable& Sine() {
    static const Wavetable sine({1.0});
    return sine;
}

class Song {
public:
    Song() : length(ToSamples(BARS * BEATS_PER_BAR * BEAT_SECONDS)) {
        pad.assign(length, 0.0f);
        bass.assign(length, 0.0f);
        keys.assign(length, 0.0f);
        lead.assign(length, 0.0f);
        drums.assign(length, 0.0f);
    }

    Samples Render() {
        for (int bar = 0; bar < BARS; ++bar) {
            AddPad(bar);
            AddBass(bar);
            AddArpeggio(bar);
            AddDrums(bar);
        }
        for (const Note& note : MELODY) AddLead(note);
        // A dotted-eighth echo gives the tune a little space.
        Echo(lead, ToSamples(0.75 * BEAT_SECONDS), 0.32f, 0.3f, true);
        Echo(keys, ToSamples(0.75 * BEAT_SECONDS), 0.25f, 0.2f, true);
        Samples mix(length, 0.0f);
        for (std::size_t i = 0; i < length; ++i)
            mix[i] = 0.9f * pad[i] + 1.0f * bass[i] + 0.55f * keys[i] + 0.8f * lead[i] + 0.8f * drums[i];
        Biquad soften;
        soften.SetLowPass(9000.0, 0.7);
        Filter(mix, soften, true);
        Normalize(mix, 0.8f);
        SoftClip(mix, 1.3f);
        // Quieter than the effects: it plays under everything the player does.
        Normalize(mix, 0.45f);
        RotateToCrossingBeforeHead(mix, 0.01);
        return mix;
    }

private:
    static std::size_t BeatIndex(int bar, double beat) {
        return ToSamples((bar * BEATS_PER_BAR + beat) * BEAT_SECONDS);
    }

    // Writes a note of `seconds` (tail included) starting at `start`, wrapping around the loop.
    template <typename Voice>
    void Write(Samples& bus, std::size_t start, double seconds, Voice voice) {
        const std::size_t count = ToSamples(seconds);
        std::size_t at = start % length;
        for (std::size_t i = 0; i < count; ++i) {
            bus[at] += voice(static_cast<double>(i) / SAMPLE_RATE);
            if (++at == length) at = 0;
        }
    }

    void AddPad(int bar) {
        static const Wavetable warm({1.0, 0.22, 0.08, 0.03});
        const double hold = BEATS_PER_BAR * BEAT_SECONDS;
        for (int midi : PROGRESSION[bar].pad) {
            if (midi == 0) continue;
            const double hz = MidiToHz(midi);
            // Two slightly detuned copies breathe against each other.
            const double a = hz * 1.003, b = hz * 0.997;
            Write(pad, BeatIndex(bar, 0), hold + 0.7, [&](double t) {
                const float env = Gate(t, 0.4, hold, 0.7);
                return 0.07f * env * (warm.At(a * t) + warm.At(b * t + 0.37));
            });
        }
    }

    void AddBass(int bar) {
        static const Wavetable round({1.0, 0.3, 0.08});
        struct Hit {
            double beat, length;
            int interval;
        };
        static constexpr Hit PATTERN[] = {{0, 1.0, 0}, {1.5, 0.5, 0}, {2, 1.0, 7}, {3, 0.5, 0}, {3.5, 0.5, 12}};
        for (const Hit& hit : PATTERN) {
            const double hz = MidiToHz(PROGRESSION[bar].bass + hit.interval);
            const double hold = hit.length * BEAT_SECONDS;
            Write(bass, BeatIndex(bar, hit.beat), hold + 0.06, [&](double t) {
                return 0.32f * Pluck(t, 0.006, 0.5) * Gate(t, 0.0005, hold, 0.06) * round.At(hz * t);
            });
        }
    }

    void AddArpeggio(int bar) {
        static constexpr int ORDER[] = {0, 1, 2, 1, 0, 1, 2, 1};
        const Chord& chord = PROGRESSION[bar];
        for (int step = 0; step < 8; ++step) {
            const double hz = MidiToHz(chord.pad[ORDER[step]] + 12);
            const float accent = (step % 2 == 0) ? 1.0f : 0.7f;
            // A kalimba: a clean fundamental with a short, bright overtone at the strike.
            Write(keys, BeatIndex(bar, 0.5 * step), 0.7, [&](double t) {
                return 0.12f * accent *
                       (Pluck(t, 0.002, 0.28) * Sine().At(hz * t) +
                        0.25f * Pluck(t, 0.001, 0.04) * Sine().At(hz * 5.95 * t));
            });
        }
    }

    void AddLead(const Note& note) {
        const double hz = MidiToHz(note.midi);
        const double hold = note.length * BEAT_SECONDS;
        // A soft electric-piano bell: a sine carrier whose brightness fades after the strike.
        Write(lead, BeatIndex(note.bar, note.beat), hold + 0.35, [&](double t) {
            const double index = 0.9 * std::exp(-t / 0.2) + 0.12;
            const double tone = Sine().At(hz * t + index / TWO_PI * Sine().At(hz * t));
            const float env = Gate(t, 0.004, hold, 0.35) * (0.65f + 0.35f * Pluck(t, 0.0, 0.25));
            return 0.22f * env * static_cast<float>(tone);
        });
    }

    void AddDrums(int bar) {
        // Soft kick on 1 and 3 (and a pickup in the second half), a light snap on 2 and 4,
        // a shaker on every eighth.
        static const Samples kick = Chirp(140.0, 48.0, 0.07, 0.35, 0.002, 0.13);
        static const Samples snap = [] {
            Noise noise(7);
            Samples s = NoiseBurst(noise, 0.18, 0.001, 0.05, 1900.0, 1.1);
            MixInto(s, Struck(230.0, 0.12, {{1.0, 1.0f, 0.035}}), 0, 0.5f, false);
            return s;
        }();
        Noise noise(1000u + static_cast<std::uint32_t>(bar));
        MixInto(drums, kick, BeatIndex(bar, 0), 0.5f, true);
        MixInto(drums, kick, BeatIndex(bar, 2), 0.45f, true);
        if (bar >= 8) MixInto(drums, kick, BeatIndex(bar, 1.5), 0.28f, true);
        MixInto(drums, snap, BeatIndex(bar, 1), 0.22f, true);
        MixInto(drums, snap, BeatIndex(bar, 3), 0.22f, true);
        for (int step = 0; step < 8; ++step) {
            const Samples shake = NoiseBurst(noise, 0.08, 0.004, 0.02, 8500.0, 0.8);
            MixInto(drums, shake, BeatIndex(bar, 0.5 * step), step % 2 == 0 ? 0.07f : 0.12f, true);
        }
    }

    std::size_t length;
    Samples pad, bass, keys, lead, drums;
};

}  // namespace

Samples MakeBackgroundMusic() { return Song().Render(); }

}  // namespace Artgen::Sound

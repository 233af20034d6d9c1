#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// The small kit every sound is built from: buffers of float samples, a seeded noise source, filters
// and envelopes. Loops are built "circularly": anything that runs past the end of a loop buffer wraps
// into its head, and filters are run around the buffer until they settle, so the last sample flows
// into the first one exactly as it would inside the buffer and a looping sound has no seam.
namespace Artgen::Sound {

constexpr int SAMPLE_RATE = 44100;
constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2.0 * PI;

using Samples = std::vector<float>;

inline std::size_t ToSamples(double seconds) { return static_cast<std::size_t>(seconds * SAMPLE_RATE + 0.5); }
inline double MidiToHz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

// xorshift32: tiny, fast, and the same numbers on every machine, so the sounds are byte-for-byte
// reproducible.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t NextBits();
    float Unit();     // [0, 1)
    float Bipolar();  // [-1, 1)
    float Range(float low, float high) { return low + (high - low) * Unit(); }

private:
    std::uint32_t state;
};

// RBJ biquad; coefficients are recomputed only when a filter is set up.
class Biquad {
public:
    void SetLowPass(double hz, double q);
    void SetHighPass(double hz, double q);
    void SetBandPass(double hz, double q);  // peak gain 1 at the centre
    float Process(float x);
    void Reset() { z1 = z2 = 0.0; }

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
};

// Attack-then-exponential-decay envelope, 0 before t = 0.
float Pluck(double t, double attack, double decay);
// Linear attack, hold, linear release over a note of the given length (0 outside the note).
float Gate(double t, double attack, double length, double release);

// One partial of a struck sound: frequency ratio to the fundamental, level, decay time in seconds.
struct Partial {
    double ratio;
    float gain;
    double decay;
};
// A sum of decaying sine partials: bells, chimes, mallets, coins.
Samples Struck(double hz, double seconds, std::initializer_list<Partial> partials, double attack = 0.002);
// A sine gliding exponentially from fromHz to toHz over `glide` seconds, with a pluck envelope.
Samples Chirp(double fromHz, double toHz, double glide, double seconds, double attack, double decay);
// White noise under a pluck envelope through a band-pass filter.
Samples NoiseBurst(Noise& noise, double seconds, double attack, double decay, double centreHz, double q);

// Adds src into dst starting at offset; samples past the end wrap to the head when circular,
// and are dropped otherwise.
void MixInto(Samples& dst, const Samples& src, std::size_t offset, float gain, bool circular);
// Runs the filter over the buffer; circular runs a settling lap first so the end meets the head.
void Filter(Samples& buffer, Biquad& filter, bool circular);
// Feedback echo y[n] = x[n] + feedback * y[n - delay], mixed back at `wet`; circular for loops.
void Echo(Samples& buffer, std::size_t delay, float feedback, float wet, bool circular);
// Scales so the largest magnitude is `peak`.
void Normalize(Samples& buffer, float peak);
// Gentle saturation that keeps quiet material linear and rounds off the loudest peaks.
void SoftClip(Samples& buffer, float drive);
// Short linear fades so a one-shot starts and ends on silence.
void FadeEdges(Samples& buffer, double fadeIn, double fadeOut);
// Rotates a loop so it starts at a quiet zero crossing: playback of a loop that is started and
// stopped often (brushes, files) then begins without a click.
void RotateToQuietStart(Samples& loop);
// Rotates a loop back by at most maxSeconds so it starts on the zero crossing nearest before its
// head: music keeps its downbeat (a fraction of a millisecond late) and starts without a click.
void RotateToCrossingBeforeHead(Samples& loop, double maxSeconds);

}  // namespace Artgen::Sound

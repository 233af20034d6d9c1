/*
 * Turns numbers into sound: generators return new buffers shaped by Pluck, and the remaining
 * buffer functions change the caller's samples in place. State that outlives a sample sits in just
 * two places, the noise source, which advances on each draw, and the biquad, which carries two
 * delay values. The background music passes its buses through MixInto, Echo, Filter, Normalize and
 * SoftClip in that order. Rotation belongs last, since it moves the head from which note offsets
 * are counted.
 */
#include "tools/artgen/sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace Artgen::Sound {

// Zero is a fixed point of these shifts and would repeat forever, which is why the constructor
// replaces a zero seed.
std::uint32_t Noise::NextBits() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Keeps the top 24 bits and divides by 2^24. A float holds each such value exactly, so the result
// cannot round up to 1.
float Noise::Unit() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }

float Noise::Bipolar() { return Unit() * 2.0f - 1.0f; }

// Dividing everything by a0 here lets Process leave that term out.
void Biquad::Set(double nb0, double nb1, double nb2, double a0, double na1, double na2) {
    b0 = nb0 / a0;
    b1 = nb1 / a0;
    b2 = nb2 / a0;
    a1 = na1 / a0;
    a2 = na2 / a0;
}

void Biquad::SetLowPass(double hz, double q) {
    const double w = TWO_PI * hz / SAMPLE_RATE, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighPass(double hz, double q) {
    const double w = TWO_PI * hz / SAMPLE_RATE, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(double hz, double q) {
    const double w = TWO_PI * hz / SAMPLE_RATE, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::Process(float x) {
    // Transposed direct form II: well behaved with float input and double state.
    const double y = b0 * x + z1;
    // z1 must be updated first because it needs the z2 of the previous sample.
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return static_cast<float>(y);
}

// With a zero attack the ramp is skipped, so there is no division by zero and the level starts at
// 1.
float Pluck(double t, double attack, double decay) {
    if (t < 0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

float Gate(double t, double attack, double length, double release) {
    if (t < 0 || t >= length + release) return 0.0f;
    double level = 1.0;
    if (t < attack) level = t / attack;
    // Multiplies instead of assigning, so a note shorter than its attack releases from the level
    // it reached. With attack 0.4, length 2 and release 0.7, the level is 0.5 at both t = 0.2 and
    // t = 2.35.
    if (t > length) level *= 1.0 - (t - length) / release;
    return static_cast<float>(level);
}

Samples Struck(double hz, double seconds, std::initializer_list<Partial> partials, double attack) {
    Samples out(ToSamples(seconds), 0.0f);
    for (const Partial& p : partials) {
        const double f = hz * p.ratio;
        // The limit is 19845 Hz, a little under half the sample rate.
        if (f >= SAMPLE_RATE * 0.45) continue;  // above what the file can hold: would alias
        const double step = TWO_PI * f / SAMPLE_RATE;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / SAMPLE_RATE;
            out[i] += p.gain * Pluck(t, attack, p.decay) * static_cast<float>(std::sin(step * static_cast<double>(i)));
        }
    }
    return out;
}

Samples Chirp(double fromHz, double toHz, double glide, double seconds, double attack, double decay) {
    Samples out(ToSamples(seconds), 0.0f);
    // Interpolates the logarithm of the frequency, so both ends must be above zero. From 140 to 48
    // Hz, the halfway point is about 82 Hz, the geometric mean.
    const double ratio = std::log(toHz / fromHz);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double hz = fromHz * std::exp(ratio * std::min(1.0, t / glide));
        out[i] = Pluck(t, attack, decay) * static_cast<float>(std::sin(phase));
        // Phase is accumulated from the current frequency; multiplying a changing frequency by t
        // would bend the pitch wrongly.
        phase += TWO_PI * hz / SAMPLE_RATE;
    }
    return out;
}

Samples NoiseBurst(Noise& noise, double seconds, double attack, double decay, double centreHz, double q) {
    Samples out(ToSamples(seconds), 0.0f);
    Biquad band;
    band.SetBandPass(centreHz, q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // The envelope comes after the filter, so it also shapes the filter's ringing. Successive
        // bursts from one noise source differ because it keeps advancing.
        out[i] = band.Process(noise.Bipolar()) * Pluck(t, attack, decay);
    }
    return out;
}

void MixInto(Samples& dst, const Samples& src, std::size_t offset, float gain, bool circular) {
    const std::size_t n = dst.size();
    if (n == 0) return;
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::size_t at = offset + i;
        if (at >= n) {
            if (!circular) break;
            // The modulo also handles a source longer than the loop. With n = 10 and offset 8,
            // five samples land on 8, 9, 0, 1 and 2.
            at %= n;
        }
        dst[at] += gain * src[i];
    }
}

void Filter(Samples& buffer, Biquad& filter, bool circular) {
    if (circular) {
        // A settling lap over the buffer leaves the filter in the state the end of the loop hands
        // to its start; the filters used here forget their past within a few milliseconds.
        for (float x : buffer) filter.Process(x);
    }
    // The filter is not reset here, so a non-circular run starts from whatever state the caller
    // left in it.
    for (float& x : buffer) x = filter.Process(x);
}

void Echo(Samples& buffer, std::size_t delay, float feedback, float wet, bool circular) {
    const std::size_t n = buffer.size();
    if (delay == 0 || n == 0) return;
    Samples tail(n, 0.0f);  // the echoes alone
    // On the first lap the head reads tail values not yet computed, still zero. Later laps
    // overwrite the tail using the end of the previous lap, so echoes cross the seam.
    const int laps = circular ? 3 : 1;
    for (int lap = 0; lap < laps; ++lap) {
        for (std::size_t i = 0; i < n; ++i) {
            float previous = 0.0f;
            if (i >= delay)
                previous = buffer[i - delay] + tail[i - delay];
            else if (circular)
                previous = buffer[(i + n - delay % n) % n] + tail[(i + n - delay % n) % n];
            tail[i] = feedback * previous;
        }
    }
    // The dry signal stays untouched until here because the laps reread it. With feedback 0.32 and
    // wet 0.3, an impulse of 1 adds echoes of 0.096 and then about 0.031.
    for (std::size_t i = 0; i < n; ++i) buffer[i] += wet * tail[i];
}

void Normalize(Samples& buffer, float peak) {
    float largest = 0.0f;
    for (float x : buffer) largest = std::max(largest, std::fabs(x));
    // Silence stays as it is, avoiding a division by zero.
    if (largest <= 0.0f) return;
    const float scale = peak / largest;
    for (float& x : buffer) x *= scale;
}

void SoftClip(Samples& buffer, float drive) {
    // Scales so that an input of 1 still gives 1. At drive 1.3, 0.8 becomes about 0.90.
    const float norm = 1.0f / std::tanh(drive);
    for (float& x : buffer) x = std::tanh(drive * x) * norm;
}

void FadeEdges(Samples& buffer, double fadeIn, double fadeOut) {
    const std::size_t n = buffer.size();
    // Fades are capped at the buffer length; where they overlap, both gains apply.
    const std::size_t in = std::min(n, ToSamples(fadeIn)), out = std::min(n, ToSamples(fadeOut));
    for (std::size_t i = 0; i < in; ++i) buffer[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) buffer[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void RotateToQuietStart(Samples& loop) {
    const std::size_t n = loop.size();
    if (n < 4) return;
    // Loudness around each sample over ~5 ms, measured around the loop.
    const std::size_t half = std::min<std::size_t>(n / 4, ToSamples(0.0025));
    // Sum for i = 0, covering `half` samples on either side. The n / 4 cap keeps the window from
    // counting a sample twice.
    double window = 0.0;
    for (std::size_t k = n - half; k < n; ++k) window += std::fabs(loop[k]);
    for (std::size_t k = 0; k <= half; ++k) window += std::fabs(loop[k]);
    std::size_t best = 0;
    double bestScore = 1e30;
    for (std::size_t i = 0; i < n; ++i) {
        const float before = loop[(i + n - 1) % n], here = loop[i];
        const bool crossing = (before <= 0.0f && here >= 0.0f) || (before >= 0.0f && here <= 0.0f);
        if (crossing) {
            // The weight of 50 makes a large step at the crossing costly even in a quiet spot.
            const double score = window + 50.0 * (std::fabs(before) + std::fabs(here));
            if (score < bestScore) {
                bestScore = score;
                best = i;
            }
        }
        // Slides the window to i + 1, so it must run for non-crossings too.
        window += std::fabs(loop[(i + half + 1) % n]) - std::fabs(loop[(i + n - half) % n]);
    }
    // Of the two samples around the crossing, start on the one nearer zero.
    if (std::fabs(loop[(best + n - 1) % n]) < std::fabs(loop[best])) best = (best + n - 1) % n;
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
}

void RotateToCrossingBeforeHead(Samples& loop, double maxSeconds) {
    const std::size_t n = loop.size();
    const std::size_t limit = std::min(n, ToSamples(maxSeconds));
    // Walks backwards from the head, so the first hit is the nearest. If none lies within the
    // limit, the loop stays unrotated; an empty loop never gets here.
    for (std::size_t back = 0; back < limit; ++back) {
        const std::size_t i = (n - back) % n;  // candidate first sample
        const float before = loop[(i + n - 1) % n], here = loop[i];
        if ((before < 0.0f) != (here < 0.0f) || here == 0.0f) {
            // Of the two samples around the crossing, start on the one nearer zero.
            const std::size_t start = std::fabs(before) < std::fabs(here) ? (i + n - 1) % n : i;
            std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(start), loop.end());
            return;
        }
    }
}

}  // namespace Artgen::Sound

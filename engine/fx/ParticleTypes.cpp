/*
 * Samples the random birth values of particles and evaluates their curves over life. Curves and
 * gradients share one key search, which differs only in how a key's value is read and mixed.
 */
#include "engine/fx/ParticleTypes.h"

#include "engine/base/Random.h"

namespace Engine {

float MinMaxFloat::Sample() const { return isConstant() ? min : Random::Range(min, max); }

// One random amount serves all channels, so the result lies on the line between the two colours.
// Equal colours use up no random number.
Color MinMaxColor::Sample() const { return min == max ? min : Lerp(min, max, Random::Value()); }

namespace {

// Needs keys in ascending time; outside their range the end values hold. Keys at 0 and 1 with
// values 2 and 4 give 2.5 at t = 0.25.
template <class KeyList, class Value, class Mix>
Value EvaluateKeys(const KeyList& keys, float t, Value fallback, Value KeyValue(const typename KeyList::value_type&),
                   Mix mix) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return KeyValue(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float u = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return mix(KeyValue(keys[i - 1]), KeyValue(keys[i]), u);
        }
    }
    return KeyValue(keys.back());
}

float CurveValue(const FloatCurve::Key& k) { return k.value; }
Color GradientValue(const ColorGradient::Key& k) { return k.color; }

}  // namespace

float FloatCurve::Evaluate(float t) const {
    return EvaluateKeys(keys, t, 1.0f, CurveValue, [](float a, float b, float u) { return Lerp(a, b, u); });
}

Color ColorGradient::Evaluate(float t) const {
    return EvaluateKeys(keys, t, Color::White(), GradientValue,
                        [](Color a, Color b, float u) { return Lerp(a, b, u); });
}

}  // namespace Engine

/*
 * Converts JSON numbers to C++ types, giving nullopt and a reason in `why` when the value does not
 * fit. The whole-number readers share one template that takes only values stored as integers;
 * Float goes through Double and so shares its refusal of non-numbers and infinities. On success
 * `why` is left untouched, so callers must go by the returned optional.
 */
#include "engine/assets/JsonNumber.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

template <class T>
std::optional<T> WholeNumber(const nlohmann::json& v, const char* bits, std::string& why) {
    if (!v.is_number_integer()) {
        why = v.is_number() ? "expected an integer, found the fractional number " + v.dump() : "expected an integer";
        return std::nullopt;
    }
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // form is compared before any cast. For Int, 3000000000 exceeds 2147483647 and is refused,
    // while -5 passes through the signed branch.
    const bool fits = v.is_number_unsigned()
                          ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                          : v.get<std::int64_t>() >= std::numeric_limits<T>::min() &&
                                v.get<std::int64_t>() <= std::numeric_limits<T>::max();
    if (!fits) {
        why = "the integer " + v.dump() + " does not fit in " + bits + " bits";
        return std::nullopt;
    }
    return static_cast<T>(v.is_number_unsigned() ? static_cast<std::int64_t>(v.get<std::uint64_t>())
                                                 : v.get<std::int64_t>());
}

}  // namespace

std::optional<int> JsonNumber::Int(const nlohmann::json& value, std::string& why) {
    return WholeNumber<int>(value, "32", why);
}

std::optional<std::int64_t> JsonNumber::Int64(const nlohmann::json& value, std::string& why) {
    return WholeNumber<std::int64_t>(value, "64", why);
}

std::optional<float> JsonNumber::Float(const nlohmann::json& value, std::string& why) {
    const std::optional<double> d = Double(value, why);
    if (!d) return std::nullopt;
    // Compared while still a double, because converting a double beyond float's range is undefined
    // behaviour: 1e39 is refused here.
    if (std::fabs(*d) > std::numeric_limits<float>::max()) {
        why = "the number " + value.dump() + " is out of range for a float";
        return std::nullopt;
    }
    return static_cast<float>(*d);
}

std::optional<double> JsonNumber::Double(const nlohmann::json& value, std::string& why) {
    if (!value.is_number()) {
        why = "expected a number";
        return std::nullopt;
    }
    const double d = value.get<double>();
    // The parser refuses 1e400, but a tree built in code may still hold an infinity.
    if (!std::isfinite(d)) {
        why = "the number " + value.dump() + " is out of range";
        return std::nullopt;
    }
    return d;
}

}  // namespace Engine

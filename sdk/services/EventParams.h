#pragma once
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace HalcyraSDK::Services {

// One parameter of an analytics or revenue event: text, a whole number, a decimal, a flag, or a
// map of texts (the extra map of an ad-revenue report).
using EventValue = std::variant<std::string, long long, double, bool, std::map<std::string, std::string>>;
// Parameters in the order they were given; the written line keeps that order.
using EventParams = std::vector<std::pair<std::string, EventValue>>;

}  // namespace HalcyraSDK::Services

#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

// The one range check for numbers read from JSON (data assets, templates, settings, SDK settings,
// remote values): a number the wanted type cannot hold is refused with the reason in `why`, never
// wrapped round (2^64 - 1 read as -1) or turned into infinity (1e300 as a float). The caller names
// the file and key and keeps its fallback. Each takes any JSON number; anything else is refused.
class JsonNumber {
public:
    // Whole numbers only; 3.0 is not an integer to the content.
    static std::optional<int> Int(const nlohmann::json& value, std::string& why);
    static std::optional<std::int64_t> Int64(const nlohmann::json& value, std::string& why);
    // Any number that a float holds without becoming infinite (it may round).
    static std::optional<float> Float(const nlohmann::json& value, std::string& why);
    static std::optional<double> Double(const nlohmann::json& value, std::string& why);
};

}  // namespace Engine

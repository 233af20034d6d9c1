#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "core/data/ColorDataSO.h"
#include "core/data/CustomerDataSO.h"
#include "core/data/MarbleDataSO.h"
#include "core/data/NailDataSO.h"
#include "core/data/NailFileDataSO.h"
#include "core/data/NailPolishDataSO.h"

namespace GamePlay {

// Decoders of the data assets from their JSON text. Each returns false with `error` naming the file
// and the key path (e.g. "shapeData.shapeParts[2].cutImage") when the JSON does not hold the asset;
// `out` is then unspecified. Keys the game does not know are ignored. Pictures are path strings or
// null for none; colours are [r, g, b, a] (alpha may be left out) in 0..1; vectors are [x, y] or
// [x, y, z].
bool FromJson(const nlohmann::json& json, const std::string& fileName, CustomerDataSO& out, std::string& error);
bool FromJson(const nlohmann::json& json, const std::string& fileName, NailDataSO& out, std::string& error);
bool FromJson(const nlohmann::json& json, const std::string& fileName, ColorDataSO& out, std::string& error);
bool FromJson(const nlohmann::json& json, const std::string& fileName, NailFileDataSO& out, std::string& error);
bool FromJson(const nlohmann::json& json, const std::string& fileName, NailPolishDataSO& out, std::string& error);
bool FromJson(const nlohmann::json& json, const std::string& fileName, MarbleDataSO& out, std::string& error);

}  // namespace GamePlay

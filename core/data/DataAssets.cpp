#include "core/data/DataAssets.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/data/DataAssetDecode.h"
#include "engine/base/Log.h"

namespace GamePlay {
namespace {

std::filesystem::path& RootSlot() {
    static std::filesystem::path root;
    return root;
}

enum class ReadResult { Ok, Missing, Broken };

// The one place that turns a resource path into JSON. When the engine's resource store is in, this
// becomes a call to it; nothing else here knows where the files live.
ReadResult ReadResourceJson(const std::string& path, nlohmann::json& out, std::string& fileName, std::string& error) {
    std::filesystem::path file = RootSlot() / (path + ".json");
    fileName = file.generic_string();
    std::ifstream in(file, std::ios::binary);
    if (path.empty() || !in) return ReadResult::Missing;
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        const std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
        error = fileName + ":" + std::to_string(line) + ": not valid JSON (" + e.what() + ")";
        return ReadResult::Broken;
    }
    return ReadResult::Ok;
}

template <class T>
std::shared_ptr<const T> LoadAsset(const std::string& path) {
    nlohmann::json json;
    std::string fileName, error;
    switch (ReadResourceJson(path, json, fileName, error)) {
        case ReadResult::Missing:
            Engine::Log::Warning("No data asset at '" + path + "' (" + fileName + ")");
            return nullptr;
        case ReadResult::Broken:
            Engine::Log::Error("Data asset '" + path + "' is broken: " + error);
            return nullptr;
        case ReadResult::Ok: break;
    }
    auto asset = std::make_shared<T>();
    if (!FromJson(json, fileName, *asset, error)) {
        Engine::Log::Error("Data asset '" + path + "' is broken: " + error);
        return nullptr;
    }
    return asset;
}

// Content keeps an asset's id equal to the number in its path; the requests and grading compare
// ids, so a mismatch is worth one warning, though the asset is still usable.
template <class T>
std::shared_ptr<const T> CheckId(std::shared_ptr<const T> asset, const std::string& path, int id) {
    if (asset && asset->id != id)
        Engine::Log::Warning("Data asset '" + path + "' has id " + std::to_string(asset->id) + ", expected " +
                             std::to_string(id));
    return asset;
}

}  // namespace

void DataAssets::SetRoot(const std::filesystem::path& resourcesRoot) { RootSlot() = resourcesRoot; }
const std::filesystem::path& DataAssets::Root() { return RootSlot(); }

std::string DataAssets::CustomerPath(int id) { return "CustomerDataSO/" + std::to_string(id); }
std::string DataAssets::NailPath(int id) { return "NailDataSO/" + std::to_string(id); }
std::string DataAssets::NailFilePath(int shapeId) { return "NailFileDataSO/" + std::to_string(shapeId); }
std::string DataAssets::NailPolishPath(int shapeId) { return "NailPolishDataSO/" + std::to_string(shapeId); }
std::string DataAssets::MarblePath(int id) { return "MarbleDataSO/" + std::to_string(id); }

std::string DataAssets::ColorFolder(ColorFamily family) {
    switch (family) {
        case ColorFamily::PowderNormal: return "ColorDataSO/Powders/Normal/";
        case ColorFamily::PowderGlow: return "ColorDataSO/Powders/Glow/";
        case ColorFamily::StencilsAndPaint: return "ColorDataSO/StencilsAndPaint/";
        case ColorFamily::Marble: return "ColorDataSO/Marble/";
    }
    return "ColorDataSO/";
}
std::string DataAssets::ColorPath(ColorFamily family, int id) { return ColorFolder(family) + std::to_string(id); }

template <class T>
std::shared_ptr<const T> DataAssets::Load(const std::string& path) {
    return LoadAsset<T>(path);
}
template std::shared_ptr<const CustomerDataSO> DataAssets::Load<CustomerDataSO>(const std::string&);
template std::shared_ptr<const NailDataSO> DataAssets::Load<NailDataSO>(const std::string&);
template std::shared_ptr<const ColorDataSO> DataAssets::Load<ColorDataSO>(const std::string&);
template std::shared_ptr<const NailFileDataSO> DataAssets::Load<NailFileDataSO>(const std::string&);
template std::shared_ptr<const NailPolishDataSO> DataAssets::Load<NailPolishDataSO>(const std::string&);
template std::shared_ptr<const MarbleDataSO> DataAssets::Load<MarbleDataSO>(const std::string&);

std::shared_ptr<const CustomerDataSO> DataAssets::LoadCustomerDataSO(int id) {
    const std::string path = CustomerPath(id);
    return CheckId(LoadAsset<CustomerDataSO>(path), path, id);
}
std::shared_ptr<const NailDataSO> DataAssets::LoadNailDataSO(int id) {
    const std::string path = NailPath(id);
    return CheckId(LoadAsset<NailDataSO>(path), path, id);
}
std::shared_ptr<const ColorDataSO> DataAssets::LoadColorDataSO(ColorFamily family, int id) {
    const std::string path = ColorPath(family, id);
    return CheckId(LoadAsset<ColorDataSO>(path), path, id);
}
std::shared_ptr<const NailFileDataSO> DataAssets::LoadNailFileDataSO(int shapeId) {
    return LoadAsset<NailFileDataSO>(NailFilePath(shapeId));
}
std::shared_ptr<const NailPolishDataSO> DataAssets::LoadNailPolishDataSO(int shapeId) {
    return LoadAsset<NailPolishDataSO>(NailPolishPath(shapeId));
}
std::shared_ptr<const MarbleDataSO> DataAssets::LoadMarbleDataSO(int id) { return LoadAsset<MarbleDataSO>(MarblePath(id)); }

}  // namespace GamePlay

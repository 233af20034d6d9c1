#include "core/data/DataAssets.h"

#include <exception>
#include <optional>
#include <string>

#include "core/data/DataAssetDecode.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetReader.h"
#include "engine/assets/ResourceStore.h"
#include "engine/base/Log.h"

namespace GamePlay {
namespace {

using Engine::ResourceStore;

void NoAsset(const std::string& path, const std::string& why) {
    Engine::Log::Warning("No data asset at '" + path + "' (" + why + ")");
}

// The document of the asset at `path` (a failed one when the text is no JSON), or nothing when no
// asset is there (with one warning) or its file cannot be read (the store has logged why). The
// document is named by its full file name, so a message says which content folder holds the file.
std::optional<Engine::JsonDocument> ReadAsset(const std::string& path) {
    // Checked here rather than left to the store, which would log a refusal as an error: to the
    // game a path that could never name an asset is just one more path with no asset.
    if (const auto problem = Engine::AssetPath::Problem(path)) {
        NoAsset(path, *problem);
        return std::nullopt;
    }
    const std::filesystem::path root = ResourceStore::Root();
    if (root.empty()) {
        NoAsset(path, "no resource folder is set");
        return std::nullopt;
    }
    const auto file = ResourceStore::Resolve(path, Engine::ResourceKind::Data);
    if (!file) {
        NoAsset(path, (root / (path + ".json")).generic_string());
        return std::nullopt;
    }
    std::optional<std::string> text = ResourceStore::LoadText(path);
    if (!text) return std::nullopt;
    return Engine::JsonDocument::Parse(file->generic_string(), std::move(*text));
}

template <class T>
std::shared_ptr<const T> LoadAsset(const std::string& path) {
    std::optional<Engine::JsonDocument> document = ReadAsset(path);
    if (!document) return nullptr;
    const bool parsed = document->Ok();
    const Engine::AssetReader reader(std::move(*document));
    auto asset = std::make_shared<T>();
    if (!FromJson(reader, *asset)) {
        Engine::Log::Error("Data asset '" + path + "' is " + (parsed ? "broken: " : "not valid JSON: ") +
                           reader.Error());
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

void DataAssets::SetRoot(const std::filesystem::path& resourcesRoot) { ResourceStore::SetRoot(resourcesRoot); }
std::filesystem::path DataAssets::Root() { return ResourceStore::Root(); }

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
std::shared_ptr<const MarbleDataSO> DataAssets::LoadMarbleDataSO(int id) {
    return LoadAsset<MarbleDataSO>(MarblePath(id));
}

}  // namespace GamePlay

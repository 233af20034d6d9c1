#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "core/data/ColorDataSO.h"
#include "core/data/CustomerDataSO.h"
#include "core/data/MarbleDataSO.h"
#include "core/data/NailDataSO.h"
#include "core/data/NailFileDataSO.h"
#include "core/data/NailPolishDataSO.h"

namespace GamePlay {

// The four colour families; ids repeat across them.
enum class ColorFamily { PowderNormal, PowderGlow, StencilsAndPaint, Marble };

// Loads the authored data assets from the engine's resource store by path (no extension; the asset
// is the file path + ".json" under the store's root). Each call reads the file afresh: the game
// keeps no cache. A path that names no asset yields null with one warning naming the path; a broken
// asset yields null with one error naming the file, the key and the line.
class DataAssets {
public:
    // The resource-store folder, e.g. <content>/Resources: the root of Engine::ResourceStore, which
    // the pictures and sounds share.
    static void SetRoot(const std::filesystem::path& resourcesRoot);
    static std::filesystem::path Root();

    static std::string CustomerPath(int id);             // "CustomerDataSO/" + id
    static std::string NailPath(int id);                 // "NailDataSO/" + id
    static std::string ColorFolder(ColorFamily family);  // e.g. "ColorDataSO/Powders/Normal/"
    static std::string ColorPath(ColorFamily family, int id);
    static std::string NailFilePath(int shapeId);    // "NailFileDataSO/" + id
    static std::string NailPolishPath(int shapeId);  // "NailPolishDataSO/" + id
    static std::string MarblePath(int id);           // "MarbleDataSO/" + id

    static std::shared_ptr<const CustomerDataSO> LoadCustomerDataSO(int id);
    static std::shared_ptr<const NailDataSO> LoadNailDataSO(int id);
    static std::shared_ptr<const ColorDataSO> LoadColorDataSO(ColorFamily family, int id);
    static std::shared_ptr<const NailFileDataSO> LoadNailFileDataSO(int shapeId);
    static std::shared_ptr<const NailPolishDataSO> LoadNailPolishDataSO(int shapeId);
    static std::shared_ptr<const MarbleDataSO> LoadMarbleDataSO(int id);

    // Any of the asset types above by its resource path, e.g. Load<NailDataSO>("NailDataSO/3").
    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path);
};

}  // namespace GamePlay

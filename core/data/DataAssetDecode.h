#pragma once
#include "core/data/ColorDataSO.h"
#include "core/data/CustomerDataSO.h"
#include "core/data/MarbleDataSO.h"
#include "core/data/NailDataSO.h"
#include "core/data/NailFileDataSO.h"
#include "core/data/NailPolishDataSO.h"

namespace Engine {
class AssetReader;
}

namespace GamePlay {

// Decoders of the data assets, reading every field through the asset's reader so that a field that
// does not fit is recorded with the file, the key path and the line, e.g. "file NailDataSO/3.json:
// key 'shapeData.shapeParts[2].cutImage': expected a picture path (string or null), found a number
// (line 14)". Each returns false when the reader holds an error (its Error() is the first one);
// `out` is then unspecified. Keys the game does not know are ignored. Integers are whole and fit in
// 32 bits; pictures are path strings or null for none; colours are [r, g, b, a] (alpha may be left
// out) in 0..1; vectors are [x, y] or [x, y, z] (the reader also takes its {"x", ...} and
// "#RRGGBB" spellings).
bool FromJson(const Engine::AssetReader& reader, CustomerDataSO& out);
bool FromJson(const Engine::AssetReader& reader, NailDataSO& out);
bool FromJson(const Engine::AssetReader& reader, ColorDataSO& out);
bool FromJson(const Engine::AssetReader& reader, NailFileDataSO& out);
bool FromJson(const Engine::AssetReader& reader, NailPolishDataSO& out);
bool FromJson(const Engine::AssetReader& reader, MarbleDataSO& out);

}  // namespace GamePlay

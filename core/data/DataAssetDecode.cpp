/*
 * Turns the JSON of the data assets into their structs. Each FromJson copies its fields by key and
 * passes nested array elements to the small helpers above it, which return one part apiece. No
 * read is checked on its own: a field that does not fit is recorded in the reader, decoding
 * carries on, and the closing Ok() decides whether the filled struct may be used.
 */
#include "core/data/DataAssetDecode.h"

#include "engine/assets/AssetReader.h"

namespace GamePlay {
namespace {

using Engine::AssetReader;

// isSingleColor is authored but never read, so it may be left out; when it is there (even as
// null) it must still be true or false, or the file has a typo worth hearing about.
bool SingleColor(const AssetReader& r) { return r.Has("isSingleColor") && r.Bool("isSingleColor"); }

FormPartData FormPart(const AssetReader& r) {
    FormPartData part;
    part.id = r.Int("id");
    part.borderForm = r.Picture("borderForm");
    part.surfaceForm = r.Picture("surfaceForm");
    return part;
}

ShapePartData ShapePart(const AssetReader& r) {
    ShapePartData part;
    part.id = r.Int("id");
    part.isSingleColor = SingleColor(r);
    part.isGlowColor = r.Bool("isGlowColor");
    part.cutImage = r.Picture("cutImage");
    part.uncutImage = r.Picture("uncutImage");
    // The elements are bare paths without a key, hence AsPicture. Their order must survive, as
    // image i belongs to nail i.
    for (const AssetReader& image : r.Array("fileImages")) part.fileImages.push_back(image.AsPicture());
    return part;
}

NailFileInfo FileStroke(const AssetReader& r) {
    NailFileInfo stroke;
    stroke.angle = r.Float("angle");
    stroke.beginPos = r.Vector3("beginPos");
    stroke.endPos = r.Vector3("endPos");
    return stroke;
}

FullMarbleRim Rim(const AssetReader& r) {
    FullMarbleRim rim;
    rim.highLayer = r.Picture("highLayer");
    rim.lowLayer = r.Picture("lowLayer");
    rim.border = r.Picture("border");
    rim.nailLayer = r.Picture("nailLayer");
    rim.rimsPos = r.Vector3("rimsPos");
    return rim;
}

}  // namespace

bool FromJson(const AssetReader& r, CustomerDataSO& out) {
    out.id = r.Int("id");
    out.isVip = r.Bool("isVip");
    out.skinName = r.String("skinName");
    out.bodyId = r.Int("bodyId");
    return r.Ok();
}

// Parts are appended, not replaced, so `out` must come in with empty lists, as a freshly made
// asset does.
bool FromJson(const AssetReader& r, NailDataSO& out) {
    out.id = r.Int("id");
    out.borderNail = r.Picture("borderNail");
    out.highlight = r.Picture("highlight");
    out.dayUnlock = r.Int("dayUnlock");
    for (const AssetReader& part : r.Object("formData").Array("formParts"))
        out.formData.formParts.push_back(FormPart(part));
    for (const AssetReader& part : r.Object("shapeData").Array("shapeParts"))
        out.shapeData.shapeParts.push_back(ShapePart(part));
    return r.Ok();
}

// The id does not tell the colour family, since ids repeat across families; the folder the asset
// was loaded from does.
bool FromJson(const AssetReader& r, ColorDataSO& out) {
    out.id = r.Int("id");
    out.color = r.Rgba("color");
    out.isSingleColor = SingleColor(r);
    out.isGlowColor = r.Bool("isGlowColor");
    out.dayUnlock = r.Int("dayUnlock");
    return r.Ok();
}

// Strokes stay in file order, which pairs stroke i with nail i.
bool FromJson(const AssetReader& r, NailFileDataSO& out) {
    for (const AssetReader& stroke : r.Array("info")) out.info.push_back(FileStroke(stroke));
    return r.Ok();
}

bool FromJson(const AssetReader& r, NailPolishDataSO& out) {
    out.endFormPos = r.Vector2("endFormPos");
    return r.Ok();
}

// No id is read, so a loader cannot compare this asset with the number in its path.
bool FromJson(const AssetReader& r, MarbleDataSO& out) {
    out.icon = r.Picture("icon");
    // The order of the rims is the order in which colours are dropped.
    for (const AssetReader& rim : r.Array("rims")) out.rims.push_back(Rim(rim));
    return r.Ok();
}

}  // namespace GamePlay

/*
 * Checks how JSON files under a resource root become typed asset objects, and what is logged when
 * they do not. Each test writes its files into a temporary folder, loads them by path or id
 * through DataAssets, then reads back the fields or the captured log lines. Outcomes are kept
 * apart: a good file gives an object, a path that leads to no asset gives null and one log line,
 * and a malformed file gives null and one error naming the file and the fault. The root is state
 * shared by the whole of DataAssets, so the fixture sets it before each test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/data/DataAssets.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace GamePlay {
namespace {

using Testing::LogCapture;

// A resource-store folder of its own for each test, filled with the assets the test writes.
class DataAssetsTest : public testing::Test {
protected:
    // The root is set on DataAssets itself and not on an object, so it would carry over from test
    // to test. Setting it here also undoes the empty root that one test leaves behind.
    void SetUp() override { DataAssets::SetRoot(root.path); }
    // Asset paths carry no extension, so "CustomerDataSO/4" is written to CustomerDataSO/4.json
    // under the root.
    void Write(const std::string& path, const std::string& text) { root.Write(path + ".json", text); }
    // Builds the file name that the error lines are searched for. generic_string joins the parts
    // with forward slashes on each platform, so the log has to use that form too.
    std::string FileOf(const std::string& path) const { return (root / (path + ".json")).generic_string(); }

    // Constructed with the fixture, before SetUp runs, so its path is ready when the root is set.
    Testing::TempFolder root{"assets"};
};

// Packs the unusual but valid forms into one nail: a null picture, a shape part without
// isSingleColor and an empty picture list. Both shape parts have id 1 and differ in isGlowColor,
// so an id alone does not single out a shape part.
const char* GOOD_NAIL = R"({
  "id": 2, "borderNail": "Nails/2/Border", "highlight": "Nails/2/Highlight", "dayUnlock": 4,
  "formData": { "formParts": [
    { "id": 1, "borderForm": "Nails/2/Forms/1/Border", "surfaceForm": "Nails/2/Forms/1/Surface" },
    { "id": 2, "borderForm": null, "surfaceForm": "Nails/2/Forms/2/Surface" } ] },
  "shapeData": { "shapeParts": [
    { "id": 1, "isSingleColor": true, "isGlowColor": false, "cutImage": "Nails/2/Normal/1/Cut",
      "uncutImage": "Nails/2/Normal/1/Uncut", "fileImages": ["Nails/2/Normal/1/File1", "Nails/2/Normal/1/File2"] },
    { "id": 1, "isGlowColor": true, "cutImage": "Nails/2/Glow/1/Cut", "uncutImage": "Nails/2/Glow/1/Uncut",
      "fileImages": [] } ] }
})";

TEST_F(DataAssetsTest, LoadsEveryKindOfAssetWithItsFields) {
    Write("CustomerDataSO/4", R"({"id": 4, "isVip": true, "skinName": "Skin_4", "bodyId": 2})");
    Write("NailDataSO/2", GOOD_NAIL);
    Write("ColorDataSO/Powders/Normal/3", R"({"id": 3, "color": [1, 0.5, 0.25, 0.75], "isSingleColor": true,
                                           "isGlowColor": false, "dayUnlock": 2})");
    // beginPos has three values and endPos two. Both are accepted for a three-part vector, and the
    // z left out is expected to read as 0.
    Write("NailFileDataSO/2", R"({"info": [{"angle": 12.5, "beginPos": [1, 2, 3], "endPos": [-1, -2]}]})");
    Write("NailPolishDataSO/2", R"({"endFormPos": [0.5, -3]})");
    Write("MarbleDataSO/7", R"({"icon": "Marble/7/Icon", "rims": [
        {"highLayer": "Marble/7/High1", "lowLayer": "Marble/7/Low1", "border": "Marble/7/Border1",
         "nailLayer": "Marble/7/Nail1", "rimsPos": [0.1, 0.2, 0]}]})");

    auto customer = DataAssets::LoadCustomerDataSO(4);
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->id, 4);
    EXPECT_TRUE(customer->isVip);
    EXPECT_EQ(customer->skinName, "Skin_4");
    EXPECT_EQ(customer->bodyId, 2);

    auto nail = DataAssets::LoadNailDataSO(2);
    ASSERT_NE(nail, nullptr);
    EXPECT_EQ(nail->borderNail, "Nails/2/Border");
    EXPECT_EQ(nail->highlight, "Nails/2/Highlight");
    EXPECT_EQ(nail->dayUnlock, 4);
    // The size checks are ASSERTs because the lines after them index into the vector, which is
    // undefined when it is too short.
    ASSERT_EQ(nail->formData.formParts.size(), 2u);
    EXPECT_EQ(nail->formData.formParts[1].id, 2);
    EXPECT_EQ(nail->formData.formParts[1].borderForm, "");  // null: no picture
    EXPECT_EQ(nail->formData.formParts[1].surfaceForm, "Nails/2/Forms/2/Surface");
    ASSERT_EQ(nail->shapeData.shapeParts.size(), 2u);
    // This reference and the one to the glow part point into the loaded nail, so they hold only
    // while that pointer does.
    const ShapePartData& normal = nail->shapeData.shapeParts[0];
    EXPECT_TRUE(normal.isSingleColor);
    EXPECT_FALSE(normal.isGlowColor);
    EXPECT_EQ(normal.fileImages, (std::vector<ImagePath>{"Nails/2/Normal/1/File1", "Nails/2/Normal/1/File2"}));
    const ShapePartData& glow = nail->shapeData.shapeParts[1];
    EXPECT_EQ(glow.id, 1);
    EXPECT_TRUE(glow.isGlowColor);
    EXPECT_FALSE(glow.isSingleColor);  // left out: it is never read
    EXPECT_EQ(glow.cutImage, "Nails/2/Glow/1/Cut");

    auto color = DataAssets::LoadColorDataSO(ColorFamily::PowderNormal, 3);
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->color, (Engine::Color{1, 0.5f, 0.25f, 0.75f}));
    EXPECT_EQ(color->dayUnlock, 2);

    auto file = DataAssets::LoadNailFileDataSO(2);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->info.size(), 1u);
    EXPECT_EQ(file->info[0].angle, 12.5f);
    EXPECT_EQ(file->info[0].beginPos, (Engine::Vec3{1, 2, 3}));
    EXPECT_EQ(file->info[0].endPos, (Engine::Vec3{-1, -2, 0}));

    auto polish = DataAssets::LoadNailPolishDataSO(2);
    ASSERT_NE(polish, nullptr);
    EXPECT_EQ(polish->endFormPos, (Engine::Vec2{0.5f, -3}));

    auto marble = DataAssets::LoadMarbleDataSO(7);
    ASSERT_NE(marble, nullptr);
    EXPECT_EQ(marble->icon, "Marble/7/Icon");
    ASSERT_EQ(marble->rims.size(), 1u);
    EXPECT_EQ(marble->rims[0].nailLayer, "Marble/7/Nail1");
    EXPECT_EQ(marble->rims[0].rimsPos, (Engine::Vec3{0.1f, 0.2f, 0}));
}

// Both files have id 3, so only the family, which selects the folder, can tell them apart. They
// also leave out isSingleColor and still load, so that key is optional in a colour.
TEST_F(DataAssetsTest, ColourFamiliesShareIdsButNotColours) {
    Write("ColorDataSO/Powders/Normal/3", R"({"id": 3, "color": [1, 0, 0, 1], "isGlowColor": false, "dayUnlock": 0})");
    Write("ColorDataSO/Powders/Glow/3", R"({"id": 3, "color": [0, 1, 0, 1], "isGlowColor": true, "dayUnlock": 0})");
    auto normal = DataAssets::LoadColorDataSO(ColorFamily::PowderNormal, 3);
    auto glow = DataAssets::LoadColorDataSO(ColorFamily::PowderGlow, 3);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(normal->isGlowColor);
    EXPECT_TRUE(glow->isGlowColor);
    EXPECT_NE(normal->color, glow->color);

    // ColorPath only has to build the text: no files exist for these two colours. The powder
    // families sit one folder deeper, under Powders, than these do.
    EXPECT_EQ(DataAssets::ColorPath(ColorFamily::StencilsAndPaint, 11), "ColorDataSO/StencilsAndPaint/11");
    EXPECT_EQ(DataAssets::ColorPath(ColorFamily::Marble, 1), "ColorDataSO/Marble/1");
}

TEST_F(DataAssetsTest, APathThatNamesNoAssetYieldsNoneWithOneLogLine) {
    LogCapture log;
    // No file was written, so the lookup itself has to fail, and the log has to name the asset
    // path that was asked for.
    EXPECT_EQ(DataAssets::LoadCustomerDataSO(13), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("CustomerDataSO/13"), std::string::npos) << log.lines[0].text;

    // Dropping the first line lets the next count start from zero.
    log.lines.clear();
    // An empty path cannot be produced from an id, so the generic loader is called directly.
    EXPECT_EQ(DataAssets::Load<MarbleDataSO>(""), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(DataAssetsTest, APathOutsideTheStoreIsNeverRead) {
    // A good asset just outside the root: a path that climbs to it must not find it.
    Testing::TempFolder outside{"outside"};
    outside.Write("CustomerDataSO/1.json", R"({"id": 1, "isVip": false, "skinName": "S", "bodyId": 1})");
    // Steps out of the root and down into the other folder by its name. This reaches the good
    // asset only if the two temporary folders are siblings; otherwise the path would merely name
    // nothing.
    const std::string climbing = "../" + outside.path.filename().string() + "/CustomerDataSO/1";
    // The second path spells out the outside folder itself instead of climbing to it, so both ways
    // out of the root are tried.
    for (const std::string& path : {climbing, outside.path.generic_string() + "/CustomerDataSO/1"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(DataAssets::Load<CustomerDataSO>(path), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, Engine::LogLevel::Warning);
        // The quotes make sure the path is logged whole and exactly as it was passed in, not in a
        // shortened or resolved form.
        EXPECT_NE(log.lines[0].text.find("'" + path + "'"), std::string::npos) << log.lines[0].text;
    }
}

TEST_F(DataAssetsTest, WithNoRootNothingIsFoundWithOneWarning) {
    // The file is valid and present in the folder, so the null below comes from the cleared root
    // and not from a missing asset.
    Write("CustomerDataSO/1", R"({"id": 1, "isVip": false, "skinName": "S", "bodyId": 1})");
    DataAssets::SetRoot({});
    LogCapture log;
    EXPECT_EQ(DataAssets::LoadCustomerDataSO(1), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, Engine::LogLevel::Warning);
    EXPECT_NE(log.lines[0].text.find("CustomerDataSO/1"), std::string::npos) << log.lines[0].text;
}

TEST_F(DataAssetsTest, AnIdThatDiffersFromThePathIsReportedButStillLoaded) {
    // The path says 5 and the file says 6. The object keeps the 6 from the file, and the warning
    // names the path, so a caller must not assume that the loaded id equals the one it asked for.
    Write("CustomerDataSO/5", R"({"id": 6, "isVip": false, "skinName": "S", "bodyId": 1})");
    LogCapture log;
    auto customer = DataAssets::LoadCustomerDataSO(5);
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->id, 6);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, Engine::LogLevel::Warning);
    EXPECT_NE(log.lines[0].text.find("CustomerDataSO/5"), std::string::npos);
}

// One malformed file, how to load it, and the fragments its single error line must contain.
struct BrokenCase {
    const char* name;
    std::string path;
    std::string text;
    std::function<bool(const std::string&)> load;  // true when an asset came back
    std::vector<std::string> expected;             // what the error line must name, besides the file
    int line = 0;                                  // the line it must name as "(line N)", when set
};

// Turns an asset type into a runtime value, so that cases for different types fit in one table.
// The typed pointer is reduced to whether it is null, as the table needs no more.
template <class T>
std::function<bool(const std::string&)> Loader() {
    return [](const std::string& path) { return DataAssets::Load<T>(path) != nullptr; };
}

TEST_F(DataAssetsTest, BrokenAssetsYieldNoneAndNameTheFileKeyAndLine) {
    // The opening of a nail, left without its closing brace: each nail case appends the rest. Its
    // id stays 1 while the nail paths run from 1 to 4, and still only the one error line is
    // expected, with no extra warning about the id.
    const std::string nailWith = R"({"id": 1, "borderNail": "B", "highlight": "H", "dayUnlock": 0, )";
    const BrokenCase cases[] = {
        {"wrong type",
         "CustomerDataSO/1",
         R"({"id": 1, "isVip": "yes", "skinName": "S", "bodyId": 1})",
         Loader<CustomerDataSO>(),
         {"'isVip'", "true or false", "string"},
         1},
        {"missing key",
         "CustomerDataSO/2",
         R"({"id": 2, "isVip": false, "skinName": "S"})",
         Loader<CustomerDataSO>(),
         {"key 'bodyId': missing"},
         1},
        {"float for an integer",
         "CustomerDataSO/3",
         R"({"id": 3.5, "isVip": false, "skinName": "S", "bodyId": 1})",
         Loader<CustomerDataSO>(),
         {"'id'", "integer"},
         1},
        {"integer out of range",
         "CustomerDataSO/4",
         R"({"id": 99999999999, "isVip": false, "skinName": "S", "bodyId": 1})",
         Loader<CustomerDataSO>(),
         {"'id'", "does not fit in 32 bits"},
         1},
        {"not an object", "CustomerDataSO/5", "[1, 2]", Loader<CustomerDataSO>(), {"expected an object", "array"}, 1},
        {"bad JSON names the line",
         "CustomerDataSO/6",
         "{\n  \"id\": 6,\n  \"isVip\" false\n}",
         Loader<CustomerDataSO>(),
         {"CustomerDataSO/6.json: line 3, column", "not valid JSON"}},
        {"empty file", "CustomerDataSO/7", "", Loader<CustomerDataSO>(), {"not valid JSON"}},
        {"nested section of the wrong type",
         "NailDataSO/1",
         nailWith + R"("formData": [], "shapeData": {"shapeParts": []}})",
         Loader<NailDataSO>(),
         {"'formData'", "expected an object"},
         1},
        {"nested element key",
         "NailDataSO/2",
         nailWith + R"("formData": {"formParts": [{"id": 1, "borderForm": "a", "surfaceForm": "b"},
                       {"id": "two", "borderForm": "a", "surfaceForm": "b"}]}, "shapeData": {"shapeParts": []}})",
         Loader<NailDataSO>(),
         {"'formData.formParts[1].id'", "integer"},
         2},
        {"missing section",
         "NailDataSO/3",
         nailWith + R"("formData": {"formParts": []}})",
         Loader<NailDataSO>(),
         {"key 'shapeData': missing"},
         1},
        {"picture of the wrong type",
         "NailDataSO/4",
         nailWith + R"("formData": {"formParts": []}, "shapeData": {"shapeParts": [{"id": 1, "isGlowColor": false,
                       "cutImage": "c", "uncutImage": "u", "fileImages": ["f1", "f2", 3]}]}})",
         Loader<NailDataSO>(),
         {"'shapeData.shapeParts[0].fileImages[2]'", "picture path"},
         2},
        {"colour with two channels",
         "ColorDataSO/Marble/1",
         R"({"id": 1, "color": [1, 0.5], "isGlowColor": false, "dayUnlock": 0})",
         Loader<ColorDataSO>(),
         {"'color'", "[r, g, b, a]"},
         1},
        {"colour channel above one",
         "ColorDataSO/Marble/2",
         R"({"id": 2, "color": [1, 2, 0, 1], "isGlowColor": false, "dayUnlock": 0})",
         Loader<ColorDataSO>(),
         {"'color[1]'", "0..1"},
         1},
        {"authored flag of the wrong type",
         "ColorDataSO/Marble/3",
         R"({"id": 3, "color": [1, 1, 0, 1], "isSingleColor": 1, "isGlowColor": false, "dayUnlock": 0})",
         Loader<ColorDataSO>(),
         {"'isSingleColor'"},
         1},
        {"stroke position of the wrong shape",
         "NailFileDataSO/1",
         R"({"info": [{"angle": 0, "beginPos": [0, 0, 0], "endPos": [0, 0, 0]}, {"angle": 0, "beginPos": 5, "endPos": [0, 0]}]})",
         Loader<NailFileDataSO>(),
         {"'info[1].beginPos'", "[x, y, z]"},
         1},
        {"vector with three values for two",
         "NailPolishDataSO/1",
         R"({"endFormPos": [1, 2, 3]})",
         Loader<NailPolishDataSO>(),
         {"'endFormPos'", "[x, y]"},
         1},
        {"missing rim key",
         "MarbleDataSO/1",
         R"({"icon": "i", "rims": [{"highLayer": "h", "lowLayer": "l", "border": "b", "nailLayer": "n", "rimsPos": [0, 0, 0]},
                                   {"highLayer": "h", "lowLayer": "l", "border": "b", "nailLayer": "n"}]})",
         Loader<MarbleDataSO>(),
         {"key 'rims[1].rimsPos': missing"},
         2},
        {"list that is not a list",
         "MarbleDataSO/2",
         R"({"icon": "i", "rims": {}})",
         Loader<MarbleDataSO>(),
         {"'rims'", "expected an array", "object"},
         1},
        // Files laid out as the content is, one key a line, so the line points at the fault.
        {"stroke angle of the wrong type",
         "NailFileDataSO/2",
         R"({
  "info": [
    {"angle": 30, "beginPos": [0, 0, 0], "endPos": [1, 1, 0]},
    {
      "angle": "steep",
      "beginPos": [0, 0, 0],
      "endPos": [1, 1, 0]
    }
  ]
})",
         Loader<NailFileDataSO>(),
         {"key 'info[1].angle': expected a number, found a string"},
         5},
        {"missing picture of a rim",
         "MarbleDataSO/3",
         R"({
  "icon": "i",
  "rims": [
    {
      "highLayer": "h",
      "lowLayer": "l",
      "nailLayer": "n",
      "rimsPos": [0, 0, 0]
    }
  ]
})",
         Loader<MarbleDataSO>(),
         {"key 'rims[0].border': missing"},
         4},
        {"channel written as a byte",
         "ColorDataSO/Powders/Glow/4",
         R"({
  "id": 4,
  "color": [
    1,
    0.5,
    128
  ],
  "isGlowColor": true,
  "dayUnlock": 0
})",
         Loader<ColorDataSO>(),
         {"key 'color[2]': colour channel 128 is outside 0..1"},
         6},
        {"number too large for the parser",
         "NailPolishDataSO/2",
         "{\"endFormPos\": [1e400, 0]}",
         Loader<NailPolishDataSO>(),
         {"not valid JSON"}},
        {"number too large for a float",
         "NailPolishDataSO/3",
         "{\n  \"endFormPos\": [1e39, 0]\n}",
         Loader<NailPolishDataSO>(),
         {"'endFormPos'", "out of range"},
         2},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.path, c.text);
        // A new capture for each case keeps the count at one line per broken file.
        LogCapture log;
        EXPECT_FALSE(c.load(c.path));
        // Guards the access to lines[0] below. A failed ASSERT leaves the whole test, so the cases
        // after it do not run; the EXPECTs let the loop go on.
        ASSERT_EQ(log.lines.size(), 1u);
        const std::string& line = log.lines[0].text;
        // A malformed file is an Error, whereas a path outside the store or a missing root is only
        // a Warning.
        EXPECT_EQ(log.lines[0].level, Engine::LogLevel::Error);
        EXPECT_NE(line.find(FileOf(c.path)), std::string::npos) << line;
        for (const std::string& part : c.expected) EXPECT_NE(line.find(part), std::string::npos) << line;
        if (c.line > 0) {
            EXPECT_NE(line.find("(line " + std::to_string(c.line) + ")"), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace GamePlay

/*
 * Checks how AssetReader turns parsed JSON into typed values and how it reports bad data. Each
 * test parses a small document from a string and reads from it through a const reader; a failed
 * read does not throw but is recorded, and the tests look at it afterwards through Ok, Error and
 * ErrorCount. Readers for nested objects and array elements report to the reader they came from,
 * so checking the top one is enough. Two parameterised suites pin the full error texts, and the
 * last tests cover JsonDocument's line lookup and broken input.
 */
#include "engine/assets/AssetReader.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Engine::AssetReader;
using Engine::Color;
using Engine::JsonDocument;
using Engine::Vec2;
using Engine::Vec3;

// A data asset shaped like the game's, its lines numbered for the error cases below.
const char* const NAIL_FILE = R"({
  "id": 3,
  "isVip": true,
  "borderNail": "Hand/3/Border",
  "speed": 1.5,
  "tint": "#FF8040",
  "shadow": [0, 0, 0, 0.5],
  "offset": {"x": 1, "y": -2},
  "unlockDays": [0, 1, 2],
  "info": [
    {"beginPos": [0.5, 1, 0], "angle": 30},
    {
      "beginPos": {"x": 2, "y": 3},
      "angle": "steep"
    }
  ],
  "bodyId": "two",
  "huge": 3000000000,
  "empty": null,
  "id": 4
})";

// Parses afresh on each call, so no test starts with an error recorded by another.
AssetReader Reader() { return AssetReader(JsonDocument::Parse("NailFileDataSO/3.json", NAIL_FILE)); }

TEST(AssetReaderTest, ReadsTheFieldsOfADataAsset) {
    const AssetReader r = Reader();
    EXPECT_EQ(r.Int("id"), 4) << "a repeated key keeps its last value, as the parser does";
    EXPECT_TRUE(r.Bool("isVip"));
    EXPECT_EQ(r.String("borderNail"), "Hand/3/Border");
    EXPECT_FLOAT_EQ(r.Float("speed"), 1.5f);
    EXPECT_FLOAT_EQ(r.Float("id"), 4.0f) << "an integer is a number";
    // The hex pairs are FF = 255, 80 = 128 and 40 = 64.
    EXPECT_EQ(r.Rgba("tint"), Color::FromBytes(255, 128, 64));
    EXPECT_EQ(r.Rgba("shadow"), Color(0, 0, 0, 0.5f));
    EXPECT_EQ(r.Vector2("offset"), Vec2(1, -2));
    EXPECT_EQ(r.IntArray("unlockDays"), (std::vector<int>{0, 1, 2}));
    const std::vector<AssetReader> info = r.Array("info");
    // Stops the test here on a wrong size, since the elements are indexed below.
    ASSERT_EQ(info.size(), 2u);
    EXPECT_EQ(info[0].Vector3("beginPos"), Vec3(0.5f, 1, 0));
    // This element is written as {"x": 2, "y": 3}; the z it lacks is read as 0, while the first
    // element uses the array form.
    EXPECT_EQ(info[1].Vector3("beginPos"), Vec3(2, 3, 0));
    EXPECT_FLOAT_EQ(info[0].Float("angle"), 30);
    // Has tells whether the key is there, even when its value is null; the getters with a fallback
    // treat that same null as absent.
    EXPECT_TRUE(r.Has("empty"));
    EXPECT_FALSE(r.Has("absent"));
    // One check at the end covers every read above, those on the elements of "info" included.
    EXPECT_TRUE(r.Ok()) << r.Error();
}

// A fallback covers only an absent or null value. A value of the wrong type is still an error, as
// the case WrongTypeDespiteFallback shows.
TEST(AssetReaderTest, OptionalKeysTakeTheFallbackQuietly) {
    const AssetReader r = Reader();
    EXPECT_EQ(r.Int("skinId", -1), -1);
    EXPECT_EQ(r.String("empty", "none"), "none") << "null counts as absent";
    // Passing false makes the array optional: a missing one is empty and records nothing.
    EXPECT_TRUE(r.Array("extras", false).empty());
    EXPECT_EQ(r.Rgba("glow", Color::Clear()), Color::Clear());
    EXPECT_TRUE(r.Ok()) << r.Error();
}

// One row of both error suites: `read` makes the failing read and drops its result, and `message`
// is the whole text expected from Error().
struct ReaderError {
    const char* name;
    std::function<void(const AssetReader&)> read;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReaderError; failures then print the case's name.
void PrintTo(const ReaderError& e, std::ostream* out) { *out << e.name; }

// TEST_P and its values are joined by the fixture's name, so each document under test needs a
// fixture class of its own.
class AssetReaderErrors : public testing::TestWithParam<ReaderError> {};

TEST_P(AssetReaderErrors, NameFileKeyAndLine) {
    const AssetReader r = Reader();
    GetParam().read(r);
    EXPECT_FALSE(r.Ok());
    // Compares the whole text, so a changed wording, key path or line number fails the case.
    EXPECT_EQ(r.Error(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetReaderErrors,
    testing::Values(
        ReaderError{"WrongType", [](const AssetReader& r) { r.Int("bodyId"); },
                    "file NailFileDataSO/3.json: key 'bodyId': expected an integer, found a string (line 17)"},
        ReaderError{"WrongTypeDespiteFallback", [](const AssetReader& r) { r.Int("bodyId", 1); },
                    "file NailFileDataSO/3.json: key 'bodyId': expected an integer, found a string (line 17)"},
        ReaderError{"FractionIsNoInteger", [](const AssetReader& r) { r.Int("speed"); },
                    "file NailFileDataSO/3.json: key 'speed': expected an integer, found a fractional number (line 5)"},
        ReaderError{"TooBig", [](const AssetReader& r) { r.Int("huge"); },
                    "file NailFileDataSO/3.json: key 'huge': the integer 3000000000 does not fit in 32 bits (line 18)"},
        ReaderError{"MissingAtTheTop", [](const AssetReader& r) { r.String("skinName"); },
                    "file NailFileDataSO/3.json: key 'skinName': missing (line 1)"},
        ReaderError{"NestedElement", [](const AssetReader& r) { r.Array("info")[1].Float("angle"); },
                    "file NailFileDataSO/3.json: key 'info[1].angle': expected a number, found a string (line 14)"},
        ReaderError{"MissingInAnElement", [](const AssetReader& r) { r.Array("info")[1].Float("length"); },
                    "file NailFileDataSO/3.json: key 'info[1].length': missing (line 12)"},
        ReaderError{"BadVector", [](const AssetReader& r) { r.Vector2("unlockDays"); },
                    "file NailFileDataSO/3.json: key 'unlockDays': expected a vector [x, y], found an array (line 9)"},
        ReaderError{"BadColour", [](const AssetReader& r) { r.Rgba("borderNail"); },
                    "file NailFileDataSO/3.json: key 'borderNail': expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", "
                    "found \"Hand/3/Border\" (line 4)"},
        ReaderError{"NotAnArray", [](const AssetReader& r) { r.Array("offset"); },
                    "file NailFileDataSO/3.json: key 'offset': expected an array, found an object (line 8)"},
        ReaderError{"NotAnObject", [](const AssetReader& r) { r.Object("unlockDays").Int("x"); },
                    "file NailFileDataSO/3.json: key 'unlockDays': expected an object, found an array (line 9)"},
        ReaderError{"ElementOfAList", [](const AssetReader& r) { r.StringArray("unlockDays"); },
                    "file NailFileDataSO/3.json: key 'unlockDays[0]': expected a string, found a number (line 9)"},
        ReaderError{"CallersOwnCheck", [](const AssetReader& r) { r.Fail("id", "expected 1..3"); },
                    "file NailFileDataSO/3.json: key 'id': expected 1..3 (line 20)"}),
    [](const testing::TestParamInfo<ReaderError>& info) { return std::string(info.param.name); });

// Pictures, colour channels and number ranges, as the data assets use them.
const char* const MARBLE = R"({
  "icon": "Marble/1/Icon",
  "none": null,
  "count": 2,
  "layers": ["Marble/1/High", null, 7],
  "tint": [1, 0.5, 0],
  "bytes": [255, 128, 0],
  "named": {"r": 1, "g": 2, "b": 0},
  "far": 1e39,
  "farAway": [0, 1e39]
})";

AssetReader MarbleReader() { return AssetReader(JsonDocument::Parse("MarbleDataSO/1.json", MARBLE)); }

TEST(AssetReaderTest, PicturesAreResourcePathsOrNullForNone) {
    const AssetReader r = MarbleReader();
    EXPECT_EQ(r.Picture("icon"), "Marble/1/Icon");
    EXPECT_EQ(r.Picture("none"), "");
    const std::vector<AssetReader> layers = r.Array("layers");
    // The null element keeps its place in the list. The third element, a number, is not read as a
    // picture here, so it records no error: values are checked when they are read.
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].AsPicture(), "Marble/1/High");
    EXPECT_EQ(layers[1].AsPicture(), "");
    // Three channels are enough; the alpha left out becomes 1.
    EXPECT_EQ(r.Rgba("tint"), Color(1, 0.5f, 0, 1));
    EXPECT_TRUE(r.Ok()) << r.Error();
}

// The same check as AssetReaderErrors, run against MARBLE instead of NAIL_FILE.
class AssetReaderContentErrors : public testing::TestWithParam<ReaderError> {};

TEST_P(AssetReaderContentErrors, NameFileKeyAndLine) {
    const AssetReader r = MarbleReader();
    GetParam().read(r);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Error(), GetParam().message);
}

// A bad colour names the channel at fault: in "named" r = 1 passes and g = 2 fails, giving
// 'named.g', and a fallback does not silence it. A vector names only its own key, whereas reading
// one element by itself gives 'farAway[1]'. 1e39 fits a double, so the document parses, but it
// exceeds the largest float, about 3.4e38, and fails only when it is read as one.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetReaderContentErrors,
    testing::Values(
        ReaderError{"PictureOfTheWrongType", [](const AssetReader& r) { r.Picture("count"); },
                    "file MarbleDataSO/1.json: key 'count': expected a picture path (string or null), found a number "
                    "(line 4)"},
        ReaderError{"MissingPicture", [](const AssetReader& r) { r.Picture("border"); },
                    "file MarbleDataSO/1.json: key 'border': missing (line 1)"},
        ReaderError{"PictureInAList", [](const AssetReader& r) { r.Array("layers")[2].AsPicture(); },
                    "file MarbleDataSO/1.json: key 'layers[2]': expected a picture path (string or null), found a "
                    "number (line 5)"},
        ReaderError{"ChannelAboveOne", [](const AssetReader& r) { r.Rgba("bytes"); },
                    "file MarbleDataSO/1.json: key 'bytes[0]': colour channel 255 is outside 0..1 (line 7)"},
        ReaderError{"NamedChannelAboveOne", [](const AssetReader& r) { r.Rgba("named", Color::Clear()); },
                    "file MarbleDataSO/1.json: key 'named.g': colour channel 2 is outside 0..1 (line 8)"},
        ReaderError{"NumberInAList", [](const AssetReader& r) { r.Array("farAway")[1].AsFloat(); },
                    "file MarbleDataSO/1.json: key 'farAway[1]': the number 1e+39 is out of range for a float "
                    "(line 10)"},
        ReaderError{"NumberBeyondAFloat", [](const AssetReader& r) { r.Float("far"); },
                    "file MarbleDataSO/1.json: key 'far': the number 1e+39 is out of range for a float (line 9)"},
        ReaderError{"VectorBeyondAFloat", [](const AssetReader& r) { r.Vector2("farAway"); },
                    "file MarbleDataSO/1.json: key 'farAway': the number 1e+39 is out of range for a float (line 10)"}),
    [](const testing::TestParamInfo<ReaderError>& info) { return std::string(info.param.name); });

TEST(AssetReaderTest, AChannelOutsideOneGivesTheFallback) {
    const AssetReader r = MarbleReader();
    // One channel out of range discards the whole colour, though r and b are within 0..1.
    EXPECT_EQ(r.Rgba("named", Color::Clear()), Color::Clear());
    EXPECT_EQ(r.Array("tint")[0].AsFloat(), 1.0f);
    // Only the "named" read counts; the valid read from "tint" adds nothing.
    EXPECT_EQ(r.ErrorCount(), 1);
}

TEST(AssetReaderTest, ATopLevelThatIsNoObjectSaysSo) {
    const AssetReader r(JsonDocument::Parse("CustomerDataSO/5.json", "[1, 2]"));
    // The read still returns its zero value, and the message speaks of the top level instead of a
    // key.
    EXPECT_EQ(r.Int("id"), 0);
    EXPECT_EQ(r.Error(), "file CustomerDataSO/5.json: the top level: expected an object, found an array (line 1)");
}

TEST(AssetReaderTest, KeepsTheFirstErrorAndCountsTheRest) {
    const AssetReader r = Reader();
    // Object returns a usable reader even for a missing key, so callers can go on reading without
    // a check in between.
    const AssetReader missing = r.Object("palette");
    EXPECT_EQ(missing.Int("first"), 0) << "a reader of nothing gives zero values";
    EXPECT_EQ(missing.String("second", "fallback"), "fallback");
    r.Int("bodyId");
    // The later "bodyId" error raises the count but does not replace this message.
    EXPECT_EQ(r.Error(), "file NailFileDataSO/3.json: key 'palette': missing (line 1)");
    EXPECT_EQ(r.ErrorCount(), 2) << "the missing object once, the wrong type once; not its members";
}

TEST(AssetReaderTest, ABrokenDocumentIsTheFirstError) {
    const AssetReader r(JsonDocument::Parse("CustomerDataSO/1.json", "{\n  \"id\": 1,,\n}"));
    EXPECT_EQ(r.Int("id"), 0);
    EXPECT_FALSE(r.Ok());
    // Only the start is compared, as the rest is the parser's own wording. Column 11 is the second
    // comma: two spaces, "id" in quotes up to 6, the colon at 7, a space, 1 at 9 and the first
    // comma at 10.
    EXPECT_EQ(r.Error().rfind("file CustomerDataSO/1.json: line 2, column 11: ", 0), 0u) << r.Error();
}

// A path holds unescaped keys, with array positions written as strings. The key with an escaped
// quote and the string "not, a [key]" make sure that quotes, commas and brackets inside strings
// are not taken for structure, which would throw off the element count.
TEST(JsonDocumentTest, FindsTheLineOfNestedValuesAndEscapedKeys) {
    const JsonDocument document = JsonDocument::Parse(
        "x.json", "{\n \"a\\\"b\": {\n  \"list\": [\n   \"not, a [key]\",\n   {\"k\": 1}\n  ]\n },\n \"c\": 2\n}");
    ASSERT_TRUE(document.Ok()) << document.Error();
    EXPECT_EQ(document.LineOf({"a\"b"}), 2);
    EXPECT_EQ(document.LineOf({"a\"b", "list", "1", "k"}), 5);
    EXPECT_EQ(document.LineOf({"a\"b", "list", "0"}), 4);
    EXPECT_EQ(document.LineOf({"c"}), 8);
    // The list has elements 0 and 1 only. Lines start at 1, so 0 is free to mean that the path was
    // not found.
    EXPECT_EQ(document.LineOf({"a\"b", "list", "2"}), 0);
    EXPECT_EQ(document.LineOf({"missing"}), 0);
}

}  // namespace

// 1e400 is beyond the largest double, about 1.8e308, so parsing itself fails, unlike 1e39 in
// MARBLE, which fails only on a float read.
TEST(AssetReaderTest, ANumberTooLargeForADoubleIsABrokenFileNotACrash) {
    const JsonDocument doc = JsonDocument::Parse("NailPolishDataSO/2.json", R"({"endFormPos": [1e400, 0]})");
    EXPECT_FALSE(doc.Ok());
    EXPECT_NE(doc.Error().find("NailPolishDataSO/2.json"), std::string::npos) << doc.Error();
    // Braces are needed: with parentheses this would declare a function named r. The reader gets a
    // copy of the document and reports its error before anything is read.
    const AssetReader r{JsonDocument(doc)};
    EXPECT_FALSE(r.Ok());
}

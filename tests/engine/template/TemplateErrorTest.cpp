/*
 * Feeds a table of faulty JSON templates through Instantiate and expects null, one logged error
 * and unchanged object counts from each. A row pairs a template text holding a single fault with
 * the line, key path and message fragment the error must contain. The loop writes the rows one
 * after another to the same template path, so the store's cache is cleared at the start of each
 * round. A second test covers a template whose file does not exist.
 */
#include "TemplateFixture.h"

namespace EngineTest {
namespace {

// The numeric rows pick values past the limit of their type: 4294967296 is 2 to the power 32,
// 18446744073709551615 is the largest unsigned 64-bit integer, and 1e39 exceeds the largest float,
// about 3.4e38.
struct BrokenCase {
    const char* name;
    const char* json;
    // Counted from one: add one to the number of "\n" before the fault. The malformed JSON row has
    // three before its trailing comma, which gives 4.
    int line;
    const char* keyPath;  // "" when the JSON itself is broken
    // Searched for inside the logged error, so a row may give just the telling part, such as "out
    // of range for a float".
    const char* message;
};

// Every case puts its fault on a line of its own, so a wrong line number shows.
const BrokenCase BROKEN[] = {
    {"malformed JSON", "{\n  \"name\": \"Broken\",\n  \"children\": [\n    {\"name\": \"A\",}\n  ]\n}", 4, "",
     "syntax error"},
    {"unknown component type", "{\n  \"name\": \"X\",\n  \"components\": [\n    {\"type\": \"Sprite\"}\n  ]\n}", 4,
     "components[0].type", "unknown component type 'Sprite'"},
    {"unknown field",
     "{\n  \"name\": \"X\",\n  \"components\": [{\"type\": \"Label\", \"fields\": {\n    \"txt\": \"hi\"\n  "
     "}}]\n}",
     4, "components[0].fields.txt", "unknown field 'txt' of Label"},
    {"wrong field type",
     "{\n  \"name\": \"X\",\n  \"components\": [{\"type\": \"Label\", \"fields\": {\n    \"text\": \"hi\",\n "
     "   \"size\": \"big\"\n  }}]\n}",
     5, "components[0].fields.size", "expected int, got a string"},
    {"number where an integer belongs",
     "{\n  \"name\": \"X\",\n  \"components\": [{\"type\": \"Label\", \"fields\": {\n\n    \"size\": 1.5\n  "
     "}}]\n}",
     5, "components[0].fields.size", "expected int, got a number"},
    {"short vector",
     "{\n  \"name\": \"X\",\n  \"components\": [{\"type\": \"Label\", \"fields\": {\n    \"offset\": [1]\n  "
     "}}]\n}",
     4, "components[0].fields.offset", "expected Vec2"},
    {"enum name not known",
     "{\n  \"name\": \"X\",\n  \"components\": [{\"type\": \"Label\", \"fields\": {\n    \"align\": "
     "\"Middle\"\n  }}]\n}",
     4, "components[0].fields.align", "unknown Align value 'Middle' (expected Left, Center, Right)"},
    {"bad reference path",
     "{\n  \"name\": \"X\",\n  \"children\": [{\"name\": \"Content\", \"children\": [{\"name\": "
     "\"Title\"}]}],\n  \"components\": [{\"type\": \"Panel\", \"fields\": {\n    \"title\": "
     "\"Content/Titel\"\n  }}]\n}",
     5, "components[0].fields.title", "bad reference: no object at 'Content/Titel'"},
    {"reference to an object without the component",
     "{\n  \"name\": \"X\",\n  \"children\": [{\"name\": \"Content\"}],\n  \"components\": [{\"type\": "
     "\"Panel\", \"fields\": {\"items\": [\n    \"Content\"\n  ]}}]\n}",
     5, "components[0].fields.items[0]", "bad reference: 'Content' has no Label"},
    {"unknown key of an object",
     "{\n  \"name\": \"X\",\n  \"children\": [\n    {\"name\": \"A\", \"childs\": []}\n  ]\n}", 4, "children[0].childs",
     "unknown key 'childs'"},
    {"child without a name", "{\n  \"name\": \"X\",\n  \"children\": [\n    {\"active\": true}\n  ]\n}", 4,
     "children[0]", "needs a \"name\""},
    {"duplicate key", "{\n  \"name\": \"X\",\n  \"name\": \"Y\"\n}", 3, "name", "duplicate key 'name'"},
    {"duplicate key deep inside",
     "{\n  \"name\": \"X\",\n  \"components\": [{\"type\": \"Label\", \"fields\": {\"size\": 1,\n    "
     "\"size\": 2}}]\n}",
     4, "components[0].fields.size", "duplicate key 'size'"},
    {"integer beyond 32 bits",
     "{\n  \"name\": \"X\",\n  \"components\": [{\"type\": \"Label\", \"fields\": {\n    \"size\": "
     "18446744073709551615\n  }}]\n}",
     4, "components[0].fields.size", "the integer 18446744073709551615 does not fit in 32 bits"},
    {"number beyond a float",
     "{\n  \"name\": \"X\",\n  \"components\": [{\"type\": \"Label\", \"fields\": {\n    \"spacing\": "
     "-1e300\n  }}]\n}",
     4, "components[0].fields.spacing", "out of range for a float"},
    {"vector entry beyond a float",
     "{\n  \"name\": \"X\",\n  \"components\": [{\"type\": \"Label\", \"fields\": {\n    \"offset\": [1, "
     "1e39]\n  }}]\n}",
     4, "components[0].fields.offset", "out of range for a float"},
    {"layer beyond 32 bits", "{\n  \"name\": \"X\",\n  \"layer\": 4294967296\n}", 3, "layer",
     "does not fit in 32 bits"},
};

TEST_F(TemplateTest, BrokenTemplatesGiveOneErrorNamingFileKeyAndLineAndNoObject) {
    for (const BrokenCase& c : BROKEN) {
        SCOPED_TRACE(c.name);
        // The rounds share one path, so a template kept from an earlier round must not answer for
        // the text written now.
        Engine::TemplateStore::Get().ClearCache();
        const std::string file = Write("Broken/Case", c.json);
        // Both counts are taken before the attempt and compared afterwards, so objects that
        // already exist do not disturb the result.
        const std::size_t objectsBefore = Engine::Object::LiveCount();
        const std::size_t rootsBefore = SceneRootCount();
        // Declared inside the loop, so the single error expected below belongs to this row and not
        // to an earlier one.
        LogCapture log;
        EXPECT_EQ(Engine::Template::Instantiate("Broken/Case"), nullptr);
        // An ASSERT because the next line reads element 0, which does not exist when nothing was
        // logged. A failure here leaves the whole test, so the remaining rows do not run.
        ASSERT_EQ(log.errors.size(), 1u);
        const std::string& error = log.errors[0];
        // The shape every JSON error has: "file F: key 'K': message (line N)", or for broken JSON
        // "file F: line N, column C: message".
        EXPECT_EQ(error.rfind("file " + file + ": ", 0), 0u) << error;
        const std::string line = std::to_string(c.line);
        if (*c.keyPath) {
            EXPECT_NE(error.find(std::string("key '") + c.keyPath + "': "), std::string::npos) << error;
            EXPECT_NE(error.find("(line " + line + ")"), std::string::npos) << error;
        } else {
            EXPECT_NE(error.find(": line " + line + ", column "), std::string::npos) << error;
        }
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The live count also notices an object that was created but is not a scene root, which
        // the root count below would miss.
        EXPECT_EQ(Engine::Object::LiveCount(), objectsBefore) << "nothing half-built is left";
        EXPECT_EQ(SceneRootCount(), rootsBefore);
    }
}

TEST_F(TemplateTest, AMissingTemplateIsAnErrorNamingTheFile) {
    LogCapture log;
    EXPECT_EQ(Engine::Template::Instantiate("Nowhere/Thing"), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    // The caller passes a relative name without an extension, while the error must hold the full
    // path that was looked up, with the root folder in front and ".json" at the end.
    EXPECT_NE(log.errors[0].find((folder / "Nowhere/Thing.json").string()), std::string::npos) << log.errors[0];
}

}  // namespace
}  // namespace EngineTest

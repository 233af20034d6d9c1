/*
 * Checks how asset paths without extension become files under a root folder, and what comes back
 * when nothing can be read. The fixture fills a temporary folder and points ResourceStore at it;
 * the tests then go through Resolve, Exists and the Load calls while a LogCapture collects what
 * was reported. Two kinds of failure are kept apart: an absent asset is quiet and counts as
 * Missing(), while a refused path or broken JSON logs an error and does not. The root is static
 * state, so TearDown clears it after each test.
 */
#include "engine/assets/ResourceStore.h"

#include <gtest/gtest.h>

#include "engine/assets/StreamingAssets.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::JsonDocument;
using Engine::ResourceKind;
using Engine::ResourceStore;
using Testing::LogCapture;
using Testing::TempFolder;

class ResourceStoreTest : public testing::Test {
protected:
    // Twice exists as .wav and .ogg, and Both as .json and .png, so the order of preference
    // between extensions shows in the results.
    void SetUp() override {
        for (const char* file : {"CustomerDataSO/3.json", "Stencils/2/Stencil.png", "Sounds/UI.wav", "Sounds/BGM.ogg",
                                 "Both/Icon.json", "Both/Icon.png", "Sounds/Twice.wav", "Sounds/Twice.ogg"})
            root.Write(file, "{}");
        // A folder whose name ends like an asset: a lookup that only asked whether the path exists
        // would take it for data.
        std::filesystem::create_directories(root / "Folder.json");
        ResourceStore::SetRoot(root.path);
    }
    void TearDown() override { ResourceStore::SetRoot({}); }

    TempFolder root{"resources"};
};

struct ResolveCase {
    const char* path;
    ResourceKind kind;
    const char* expected;  // relative to the root; null: nothing
};

TEST_F(ResourceStoreTest, APathWithoutExtensionResolvesByKind) {
    const ResolveCase cases[] = {
        {"CustomerDataSO/3", ResourceKind::Data, "CustomerDataSO/3.json"},
        {"CustomerDataSO/3", ResourceKind::Any, "CustomerDataSO/3.json"},
        {"CustomerDataSO/3", ResourceKind::Picture, nullptr},
        {"CustomerDataSO/4", ResourceKind::Data, nullptr},
        {"Stencils/2/Stencil", ResourceKind::Picture, "Stencils/2/Stencil.png"},
        {"Stencils/2/Stencil", ResourceKind::Any, "Stencils/2/Stencil.png"},
        {"Stencils/2/Stencil", ResourceKind::Data, nullptr},
        {"Sounds/UI", ResourceKind::Sound, "Sounds/UI.wav"},
        {"Sounds/BGM", ResourceKind::Sound, "Sounds/BGM.ogg"},
        {"Sounds/Twice", ResourceKind::Sound, "Sounds/Twice.wav"},
        {"Both/Icon", ResourceKind::Any, "Both/Icon.json"},
        {"Both/Icon", ResourceKind::Picture, "Both/Icon.png"},
        {"CustomerDataSO/3.json", ResourceKind::Data, nullptr},  // the extension is not part of the path
        {"Folder", ResourceKind::Data, nullptr},                 // a folder is no asset
        {"CustomerDataSO", ResourceKind::Any, nullptr},
    };
    LogCapture log;
    for (const ResolveCase& c : cases) {
        const auto resolved = ResourceStore::Resolve(c.path, c.kind);
        if (c.expected) {
            ASSERT_TRUE(resolved.has_value()) << c.path;
            EXPECT_EQ(*resolved, root / c.expected) << c.path;
        } else {
            // The message is only built when the check fails, so resolved holds a value whenever
            // it is read here.
            EXPECT_FALSE(resolved.has_value()) << c.path << " resolved to " << resolved->string();
        }
        EXPECT_EQ(ResourceStore::Exists(c.path, c.kind), c.expected != nullptr) << c.path;
    }
    EXPECT_TRUE(log.errors.empty()) << "a path that names nothing is not an error: " << log.errors.front();
}

TEST_F(ResourceStoreTest, LoadsTextBytesAndJson) {
    root.Write("NailDataSO/2.json", "{\"id\": 2, \"unlockDay\": 3}");
    // The explicit length keeps the zero byte: built from the bare literal, the string would stop
    // after 8 bytes instead of 10.
    root.Write("Files/1.png", std::string("\x89PNG\r\n\x1a\n\0\x01", 10));
    EXPECT_EQ(ResourceStore::LoadText("NailDataSO/2"), "{\"id\": 2, \"unlockDay\": 3}");
    EXPECT_EQ(ResourceStore::LoadBytes("Files/1", ResourceKind::Picture)->size(), 10u);
    EXPECT_FALSE(ResourceStore::LoadText("NailDataSO/9").has_value());

    const JsonDocument document = ResourceStore::LoadJson("NailDataSO/2");
    ASSERT_TRUE(document.Ok()) << document.Error();
    EXPECT_EQ(document.FileName(), "NailDataSO/2.json");
    EXPECT_EQ(document.LineOf({"unlockDay"}), 1);
}

TEST_F(ResourceStoreTest, AMissingAssetIsMissingAndQuiet) {
    LogCapture log;
    const JsonDocument document = ResourceStore::LoadJson("CustomerDataSO/13");
    EXPECT_FALSE(document.Ok());
    EXPECT_TRUE(document.Missing());
    EXPECT_NE(document.Error().find("CustomerDataSO/13.json"), std::string::npos);
    EXPECT_TRUE(log.errors.empty());
}

struct BrokenJson {
    const char* text;
    int line;
    int column;  // of the last character read, as the parser counts
};

TEST_F(ResourceStoreTest, ABrokenAssetNamesFileLineAndColumnAndIsLogged) {
    const BrokenJson cases[] = {
        {"{\n  \"id\": 3,\n  \"bodyId\": 2,\n}\n", 4, 1},    // trailing comma
        {"{\n  \"id\": 3\n  \"bodyId\": 2\n}\n", 3, 10},     // missing comma: at the end of the key
        {"{\"id\": 3, \"name\": \"unterminated}\n", 1, 33},  // runs into the end of the line
        {"", 1, 1},                                          // empty file
        {"{\r\n  \"id\": tru\r\n}", 2, 12},                  // Windows line ends
    };
    for (const BrokenJson& c : cases) {
        root.Write("CustomerDataSO/5.json", c.text);
        LogCapture log;
        const JsonDocument document = ResourceStore::LoadJson("CustomerDataSO/5");
        EXPECT_FALSE(document.Ok());
        EXPECT_FALSE(document.Missing());
        const std::string where = "file CustomerDataSO/5.json: line " + std::to_string(c.line) + ", column " +
                                  std::to_string(c.column) + ": ";
        // rfind with start 0 can only match at the very beginning, so this is a prefix test.
        EXPECT_EQ(document.Error().rfind(where, 0), 0u) << document.Error() << "\nexpected to start with " << where;
        EXPECT_EQ(document.Error().find("json.exception"), std::string::npos) << document.Error();
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(where), std::string::npos);
    }
}

// The same rule guards both stores: nothing outside the root is ever opened.
TEST_F(ResourceStoreTest, PathsThatCouldLeaveTheRootAreRefused) {
    // A real file just above the root, so "../outside" would find something if the path were
    // followed instead of refused.
    root.Write("../outside.json", "{}");
    Engine::StreamingAssets::SetRoot(root.path);
    const char* refused[] = {"../outside", "CustomerDataSO/../../outside", "/etc/passwd",       "",
                             "Sounds//UI", "./CustomerDataSO/3",           "CustomerDataSO\\3", "Sounds/UI\n"};
    for (const char* path : refused) {
        LogCapture log;
        EXPECT_FALSE(ResourceStore::Resolve(path).has_value()) << path;
        EXPECT_FALSE(ResourceStore::LoadJson(path).Ok()) << path;
        EXPECT_FALSE(ResourceStore::LoadJson(path).Missing()) << path;
        // Resolve and the two LoadJson calls add up to three errors. The StreamingAssets check
        // comes after the count because its own report would land in the same log.
        EXPECT_EQ(log.errors.size(), 3u) << path;
        EXPECT_FALSE(Engine::StreamingAssets::Resolve(path).has_value()) << path;
    }
    // The file lies beside the temporary folder, not in it, so it is removed by hand. The loop
    // uses EXPECT, not ASSERT, so a failed check still reaches this line.
    std::filesystem::remove(root / "../outside.json");
    Engine::StreamingAssets::SetRoot({});
}

// Undoes the root from SetUp. The asset asked for does exist on disk, so only the unset root can
// explain the miss, and unlike an ordinary miss it is logged.
TEST_F(ResourceStoreTest, NothingIsFoundBeforeARootIsSet) {
    ResourceStore::SetRoot({});
    LogCapture log;
    EXPECT_FALSE(ResourceStore::Exists("CustomerDataSO/3"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("no root"), std::string::npos);
}

}  // namespace

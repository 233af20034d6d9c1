/*
 * Checks that a store's manifest, a JSON list sending one path to the file that holds its bytes,
 * is honoured alike by the synchronous resource store and the polled streaming one. A fixture
 * writes a small store into a temporary folder, and each test then points one or both stores at it
 * with SetRoot, which is when the manifest is read and its errors are logged. The tests follow
 * paths to the stored files, feed in broken manifests and take the manifest away. Both roots are
 * static state, so every test ends by clearing them.
 */
#include "engine/assets/StoreManifest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ResourceStore.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/platform/FileRead.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::ResourceKind;
using Engine::ResourceStore;
using Engine::StoreManifest;
using Engine::StreamingAssets;
using Testing::LogCapture;
using Testing::TempFolder;

// Keys are paths the game asks for, values the files that hold them. SetUp never writes
// Gone/0.png, so that entry leads nowhere, while Own/1.png is both listed and present as a file.
// No value may itself be a key: such a chain is an error.
constexpr const char* MANIFEST = R"({"aliases": {
  "Hand/2/Glow.png": "Hand/1/Glow.png",
  "Stencils/4/Stencil.png": "Stencils/1/Stencil.png",
  "Gone/1.png": "Gone/0.png",
  "Own/1.png": "Hand/1/Glow.png",
  "Hand/3/Glow.png": "Hand/3/Glow.webp",
  "Hand/4/Glow.png": "Hand/3/Glow.webp"
}})";

// A store the way artgen writes it: one file per distinct picture, the other paths in the manifest,
// and pictures the game names as PNG stored as WebP.
class StoreManifestTest : public testing::Test {
protected:
    void SetUp() override {
        root.Write("Hand/1/Glow.png", "glow");
        root.Write("Stencils/1/Stencil.png", "stencil");
        root.Write("Own/1.png", "authored copy");
        root.Write("Hand/3/Glow.webp", "webp glow");
        root.Write("manifest.json", MANIFEST);
    }
    // Runs before the fixture's members are destroyed, so neither store still points at the
    // temporary folder when its TempFolder goes.
    void TearDown() override {
        ResourceStore::SetRoot({});
        StreamingAssets::Shutdown();
        StreamingAssets::SetRoot({});
    }

    TempFolder root{"manifest"};
};

TEST_F(StoreManifestTest, BothStoresReadAPathThroughTheFileThatHoldsIt) {
    struct Case {
        const char* path;      // with extension
        const char* expected;  // the file read, relative to the root; null: nothing
    };
    const Case cases[] = {
        {"Hand/1/Glow.png", "Hand/1/Glow.png"},
        {"Hand/2/Glow.png", "Hand/1/Glow.png"},
        {"Stencils/4/Stencil.png", "Stencils/1/Stencil.png"},
        {"Own/1.png", "Own/1.png"},  // a file of its own wins over the list
        {"Gone/1.png", nullptr},     // listed, but the file that should hold it is missing
        {"Hand/3/Glow.png", "Hand/3/Glow.webp"},  // stored as WebP
        {"Hand/4/Glow.png", "Hand/3/Glow.webp"},  // a copy of a picture stored as WebP
        {"Hand/5/Glow.png", nullptr},
    };
    // Captures from before the roots are set, so an error while reading the manifest would also
    // fail the check at the end.
    LogCapture log;
    ResourceStore::SetRoot(root.path);
    StreamingAssets::SetRoot(root.path);
    EXPECT_TRUE(ResourceStore::HasManifest());
    EXPECT_TRUE(StreamingAssets::HasManifest());
    std::vector<std::string> read;
    for (const Case& c : cases) {
        std::string path = c.path;
        // The resource store takes a path without extension plus a kind, the streaming store the
        // full path. Dropping the 4 characters of ".png" turns "Hand/2/Glow.png" into
        // "Hand/2/Glow".
        const auto resource = ResourceStore::Resolve(path.substr(0, path.size() - 4), ResourceKind::Picture);
        EXPECT_EQ(resource.has_value(), c.expected != nullptr) << c.path;
        if (resource && c.expected) {
            EXPECT_EQ(*resource, root / c.expected) << c.path;
        }
        StreamingAssets::ReadAsync(path, [&read, path](bool ok, std::vector<std::uint8_t> bytes) {
            read.push_back(ok ? std::string(bytes.begin(), bytes.end()) : "(none)");
        });
        // Paths with no file are covered for the streaming store by the "(none)" their read
        // delivers.
        if (c.expected) {
            EXPECT_EQ(StreamingAssets::Resolve(path), root / c.expected) << c.path;
        }
    }
    // One Poll must deliver all eight results, in the order they were requested, since the list is
    // compared in order.
    StreamingAssets::Poll();
    EXPECT_EQ(read, (std::vector<std::string>{"glow", "glow", "stencil", "authored copy", "(none)", "webp glow",
                                              "webp glow", "(none)"}));
    // The two paths that lead to no file must not count as errors either.
    EXPECT_TRUE(log.errors.empty()) << (log.errors.empty() ? "" : log.errors.front());
}

// A picture may be larger than any data file: one stored as WebP is read with the pictures' limit,
// not refused as an oversized data file because its extension is not .png.
TEST_F(StoreManifestTest, APictureStoredAsWebpIsReadWithThePicturesLimit) {
    // Replaces the file from SetUp with one a single byte over the data limit.
    root.Write("Hand/3/Glow.webp", std::string(Engine::FileRead::DATA_LIMIT + 1, 'w'));
    ResourceStore::SetRoot(root.path);
    LogCapture log;
    // Asks for the alias, so the limit must hold after both the manifest and the change of
    // extension.
    const auto bytes = ResourceStore::LoadBytes("Hand/4/Glow", ResourceKind::Picture);
    ASSERT_TRUE(bytes.has_value()) << (log.errors.empty() ? "" : log.errors.front());
    EXPECT_EQ(bytes->size(), Engine::FileRead::DATA_LIMIT + 1);
}

TEST_F(StoreManifestTest, ABrokenManifestIsOneErrorNamingFileKeyAndLineAndPlainPathsStillWork) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {"{\"aliases\": {\"A.png\": \"Hand/1/Glow.png\",\n \"B.png\": 3}}",
         "key 'aliases.B.png': expected the path of the stored file (line 2)"},
        {"{\"aliases\": {\n\"A.png\": \"../outside.png\"}}",
         "key 'aliases.A.png': the path climbs out of the store with '..' (line 2)"},
        {"{\"aliases\": {\"A.png\": \"B.png\",\n \"B.png\": \"Hand/1/Glow.png\"}}",
         "key 'aliases.A.png': names 'B.png', which is itself listed"},
        {"{\"pictures\": {}}", "key 'aliases': expected an object"},
        {"{\"aliases\": {\"A.png\": ", "line 1"},
    };
    for (const Case& c : cases) {
        root.Write("manifest.json", c.text);
        const StoreManifest manifest = StoreManifest::Read(root.path);
        EXPECT_FALSE(manifest.Missing()) << c.text;
        // The first case also holds a valid entry for A.png, which must not survive its broken
        // neighbour.
        EXPECT_EQ(manifest.AliasCount(), 0u) << "a broken list is dropped whole: " << c.text;
        EXPECT_NE(manifest.Error().find((root / "manifest.json").generic_string()), std::string::npos)
            << manifest.Error();
        EXPECT_NE(manifest.Error().find(c.mentions), std::string::npos) << manifest.Error();

        LogCapture log;
        ResourceStore::SetRoot(root.path);
        StreamingAssets::SetRoot(root.path);
        // One error from each store's SetRoot. The assert also guards the indexing below.
        ASSERT_EQ(log.errors.size(), 2u) << c.text;
        EXPECT_NE(log.errors[0].find("manifest.json"), std::string::npos) << log.errors[0];
        EXPECT_FALSE(ResourceStore::HasManifest());
        EXPECT_FALSE(StreamingAssets::HasManifest());
        EXPECT_EQ(ResourceStore::Resolve("Hand/1/Glow", ResourceKind::Picture), root / "Hand/1/Glow.png");
        EXPECT_FALSE(ResourceStore::Resolve("A", ResourceKind::Picture).has_value());
    }
}

TEST_F(StoreManifestTest, AFolderWithoutManifestIsAPlainStore) {
    std::filesystem::remove(root / "manifest.json");
    const StoreManifest manifest = StoreManifest::Read(root.path);
    EXPECT_TRUE(manifest.Missing());
    EXPECT_TRUE(manifest.Error().empty());
    LogCapture log;
    ResourceStore::SetRoot(root.path);
    EXPECT_FALSE(ResourceStore::HasManifest());
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(ResourceStore::Resolve("Own/1", ResourceKind::Picture), root / "Own/1.png");
    // This path has no file of its own and was reachable only through the removed manifest.
    EXPECT_FALSE(ResourceStore::Resolve("Hand/2/Glow", ResourceKind::Picture).has_value());
}

}  // namespace

/*
 * Checks that file reads return exact bytes, keep to a size limit and refuse anything that is not
 * a regular file. Real files, a folder and a FIFO are made in a temporary folder, and each result
 * is judged by its status, its error text and what is left in the output buffer.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/platform/FileRead.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::FileRead;

// The limit is inclusive: the file is 9 + 10000 = 10009 bytes long and is read with a limit of
// exactly that.
TEST(FileRead, ReadsARegularFileWhole) {
    Testing::TempFolder folder("file-read");
    const std::string bytes = std::string("{\"a\": 1}\n") + std::string(10000, 'x');
    std::string text;
    const FileRead::Result r = FileRead::Text(folder.Write("a.json", bytes), bytes.size(), text);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(text, bytes);
    std::vector<std::uint8_t> raw;
    ASSERT_TRUE(FileRead::Bytes(folder / "a.json", bytes.size(), raw).Ok());
    EXPECT_EQ(raw.size(), bytes.size());
}

// A picture's header is read before the picture: the start of a long file, all of a short one.
TEST(FileRead, ReadsTheHeadOfAFile) {
    Testing::TempFolder folder("file-read");
    const std::string bytes = "PNGHEAD" + std::string(5000, 'x');
    std::vector<std::uint8_t> head;
    ASSERT_TRUE(FileRead::Head(folder.Write("long.png", bytes), 7, head).Ok());
    EXPECT_EQ(std::string(head.begin(), head.end()), "PNGHEAD");
    // A file shorter than the 64 bytes asked for is no error. The buffer still holds the 7 bytes
    // of the first read, so getting just "abc" shows that they were replaced.
    ASSERT_TRUE(FileRead::Head(folder.Write("short.png", "abc"), 64, head).Ok());
    EXPECT_EQ(std::string(head.begin(), head.end()), "abc");
}

// Each of these once froze or exhausted the game; now each is one error naming the file, at once.
TEST(FileRead, RefusesWhatIsNotASmallRegularFile) {
    Testing::TempFolder folder("file-read");
    // One byte over the 2048 limit used below, the smallest size that must be refused.
    folder.Write("big.json", std::string(2049, ' '));
    std::filesystem::create_directories(folder / "folder.json");
    // A plain blocking open of a FIFO for reading waits for a writer. None ever comes here, so a
    // read that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo((folder / "fifo.json").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::filesystem::path file;
        FileRead::Status status;
        const char* says;
    };
    const Case cases[] = {
        {"missing", folder / "none.json", FileRead::Status::Missing, "not found"},
        {"folder", folder / "folder.json", FileRead::Status::NotAFile, "is a folder"},
        {"FIFO without a writer", folder / "fifo.json", FileRead::Status::NotAFile, "not a regular file"},
        {"endless device", "/dev/zero", FileRead::Status::NotAFile, "not a regular file"},
        {"over the limit", folder / "big.json", FileRead::Status::TooLarge, "2049 bytes, more than the 2048 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts non-empty so that the check below proves a refused read clears the caller's text.
        std::string text = "left over";
        const FileRead::Result r = FileRead::Text(c.file, 2048, text);
        EXPECT_EQ(r.status, c.status);
        // rfind with position 0 can match only at the start, so the error has to begin with the
        // file's path.
        EXPECT_EQ(r.error.rfind("file " + c.file.string() + ": ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_TRUE(text.empty());
        // Reading only the head refuses the same files, except the long one.
        std::vector<std::uint8_t> head;
        const FileRead::Result h = FileRead::Head(c.file, 2048, head);
        // For a head, 2048 is how much to take and not a limit on the file, so the 2049-byte file
        // gives its first 2048 bytes.
        if (c.status == FileRead::Status::TooLarge) {
            EXPECT_TRUE(h.Ok()) << h.error;
            EXPECT_EQ(head.size(), 2048u);
        } else {
            EXPECT_EQ(h.status, c.status);
            EXPECT_NE(h.error.find(c.says), std::string::npos) << h.error;
        }
    }
}

}  // namespace

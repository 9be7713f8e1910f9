// Reading the firmware image and the state file: only a regular file is read, without blocking
// and never past the cap; anything else at the path is refused with the reason.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/FirmwareImage.h"
#include "core/RegularFile.h"

namespace pebblecast::zr480 {
namespace {

namespace fs = std::filesystem;

// The cap is kept small so the at-cap and one-over files stay tiny.
constexpr size_t kCap = 100;

fs::path WriteFile(const fs::path& path, size_t size) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
    return path;
}

class RegularFileTest : public testing::Test {
protected:
    void SetUp() override {
        std::string base = (fs::temp_directory_path() / "pebblecast-file-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, which needs a writable buffer; each test gets a
        // fresh, empty folder.
        ASSERT_NE(::mkdtemp(base.data()), nullptr);
        m_dir = base;
    }
    // Removes the folder together with the FIFO and links made in it; /dev/zero and /proc paths
    // lie outside it and are not touched.
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

struct Case {
    const char* what;
    // Each case builds its own target inside the test's folder, or returns a fixed system path.
    std::function<fs::path(const fs::path& dir)> make;  // makes the thing to read in `dir`
    FileProblem problem;
};

TEST_F(RegularFileTest, OnlyARegularFileUpToTheCapIsRead) {
    const Case cases[] = {
        {"regular file at the cap",
         [](const fs::path& dir) { return WriteFile(dir / "full", kCap); }, FileProblem::None},
        {"link to a regular file",
         [](const fs::path& dir) {
             // A link is followed, and the file it points to is read like the file itself.
             fs::create_symlink(WriteFile(dir / "target", 3), dir / "link");
             return dir / "link";
         },
         FileProblem::None},
        {"directory",
         [](const fs::path& dir) {
             fs::create_directory(dir / "folder");
             return dir / "folder";
         },
         FileProblem::NotRegular},
        {"FIFO without a writer",
         [](const fs::path& dir) {
             // Opening a FIFO that has no writer would wait for one, so this case also checks that
             // the call returns instead of hanging.
             EXPECT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
             return dir / "fifo";
         },
         FileProblem::NotRegular},
        {"device", [](const fs::path&) { return fs::path("/dev/zero"); }, FileProblem::NotRegular},
        {"one byte over the cap",
         [](const fs::path& dir) { return WriteFile(dir / "big", kCap + 1); },
         FileProblem::TooLarge},
        {"file whose size is known only by reading it",
         [](const fs::path&) { return fs::path("/proc/self/maps"); }, FileProblem::TooLarge},
        {"dangling link",
         [](const fs::path& dir) {
             // A link to nothing is reported as Missing, the same as an absent path.
             fs::create_symlink(dir / "nothing", dir / "dangling");
             return dir / "dangling";
         },
         FileProblem::Missing},
        {"nothing", [](const fs::path& dir) { return dir / "absent"; }, FileProblem::Missing},
    };
    for (const Case& c : cases) {
        const RegularFile file = ReadRegularFile(c.make(m_dir), kCap);
        EXPECT_EQ(file.problem, c.problem) << c.what << ": " << file.Reason(kCap);
        EXPECT_EQ(file.Ok(), c.problem == FileProblem::None) << c.what;
        // Every refused case comes with no bytes and a reason that is not empty.
        if (c.problem != FileProblem::None) {
            EXPECT_TRUE(file.bytes.empty()) << c.what;
            EXPECT_FALSE(file.Reason(kCap).empty()) << c.what;
        }
    }
}

TEST_F(RegularFileTest, TheBytesAndSizeOfAReadFile) {
    const RegularFile file = ReadRegularFile(WriteFile(m_dir / "small", 7), kCap);
    ASSERT_TRUE(file.Ok());
    EXPECT_EQ(file.bytes, std::vector<uint8_t>(7, 'x'));
    EXPECT_EQ(file.size, 7u);
}

TEST_F(RegularFileTest, AnImageLargerThanProgramMemoryIsRefusedUnread) {
    // A sparse file: its size says it all, nothing is read.
    const fs::path image = m_dir / "huge.sim";
    std::ofstream(image).close();
    // resize_file makes the file longer without writing data, so the refusal must come from the
    // reported size alone.
    fs::resize_file(image, kMaxImageBytes + 1);
    const Result<std::vector<uint16_t>> read = ReadFirmwareImage(image);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Message(), "cannot read image '" + image.string() + "': is " +
                                  std::to_string(kMaxImageBytes + 1) + " bytes (at most " +
                                  std::to_string(kMaxImageBytes) + ")");

    fs::resize_file(image, kMaxImageBytes);  // every word of program memory and an odd byte
    const Result<std::vector<uint16_t>> full = ReadFirmwareImage(image);
    ASSERT_TRUE(full) << full.Message();
    // A file of kMaxImageBytes bytes yields exactly kProgramWords words, so the trailing odd byte
    // adds no word.
    EXPECT_EQ(full->size(), size_t(kProgramWords));
}

}  // namespace
}  // namespace pebblecast::zr480

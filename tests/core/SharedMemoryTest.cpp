// Named shared memory: the program's open, which never creates, and the driver's create, which
// replaces a segment left behind by a killed driver but not one a live driver holds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "core/SharedMemory.h"

namespace pebblecast::zr480 {

namespace {

using OpenResult = SharedMemory::OpenResult;

class SharedMemoryTest : public testing::Test {
protected:
    // Unlinks whatever a test left under the name; the name is built from the process id so runs
    // in parallel do not share it.
    void TearDown() override { shm_unlink(name.c_str()); }

    // A segment of `size` bytes made without the driver's lock, as a killed driver leaves it.
    void LeaveSegment(off_t size, uint8_t fill) {
        // O_EXCL makes this fail if the name already exists, which is why each case below unlinks
        // its segment before the next one.
        const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, size), 0);
        // A zero-length mmap fails, so an empty segment is left unfilled.
        if (size > 0) {
            void* data = mmap(nullptr, size_t(size), PROT_WRITE, MAP_SHARED, fd, 0);
            std::fill_n(static_cast<uint8_t*>(data), size, fill);
            munmap(data, size_t(size));
        }
        close(fd);
    }

    const std::string name = "/pebblecast-shm-test-" + std::to_string(getpid());
};

TEST_F(SharedMemoryTest, OpenReportsAMissingSegmentAndNeverCreatesOne) {
    SharedMemory memory;
    EXPECT_EQ(memory.Open(name, 212), OpenResult::Missing);
    EXPECT_EQ(memory.Open(name, 212), OpenResult::Missing);  // still missing: nothing created
}

// What another local user could leave under the block's name to drive or crash the program.
TEST_F(SharedMemoryTest, OnlyThisUsersPrivateSegmentOfTheRightSizeIsMapped) {
    struct Case {
        const char* what;
        off_t size;
        mode_t mode;
        // Giving a segment to another uid with fchown needs root, so those cases run only when the
        // test is root.
        uid_t owner;  // 0: this user
        OpenResult expected;
    };
    const Case cases[] = {
        {"this user's, 0600, 212 bytes", 212, 0600, 0, OpenResult::Mapped},
        {"too small", 100, 0600, 0, OpenResult::Refused},
        {"too large", 213, 0600, 0, OpenResult::Refused},
        {"readable by others", 212, 0644, 0, OpenResult::Refused},
        {"writable by everyone", 212, 0666, 0, OpenResult::Refused},
        {"another user's", 212, 0600, 4242, OpenResult::Refused},
    };
    for (const Case& c : cases) {
        if (c.owner != 0 && geteuid() != 0) continue;  // only root can give it away
        LeaveSegment(c.size, 0);
        const int fd = shm_open(name.c_str(), O_RDWR, 0);
        ASSERT_GE(fd, 0);
        // The mode is set with fchmod because shm_open's mode is filtered through the umask; this
        // way the exact bits of each case are applied.
        ASSERT_EQ(fchmod(fd, c.mode), 0);
        if (c.owner != 0) {
            ASSERT_EQ(fchown(fd, c.owner, c.owner), 0);
        }
        close(fd);
        SharedMemory memory;
        // Open expects exactly 212 bytes, so 100 and 213 are both refused, and any bit for group
        // or others is refused as well.
        EXPECT_EQ(memory.Open(name, 212), c.expected) << c.what;
        EXPECT_EQ(memory.IsMapped(), c.expected == OpenResult::Mapped) << c.what;
        shm_unlink(name.c_str());
    }
    // A link in the segments' folder is never followed.
    const std::string target = name + "-target";
    SharedMemory driver;
    // The driver's segment is a real target for the link; it is removed when `driver` goes out of
    // scope, and the link goes in TearDown.
    ASSERT_TRUE(driver.Create(target, 212));
    // The link is made directly in /dev/shm, where Linux keeps named segments; opening through it
    // gives Unmappable, not Mapped.
    ASSERT_EQ(symlink(("/dev/shm" + target).c_str(), ("/dev/shm" + name).c_str()), 0);
    SharedMemory memory;
    EXPECT_EQ(memory.Open(name, 212), OpenResult::Unmappable);
}

TEST_F(SharedMemoryTest, ASegmentCutShortIsNoLongerWhole) {
    SharedMemory driver;
    ASSERT_TRUE(driver.Create(name, 212));
    SharedMemory program;
    ASSERT_EQ(program.Open(name, 212), OpenResult::Mapped);
    EXPECT_TRUE(program.StillWhole());
    const int fd = shm_open(name.c_str(), O_RDWR, 0);
    // The segment is shrunk behind the program's back; after that, StillWhole reports that the
    // mapping no longer covers the whole segment.
    ASSERT_EQ(ftruncate(fd, 100), 0);
    close(fd);
    EXPECT_FALSE(program.StillWhole());
}

TEST_F(SharedMemoryTest, BothSidesSeeTheSameBytesAndTheCreatorRemovesTheSegment) {
    {
        SharedMemory driver;
        const Result<void> created = driver.Create(name, 212);
        ASSERT_TRUE(created) << created.Message();
        SharedMemory program;
        ASSERT_EQ(program.Open(name, 212), OpenResult::Mapped);
        EXPECT_TRUE(std::ranges::all_of(program.Bytes(), [](uint8_t b) { return b == 0; }));
        // A byte written through the driver's mapping is read through the program's, so both map
        // the same memory.
        driver.Bytes()[200] = 0x5A;
        EXPECT_EQ(program.Bytes()[200], 0x5A);
    }
    SharedMemory later;
    EXPECT_EQ(later.Open(name, 212), OpenResult::Missing);
}

TEST_F(SharedMemoryTest, ASegmentLeftByAKilledDriverIsShownThenReplaced) {
    LeaveSegment(212, 0x77);
    SharedMemory driver;
    int staleBytes = 0;
    // The callback is given the old segment's bytes before it is replaced: all 212 of them are
    // 0x77, yet the new segment starts zeroed.
    const Result<void> created = driver.Create(name, 212, [&](std::span<uint8_t> stale) {
        staleBytes = int(std::ranges::count(stale, uint8_t{0x77}));
    });
    ASSERT_TRUE(created) << created.Message();
    EXPECT_EQ(staleBytes, 212);
    EXPECT_TRUE(std::ranges::all_of(driver.Bytes(), [](uint8_t b) { return b == 0; }));
}

TEST_F(SharedMemoryTest, ASegmentOfALiveDriverIsLeftAlone) {
    SharedMemory first;
    const Result<void> created = first.Create(name, 212);
    ASSERT_TRUE(created) << created.Message();
    first.Bytes()[4] = 0x42;
    SharedMemory second;
    // The first driver still holds the lock, so the second Create fails with a message that says
    // so, and the first driver's byte survives.
    const Result<void> refused = second.Create(name, 212);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.Message().find("in use by another driver"), std::string::npos)
        << refused.Message();
    SharedMemory program;
    ASSERT_EQ(program.Open(name, 212), OpenResult::Mapped);
    EXPECT_EQ(program.Bytes()[4], 0x42);
}

}  // namespace

}  // namespace pebblecast::zr480

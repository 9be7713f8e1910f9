// What keeps a copy of the program from standing in the way of the next: the per-user instance
// lock (a stale lock file is taken over, a live one is not) and, in test mode, the watch on the
// test driver that created the shared block.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/SharedMemory.h"
#include "mainwindow/InstanceLock.h"
#include "mainwindow/TestDriverWatch.h"

namespace pebblecast {

namespace {

namespace fs = std::filesystem;

// Runs `body` in a child process that then waits to be killed; returns the child once `body`
// is done. The child signals through a pipe so that the test never races its start.
template <class Body>
pid_t ChildThatHolds(Body body) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        body();
        const char done = 1;
        [[maybe_unused]] const ssize_t written = write(ready[1], &done, 1);
        for (;;) pause();
    }
    char done = 0;
    [[maybe_unused]] const ssize_t read_ = read(ready[0], &done, 1);
    close(ready[0]);
    close(ready[1]);
    return child;
}

void Kill(pid_t child) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

class InstanceLockTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("pebblecast-lock-test-" + std::to_string(getpid()));
        fs::create_directories(m_folder);
        m_path = (m_folder / "instance.lock").string();
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
    std::string m_path;
};

TEST_F(InstanceLockTest, ASecondCopyIsKeptOutUntilTheFirstReleasesTheLock) {
    InstanceLock first;
    ASSERT_EQ(first.Take(m_path).Message(), "");
    EXPECT_TRUE(first.IsHeld());
    InstanceLock second;
    const Result<bool> refused = second.Take(m_path);
    ASSERT_TRUE(refused) << refused.Message();
    EXPECT_FALSE(*refused);
    EXPECT_FALSE(second.IsHeld());

    first.Release();
    EXPECT_FALSE(fs::exists(m_path));  // the lock file goes with the lock
    const Result<bool> taken = second.Take(m_path);
    EXPECT_TRUE(taken && *taken);
}

TEST_F(InstanceLockTest, AStaleLockFileIsTakenOverWhateverItHolds) {
    // A file left by a copy that crashed, holding anything at all (an old process id, junk,
    // nothing), and the lock of a copy killed while it held it.
    for (const char* content : {"", "4242\nhost\npebblecast\n", "\x01\x02 junk"}) {
        std::ofstream(m_path) << content;
        InstanceLock lock;
        const Result<bool> taken = lock.Take(m_path);
        EXPECT_TRUE(taken && *taken) << taken.Message();
    }
    const pid_t killed = ChildThatHolds([this] {
        static InstanceLock held;
        if (!held.Take(m_path)) std::_Exit(1);
    });
    {
        InstanceLock lock;
        const Result<bool> whileAlive = lock.Take(m_path);
        EXPECT_TRUE(whileAlive && !*whileAlive);
    }
    Kill(killed);
    EXPECT_TRUE(fs::exists(m_path));
    InstanceLock lock;
    const Result<bool> taken = lock.Take(m_path);
    EXPECT_TRUE(taken && *taken) << taken.Message();
}

TEST_F(InstanceLockTest, ALockThatCannotBeMadeIsAFailureThatSaysWhere) {
    // A link is never followed, and a missing folder cannot hold the file.
    fs::create_symlink(m_folder / "elsewhere", m_path);
    for (const std::string& path : {m_path, (m_folder / "absent" / "instance.lock").string()}) {
        InstanceLock lock;
        const Result<bool> taken = lock.Take(path);
        EXPECT_FALSE(taken);
        EXPECT_NE(taken.Message().find(path), std::string::npos) << taken.Message();
    }
    EXPECT_FALSE(fs::exists(m_folder / "elsewhere"));
}

TEST_F(InstanceLockTest, TheRuntimeFolderIsUsedOnlyWhenItIsPrivate) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedValue = saved ? saved : "";
    const fs::path runtime = m_folder / "runtime";
    fs::create_directory(runtime);
    fs::create_directory_symlink(runtime, m_folder / "link");
    std::ofstream((m_folder / "file").string()) << "x";
    const std::string fallback = "/the/data/folder";
    const struct {
        const char* value;  // null: unset
        mode_t mode;
        bool used;
    } cases[] = {
        {nullptr, 0700, false},   {"", 0700, false},       {"runtime", 0700, true},
        {"runtime", 0770, false},  // others may write: they could plant the lock
        {"runtime", 0702, false}, {"link", 0700, false},  // a link, not a folder
        {"file", 0700, false},    {"absent", 0700, false},
    };
    for (const auto& c : cases) {
        fs::permissions(runtime, fs::perms(c.mode));
        const std::string value = c.value && *c.value ? (m_folder / c.value).string() : "";
        if (c.value)
            setenv("XDG_RUNTIME_DIR", value.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(InstanceLockFolder(fallback), c.used ? value : fallback)
            << (c.value ? c.value : "unset") << " " << std::oct << c.mode;
    }
    if (getuid() == 0) {  // a folder of another user's
        fs::permissions(runtime, fs::perms(0700));
        ASSERT_EQ(chown(runtime.c_str(), 65534, 65534), 0);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        EXPECT_EQ(InstanceLockFolder(fallback), fallback);
    }
    if (saved)
        setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

class TestDriverWatchTest : public testing::Test {
protected:
    void TearDown() override { shm_unlink(m_name.c_str()); }
    const std::string m_name = "/pebblecast-watch-test-" + std::to_string(getpid());
};

TEST_F(TestDriverWatchTest, TheDriverRunsWhileItHoldsItsBlock) {
    EXPECT_FALSE(SharedBlockCreatorRuns(m_name));  // no block
    {
        zr480::SharedMemory driver;
        ASSERT_TRUE(driver.Create(m_name, 212));
        EXPECT_TRUE(SharedBlockCreatorRuns(m_name));
        EXPECT_TRUE(SharedBlockCreatorRuns(m_name));  // looking does not take the lock away
    }
    EXPECT_FALSE(SharedBlockCreatorRuns(m_name));  // ended: the block went with it
}

TEST_F(TestDriverWatchTest, AKilledDriverLeavesABlockWhoseLockIsFree) {
    const pid_t driver = ChildThatHolds([this] {
        static zr480::SharedMemory block;
        if (!block.Create(m_name, 212)) std::_Exit(1);
    });
    EXPECT_TRUE(SharedBlockCreatorRuns(m_name));
    Kill(driver);
    const int fd = shm_open(m_name.c_str(), O_RDONLY, 0);
    EXPECT_GE(fd, 0);  // the block is left behind
    close(fd);
    EXPECT_FALSE(SharedBlockCreatorRuns(m_name));
}

}  // namespace

}  // namespace pebblecast

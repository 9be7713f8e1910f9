// The state file on disk: written whole or not at all, read only at its exact size.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "core/MachineState.h"
#include "mainwindow/AppFolders.h"
#include "mainwindow/StateFile.h"

namespace pebblecast {

namespace {

class StateFileOnDisk : public testing::Test {
protected:
    QTemporaryDir m_dir;
    // Initialised after m_dir, since members are initialised in declaration order.
    QString m_path = m_dir.filePath(QStringLiteral("current.QuillonState"));

    // WriteRaw and ReadRaw go to disk directly, not through the state file functions, so the tests
    // can set up and check files those functions would not make.
    void WriteRaw(const QByteArray& bytes) {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray ReadRaw() {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(StateFileOnDisk, WrittenAndReadBack) {
    std::vector<uint8_t> bytes(zr480::kStateFileSize);
    // i × 7 truncated to a byte gives a varying pattern, so a misplaced or dropped byte changes
    // the read-back value.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7);
    // An empty message means the write succeeded.
    EXPECT_EQ(WriteStateFile(m_path, bytes).Message(), "");
    const Result<std::optional<std::vector<uint8_t>>> read = ReadStateFile(m_path);
    EXPECT_TRUE(read.Message().empty());
    EXPECT_EQ(*read, bytes);
}

TEST_F(StateFileOnDisk, AMissingFileIsNoError) {
    const Result<std::optional<std::vector<uint8_t>>> read = ReadStateFile(m_path);
    EXPECT_TRUE(read.Message().empty());
    // A missing file is a success holding no bytes, not an error.
    EXPECT_FALSE(read->has_value());
}

TEST_F(StateFileOnDisk, AFileOfAnyOtherSizeIsRefused) {
    for (int size : {0, 34815, 34817}) {
        WriteRaw(QByteArray(size, '\x55'));
        const Result<std::optional<std::vector<uint8_t>>> read = ReadStateFile(m_path);
        // Any size other than the state file's is refused, and the message must name both that
        // size and the path.
        EXPECT_FALSE(read) << size;
        const QString error = QString::fromStdString(read.Message());
        EXPECT_TRUE(error.contains(QString::number(size))) << read.Message();
        EXPECT_TRUE(error.contains(m_path)) << read.Message();
    }
}

TEST_F(StateFileOnDisk, AnythingButARegularFileIsRefusedWithoutBlocking) {
    const std::string path = QFile::encodeName(m_path).toStdString();
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    const char* notRegular = "pas un fichier ordinaire";
    // Each case puts something at the path that is not a regular file of the right size; reading
    // must fail with the path and the reason, and must not block, which a FIFO with no writer
    // would do if it were opened.
    const Case cases[] = {
        {"directory", [&] { ASSERT_TRUE(QDir().mkdir(m_path)); }, notRegular},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, notRegular},
        {"device", [&] { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); }, notRegular},
        {"oversize",
         [&] {
             WriteRaw({});
             // A sparse file of 1 << 30 = 1073741824 bytes, the number the reason text expects;
             // none of its bytes are written to disk.
             ASSERT_EQ(::truncate(path.c_str(), 1 << 30), 0);  // sparse: nothing is written
         },
         "1073741824 octets au lieu de"},
        {"dangling link", [&] { ASSERT_EQ(::symlink("/nonexistent/state", path.c_str()), 0); },
         "lien vers rien"},
    };
    for (const Case& c : cases) {
        c.make();
        const Result<std::optional<std::vector<uint8_t>>> read = ReadStateFile(m_path);
        ASSERT_FALSE(read) << c.what;
        const QString message = QString::fromStdString(read.Message());
        EXPECT_TRUE(message.contains(m_path) && message.contains(QString::fromUtf8(c.reason)))
            << c.what << ": " << read.Message();
        // The path may be a folder or a file or link, so both removals run before the next case.
        QDir(m_path).removeRecursively();
        QFile::remove(m_path);
    }
}

TEST_F(StateFileOnDisk, AFailingWriteLeavesThePreviousFileWhole) {
    const QByteArray previous(int(zr480::kStateFileSize), '\x11');
    WriteRaw(previous);
    // The process may write no file larger than 1000 bytes: the write fails part way, as on a
    // full disk.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    // From here writes past 1000 bytes fail part way, with SIGXFSZ ignored so the process goes on.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = QString::fromStdString(
        WriteStateFile(m_path, std::vector<uint8_t>(zr480::kStateFileSize, 0x22)).Message());
    // The limit and handler are restored right after the call, before any check, so later writes
    // of the test run are not cut short.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(error.contains(m_path)) << error.toStdString();
    EXPECT_EQ(ReadRaw(), previous);
    // The failed write leaves no temporary beside the state file.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"current.QuillonState"});
}

TEST_F(StateFileOnDisk, TheTemporariesOfAKilledWriteAreRemovedAndNothingElse) {
    const QDir dir(m_dir.path());
    WriteRaw(QByteArray(int(zr480::kStateFileSize), '\x11'));
    // The names that must go are the state file's name, a dot and six characters; the kept ones
    // have another base name, no dot, three or seven characters after it, or are the state file
    // itself.
    const QStringList stale = {"current.QuillonState.aB3xYz", "current.QuillonState.000000"};
    const QStringList kept = {"current.QuillonState", "current.QuillonState.old",
                              "current.QuillonState.1234567", "other.QuillonState.aB3xYz",
                              "current.QuillonStateaB3xYzz"};
    for (const QString& name : stale + kept) {
        // The state file itself already holds its bytes and must come through unchanged.
        if (name == "current.QuillonState") continue;
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("partial");
    }
    // A link among them is removed itself, never what it points at.
    ASSERT_TRUE(QFile::link(dir.filePath("other.QuillonState.aB3xYz"),
                            dir.filePath("current.QuillonState.link00")));
    // Both links have six-character suffixes and are removed; the file one of them points to is in
    // the kept list and must remain.
    ASSERT_TRUE(QFile::link(dir.filePath("absent"), dir.filePath("current.QuillonState.dead00")));
    RemoveStaleStateTemporaries(m_path);

    // System is included so that links left behind would be listed too.
    QStringList left = dir.entryList(QDir::Files | QDir::System);
    left.sort();
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(ReadRaw(), QByteArray(int(zr480::kStateFileSize), '\x11'));
}

TEST_F(StateFileOnDisk, AFolderThatCannotBeWrittenIsReported) {
    // The parent folder does not exist, so the write must fail and say so.
    const Result<void> written =
        WriteStateFile(m_dir.filePath(QStringLiteral("absent/current.QuillonState")),
                       std::vector<uint8_t>(zr480::kStateFileSize));
    EXPECT_FALSE(written.Message().empty());
}

// Each firmware image has its own state file, so that running another firmware never
// overwrites the demo calculator's memory.
TEST(StateFileOfAnImage, TheDemoKeepsCurrentAndAnyOtherImageHasItsOwn) {
    QTemporaryDir dir;
    const QDir root(dir.path());
    // The demo lies in the startup folder, "bin"; "a" and "b" hold images of other names and
    // contents.
    ASSERT_TRUE(root.mkpath("bin") && root.mkpath("a") && root.mkpath("b"));
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(root.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    AppFolders folders;
    folders.startup = root.filePath("bin");
    folders.data = root.filePath("data");
    const QString demo = write("bin/kq30_demo.sim", "demo");
    ASSERT_TRUE(QFile::link(demo, root.filePath("demo-link.sim")));
    const struct {
        QString image;
        QString stateFile;
    } cases[] = {
        {demo, "current.QuillonState"},
        {root.filePath("bin/../bin/kq30_demo.sim"), "current.QuillonState"},
        {root.filePath("demo-link.sim"), "current.QuillonState"},
        // Named from the image's name and the start of the SHA-256 of its bytes.
        {write("a/other.sim", "A"), "other-559aead0.QuillonState"},
        {write("b/other.sim", "B"), "other-df7e70e5.QuillonState"},
        {write("b/same.sim", "A"), "same-559aead0.QuillonState"},
        // A copy of the demo elsewhere is another image.
        {write("a/kq30_demo.sim", "demo"), "kq30_demo-2a97516c.QuillonState"},
    };
    // Every state file lies directly in the data folder.
    for (const auto& c : cases)
        EXPECT_EQ(folders.StateFileFor(c.image), folders.data + '/' + c.stateFile)
            << c.image.toStdString();
}

}  // namespace

}  // namespace pebblecast

// The key font's file: where the program looks for it, its registration, and its installation
// into a font folder, with fc-cache stood in for by scripts that record or fail.
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include "mainwindow/KeyFontFile.h"

namespace pebblecast {

namespace {

// Returns an empty array when the file cannot be opened, so the comparisons below treat a missing
// file the same as an empty one.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The shebang line is prepended so the shell runs the script once it is found on PATH. Permissions
// are owner read, write and execute. A failed QVERIFY here returns from this helper only.
void WriteScript(const QString& path, const QByteArray& body) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body);
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                QFileDevice::ExeOwner));
}

}  // namespace

// m_temp lives for the whole run, so files left by one test or data row, such as the "in-the-way"
// file, are still there for the next.
class KeyFontFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_temp;
    // Read when the object is built, before any test replaces PATH, so cleanup can put the
    // original back.
    QByteArray m_path = qgetenv("PATH");

    // A folder holding only a stand-in fc-cache with `body`, as the whole PATH.
    void UseFcCache(const QByteArray& body) {
        const QString bin = m_temp.filePath(QStringLiteral("bin"));
        // Emptying the folder first drops a script written by an earlier row. With an empty body
        // no script is written, so the search for fc-cache finds nothing.
        QDir(bin).removeRecursively();
        QVERIFY(QDir().mkpath(bin));
        if (!body.isEmpty()) WriteScript(bin + QStringLiteral("/fc-cache"), body);
        // PATH is replaced, not extended, so no fc-cache installed on the system can be reached.
        qputenv("PATH", bin.toLocal8Bit());
    }

private slots:
    void cleanup() { qputenv("PATH", m_path); }

    void theFontIsLookedForBesideTheProgramThenInTheInstall() {
        const QString startup = m_temp.filePath(QStringLiteral("program"));
        // The first candidate is under the given start-up folder; the second is under the install
        // prefix derived from it.
        const QStringList candidates = KeyFontCandidates(startup);
        QCOMPARE(candidates.size(), 2);
        QCOMPARE(candidates[0], startup + QStringLiteral("/Fonts/QuillonKeys.ttf"));
        // An install's start-up folder is <prefix>/lib/pebblecast: the font lies in the same
        // prefix, wherever it was moved.
        QCOMPARE(KeyFontCandidates(QStringLiteral("/opt/moved/lib/pebblecast"))[1],
                 QStringLiteral("/opt/moved/share/fonts/truetype/pebblecast/QuillonKeys.ttf"));
        // Checked only when no font is installed at the second candidate on this machine, since an
        // installed font would be found there.
        if (!QFile::exists(candidates[1])) QCOMPARE(FindKeyFont(startup), QString());
        QVERIFY(QDir().mkpath(startup + QStringLiteral("/Fonts")));
        // Once a copy of the built font sits at the first candidate, FindKeyFont returns that path
        // ahead of the install path.
        QVERIFY(QFile::copy(QStringLiteral(KEY_FONT_FILE), candidates[0]));
        QCOMPARE(FindKeyFont(startup), candidates[0]);
    }

    void theProgramRegistersTheBuiltFont() {
        // The build puts it in Fonts/ beside the program.
        QVERIFY(RegisterKeyFont(QFileInfo(QStringLiteral(KEY_FONT_FILE)).path() +
                                QStringLiteral("/..")));
        QVERIFY(QFontDatabase().families().contains(QStringLiteral("QuillonKeys")));
    }

    void installingCopiesTheFontAndRefreshesTheCacheOfItsFolder() {
        const QString log = m_temp.filePath(QStringLiteral("fc-cache.log"));
        UseFcCache("echo \"$@\" > '" + log.toLocal8Bit() + "'\n");
        const QString folder = m_temp.filePath(QStringLiteral("data/fonts"));
        const Result<QString> installed = InstallKeyFont(QStringLiteral(KEY_FONT_FILE), folder);
        QVERIFY2(installed, installed.Message().c_str());
        QCOMPARE(*installed, folder + QStringLiteral("/QuillonKeys.ttf"));
        QCOMPARE(ReadFile(*installed), ReadFile(QStringLiteral(KEY_FONT_FILE)));
        // fc-cache must have been run with -f and the install folder, which the install had to
        // create first.
        QCOMPARE(ReadFile(log), "-f " + folder.toLocal8Bit() + "\n");
    }

    void whatGoesWrongIsSaidInFrench_data() {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("fcCache");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("copied");
        const QString font = QStringLiteral(KEY_FONT_FILE);
        // Each row gets its own numbered folder because m_temp is shared: a font copied by one row
        // would otherwise satisfy another row's copied check.
        const QString folder = m_temp.filePath(QStringLiteral("fonts-%1"));
        QTest::newRow("no font file")
            << m_temp.filePath(QStringLiteral("missing.ttf")) << folder.arg(1)
            << QByteArray("exit 0\n") << "La police des touches ne peut pas être lue" << false;
        // mkpath of in-the-way/fonts fails because the test function creates in-the-way as a plain
        // file.
        QTest::newRow("a file in the folder's way")
            << font << m_temp.filePath(QStringLiteral("in-the-way/fonts")) << QByteArray("exit 0\n")
            << "Le dossier des polices ne peut pas être créé" << false;
        // The copy comes before the cache refresh, so the font stays in place and the exit code 3
        // appears in the message.
        QTest::newRow("fc-cache fails") << font << folder.arg(2) << QByteArray("exit 3\n")
                                        << "fc-cache a échoué (code 3)" << true;
        // An empty body makes UseFcCache leave its folder empty, so fc-cache is not on PATH at
        // all.
        QTest::newRow("no fc-cache")
            << font << folder.arg(3) << QByteArray() << "fc-cache est introuvable" << true;
    }
    void whatGoesWrongIsSaidInFrench() {
        QFETCH(QString, font);
        QFETCH(QString, folder);
        QFETCH(QByteArray, fcCache);
        QFETCH(QString, message);
        QFETCH(bool, copied);
        // Opening for writing creates the empty file; later rows reopen the same file, and the
        // temporary QFile closes it at once.
        QFile(m_temp.filePath(QStringLiteral("in-the-way"))).open(QIODevice::WriteOnly);
        UseFcCache(fcCache);
        const Result<QString> installed = InstallKeyFont(font, folder);
        QVERIFY(!installed);
        const QString said = QString::fromStdString(installed.Message());
        QVERIFY2(said.contains(message), qPrintable(said));
        QCOMPARE(QFile::exists(folder + QStringLiteral("/QuillonKeys.ttf")), copied);
        // When the font was copied, the message must also name the folder it went to.
        if (copied) QVERIFY2(said.contains(folder), qPrintable(said));
    }
};

}  // namespace pebblecast

QTEST_MAIN(pebblecast::KeyFontFileTest)
#include "KeyFontFileTest.moc"

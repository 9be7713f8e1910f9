/*
 * Finds the key font file, registers it with Qt's font database for this process, and installs a
 * copy into the user's font folder. InstallKeyFontForUser chains FindKeyFont, UserFontFolder and
 * InstallKeyFont. InstallKeyFont reads the source, creates the folder, writes the copy through
 * QSaveFile and then runs fc-cache on that folder. Each step that fails returns a translated
 * French message at once, and that ends the chain.
 */
#include "mainwindow/KeyFontFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace pebblecast {

namespace {

constexpr char kFileName[] = "QuillonKeys.ttf";
// fc-cache reads one small folder in well under a second; past this it is taken as hung.
constexpr int kCacheRefreshMs = 30000;

// Turns a translated message into the Failure that a Result carries, converted with toStdString.
Failure Fail(const QString& message) {
    return Failure{message.toStdString()};
}

// Runs fc-cache on `folder`; empty when it did its work, else what went wrong.
QString RefreshFontCache(const QString& folder) {
    QProcess cache;
    // "-f" makes fc-cache rebuild the folder's cache even when it looks up to date.
    cache.start(QStringLiteral("fc-cache"), {QStringLiteral("-f"), folder});
    // waitForStarted fails when the program cannot be launched at all, for instance when fc-cache
    // is not installed.
    if (!cache.waitForStarted())
        return QCoreApplication::translate("KeyFontFile", "fc-cache est introuvable");
    if (!cache.waitForFinished(kCacheRefreshMs)) {
        // After the timeout the process is killed and then waited for, so it does not outlive the
        // call.
        cache.kill();
        cache.waitForFinished();
        return QCoreApplication::translate("KeyFontFile", "fc-cache ne répond pas");
    }
    // A crash and a nonzero exit code both count as failure; the message shows the exit code.
    if (cache.exitStatus() != QProcess::NormalExit || cache.exitCode() != 0)
        return QCoreApplication::translate("KeyFontFile", "fc-cache a échoué (code %1)")
            .arg(cache.exitCode());
    return {};
}

}  // namespace

QStringList KeyFontCandidates(const QString& startupDir) {
    const QDir startup(startupDir);
    // FindKeyFont takes the first of these that exists, so Fonts/ in the start-up folder wins over
    // the install's folder. cleanPath folds any ".." in the path that is built from the start-up
    // folder.
    return {startup.filePath(QStringLiteral("Fonts/") + kFileName),
            QDir::cleanPath(startup.filePath(QStringLiteral(PEBBLECAST_KEY_FONT_FROM_STARTUP)))};
}

QString FindKeyFont(const QString& startupDir) {
    for (const QString& candidate : KeyFontCandidates(startupDir))
        if (QFileInfo(candidate).isFile()) return candidate;
    return {};
}

bool RegisterKeyFont(const QString& startupDir) {
    const QString file = FindKeyFont(startupDir);
    // Fails when no candidate exists, or when addApplicationFont returns -1 because the file
    // cannot be loaded.
    return !file.isEmpty() && QFontDatabase::addApplicationFont(file) >= 0;
}

QString UserFontFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/fonts");
}

Result<QString> InstallKeyFont(const QString& fontFile, const QString& fontFolder) {
    QFile source(fontFile);
    if (!source.open(QIODevice::ReadOnly))
        return Fail(QCoreApplication::translate(
                        "KeyFontFile", "La police des touches ne peut pas être lue :\n%1\n(%2)")
                        .arg(QDir::toNativeSeparators(fontFile), source.errorString()));
    // The whole source is read into memory before the folder is created and the target is opened.
    const QByteArray bytes = source.readAll();
    const QString target = QDir(fontFolder).filePath(kFileName);
    // mkpath also returns true when the folder already exists, so a repeated install goes on to
    // the copy.
    if (!QDir().mkpath(fontFolder))
        return Fail(QCoreApplication::translate(
                        "KeyFontFile", "Le dossier des polices ne peut pas être créé :\n%1")
                        .arg(QDir::toNativeSeparators(fontFolder)));
    QSaveFile copy(target);
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed or
    // short write leaves any earlier installed copy as it was.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit())
        return Fail(
            QCoreApplication::translate(
                "KeyFontFile", "La police des touches ne peut pas être copiée dans :\n%1\n(%2)")
                .arg(QDir::toNativeSeparators(target), copy.errorString()));
    // By this point the file is already in place, so this failure says the copy succeeded and only
    // the cache refresh did not.
    if (const QString problem = RefreshFontCache(fontFolder); !problem.isEmpty())
        return Fail(QCoreApplication::translate(
                        "KeyFontFile",
                        "La police des touches est copiée dans :\n%1\nmais la liste des polices "
                        "n'a pas pu être mise à jour (%2). Les programmes la proposeront au plus "
                        "tard après la prochaine ouverture de session.")
                        .arg(QDir::toNativeSeparators(target), problem));
    return target;
}

Result<QString> InstallKeyFontForUser(const QString& startupDir) {
    const QString file = FindKeyFont(startupDir);
    // The message lists every candidate path, one per line, so the user sees exactly where the
    // file was looked for.
    if (file.isEmpty())
        return Fail(QCoreApplication::translate(
                        "KeyFontFile",
                        "Le fichier de la police des touches est introuvable. Il est cherché "
                        "ici :\n%1")
                        .arg(KeyFontCandidates(startupDir).join('\n')));
    return InstallKeyFont(file, UserFontFolder());
}

}  // namespace pebblecast

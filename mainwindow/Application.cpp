#include "mainwindow/Application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLockFile>

#include <cstdio>

#include "core/SharedMemory.h"
#include "core/TestBlock.h"
#include "mainwindow/MainWindow.h"
#include "periphery/FrenchTranslations.h"
#include "periphery/PebblecastVersion.h"

namespace pebblecast {

namespace {

const QString kApplicationName = QStringLiteral("pebblecast");
const QString kOrganisationName = QStringLiteral("Norvane Education");
const QString kDemoFirmware = QStringLiteral("kq30_demo.sim");

void Print(const QString& text, bool toStderr) {
    std::fputs(text.toLocal8Bit().constData(), toStderr ? stderr : stdout);
}

// A test driver announces itself by creating the shared block before it starts the program.
// The block is only ever opened here, never created; without it (or when it cannot be mapped)
// the program runs normally.
std::shared_ptr<zr480::SharedMemory> OpenTestBlock() {
    auto memory = std::make_shared<zr480::SharedMemory>();
    if (memory->Open(zr480::TestChannelName(), zr480::kTestBlockSize) !=
        zr480::SharedMemory::OpenResult::Mapped)
        return nullptr;
    return memory;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Application",
        "Pebblecast pour la Quillon : la calculatrice de l'école, projetée en classe."));
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("Application", "Affiche cette aide."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("Application", "Affiche la version."));
    const QCommandLineOption firmware(
        QStringLiteral("firmware"),
        QCoreApplication::translate("Application",
                                    "Fait tourner le micrologiciel FICHIER au lieu de %1.")
            .arg(kDemoFirmware),
        QCoreApplication::translate("Application", "FICHIER"));
    parser.addOptions({help, version, firmware});

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.exitCode = 2;
        result.toStderr = true;
        result.output = parser.errorText() + '\n';
    } else if (!parser.positionalArguments().isEmpty()) {
        result.exitCode = 2;
        result.toStderr = true;
        result.output = QCoreApplication::translate("Application", "Argument inattendu : %1\n")
                            .arg(parser.positionalArguments().constFirst());
    } else if (parser.isSet(help)) {
        result.exitCode = 0;
        result.output = parser.helpText().replace(
            QStringLiteral("Usage:"), QCoreApplication::translate("Application", "Usage :"));
    } else if (parser.isSet(version)) {
        result.exitCode = 0;
        result.output = QStringLiteral("%1 %2\n").arg(kApplicationName,
                                                      QString::fromLatin1(kPebblecastVersion));
    }
    result.firmwarePath = parser.value(firmware);
    return result;
}

int Application::Run(int argc, char** argv) {
    QCoreApplication::setApplicationName(kApplicationName);
    CommandLine commandLine;
    {
        // The command line is read before any window system is needed, so that --help and
        // --version work without a display.
        QCoreApplication reader(argc, argv);
        commandLine = ParseCommandLine(QCoreApplication::arguments());
    }
    if (commandLine.exitCode) {
        Print(commandLine.output, commandLine.toStderr);
        return *commandLine.exitCode;
    }

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(kOrganisationName);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kPebblecastVersion));

    // A second copy ends at once, showing nothing. A lock left by a crashed copy is stale
    // and taken over.
    QLockFile instanceLock(QDir::tempPath() + '/' + QString::fromLatin1(kInstanceLockName) +
                           QStringLiteral(".lock"));
    if (!instanceLock.tryLock(0)) return 0;

    InstallFrenchTranslations(app);

    MainWindowOptions options;
    options.folders = AppFolders::ForThisUser();
    options.testBlock = OpenTestBlock();
    options.firmwarePath = commandLine.firmwarePath.isEmpty()
                               ? options.folders.startup + '/' + kDemoFirmware
                               : QDir::current().absoluteFilePath(commandLine.firmwarePath);
    MainWindow window(options);
    window.Initialise();
    return app.exec();
}

}  // namespace pebblecast

#include "mainwindow/Application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <optional>

#include "core/SharedMemory.h"
#include "core/TestBlock.h"
#include "mainwindow/InstanceLock.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TerminationSignals.h"
#include "mainwindow/TestDriverWatch.h"
#include "periphery/FrenchTranslations.h"
#include "periphery/PebblecastVersion.h"

namespace pebblecast {

namespace {

const QString kApplicationName = QStringLiteral("pebblecast");
const QString kOrganisationName = QStringLiteral("Norvane Education");

void Print(const QString& text, bool toStderr) {
    std::fputs(text.toLocal8Bit().constData(), toStderr ? stderr : stdout);
}

// False when another copy holds the lock. A lock that cannot be taken at all (its folder
// cannot be made or written) does not keep the calculator from starting: it is said on stderr.
bool TakeInstanceLock(InstanceLock& lock, const AppFolders& folders) {
    const std::string data = QFile::encodeName(folders.data).toStdString();
    const std::string folder = InstanceLockFolder(data);
    if (folder == data) QDir().mkpath(folders.data);
    const Result<bool> taken = lock.Take(folder + '/' + Application::kInstanceLockName + ".lock");
    if (!taken) {
        Print(QCoreApplication::translate("Application",
                                          "pebblecast : verrou d'instance impossible (%1) ; "
                                          "une deuxième copie pourra démarrer.\n")
                  .arg(QString::fromLocal8Bit(taken.Message().c_str())),
              true);
        return true;
    }
    if (!*taken)
        Print(QCoreApplication::translate("Application",
                                          "pebblecast : Pebblecast est déjà ouvert.\n"),
              true);
    return *taken;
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

// The block of a test driver that runs. One left behind by a driver that was killed is
// ignored: nobody will ever drive it, nor tell the program to quit.
std::shared_ptr<zr480::SharedMemory> OpenLiveTestBlock() {
    std::shared_ptr<zr480::SharedMemory> block = OpenTestBlock();
    if (!block || SharedBlockCreatorRuns(zr480::TestChannelName())) return block;
    Print(
        QCoreApplication::translate("Application",
                                    "pebblecast : le bloc de test laissé par un pilote arrêté est "
                                    "ignoré.\n"),
        true);
    return nullptr;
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
            .arg(QLatin1String(AppFolders::kDemoFirmware)),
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
            QStringLiteral("Usage:"), QCoreApplication::translate("Application", "Utilisation :"));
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

    // From here on, a signal that asks the program to end closes the window as its close does.
    TerminationSignals terminationSignals;
    InstallFrenchTranslations(app);

    MainWindowOptions options;
    options.folders = AppFolders::ForThisUser();
    // A second copy for the same user ends at once, showing nothing. The lock of a copy that
    // ended without removing it (a crash, a kill) is free and taken over.
    InstanceLock instanceLock;
    if (!TakeInstanceLock(instanceLock, options.folders)) return 0;

    options.testBlock = OpenLiveTestBlock();
    options.firmwarePath = commandLine.firmwarePath.isEmpty()
                               ? options.folders.DemoFirmware()
                               : QDir::current().absoluteFilePath(commandLine.firmwarePath);
    MainWindow window(options);
    QObject::connect(&terminationSignals, &TerminationSignals::received, &window,
                     &MainWindow::CloseOnSignal);
    // A test driver that is gone will never send its quit command.
    std::optional<TestDriverWatch> driverWatch;
    if (options.testBlock) {
        driverWatch.emplace(zr480::TestChannelName());
        QObject::connect(&*driverWatch, &TestDriverWatch::driverGone, &window, [&window] {
            Print(QCoreApplication::translate(
                      "Application",
                      "pebblecast : le pilote de test s'est arrêté ; fin du mode "
                      "test.\n"),
                  true);
            window.close();
        });
    }
    window.Initialise();
    return app.exec();
}

}  // namespace pebblecast

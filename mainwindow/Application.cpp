#include "mainwindow/Application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTranslator>

#include <cstdio>
#include <optional>

#include "core/SharedMemory.h"
#include "core/TestBlock.h"
#include "mainwindow/ActivationServer.h"
#include "mainwindow/InstanceLock.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TerminationSignals.h"
#include "mainwindow/TestDriverWatch.h"
#include "mainwindow/WindowSystemCheck.h"
#include "periphery/FrenchTranslations.h"
#include "periphery/PebblecastVersion.h"

namespace pebblecast {

namespace {

const QString kApplicationName = QStringLiteral("pebblecast");
const QString kOrganisationName = QStringLiteral("Norvane Education");

// How long a second copy tries to reach the first one, which may be starting up itself.
constexpr int kActivationTimeoutMs = 3000;

void Print(const QString& text, bool toStderr) {
    std::fputs(text.toLocal8Bit().constData(), toStderr ? stderr : stdout);
}

// Qt's command-line parser writes its headings and its complaints in English. This gives them
// in French, whether or not Qt's own translations are installed.
class CommandLineFrench : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (qstrcmp(context, "QCommandLineParser") != 0) return {};
        const QLatin1String text(source);
        if (text == QLatin1String("Usage: %1"))
            return QCoreApplication::translate("Application", "Utilisation : %1");
        if (text == QLatin1String("[options]"))
            return QCoreApplication::translate("Application", "[options]");
        if (text == QLatin1String("Options:"))
            return QCoreApplication::translate("Application", "Options :");
        if (text == QLatin1String("Arguments:"))
            return QCoreApplication::translate("Application", "Arguments :");
        if (text == QLatin1String("Unknown option '%1'."))
            return QCoreApplication::translate("Application", "Option inconnue : « %1 ».");
        if (text == QLatin1String("Unknown options: %1."))
            return QCoreApplication::translate("Application", "Options inconnues : %1.");
        if (text == QLatin1String("Missing value after '%1'."))
            return QCoreApplication::translate("Application", "Valeur manquante après « %1 ».");
        if (text == QLatin1String("Unexpected value after '%1'."))
            return QCoreApplication::translate("Application", "Valeur inattendue après « %1 ».");
        return {};
    }
    bool isEmpty() const override { return false; }
};

QString UsageError(const QString& problem) {
    return QCoreApplication::translate(
               "Application", "pebblecast : %1\n« pebblecast --help » liste les options.\n")
        .arg(problem);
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
    return *taken;
}

// The socket beside the instance lock, through which a second copy brings the window forward.
QString ActivationSocket(const AppFolders& folders) {
    const std::string folder = InstanceLockFolder(QFile::encodeName(folders.data).toStdString());
    return QFile::decodeName(folder.c_str()) + '/' + Application::kInstanceLockName +
           QStringLiteral(".socket");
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
    CommandLineFrench french;
    QCoreApplication::installTranslator(&french);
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
    const QString file = QCoreApplication::translate("Application", "FICHIER");
    const QCommandLineOption firmware(
        QStringLiteral("firmware"),
        QCoreApplication::translate("Application",
                                    "Fait tourner le micrologiciel FICHIER au lieu de %1.")
            .arg(QLatin1String(AppFolders::kDemoFirmware)),
        file);
    parser.addOptions({help, version, firmware});
    parser.addPositionalArgument(
        file,
        QCoreApplication::translate("Application",
                                    "Le micrologiciel à faire tourner, comme avec --firmware."),
        QLatin1Char('[') + file + QLatin1Char(']'));

    CommandLine result;
    const bool parsed = parser.parse(arguments);
    const QStringList files = parser.positionalArguments();
    result.firmwarePath = files.isEmpty() ? parser.value(firmware) : files.constFirst();
    if (!parsed) {
        result.exitCode = 2;
        result.toStderr = true;
        result.output = UsageError(parser.errorText());
    } else if (files.size() > 1 || (files.size() == 1 && parser.isSet(firmware))) {
        result.exitCode = 2;
        result.toStderr = true;
        result.output =
            UsageError(QCoreApplication::translate("Application", "Argument inattendu : %1")
                           .arg(files.constLast()));
    } else if (parser.isSet(help)) {
        result.exitCode = 0;
        result.output = parser.helpText();
    } else if (parser.isSet(version)) {
        result.exitCode = 0;
        result.output = QStringLiteral("%1 %2\n").arg(kApplicationName,
                                                      QString::fromLatin1(kPebblecastVersion));
    }
    QCoreApplication::removeTranslator(&french);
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

    // Without a window system Qt would abort with its own advice in English.
    std::optional<QApplication> application;
    MakeApplicationOrEnd(application, argc, argv,
                         QCoreApplication::translate(
                             "Application",
                             "pebblecast : aucun affichage graphique n'est accessible ; Pebblecast "
                             "s'ouvre dans une session graphique (sans écran, pour des essais : "
                             "xvfb-run pebblecast).\n"),
                         kExitNoDisplay);
    QApplication& app = *application;
    QCoreApplication::setOrganizationName(kOrganisationName);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kPebblecastVersion));

    // From here on, a signal that asks the program to end closes the window as its close does.
    TerminationSignals terminationSignals;
    InstallFrenchTranslations(app);

    MainWindowOptions options;
    options.folders = AppFolders::ForThisUser();
    // A second copy for the same user shows nothing of its own: it brings the running copy's
    // window to the front and ends. The lock of a copy that ended without removing it (a
    // crash, a kill) is free and taken over.
    InstanceLock instanceLock;
    const QString activationSocket = ActivationSocket(options.folders);
    if (!TakeInstanceLock(instanceLock, options.folders)) {
        const bool raised = RequestActivation(activationSocket, kActivationTimeoutMs);
        Print(raised ? QCoreApplication::translate(
                           "Application",
                           "pebblecast : Pebblecast est déjà ouvert ; sa fenêtre passe devant.\n")
                     : QCoreApplication::translate(
                           "Application",
                           "pebblecast : Pebblecast est déjà ouvert, mais sa fenêtre ne répond "
                           "pas.\n"),
              true);
        return 0;
    }
    ActivationServer activation;
    if (instanceLock.IsHeld() && !activation.Listen(activationSocket))
        Print(QCoreApplication::translate("Application",
                                          "pebblecast : %1 (%2) ; une deuxième copie ne pourra "
                                          "pas faire passer cette fenêtre devant.\n")
                  .arg(activationSocket, activation.ErrorText()),
              true);

    options.testBlock = OpenLiveTestBlock();
    options.firmwarePath = commandLine.firmwarePath.isEmpty()
                               ? options.folders.DemoFirmware()
                               : QDir::current().absoluteFilePath(commandLine.firmwarePath);
    MainWindow window(options);
    QObject::connect(&terminationSignals, &TerminationSignals::received, &window,
                     &MainWindow::CloseOnSignal);
    QObject::connect(&activation, &ActivationServer::requested, &window, &MainWindow::BringToFront);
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

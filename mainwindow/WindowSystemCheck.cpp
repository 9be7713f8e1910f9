/*
 * Installs a temporary message handler around the QApplication construction. Non-fatal Qt messages
 * are stored under a mutex; a fatal one prints the caller's text and ends the process. Once the
 * object exists, the previous handler comes back and the held messages are replayed with their
 * category and severity.
 */
#include "mainwindow/WindowSystemCheck.h"

#include <QDebug>
#include <QMessageLogger>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace pebblecast {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::mutex g_heldMutex;
std::vector<HeldMessage> g_held;
QByteArray g_noWindowSystem;
// The value 2 holds only until MakeApplicationOrEnd sets the caller's code.
int g_exitCode = 2;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The only fatal message while the object is made: no platform plug-in could start.
    if (type == QtFatalMsg) {
        std::fputs(g_noWindowSystem.constData(), stderr);
        std::fflush(stderr);
        // _Exit runs no atexit handlers or destructors, which could touch the half-built Qt.
        std::_Exit(g_exitCode);
    }
    const std::lock_guard<std::mutex> lock(g_heldMutex);
    g_held.push_back({type, QByteArray(context.category), text});
}

void PassOnHeldMessages() {
    const std::lock_guard<std::mutex> lock(g_heldMutex);
    for (const HeldMessage& held : g_held) {
        const QMessageLogger logger(nullptr, 0, nullptr, held.category.constData());
        switch (held.type) {
            case QtDebugMsg: logger.debug().noquote() << held.text; break;
            case QtInfoMsg: logger.info().noquote() << held.text; break;
            case QtWarningMsg: logger.warning().noquote() << held.text; break;
            // Critical also covers any other type; a fatal one never reaches the list.
            default: logger.critical().noquote() << held.text; break;
        }
    }
    g_held.clear();
}

}  // namespace

void MakeApplicationOrEnd(std::optional<QApplication>& app, int& argc, char** argv,
                          const QString& noWindowSystem, int exitCode) {
    // Converted before the handler is installed, so the fatal path only writes ready bytes.
    g_noWindowSystem = noWindowSystem.toLocal8Bit();
    g_exitCode = exitCode;
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    app.emplace(argc, argv);
    qInstallMessageHandler(previous);
    PassOnHeldMessages();
}

}  // namespace pebblecast

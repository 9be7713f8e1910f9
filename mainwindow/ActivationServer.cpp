/*
 * Turns any connection on a local socket that only this user can reach into a requested() signal.
 * It also lets another process make such a connection, retrying until a deadline.
 */
#include "mainwindow/ActivationServer.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

namespace pebblecast {

namespace {

constexpr int kRetryMs = 50;

}  // namespace

ActivationServer::ActivationServer(QObject* parent) : QObject(parent) {
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        // Drains every pending connection, so two copies connecting at once give two requested()
        // signals.
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            socket->abort();
            socket->deleteLater();
            emit requested();
        }
    });
}

bool ActivationServer::Listen(const QString& path) {
    QLocalServer::removeServer(path);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    return m_server.listen(path);
}

bool RequestActivation(const QString& path, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    // The do-while makes at least one attempt even with a zero timeout. Each failed try waits up
    // to kRetryMs for the connection and then sleeps kRetryMs more.
    do {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (socket.waitForConnected(kRetryMs)) {
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(kRetryMs);
    } while (!deadline.hasExpired());
    return false;
}

}  // namespace pebblecast

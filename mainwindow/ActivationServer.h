#pragma once
// How a second copy of the program brings the running one's window to the front: the copy
// that holds the instance lock listens on a local socket beside the lock, and a second copy
// connects to it before it ends. Any connection is a request; nothing is read from it.
#include <QLocalServer>
#include <QObject>
#include <QString>

namespace pebblecast {

class ActivationServer : public QObject {
    Q_OBJECT
public:
    explicit ActivationServer(QObject* parent = nullptr);

    // Listens at `path`, replacing a socket file left by a copy that ended without removing
    // it (the caller holds the instance lock, so no live copy listens there). Only this user
    // may connect. False, with the reason in ErrorText(), when it cannot listen.
    bool Listen(const QString& path);
    QString ErrorText() const { return m_server.errorString(); }

signals:
    void requested();

private:
    QLocalServer m_server;
};

// Asks the copy listening at `path` to bring its window to the front, trying again for up to
// `timeoutMs` while it starts listening. False when nobody answered.
bool RequestActivation(const QString& path, int timeoutMs);

}  // namespace pebblecast

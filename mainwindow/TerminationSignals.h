#pragma once
// Turns the signals that ask a program to end (SIGTERM at logout, SIGINT from Ctrl+C in the
// terminal, SIGHUP when the terminal goes) into a Qt signal on the thread that made this
// object, so that the program can close as the window's close does instead of dying on the
// spot. The handler only writes the signal's number into a pipe; a socket notifier reads it
// in the event loop. One object at a time; the previous handlers come back when it goes.
#include <QObject>

#include <array>
#include <csignal>

class QSocketNotifier;

namespace pebblecast {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    // One of kSignals arrived.
    void received(int signal);

private:
    void ReadPipe();

    QSocketNotifier* m_notifier = nullptr;
    std::array<struct sigaction, kSignals.size()> m_previous{};
};

}  // namespace pebblecast

#pragma once
// Catches Ctrl+C (SIGINT), SIGTERM, SIGHUP and SIGPIPE (our output went away) while it
// exists, so that a command can clean up instead of dying; the previous handlers come back at
// destruction.
#include <signal.h>

#include <iterator>

namespace pebblecast::zr480::tools {

class InterruptWatch {
public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // Whether one of the signals arrived since construction.
    bool Raised() const;

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction m_previous[3]{};
};

}  // namespace pebblecast::zr480::tools

/*
 * Installs OnSignal for each listed signal and saves the previous handlers, which the destructor
 * puts back. The handler only sets a sig_atomic_t flag, which Raised reads.
 */
#include "tools/src/InterruptWatch.h"

namespace pebblecast::zr480::tools {

namespace {

volatile sig_atomic_t g_raised = 0;

void OnSignal(int) {
    g_raised = 1;
}

}  // namespace

InterruptWatch::InterruptWatch() {
    // The flag is shared by all watches, so it is reset here; otherwise a signal caught by an
    // earlier watch would be reported again.
    g_raised = 0;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &m_previous[i]);
}

InterruptWatch::~InterruptWatch() {
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &m_previous[i], nullptr);
}

bool InterruptWatch::Raised() const {
    return g_raised != 0;
}

}  // namespace pebblecast::zr480::tools

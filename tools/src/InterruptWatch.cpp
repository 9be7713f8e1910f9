#include "InterruptWatch.h"

namespace zr480::tools {

namespace {

volatile sig_atomic_t g_raised = 0;

void OnSignal(int) {
    g_raised = 1;
}

}  // namespace

CInterruptWatch::CInterruptWatch() {
    g_raised = 0;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &m_previous[i]);
}

CInterruptWatch::~CInterruptWatch() {
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &m_previous[i], nullptr);
}

bool CInterruptWatch::Raised() const {
    return g_raised != 0;
}

}  // namespace zr480::tools

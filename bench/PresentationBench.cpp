// Presentation mode.
// - Painting the large display at the dot pitches of common screens (8: 1024 x 768 beside the
//   face, 25: 1920 x 1080 alone, 51: 3840 x 2160 alone), touching and apart: every refresh that
//   changes a dot repaints it, so a paint must stay far below the 40 ms refresh period.
// - Switching in and out with the real window, from the command to the first paint of the
//   other page at its final size: the goal is under 200 ms each way. Run under X with a window
//   manager for the figures that count (QT_QPA_PLATFORM=xcb); offscreen by default.
// - The longest the window stays busy after the first switch in, while it renders the face
//   at the presentation's size (once per screen size).
// - How often the display repaints when its dots change faster than the refresh, in the
//   window and in the presentation: the same 25 times a second in both.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDebug>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>

#include "core/LcdFrame.h"
#include "core/Machine.h"
#include "display/LcdView.h"
#include "mainwindow/CalculatorSession.h"
#include "mainwindow/MainLayoutArea.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PresentationMode.h"
#include "mainwindow/PresentationView.h"

namespace pebblecast {

namespace {

using Clock = std::chrono::steady_clock;

zr480::LcdFrame EveryDotLit() {
    zr480::LcdFrame frame;
    for (auto& page : frame.pages) page.fill(0xFF);
    return frame;
}

void BM_PaintDisplayAtPitch(benchmark::State& state) {
    LcdView display(LcdSizeIndex::Large);
    display.SetDisplayScale(double(state.range(0)) / kLargeDotSize.height);
    display.SetLook({.separatedDots = state.range(1) != 0, .highContrast = false});
    display.ApplyFrame(EveryDotLit());
    QImage target(display.GetDisplaySize(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        display.Paint(painter, QPoint(0, 0));
    }
    state.counters["width"] = target.width();
    state.counters["height"] = target.height();
}
BENCHMARK(BM_PaintDisplayAtPitch)
    ->ArgNames({"pitch", "apart"})
    ->ArgsProduct({{8, 25, 51}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

// Runs the event loop until `done` holds, for at most 3 s; false when it never did.
bool WaitFor(const std::function<bool()>& done) {
    const Clock::time_point limit = Clock::now() + std::chrono::seconds(3);
    QTimer wake;  // so that the wait below never outlasts the limit
    wake.start(10);
    while (!done()) {
        if (Clock::now() > limit) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The program's window on the demo firmware, started as the program starts it.
std::unique_ptr<MainWindow> OpenWindow() {
    MainWindowOptions options;
    options.folders = AppFolders::ForThisUser();
    options.firmwarePath = QCoreApplication::applicationDirPath() + "/kq30_demo.sim";
    options.showProgress = false;
    auto window = std::make_unique<MainWindow>(options);
    window->Initialise();
    QApplication::setActiveWindow(window.get());
    WaitFor([&window] { return window->isActiveWindow(); });
    // A window manager places and frames the window a moment after it shows.
    const Clock::time_point shown = Clock::now();
    WaitFor([shown] { return Clock::now() - shown > std::chrono::milliseconds(500); });
    return window;
}

// The presentation is on the screen: full screen, and its display painted at its final size.
bool PresentationShown(MainWindow& window, const PaintCounter& paints) {
    const QSize screen = window.screen()->geometry().size();
    return window.isFullScreen() && window.size() == screen &&
           window.PresentationPage().size() == screen && paints.count > 0;
}

// The window is back: its geometry as before, and its large display painted again.
bool NormalShown(MainWindow& window, QRect geometry, const PaintCounter& paints) {
    return !window.isFullScreen() && window.geometry() == geometry && paints.count > 0;
}

// One switch each iteration, timed from the command to the first paint of the other page;
// `in` says which way is timed (the other is made untimed between iterations).
void Switch(benchmark::State& state, bool in) {
    std::unique_ptr<MainWindow> window = OpenWindow();
    PresentationMode& mode = window->Presentation();
    PaintCounter presented(window->PresentationPage().Display());
    PaintCounter normal(window->Client().LargeDisplay());
    for (auto _ : state) {
        presented.count = normal.count = 0;
        const QRect geometry = window->geometry();
        const Clock::time_point enter = Clock::now();
        mode.Enter();
        if (!WaitFor([&] { return PresentationShown(*window, presented); }))
            return state.SkipWithError("the presentation never showed");
        const Clock::time_point entered = Clock::now();
        const Clock::time_point leave = Clock::now();
        mode.Leave();
        if (!WaitFor([&] { return NormalShown(*window, geometry, normal); })) {
            qWarning() << "before" << geometry << "after" << window->geometry();
            return state.SkipWithError("the window never came back");
        }
        const Clock::time_point left = Clock::now();
        state.SetIterationTime(
            std::chrono::duration<double>(in ? entered - enter : left - leave).count());
    }
}

void BM_SwitchIn(benchmark::State& state) {
    Switch(state, true);
}
BENCHMARK(BM_SwitchIn)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_SwitchOut(benchmark::State& state) {
    Switch(state, false);
}
BENCHMARK(BM_SwitchOut)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Processor time of the calling thread so far, in milliseconds.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The longest the event loop stays busy in the 600 ms after the first switch in, when the
// presentation renders its face at its own size: a refresh waits at most that long.
void BM_LongestStallAfterFirstSwitch(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<MainWindow> window = OpenWindow();
        window->Presentation().Enter();
        const Clock::time_point start = Clock::now();
        Clock::time_point last = start;
        double lastCpu = ThreadCpuMs();
        Clock::duration longest{};
        double longestCpu = 0;
        WaitFor([&] {
            const Clock::time_point now = Clock::now();
            const double cpu = ThreadCpuMs();
            if (now - last > longest) {
                longest = now - last;
                longestCpu = cpu - lastCpu;
            }
            last = now;
            lastCpu = cpu;
            return now - start > std::chrono::milliseconds(600);
        });
        state.counters["longest_stall_ms"] =
            std::chrono::duration<double, std::milli>(longest).count();
        // The processor time this thread spent in it: the stall on a machine to itself.
        state.counters["its_cpu_ms"] = longestCpu;
    }
}
BENCHMARK(BM_LongestStallAfterFirstSwitch)->Iterations(1)->Unit(benchmark::kMillisecond);

// Paints per second of the display the user sees while a dot of the panel changes every
// 10 ms, over 2 s: in the window (0) or in the presentation (1). At most one a refresh.
void BM_RepaintsPerSecond(benchmark::State& state) {
    const bool presenting = state.range(0) != 0;
    std::unique_ptr<MainWindow> window = OpenWindow();
    if (presenting) {
        window->Presentation().Enter();
        PaintCounter first(window->PresentationPage().Display());
        WaitFor([&] { return PresentationShown(*window, first); });
    }
    LcdView& display =
        presenting ? window->PresentationPage().Display() : window->Client().LargeDisplay();
    zr480::Machine& machine = window->Session().GetMachine();
    QTimer writer;
    int step = 0;
    QObject::connect(&writer, &QTimer::timeout, [&machine, &step] {
        // The dots of rows 1-6 in the panel's last dot column count in binary: every write
        // changes them, so every refresh sees a new frame.
        std::array<uint8_t, zr480::kLcdPageColumns> page{};
        machine.ReadLcdPage(0, page);
        page[zr480::kLcdPanelColumns - 2] = uint8_t((++step % 63 + 1) << 1);
        machine.WriteLcdPage(0, page);
    });
    for (auto _ : state) {
        PaintCounter paints(display);
        writer.start(10);
        const Clock::time_point start = Clock::now();
        WaitFor([&] { return Clock::now() - start > std::chrono::seconds(2); });
        writer.stop();
        state.counters["paints_per_s"] =
            paints.count / std::chrono::duration<double>(Clock::now() - start).count();
    }
}
BENCHMARK(BM_RepaintsPerSecond)
    ->ArgName("presenting")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

}  // namespace pebblecast

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window's state file and choices go to a folder of their own.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// The key-press history over a long lesson: adding an entry must cost the same whatever the
// history already holds, and a paint of a view holding 10,000 entries must stay well under
// 5 ms, because it draws only the cells in view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "mainwindow/HistoryView.h"

namespace pebblecast {

namespace {

constexpr int kUp = 1;
constexpr int kSeven = 27;

// A key picture with some detail, so that drawing it costs what a real one does.
QImage KeyPicture(int key) {
    QImage picture(69, 54, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 3 + key) & 0xFF, (y * 4) & 0xFF, (x ^ y) & 0xFF));
    return picture;
}

// Every key in turn, with a run of three "up" now and then.
void AddLesson(HistoryView& view, int entries, const QImage (&pictures)[2]) {
    for (int i = 0; i < entries; ++i) {
        const bool up = i % 10 == 0;
        for (int press = 0; press < (up ? 3 : 1); ++press)
            view.AddEntry(pictures[up ? 0 : 1], up ? kUp : kSeven);
        view.DeselectAll();
    }
}

void BM_AddTenThousandEntries(benchmark::State& state) {
    const QImage pictures[2] = {KeyPicture(kUp), KeyPicture(kSeven)};
    for (auto _ : state) {
        HistoryView view;
        view.resize(480, 300);
        AddLesson(view, 10000, pictures);
        benchmark::DoNotOptimize(view.CountEntries());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_AddTenThousandEntries)->Unit(benchmark::kMillisecond);

// One more click, as the key buttons add it, into a history of the given length.
void BM_AddOneEntryTo(benchmark::State& state) {
    const QImage pictures[2] = {KeyPicture(kUp), KeyPicture(kSeven)};
    HistoryView view;
    view.resize(480, 300);
    AddLesson(view, int(state.range(0)), pictures);
    for (auto _ : state) {
        view.AddEntry(pictures[1], kSeven);
        view.DeselectAll();
    }
}
BENCHMARK(BM_AddOneEntryTo)->Arg(100)->Arg(10000)->Arg(100000);

void BM_PaintTenThousandEntries(benchmark::State& state) {
    const QImage pictures[2] = {KeyPicture(kUp), KeyPicture(kSeven)};
    HistoryView view;
    view.resize(480, 300);
    AddLesson(view, 10000, pictures);
    view.SelectAll();  // every cell framed: the dearest paint
    QImage target(view.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        view.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_PaintTenThousandEntries)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace pebblecast

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

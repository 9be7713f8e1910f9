// How long magnifying captures takes: one 220 x 76 capture scaled by 5, and a full store of
// 44 captures zoomed, which the capture window does on the UI thread: every zoom command
// should rescale the whole store well under 100 ms, so the window never visibly stalls.
#include <benchmark/benchmark.h>

#include <vector>

#include "capture/CaptureStore.h"

namespace pebblecast {

namespace {

using capture::PixelWord;

// LCD-like content: dark digit blocks on a light background inside a black frame.
std::vector<PixelWord> LcdCapture() {
    constexpr int w = capture::kCaptureWidth;
    constexpr int h = capture::kCaptureHeight;
    std::vector<PixelWord> pixels(w * h, capture::kBlackPixel);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            pixels[y * w + x] = (x % 13 < 9 && y % 19 < 14 && (x + y) % 3) ? capture::kBlackPixel
                                                                           : capture::kWhitePixel;
    return pixels;
}

void BM_ScaleCaptureBy5(benchmark::State& state) {
    const std::vector<PixelWord> source = LcdCapture();
    std::vector<PixelWord> destination(1100 * 380);
    const capture::TwoPassScaler<capture::BoxFilter> scaler;
    for (auto _ : state) {
        scaler.Scale(source, 220, 76, destination, 1100, 380);
        benchmark::DoNotOptimize(destination.data());
    }
}
BENCHMARK(BM_ScaleCaptureBy5)->Unit(benchmark::kMillisecond);

// One iteration: four Zoom in steps (to level 16) and four Zoom out steps, each rescaling all
// 44 captures.
void BM_ZoomFullStoreToLevel16AndBack(benchmark::State& state) {
    capture::CaptureStore store("Écran");
    const std::vector<PixelWord> capture = LcdCapture();
    while (store.AddCapture(capture)) {
    }
    for (auto _ : state) {
        while (store.ZoomIn()) {
        }
        while (store.ZoomOut()) {
        }
        benchmark::DoNotOptimize(store.Record(0).displayPixels.data());
    }
}
BENCHMARK(BM_ZoomFullStoreToLevel16AndBack)->Unit(benchmark::kMillisecond);

// The heaviest single command: Zoom in from level 8 to 16 over a full store.
void BM_ZoomFullStoreInToLevel16(benchmark::State& state) {
    capture::CaptureStore store("Écran");
    const std::vector<PixelWord> capture = LcdCapture();
    while (store.AddCapture(capture)) {
    }
    while (store.ZoomLevel() < 8) store.ZoomIn();
    for (auto _ : state) {
        store.ZoomIn();
        state.PauseTiming();
        store.ZoomOut();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ZoomFullStoreInToLevel16)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace pebblecast

BENCHMARK_MAIN();

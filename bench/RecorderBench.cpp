// What the screen's animated recording costs. During the recording the display refresh (every
// 40 ms) hands each frame to LcdAnimation::Add: a comparison with the last frame kept, and a
// copy when it changed. At the stop every kept frame is drawn, magnified and compressed into
// the GIF, which is measured per frame at the smallest and the largest zoom.
#include <benchmark/benchmark.h>

#include <memory>

#include "capture/LcdAnimation.h"

namespace pebblecast {

namespace {

using capture::LcdAnimation;

// A screen with a few digits' worth of dots; `variant` changes one column.
zr480::LcdFrame Screen(int variant) {
    zr480::LcdFrame frame;
    for (size_t column = 0; column < 60; ++column)
        frame.pages[column % 2][column] = uint8_t(0x3C ^ column);
    frame.pages[1][70] = uint8_t(variant);
    return frame;
}

void BM_RecordUnchangedFrame(benchmark::State& state) {
    LcdAnimation animation;
    const zr480::LcdFrame frame = Screen(0);
    int64_t ms = 0;
    for (auto _ : state) benchmark::DoNotOptimize(animation.Add(frame, ms += 40));
}
BENCHMARK(BM_RecordUnchangedFrame);

void BM_RecordChangedFrame(benchmark::State& state) {
    const zr480::LcdFrame frames[2] = {Screen(1), Screen(2)};
    auto animation = std::make_unique<LcdAnimation>();
    int64_t ms = 0;
    for (auto _ : state) {
        if (!animation->Add(frames[ms & 1], ms)) {
            state.PauseTiming();
            animation = std::make_unique<LcdAnimation>();
            ms = 0;
            state.ResumeTiming();
        }
        ++ms;
    }
}
BENCHMARK(BM_RecordChangedFrame);

// Writing the GIF of 100 changed frames.
void BM_EncodePerFrame(benchmark::State& state) {
    LcdAnimation animation;
    for (int i = 0; i < 100; ++i) animation.Add(Screen(i), i * 40);
    animation.Stop(4000);
    for (auto _ : state)
        benchmark::DoNotOptimize(capture::EncodeLcdAnimation(animation, int(state.range(0))));
    state.counters["frames_per_second"] =
        benchmark::Counter(100, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EncodePerFrame)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace pebblecast

BENCHMARK_MAIN();

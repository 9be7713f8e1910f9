// The functions the worker's script calls, in plain C: the page's whole view of the calculator.
// Bytes go in through one exchange buffer in the module's memory (the firmware image, a state
// file); pictures, text and state bytes come out as pointers into the module's memory, valid
// until the next call.
#include <emscripten/emscripten.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/FirmwareImage.h"
#include "tools/src/BenchLoop.h"
#include "web/src/WebCalculator.h"
#include "web/src/WebDisplays.h"
#include "web/src/WorkerClock.h"

namespace {

using pebblecast::LcdSizeIndex;
using pebblecast::web::WebCalculator;
using pebblecast::web::WebDisplays;

// The worker's monotonic clock.
int64_t WorkerNowNs() {
    return int64_t(emscripten_get_now() * 1e6);
}

struct Session {
    WebCalculator calculator{WorkerNowNs};
    WebDisplays displays;
    std::vector<uint8_t> exchange;  // bytes from the page
    std::vector<int> history;       // key, entry, count for each change
    std::vector<uint8_t> state;
    std::vector<uint8_t> storedState;  // what pebblecast_changed_state last gave
    std::vector<uint32_t> capture;
    std::string message;  // the last failure, in French
    int rect[4] = {};
    std::unique_ptr<pebblecast::zr480::Machine> bench;  // pebblecast_bench's
};

Session& TheSession() {
    static Session session;
    return session;
}

std::span<const uint8_t> Exchanged(int size) {
    const auto& bytes = TheSession().exchange;
    return std::span(bytes).first(std::min(bytes.size(), size_t(std::max(size, 0))));
}

}  // namespace

extern "C" {

// A buffer of `size` bytes for the page to write bytes into before Boot, RestoreState or Bench.
EMSCRIPTEN_KEEPALIVE uint8_t* pebblecast_exchange(int size) {
    auto& bytes = TheSession().exchange;
    bytes.assign(size_t(std::max(size, 0)), 0);
    return bytes.data();
}

// The message of the last failure.
EMSCRIPTEN_KEEPALIVE const char* pebblecast_message() {
    return TheSession().message.c_str();
}

// Boots with the firmware image in the exchange buffer; 0 on failure.
EMSCRIPTEN_KEEPALIVE int pebblecast_boot(int size) {
    const pebblecast::Result<void> booted = TheSession().calculator.Boot(Exchanged(size));
    TheSession().message = booted.Message();
    return booted ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double pebblecast_run(double budgetMs) {
    return TheSession().calculator.Run(budgetMs);
}

EMSCRIPTEN_KEEPALIVE int pebblecast_ended() {
    return TheSession().calculator.Ended() ? 1 : 0;
}

// 1 while the calculator is switched on (its CPU not in the stop state).
EMSCRIPTEN_KEEPALIVE int pebblecast_switched_on() {
    return TheSession().calculator.SwitchedOn() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void pebblecast_click(int key) {
    TheSession().calculator.Click(key);
}

// The clicks handled since the last call: returns their number; pebblecast_history_data gives
// key, entry and count of each.
EMSCRIPTEN_KEEPALIVE int pebblecast_take_history() {
    Session& session = TheSession();
    session.history.clear();
    for (const auto& change : session.calculator.TakeHistoryChanges())
        session.history.insert(session.history.end(), {change.key, change.entry, change.count});
    return int(session.history.size() / 3);
}

EMSCRIPTEN_KEEPALIVE const int* pebblecast_history_data() {
    return TheSession().history.data();
}

EMSCRIPTEN_KEEPALIVE void pebblecast_clear_history() {
    TheSession().calculator.ClearHistory();
}

EMSCRIPTEN_KEEPALIVE void pebblecast_set_layout(int faceScale, int largeScale, int separatedDots,
                                                int highContrast) {
    TheSession().displays.SetLayout(faceScale, largeScale, {separatedDots != 0, highContrast != 0});
}

// Brings the displays to the LCD; 1 when something changed.
EMSCRIPTEN_KEEPALIVE int pebblecast_update_displays() {
    Session& session = TheSession();
    return session.displays.Update(session.calculator.Frame()) ? 1 : 0;
}

// x, y, width and height of what the last update changed in display 0 (face) or 1 (large).
EMSCRIPTEN_KEEPALIVE const int* pebblecast_changed_rect(int display) {
    Session& session = TheSession();
    const pebblecast::PixelRect rect = session.displays.ChangedRect(LcdSizeIndex(display != 0));
    session.rect[0] = rect.x, session.rect[1] = rect.y;
    session.rect[2] = rect.width, session.rect[3] = rect.height;
    return session.rect;
}

EMSCRIPTEN_KEEPALIVE const uint32_t* pebblecast_changed_pixels(int display) {
    return TheSession().displays.ChangedPixels(LcdSizeIndex(display != 0)).data();
}

EMSCRIPTEN_KEEPALIVE const char* pebblecast_dots() {
    return TheSession().displays.Dots().c_str();
}

// The large display at 359 x 128 in the current look.
EMSCRIPTEN_KEEPALIVE const uint32_t* pebblecast_capture() {
    Session& session = TheSession();
    session.capture = session.displays.Capture(session.calculator.Frame());
    return session.capture.data();
}

// The 34816 bytes of the state file.
EMSCRIPTEN_KEEPALIVE const uint8_t* pebblecast_save_state(int historyHidden) {
    Session& session = TheSession();
    session.state = session.calculator.SaveState(historyHidden != 0);
    return session.state.data();
}

// The state file's bytes when they differ from those of the last call, for the page to keep;
// null when they do not.
EMSCRIPTEN_KEEPALIVE const uint8_t* pebblecast_changed_state(int historyHidden) {
    Session& session = TheSession();
    std::vector<uint8_t> state = session.calculator.SaveState(historyHidden != 0);
    if (state == session.storedState) return nullptr;
    session.storedState = std::move(state);
    return session.storedState.data();
}

// Restores the state file in the exchange buffer: the file's history-hidden flag (0 or 1), or -1
// on failure.
EMSCRIPTEN_KEEPALIVE int pebblecast_restore_state(int size) {
    Session& session = TheSession();
    const pebblecast::Result<bool> restored = session.calculator.RestoreState(Exchanged(size));
    session.message = restored.Message();
    return restored ? int(*restored) : -1;
}

EMSCRIPTEN_KEEPALIVE void pebblecast_restore_default() {
    TheSession().calculator.RestoreDefaultState();
}

// `zr480 bench`'s loop on the image in the exchange buffer, on a machine of its own on the
// worker's clock as the calculator's, made again by every call with a new image. It runs for
// `seconds` and returns the emulated instructions it ran. The worker calls it again and again for
// short times, as it calls pebblecast_run: the browser optimises a function for the calls after the
// first ones, not within a call.
EMSCRIPTEN_KEEPALIVE double pebblecast_bench(int size, double seconds) {
    Session& session = TheSession();
    if (size > 0) {
        const std::vector<uint16_t> image = pebblecast::zr480::DecodeFirmwareImage(Exchanged(size));
        session.bench = pebblecast::zr480::tools::MakeBenchMachine(
            image, std::make_unique<pebblecast::web::WorkerClock>(WorkerNowNs));
    }
    if (!session.bench) return 0;
    return double(pebblecast::zr480::tools::RunForSeconds(*session.bench, seconds).instructions);
}

}  // extern "C"

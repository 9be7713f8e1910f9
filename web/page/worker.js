// The worker: runs the calculator (the core compiled to WebAssembly, web/src/Exports.cpp) off the
// page's main thread and talks with the page by messages. web/bundle.py puts it after the module
// and the firmware image (PEBBLECAST_FIRMWARE, base64) in one source.
//
// The machine runs in slices: while the CPU runs, slice after slice; while the firmware sleeps,
// the worker waits as long as the machine says (a timer, so an idle calculator costs almost
// nothing); while the calculator is off, until the page sends something.
//
// From the page: start {state, layout}, click {key}, layout {...}, capture {purpose},
// export {historyHidden}, import {bytes}, default, clear-history, bench {image, seconds}.
// To the page: ready, display {dots, on, changes}, keys {changes}, state {bytes},
// capture {...}, export {bytes}, imported {historyHidden}, ended {message}, error {message},
// bench {rate}.
"use strict";

const kSliceMs = 12;       // the longest the worker runs before it reads its messages
const kStateEveryMs = 1000; // how often the page gets the state bytes when they changed
const kStateSize = 34816;

let api = null;
let waitTimer = null;
let immediate = false;
let lastStateAt = 0;
let historyHidden = false;
const waiting = [];  // messages that came before the module was ready
const wakeChannel = new MessageChannel();
wakeChannel.port1.onmessage = () => {
    immediate = false;
    loop();
};

function runNow() {
    if (waitTimer !== null) {
        clearTimeout(waitTimer);
        waitTimer = null;
    }
    if (!immediate) {
        immediate = true;
        wakeChannel.port2.postMessage(0);
    }
}

function loop() {
    waitTimer = null;
    const delay = api._pebblecast_run(kSliceMs);
    report();
    if (api._pebblecast_ended()) {
        postMessage({type: "ended",
                     message: "Le micrologiciel s'est arrêté sur une instruction inconnue : " +
                              "rechargez la page ou restaurez l'état par défaut."});
        return;
    }
    if (delay === 0)
        runNow();
    else if (delay > 0)
        waitTimer = setTimeout(loop, delay);
    // Otherwise nothing is due until the page sends something.
}

function bytesIn(bytes) {
    const view = new Uint8Array(bytes);
    api.HEAPU8.set(view, api._pebblecast_exchange(view.length));
    return view.length;
}

function report() {
    const count = api._pebblecast_take_history();
    if (count > 0) {
        const data = api.HEAP32.subarray(api._pebblecast_history_data() >> 2)
                         .subarray(0, 3 * count);
        const changes = [];
        for (let i = 0; i < count; ++i) changes.push(Array.from(data.subarray(3 * i, 3 * i + 3)));
        postMessage({type: "keys", changes});
    }
    if (api._pebblecast_update_displays()) postDisplays();
    const now = performance.now();
    if (now - lastStateAt >= kStateEveryMs) {
        lastStateAt = now;
        const at = api._pebblecast_changed_state(historyHidden ? 1 : 0);
        if (at !== 0) {
            const bytes = api.HEAPU8.slice(at, at + kStateSize).buffer;
            postMessage({type: "state", bytes}, [bytes]);
        }
    }
}

function postDisplays() {
    const changes = [];
    const transfer = [];
    for (const display of [0, 1]) {
        const rect = api.HEAP32.subarray(api._pebblecast_changed_rect(display) >> 2).subarray(0, 4);
        const [x, y, width, height] = rect;
        if (width <= 0 || height <= 0) continue;
        const at = api._pebblecast_changed_pixels(display);
        const pixels = api.HEAPU8.slice(at, at + 4 * width * height).buffer;
        changes.push({display, x, y, width, height, pixels});
        transfer.push(pixels);
    }
    postMessage({type: "display", dots: api.UTF8ToString(api._pebblecast_dots()),
                 on: api._pebblecast_switched_on() === 1, changes}, transfer);
}

function saveState() {
    const at = api._pebblecast_save_state(historyHidden ? 1 : 0);
    return api.HEAPU8.slice(at, at + kStateSize);
}

function setLayout(layout) {
    api._pebblecast_set_layout(layout.face, layout.large, layout.separated ? 1 : 0,
                               layout.contrast ? 1 : 0);
    if (api._pebblecast_update_displays()) postDisplays();
}

function restore(bytes) {
    const hidden = api._pebblecast_restore_state(bytesIn(bytes));
    if (hidden < 0) return api.UTF8ToString(api._pebblecast_message());
    historyHidden = hidden === 1;
    return null;
}

function capture(purpose) {
    const width = 359, height = 128;
    const at = api._pebblecast_capture();
    const pixels = api.HEAPU8.slice(at, at + 4 * width * height).buffer;
    postMessage({type: "capture", purpose, width, height, pixels}, [pixels]);
}

async function start(message) {
    api = await createPebblecastModule({});
    const firmware = Uint8Array.from(atob(PEBBLECAST_FIRMWARE), c => c.charCodeAt(0));
    if (!api._pebblecast_boot(bytesIn(firmware))) {
        postMessage({type: "error", message: api.UTF8ToString(api._pebblecast_message())});
        return;
    }
    // A stored state that cannot be restored leaves the calculator as after power-up.
    if (message.state && restore(message.state) !== null) api._pebblecast_restore_default();
    setLayout(message.layout);
    postMessage({type: "ready", historyHidden});
    for (const early of waiting.splice(0)) handlers[early.type](early);
    runNow();
}

const handlers = {
    start,
    click(message) { api._pebblecast_click(message.key); },
    layout(message) { setLayout(message.layout); },
    capture(message) { capture(message.purpose); },
    export(message) {
        historyHidden = message.historyHidden;
        const bytes = saveState();
        postMessage({type: "export", bytes: bytes.buffer}, [bytes.buffer]);
    },
    import(message) {
        const failure = restore(message.bytes);
        if (failure !== null)
            postMessage({type: "error", message: failure});
        else
            postMessage({type: "imported", historyHidden});
    },
    default() { api._pebblecast_restore_default(); },
    "clear-history"() { api._pebblecast_clear_history(); },
    "history-hidden"(message) { historyHidden = message.hidden; },
    bench(message) {
        // A new machine, then a second of slices before the count: the browser optimises the
        // module's busy functions in the background meanwhile.
        api._pebblecast_bench(bytesIn(message.image), 0.01);
        for (const warmUp = performance.now(); performance.now() - warmUp < 1000;)
            api._pebblecast_bench(0, 0.01);
        let instructions = 0;
        const start = performance.now();
        while (performance.now() - start < 1000 * message.seconds)
            instructions += api._pebblecast_bench(0, 0.01);
        const seconds = (performance.now() - start) / 1000;
        postMessage({type: "bench", rate: instructions / seconds});
    },
};

onmessage = (event) => {
    const message = event.data;
    if (message.type !== "start" && api === null) {
        waiting.push(message);
        return;
    }
    handlers[message.type](message);
    if (api !== null && message.type !== "start") runNow();
};

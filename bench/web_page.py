#!/usr/bin/env python3
"""Measures the browser version in headless Chromium and prints the figures:
- the emulation speed in the page's worker against native `zr480 bench` on the same image
  (bench/cpubound.asm unless --image says otherwise), for the same number of seconds;
- the processor time of the whole browser while the calculator is on and waits for a key, as a
  percentage of one core;
- the time from opening the page on a local server to a usable calculator (the page's
  "calculatrice-prete" mark: the worker started, the firmware booted, the calculator on);
- the size of the page's folder.

Usage: bench/web_page.py [--page build/web] [--bin build/release/bin] [--image IMAGE.sim]
"""
import argparse
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
from browser import Browser, StaticServer  # noqa: E402

# Starts a worker of its own from the page's worker source and runs its bench on the image.
WORKER_BENCH = """
const [image, seconds, done] = arguments;
const worker = new Worker(URL.createObjectURL(
    new Blob([PEBBLECAST_WORKER_SOURCE], {type: "text/javascript"})));
worker.onmessage = (event) => {
    if (event.data.type !== "bench") return;
    worker.terminate();
    done(event.data.rate);
};
worker.postMessage({type: "start", state: null,
                    layout: {face: 1, large: 1, separated: false, contrast: false}});
worker.postMessage({type: "bench", image: Uint8Array.from(image).buffer, seconds});
"""


def descendants(pid):
    """`pid` and every process under it."""
    children = {}
    for entry in pathlib.Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            fields = (entry / "stat").read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(entry.name))
    found, todo = [], [pid]
    while todo:
        current = todo.pop()
        found.append(current)
        todo.extend(children.get(current, []))
    return found


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        total += int(fields[11]) + int(fields[12])  # utime, stime
    return total / os.sysconf("SC_CLK_TCK")


def native_rate(zr480, image, seconds):
    out = subprocess.run([zr480, "bench", image, "--seconds", str(seconds)], check=True,
                         capture_output=True, text=True).stdout
    return float(out.strip().splitlines()[-1].split("=")[1])


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--page", default="build/web", type=pathlib.Path)
    parser.add_argument("--bin", default="build/release/bin", type=pathlib.Path)
    parser.add_argument("--image", help="the image both benches run (default: bench/cpubound.asm)")
    parser.add_argument("--seconds", default=3.0, type=float, help="of each speed run")
    parser.add_argument("--runs", default=3, type=int, help="speed runs of each")
    parser.add_argument("--idle-seconds", default=20.0, type=float)
    args = parser.parse_args()
    zr480 = str(args.bin / "zr480")

    with tempfile.TemporaryDirectory() as work:
        image = args.image
        if not image:
            image = str(pathlib.Path(work) / "cpubound.sim")
            subprocess.run([zr480, "asm", str(pathlib.Path(__file__).parent / "cpubound.asm"),
                            "-o", image], check=True)
        image_bytes = list(pathlib.Path(image).read_bytes())

        server = StaticServer(args.page)
        browser = Browser()
        try:
            driver = browser.driver
            driver.set_script_timeout(60 + 3 * args.seconds)
            ready = []
            for _ in range(5):
                browser.open(server.url + "index.html")
                ready.append(driver.execute_script(
                    "return performance.getEntriesByName('calculatrice-prete')[0].startTime;"))
            print(f"time to a usable calculator from a local server: median "
                  f"{statistics.median(ready):.0f} ms (runs: "
                  f"{', '.join(f'{t:.0f}' for t in ready)})")

            time.sleep(5)  # the first screen, the first stored state
            pids = descendants(browser.driver.service.process.pid)
            before, start = cpu_seconds(pids), time.monotonic()
            time.sleep(args.idle_seconds)
            used = cpu_seconds(pids) - before
            elapsed = time.monotonic() - start
            print(f"browser idle with the calculator on: {used:.2f} s of processor time in "
                  f"{elapsed:.0f} s, {100 * used / elapsed:.1f} % of one core")

            # Alternating runs, as the load of a shared machine drifts from minute to minute.
            web, native = [], []
            for _ in range(args.runs):
                web.append(driver.execute_async_script(WORKER_BENCH, image_bytes, args.seconds))
                native.append(native_rate(zr480, image, args.seconds))
            ratios = [w / n for w, n in zip(web, native)]
            print(f"emulation speed on {pathlib.Path(image).name}, medians of {args.runs} "
                  f"alternating runs: worker {statistics.median(web) / 1e6:.1f} M "
                  f"instructions/s, native zr480 bench {statistics.median(native) / 1e6:.1f} M "
                  f"instructions/s, worker/native {statistics.median(ratios):.2f} (runs: "
                  f"{', '.join(f'{r:.2f}' for r in ratios)})")
        finally:
            browser.close()
            server.close()

    size = sum(p.stat().st_size for p in args.page.rglob("*") if p.is_file())
    print(f"size of {args.page}: {size / 1024:.0f} KiB ({size} bytes)")


if __name__ == "__main__":
    main()

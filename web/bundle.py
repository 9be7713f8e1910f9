#!/usr/bin/env python3
"""Makes the browser version's page folder from the page's sources, the compiled module and
what the native build gathered (web-assets/).

A page opened straight from a disk (file://) may load scripts and pictures beside it but may
not fetch files, nor start a worker from a file. So the worker's whole source (the module, with
its WebAssembly inside, the firmware image and worker.js) is written as one string into
worker-source.js, which the page loads as a script and starts as a worker from a Blob.
"""
import argparse
import base64
import json
import pathlib
import shutil


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", required=True, type=pathlib.Path, help="web/page")
    parser.add_argument("--module", required=True, type=pathlib.Path, help="the module's script")
    parser.add_argument("--assets", required=True, type=pathlib.Path, help="web-assets/")
    parser.add_argument("--output", required=True, type=pathlib.Path, help="the page's folder")
    args = parser.parse_args()

    if args.output.exists():
        shutil.rmtree(args.output)
    args.output.mkdir(parents=True)
    for source in sorted(args.page.iterdir()):
        if source.name != "worker.js":
            shutil.copy(source, args.output / source.name)
    for name in ("keypad.js", "icon.png"):
        shutil.copy(args.assets / name, args.output / name)
    shutil.copytree(args.assets / "history", args.output / "history")

    firmware = base64.b64encode((args.assets / "kq30_demo.sim").read_bytes()).decode("ascii")
    worker = "\n".join([
        args.module.read_text(encoding="utf-8"),
        f'var PEBBLECAST_FIRMWARE = "{firmware}";',
        (args.page / "worker.js").read_text(encoding="utf-8"),
    ])
    (args.output / "worker-source.js").write_text(
        "// The worker's source, made by web/bundle.py: see worker.js in web/page.\n"
        f"var PEBBLECAST_WORKER_SOURCE = {json.dumps(worker)};\n",
        encoding="utf-8")


if __name__ == "__main__":
    main()

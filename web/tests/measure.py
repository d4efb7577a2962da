#!/usr/bin/env python3
"""Figures of the web build in headless Chromium: download sizes, load time, first frame, and
the engine's milliseconds per frame on the menu and in missions (after their first page is
closed), each over a few seconds of play.

    measure.py --site build-web/site [--missions 1 3] [--seconds 5]
"""

import argparse
import gzip
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import page_test  # noqa: E402


def frame_figures(page, seconds):
    take = "Module.ccall('vantry_take_frame_milliseconds', 'number', [], [])"
    page.b.evaluate(take)
    frames = page.state()["frames"]
    page.b.pump(seconds)
    ms = page.b.evaluate(take)
    played = page.state()["frames"] - frames
    return {"engine_ms_per_frame": round(ms, 2), "frames_per_second": round(played / seconds, 1)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--missions", type=int, nargs="*", default=[1, 3])
    parser.add_argument("--seconds", type=float, default=5.0)
    args = parser.parse_args()

    sizes = {}
    for name in ("vantry.wasm", "vantry.js", "vantry.data"):
        with open(os.path.join(args.site, name), "rb") as f:
            data = f.read()
        sizes[name] = {"bytes": len(data), "gzipped": len(gzip.compress(data, 9))}
    sizes["gzipped_total"] = sum(v["gzipped"] for v in sizes.values())
    print(json.dumps({"download": sizes}))

    server, base = browser.serve(args.site)
    try:
        with browser.Browser() as b:
            page = page_test.Page(b, base, "/tmp")
            page.open("portal=none")
            timing = b.evaluate("JSON.stringify(vantryPage)")
            print(json.dumps({"load": json.loads(timing)}))
            page.answer_consent_no()
            b.pump(1.0)
            print(json.dumps({"menu": frame_figures(page, args.seconds)}))
            for mission in args.missions:
                page.play_mission(mission)
                print(json.dumps({"mission %d" % mission: frame_figures(page, args.seconds),
                                  "state": page.state()}))
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()

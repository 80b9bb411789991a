"""Prints benchmark pairs from a Google Benchmark JSON report as ratios.

A pair is listed in PAIRS as (measured, baseline); the ratio is measured / baseline of the
per-item time (or of real time when a benchmark has no items)."""
import json
import sys

PAIRS = [
    ("BM_FramePerObject", "BM_BareLoopPerObject"),
    ("BM_CrowdFrame/100", "BM_CrowdFrame/10"),
    ("BM_UiHudFrame", "BM_BareRectsFrame"),
    ("BM_UiHudFrameWithDrawLists", "BM_UiHudFrame"),
    ("BM_SaveLargeStore", "BM_PlainWriteOfASaveSizedFile"),
    ("BM_LoadLargeStore", "BM_PlainReadOfASaveSizedFile"),
]


def per_item(run):
    # Inverted rate counters are seconds per item.
    if "ns_per_object" in run:
        return run["ns_per_object"] * 1e9
    return run["real_time"]


def main(path):
    runs = {r["name"]: r for r in json.load(open(path))["benchmarks"]}
    for measured, baseline in PAIRS:
        if measured in runs and baseline in runs:
            m, b = per_item(runs[measured]), per_item(runs[baseline])
            print(f"{measured:32s} {m:12.2f}  vs {baseline:28s} {b:10.2f}  ratio {m / b:8.1f}x")


if __name__ == "__main__":
    main(sys.argv[1])

"""Prints benchmark pairs from a Google Benchmark JSON report as ratios.

A pair is listed in PAIRS as (measured, baseline); the ratio is measured / baseline of the
per-item time (or of real time when a benchmark has no items). A budget is a benchmark's own
counter that is already a ratio against a fixed figure, such as a frame's 16.7 ms."""
import json
import sys

PAIRS = [
    ("BM_FramePerObject", "BM_BareLoopPerObject"),
    ("BM_CrowdFrame/100", "BM_CrowdFrame/10"),
    ("BM_UiHudFrame", "BM_BareRectsFrame"),
    ("BM_UiHudFrameWithDrawLists", "BM_UiHudFrame"),
    ("BM_SaveLargeStore", "BM_PlainWriteOfASaveSizedFile"),
    ("BM_LoadLargeStore", "BM_PlainReadOfASaveSizedFile"),
    ("BM_EncodeLargeStore", "BM_PlainWriteOfASaveSizedFile"),
    ("BM_DecodeLargeStore", "BM_PlainReadOfASaveSizedFile"),
    ("BM_StoreFrame/20", "BM_StoreFrame/0"),
    ("BM_StoreFrame/100", "BM_StoreFrame/0"),
    ("BM_StoreFrame/200", "BM_StoreFrame/0"),
    ("BM_StreetFrame/50", "BM_StreetFrame/0"),
    ("BM_GameDay/iterations:1", "BM_ClosedGameDay/iterations:1"),
    ("BM_WindowStoreFrame/20/100/min_time:3.000/real_time", "BM_WindowStoreFrame/0/0/min_time:3.000/real_time"),
    ("BM_WindowStoreFrame/35/1000/min_time:3.000/real_time", "BM_WindowStoreFrame/0/0/min_time:3.000/real_time"),
    ("BM_EncryptedWriteAndRead", "BM_PlainPreferenceWriteAndRead"),
    ("BM_RestingBoxes/100_median", "BM_RestingBoxes/10_median"),
    ("BM_RestingBoxes/1000_median", "BM_RestingBoxes/10_median"),
    ("BM_RestingBoxesInStore/100_median", "BM_RestingBoxesInStore/10_median"),
    ("BM_RestingBoxesInStore/1000_median", "BM_RestingBoxesInStore/10_median"),
]

BUDGETS = [
    ("BM_StoreFrame/0", "of_frame_budget", "of a 60 fps frame"),
    ("BM_StoreFrame/20", "of_frame_budget", "of a 60 fps frame"),
    ("BM_StoreFrame/100", "of_frame_budget", "of a 60 fps frame"),
    ("BM_StoreFrame/200", "of_frame_budget", "of a 60 fps frame"),
    *((f"BM_WindowStoreFrame/{size}/min_time:3.000/real_time", counter, against)
      for size in ("0/0", "20/100", "35/1000")
      for counter, against in (("of_frame_budget", "of a 60 fps frame"), ("fps", "frames a second"),
                               ("draw_calls", "draw calls a frame"))),
    ("BM_StoreDay/iterations:1", "of_real_day", "of the day's real length"),
    ("BM_GameDay/iterations:1", "of_real_day", "of the day's real length in CPU time"),
    ("BM_GameDay/iterations:1", "times_real_time", "faster than real time"),
    ("BM_EncryptedWriteAndRead", "of_frame_budget", "of a 60 fps frame"),
    ("BM_FurniturePlacement/iterations:30", "of_frame_budget", "of a 60 fps frame"),
    ("BM_FurniturePlacement/iterations:30", "ratio_to_whole_rebuild", "of the mesh rebuilt whole"),
    ("BM_FurniturePlacement/iterations:30", "press_frame_of_frame_budget", "of a 60 fps frame (the placement frame alone)"),
    ("BM_FiveEncryptedWrites", "of_frame_budget", "of a 60 fps frame"),
    ("BM_RestingBoxesScaling", "ratio_100_to_10", "of 10 resting boxes, median frames"),
    ("BM_RestingBoxesScaling", "ratio_1000_to_10", "of 10 resting boxes, median frames"),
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
    for name, counter, against in BUDGETS:
        if name in runs and counter in runs[name]:
            print(f"{name:32s} {runs[name][counter]:8.3f}x {against}")


if __name__ == "__main__":
    main(sys.argv[1])

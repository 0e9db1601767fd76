#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""isles_grid against pyproj's Transformer, in one process on the same arrays.

Interleaved rounds on 2,000,000 points (--points): the plain projection on the grid's own
datum (pyproj EPSG:4277 to 27700) and GPS positions by OSTN15 (pyproj EPSG:4258 to 27700,
a Helmert shift without OSTN15's grid), isles_grid on one thread and on every core. Prints
the best time a point of each and the ratios, with the goals beside them: reported, not
judged. Run with PYTHONPATH naming a build's python/ folder, or the module installed.
"""
import argparse
import os
import time

import numpy as np
import pyproj

import isles_grid


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--points", type=int, default=2_000_000)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    rng = np.random.default_rng(2024)
    lat = rng.uniform(50.0, 58.5, args.points)
    lon = rng.uniform(-5.5, 1.5, args.points)
    plain = pyproj.Transformer.from_crs("EPSG:4277", "EPSG:27700", always_xy=True)
    gps = pyproj.Transformer.from_crs("EPSG:4258", "EPSG:27700", always_xy=True)
    cores = os.cpu_count()
    runs = {
        "pyproj plain": lambda: plain.transform(lon, lat),
        "isles_grid plain, 1 thread": lambda: isles_grid.to_grid(lat, lon, grid="gb",
                                                                 datum="grid", threads=1),
        "isles_grid plain, all threads": lambda: isles_grid.to_grid(lat, lon, grid="gb",
                                                                    datum="grid"),
        "pyproj GPS (Helmert)": lambda: gps.transform(lon, lat),
        "isles_grid GPS (OSTN15), 1 thread": lambda: isles_grid.to_grid(
            lat, lon, grid="gb", datum="etrs89", threads=1),
        "isles_grid GPS (OSTN15), all threads": lambda: isles_grid.to_grid(
            lat, lon, grid="gb", datum="etrs89"),
    }
    best = dict.fromkeys(runs, float("inf"))
    for _ in range(args.rounds):
        for name, run in runs.items():  # each round runs every one in turn
            start = time.perf_counter()
            run()
            best[name] = min(best[name], time.perf_counter() - start)
    ns = {name: seconds / args.points * 1e9 for name, seconds in best.items()}
    print(f"{args.points} points, best of {args.rounds} interleaved rounds, {cores} cores")
    for name, value in ns.items():
        print(f"  {name:40s} {value:8.1f} ns a point  {1e3 / value:8.1f} M points/s")
    scale = min(cores, 16)
    goals = [
        ("plain, 1 thread over pyproj", ns["pyproj plain"] / ns["isles_grid plain, 1 thread"], 2.0),
        ("GPS, 1 thread over pyproj", ns["pyproj GPS (Helmert)"]
         / ns["isles_grid GPS (OSTN15), 1 thread"], 3.0),
        (f"plain, all threads over 1 thread ({scale} cores)", ns["isles_grid plain, 1 thread"]
         / ns["isles_grid plain, all threads"], 0.35 * scale),
        (f"GPS, all threads over 1 thread ({scale} cores)", ns["isles_grid GPS (OSTN15), 1 thread"]
         / ns["isles_grid GPS (OSTN15), all threads"], 0.35 * scale),
    ]
    for name, ratio, goal in goals:
        met = "met" if ratio >= goal else "not met"
        print(f"  {name:48s} {ratio:6.2f}x  (goal {goal:.2f}x: {met})")


if __name__ == "__main__":
    main()

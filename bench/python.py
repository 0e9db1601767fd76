#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""isles_grid against pyproj's Transformer, in one process on the same arrays.

Interleaved rounds on 2,000,000 points (--points), each way: the plain projection on the
grid's own datum (pyproj EPSG:4277 to and from 27700) and GPS positions by OSTN15 (pyproj
EPSG:4258 to and from 27700, a Helmert shift without OSTN15's grid), isles_grid on one
thread and on every CPU allowed; then a call of one point, and how long Ctrl-C takes to
stop a long call. Prints the best time of each and the ratios, with the goals beside
them: reported, not judged. Run with PYTHONPATH naming a build's python/ folder, or the
module installed.
"""
import argparse
import os
import signal
import threading
import time

import numpy as np
import pyproj

import isles_grid

# One thread over pyproj's, as the goals ask: to_grid at least 3 times, from_grid 2 times.
GOALS = {"to_grid": 3.0, "from_grid": 2.0}


def best_times(runs, rounds):
    """The best time of each run over interleaved rounds, in seconds."""
    best = dict.fromkeys(runs, float("inf"))
    for _ in range(rounds):
        for name, run in runs.items():
            start = time.perf_counter()
            run()
            best[name] = min(best[name], time.perf_counter() - start)
    return best


def array_runs(points):
    rng = np.random.default_rng(2024)
    lat = rng.uniform(50.0, 58.5, points)
    lon = rng.uniform(-5.5, 1.5, points)
    e, n = isles_grid.to_grid(lat, lon, grid="gb", datum="etrs89")
    runs = {}
    for datum, geographic in (("grid", "EPSG:4277"), ("etrs89", "EPSG:4258")):
        forward = pyproj.Transformer.from_crs(geographic, "EPSG:27700", always_xy=True)
        inverse = pyproj.Transformer.from_crs("EPSG:27700", geographic, always_xy=True)
        runs[("to_grid", datum, "pyproj")] = lambda t=forward: t.transform(lon, lat)
        runs[("from_grid", datum, "pyproj")] = lambda t=inverse: t.transform(e, n)
        for threads in (1, None):
            runs[("to_grid", datum, threads)] = lambda d=datum, t=threads: isles_grid.to_grid(
                lat, lon, grid="gb", datum=d, threads=t)
            runs[("from_grid", datum, threads)] = lambda d=datum, t=threads: isles_grid.from_grid(
                e, n, grid="gb", datum=d, threads=t)
    return runs


def report_arrays(points, rounds):
    best = best_times(array_runs(points), rounds)
    ns = {key: seconds / points * 1e9 for key, seconds in best.items()}
    cpus = len(os.sched_getaffinity(0))
    print(f"{points} points, best of {rounds} interleaved rounds, {cpus} CPUs")
    for function in GOALS:
        for datum in ("grid", "etrs89"):
            peer = ns[(function, datum, "pyproj")]
            one = ns[(function, datum, 1)]
            every = ns[(function, datum, None)]
            goal = GOALS[function]
            met = "met" if peer / one >= goal else "not met"
            print(f"  {function}, datum={datum!r}: pyproj {peer:6.1f} ns a point, isles_grid "
                  f"{one:6.1f} on 1 thread ({peer / one:4.2f}x pyproj; goal {goal:.0f}x: "
                  f"{met}), {every:5.1f} on {cpus} ({one / every:4.1f}x 1 thread)")


def report_one_point(calls):
    gps = pyproj.Transformer.from_crs("EPSG:4258", "EPSG:27700", always_xy=True)
    runs = {
        "pyproj": lambda: gps.transform(1.7179215, 52.6575703),
        "isles_grid": lambda: isles_grid.to_grid(52.6575703, 1.7179215, grid="gb",
                                                 datum="etrs89"),
    }
    best = best_times({name: lambda r=run: [r() for _ in range(calls)]
                       for name, run in runs.items()}, 5)
    us = {name: seconds / calls * 1e6 for name, seconds in best.items()}
    print(f"  one point a call, GPS to the National Grid: pyproj {us['pyproj']:.2f} us, "
          f"isles_grid {us['isles_grid']:.2f} us (goal: no more than pyproj's)")


def report_interrupt():
    """How long a SIGINT takes to stop calls of 10,000,000 points, made until it comes."""
    metres = np.full(10_000_000, 520e3)
    for threads in (1, None):
        sent = []
        timer = threading.Timer(0.3, lambda: (sent.append(time.perf_counter()),
                                              os.kill(os.getpid(), signal.SIGINT)))
        timer.start()
        try:
            while True:
                isles_grid.from_grid(metres, metres, grid="gb", datum="etrs89", threads=threads)
        except KeyboardInterrupt:
            waited = (time.perf_counter() - sent[0]) * 1e3
        timer.join()
        print(f"  Ctrl-C stopped a long call, threads={threads}, after {waited:.1f} ms "
              f"(goal: about 100 ms)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--points", type=int, default=2_000_000)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    report_arrays(args.points, args.rounds)
    report_one_point(20_000)
    report_interrupt()


if __name__ == "__main__":
    main()

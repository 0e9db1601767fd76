# SPDX-License-Identifier: MIT
"""The threads of a call, each case in a process of its own: where no thread can start, a
call that needs one raises RuntimeError, never a crash, and one that needs none converts;
the CPUs the process may run on bound the threads, counted once; Ctrl-C stops a call and
leaves no thread behind."""
import os
import resource
import subprocess
import sys
import textwrap

import pytest

# What every case's process starts with: the module, its points, and a way to forbid any
# new thread (no room for its stack, which the parent made 1 GiB).
PRELUDE = """
import os, resource, signal, threading
import numpy as np
import isles_grid

POINTS = 1_000_000
lat = np.full(POINTS, 52.0)
lon = np.zeros(POINTS)

def convert(points=POINTS, **options):
    return isles_grid.to_grid(lat[:points], lon[:points], grid="gb", datum="etrs89", **options)

def forbid_threads():
    with open("/proc/self/statm") as statm:
        size = int(statm.read().split()[0]) * os.sysconf("SC_PAGE_SIZE")
    resource.setrlimit(resource.RLIMIT_AS, (size + (256 << 20), resource.RLIM_INFINITY))
"""


def run(case):
    """Runs `case` after the prelude in a new interpreter; gives its standard output."""
    def big_stacks():
        resource.setrlimit(resource.RLIMIT_STACK, (1 << 30, resource.RLIM_INFINITY))
    done = subprocess.run([sys.executable, "-c", PRELUDE + textwrap.dedent(case)],
                          capture_output=True, text=True, preexec_fn=big_stacks, check=False)
    assert done.returncode == 0, done.stderr
    return done.stdout


@pytest.mark.skipif(len(os.sched_getaffinity(0)) < 2, reason="needs two CPUs")
def test_a_thread_that_cannot_start_raises_and_a_call_that_needs_none_converts():
    out = run("""
        expected = convert(threads=1)
        forbid_threads()
        try:
            convert()
        except RuntimeError as error:
            print("RuntimeError:", error)
        assert np.array_equal(convert(threads=1), expected)
        assert np.array_equal(convert(points=65_535)[0], expected[0][:65_535])
        texts = ["52 0"] * 65_535
        assert np.array_equal(isles_grid.parse_position(texts)[0], np.full(65_535, 52.0))
        print("converted")
    """)
    assert out.startswith("RuntimeError: a thread could not start (") and "threads=" in out
    assert out.endswith("converted\n")


def test_the_cpus_allowed_bound_the_threads_and_are_counted_once():
    out = run("""
        os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})
        expected = convert(threads=1)
        forbid_threads()
        assert np.array_equal(convert(threads=8), expected)  # one CPU: no thread started
        os.sched_setaffinity(0, range(os.cpu_count()))
        assert np.array_equal(convert(threads=None), expected)
        print("one thread")
    """)
    assert out == "one thread\n"


def test_ctrl_c_stops_a_call_and_leaves_no_thread():
    out = run("""
        def threads():
            return len(os.listdir("/proc/self/task"))
        before = threads()
        big = np.full(20 * POINTS, 52.0)
        timer = threading.Timer(0.05, os.kill, (os.getpid(), signal.SIGINT))
        timer.start()
        try:
            isles_grid.from_grid(big, big, grid="gb", datum="etrs89", threads=4)
        except KeyboardInterrupt:
            print("interrupted")
        timer.join()
        assert threads() == before, (threads(), before)
        assert convert(points=10)[0].shape == (10,)
    """)
    assert out == "interrupted\n"

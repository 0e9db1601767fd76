# SPDX-License-Identifier: MIT
"""What the module's tests share: the built programs, run in batch mode; and the status of a
run whose every case was skipped."""
import os
import subprocess

import pytest


def _program(name):
    return os.path.join(os.environ["ISLES_GRID_PROGRAMS_DIR"], name)


@pytest.fixture(scope="session")
def batch():
    """Runs a program's batch mode over lines: one list of tab-separated fields a line."""

    def run(program, options, lines):
        done = subprocess.run([_program(program), "--batch", *options],
                              input="".join(line + "\n" for line in lines),
                              capture_output=True, text=True, check=False)
        assert done.returncode in (0, 2, 3), done.stderr
        rows = [row.split("\t") for row in done.stdout.splitlines()]
        assert len(rows) == len(lines)
        return rows

    return run


# The status that CTest reads as a suite skipped (SKIP_RETURN_CODE in CMakeLists.txt).
ALL_SKIPPED = 77
# The outcomes of the cases run, and "skipped" for a file skipped whole (importorskip).
_outcomes = set()


def pytest_collectreport(report):
    if report.skipped:
        _outcomes.add("skipped")


def pytest_runtest_logreport(report):
    if report.when == "call" or not report.passed:
        _outcomes.add(report.outcome)


def pytest_sessionfinish(session, exitstatus):
    """A run whose every case was skipped, or whose file was skipped whole (which pytest counts
    as no case collected), with nothing failed, says so by its status. Any other status is
    pytest's own: a failure's beside a skip, and no case at all."""
    quiet = (pytest.ExitCode.OK, pytest.ExitCode.NO_TESTS_COLLECTED)
    if exitstatus in quiet and _outcomes == {"skipped"}:
        session.exitstatus = ALL_SKIPPED

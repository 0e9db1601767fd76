# SPDX-License-Identifier: MIT
"""What the module's tests share: the built programs, run in batch mode."""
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

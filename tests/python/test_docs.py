# SPDX-License-Identifier: MIT
"""What the README and the module's help say of it holds: the README's Python examples run,
print what their comments say and pass mypy --strict against the stubs; its table of grids
is the module's; each grid's EPSG code is the projection pyproj knows by it, within the
accuracy the help states."""
import contextlib
import importlib.util
import io
import os
import pathlib
import re
import subprocess
import sys

import numpy as np
import pytest

import isles_grid

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"


def python_section():
    text = README.read_text()
    return text[text.index("\n## Python\n"):text.index("\n## The web page\n")]


def examples():
    """The Python blocks of the README's Python section, but Dask's, which needs a cluster
    (tests/python/test_dask.py runs it)."""
    section = python_section()
    section = section[:section.index("\n### Dask\n")] + section[section.index("\n### How fast"):]
    return re.findall(r"```python\n(.*?)```", section, re.S)


def printed(block):
    """What a block's print lines say, in their comments, that they print."""
    return [line.split("#", 1)[1].strip() for line in block.splitlines()
            if line.strip().startswith("print(") and "#" in line]


@pytest.mark.parametrize("block", examples(), ids=lambda block: block.split("\n")[0])
def test_the_readme_s_examples_print_what_they_say(block):
    for module in re.findall(r"^import (\w+)", block, re.M):
        if importlib.util.find_spec(module) is None:
            pytest.skip(f"needs {module}")
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        exec(compile(block, "README.md", "exec"), {})  # pylint: disable=exec-used
    assert out.getvalue().splitlines() == printed(block)


# What the stubs say of calls the README does not make: a variable holding the grid, and a
# numpy scalar, whose result is a float.
TYPED_CALLS = """
import numpy as np
import numpy.typing as npt
import isles_grid as ig

grid: str = "gb"
easting: float = ig.to_grid(np.float64(52.0), np.float64(1.0), grid=grid, datum="grid")[0]
metres: float = ig.from_reference("TG 51411318", grid=27700)[0]
reference: str | None = ig.to_reference(easting, 313177.27, grid=grid, figures=6)
arrays: npt.NDArray[np.float64] = ig.parse_position(["52 1"], threads=2)[0]
rule: str = "nearest"
nearest: str | None = ig.to_reference(easting, 313177.27, grid=grid, figures=0, rule=rule)
tetrad: str | None = ig.to_tetrad(np.float64(easting), 313177.27, grid=27700)
series: str = "explorer"
sheets: npt.NDArray[np.object_] = ig.map_sheets([easting], [313177.27], series=series)
sized: tuple[float, float, float] = ig.from_reference("SU14Z", grid=grid, return_size=True)
sizes: npt.NDArray[np.float64] = ig.from_reference(["SU14Z"], grid=grid, return_size=True)[2]
"""

MYPY_CONFIG = """
[mypy]
strict = True
# pandas, geopandas and shapely come with no type information in Debian.
[mypy-pandas.*,geopandas.*,shapely.*]
ignore_missing_imports = True
"""


def test_the_examples_pass_mypy_strict_against_the_stubs(tmp_path):
    if importlib.util.find_spec("mypy") is None:
        pytest.skip("needs mypy")
    sources = [*examples(), TYPED_CALLS]
    for number, source in enumerate(sources):
        (tmp_path / f"example_{number}.py").write_text(source)
    (tmp_path / "mypy.ini").write_text(MYPY_CONFIG)
    package = pathlib.Path(isles_grid.__file__).parents[1]
    done = subprocess.run([sys.executable, "-m", "mypy", "--config-file", "mypy.ini",
                           "--cache-dir", str(tmp_path / "cache"), *(
                               f"example_{number}.py" for number in range(len(sources)))],
                          cwd=tmp_path, env={**os.environ, "MYPYPATH": str(package)},
                          capture_output=True, text=True, check=False)
    assert done.returncode == 0, done.stdout + done.stderr


def test_the_readme_s_table_of_grids_is_the_module_s():
    rows = re.findall(r"^ *\| `([\w-]+)` \| (\w+) \| ([^|]+) \| ([^|]+) \| ([^|]+) \|",
                      python_section(), re.M)
    table = [(grid["id"], str(grid["epsg"] or "none"), grid["name"], grid["datum"],
              grid["from_etrs89"]) for grid in isles_grid._core.grids()]
    assert [tuple(cell.strip() for cell in row) for row in rows] == table


# The help's bounds of datum="grid" against the exact projection, in metres: within 5.5
# degrees of the central meridian, and within 200 km of it.
BOUNDS = {"gb": (1.25e-3, 0.06e-3)}  # 1.2 mm, as the help rounds it
IRISH_BOUNDS = (0.02e-3, 0.02e-3)


@pytest.mark.parametrize("grid", [grid for grid in isles_grid._core.grids() if grid["epsg"]],
                         ids=lambda grid: grid["id"])
def test_each_epsg_code_projects_as_pyproj_and_the_help_say(grid):
    pyproj = pytest.importorskip("pyproj")
    crs = pyproj.CRS.from_epsg(grid["epsg"])
    params = {p.name: p.value for p in crs.coordinate_operation.params}
    central, false_easting = params["Longitude of natural origin"], params["False easting"]
    _, south, north, west, east = grid["area"]
    rng = np.random.default_rng(grid["epsg"])
    lat = rng.uniform(south, north, 100_000)
    lon = np.clip(rng.uniform(west, east, 100_000), central - 5.5, central + 5.5)
    exact = pyproj.Proj(crs)(lon, lat)
    easting, northing = isles_grid.to_grid(lat, lon, grid=grid["id"], datum="grid")
    off = np.hypot(easting - exact[0], northing - exact[1])
    near = np.abs(exact[0] - false_easting) < 200e3
    widest, nearest = BOUNDS.get(grid["id"], IRISH_BOUNDS)
    assert np.nanmax(off) < widest and np.nanmax(off[near]) < nearest
    assert np.count_nonzero(np.isnan(off)) < len(off) // 10

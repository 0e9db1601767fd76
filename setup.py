# SPDX-License-Identifier: MIT
"""The build of the Python package's module by the project's own CMake (pyproject.toml
names the package and its metadata): the CMake project configured for a wheel
(ISLES_GRID_WHEEL, the libraries the module links and the module alone) and its target
_isles_grid built for the interpreter that runs this."""
import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent


def project_version():
    """The version that CMakeLists.txt gives the project, and the module reports."""
    found = re.search(r"project\(isles-grid VERSION (\S+)", (ROOT / "CMakeLists.txt").read_text())
    return found.group(1)


def pybind11_options():
    """Where pip's pybind11 keeps its CMake package, for a build without pybind11-dev."""
    try:
        import pybind11
    except ImportError:
        return []
    return [f"-Dpybind11_DIR={pybind11.get_cmake_dir()}"]


# The map sheets' licence under a name of its own: the wheel keeps each licence file by its
# base name alone, and OSTN15's is LICENCE too. Copied here, before setuptools looks for
# the licence files; an sdist carries the copy.
MAP_SHEETS_LICENCE = ROOT / "MAP-SHEETS-LICENCE"


def copy_map_sheets_licence():
    source = ROOT / "sheets" / "data" / "map-sheets" / "LICENCE"
    if source.is_file():
        shutil.copyfile(source, MAP_SHEETS_LICENCE)


class CMakeBuild(build_ext):
    """Builds the module with CMake, and places it where setuptools packs it."""

    def build_extension(self, ext):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        generator = ["-G", "Ninja"] if shutil.which("ninja") else []
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), *generator,
                        "-DCMAKE_BUILD_TYPE=Release", "-DISLES_GRID_WHEEL=ON",
                        f"-DISLES_GRID_PYTHON={sys.executable}", *pybind11_options()],
                       check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "_isles_grid",
                        "--parallel", str(len(os.sched_getaffinity(0)))], check=True)
        name = pathlib.Path(self.get_ext_filename(ext.name)).name
        module = build / "python" / "isles_grid" / name
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(module, target)


copy_map_sheets_licence()
setup(version=project_version(),
      ext_modules=[Extension("isles_grid._isles_grid", sources=[])],
      cmdclass={"build_ext": CMakeBuild})

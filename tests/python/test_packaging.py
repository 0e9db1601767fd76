# SPDX-License-Identifier: MIT
"""The package as Python users install it, offline, from what a clone holds (the files git
tracks): python3 -m build's sdist and wheel (the wheel built from the sdist), pip into a
venv and with --user, and cmake --install with sys.path."""
import email
import os
import pathlib
import shutil
import subprocess
import sys
import tarfile
import zipfile

import pytest

import isles_grid

SOURCE = pathlib.Path(__file__).resolve().parents[2]
# The project's, OSTN15's, the polynomial's, the map sheets' (setup.py's copy of
# sheets/data/map-sheets/LICENCE, under a name apart from OSTN15's): each by its wheel's
# name, and the source file it must hold.
LICENCES = {"LICENSE": "LICENSE", "LICENCE": "geodesy/data/ostn15/LICENCE",
            "NOTICE": "geodesy/data/osi-osni-polynomial/NOTICE",
            "MAP-SHEETS-LICENCE": "sheets/data/map-sheets/LICENCE"}

# What an installed package must do: import from where it was installed, with its version
# in its metadata, and convert.
CHECK = f"""
import importlib.metadata, sys
import isles_grid
assert isles_grid.__file__.startswith(sys.argv[1]), isles_grid.__file__
assert isles_grid.__version__ == importlib.metadata.version("isles-grid")
assert isles_grid.__version__ == "{isles_grid.__version__}"
easting, northing = isles_grid.to_grid(52.6575703, 1.7179215, grid="gb", datum="etrs89")
print(f"{{easting:.3f}} {{northing:.3f}}")
"""


def run(*command, **options):
    done = subprocess.run([str(part) for part in command], capture_output=True, text=True,
                          check=False, **options)
    assert done.returncode == 0, done.stdout + done.stderr
    return done.stdout


def bare_environment(**variables):
    """The environment without the build's PYTHONPATH, with `variables`."""
    return {**{name: value for name, value in os.environ.items() if name != "PYTHONPATH"},
            **variables}


def check_installed(python, where, **variables):
    assert run(python, "-c", CHECK, where, env=bare_environment(**variables)) == \
        "651537.218 313135.257\n"


@pytest.fixture(scope="module")
def clone(tmp_path_factory):
    """The files that git tracks, copied as a clone would hold them."""
    if shutil.which("git") is None:
        pytest.skip("needs git")
    listed = subprocess.run(["git", "-C", SOURCE, "ls-files", "-z"], capture_output=True,
                            check=False)
    if listed.returncode != 0:
        pytest.skip("the source is not a git work tree")
    copy = tmp_path_factory.mktemp("clone")
    for name in listed.stdout.decode().split("\0"):
        if name and (SOURCE / name).is_file():
            (copy / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(SOURCE / name, copy / name)
    return copy


def test_build_makes_an_sdist_and_a_wheel_that_installs_with_user(clone, tmp_path):
    pytest.importorskip("build")
    run(sys.executable, "-m", "build", "--no-isolation", "--outdir", tmp_path / "dist", clone)
    version = isles_grid.__version__
    sdist = tmp_path / "dist" / f"isles-grid-{version}.tar.gz"
    with tarfile.open(sdist) as archive:
        names = {name.split("/", 1)[1] for name in archive.getnames() if "/" in name}
    assert {"setup.py", "pyproject.toml", "CMakeLists.txt", "python/module.cpp",
            "geodesy/data/ostn15/ostn15-east-shift.u16", "sheets/data/map-sheets/landranger.txt",
            "sheets/data/map-sheets/LICENCE", "MAP-SHEETS-LICENCE"} <= names
    (wheel,) = (tmp_path / "dist").glob(f"isles_grid-{version}-*.whl")
    info = f"isles_grid-{version}.dist-info"
    with zipfile.ZipFile(wheel) as archive:
        names = set(archive.namelist())
        metadata = email.message_from_bytes(archive.read(f"{info}/METADATA"))
        licences = {name: archive.read(f"{info}/{pathlib.Path(name).name}")
                    for name in metadata.get_all("License-File")}
    assert {f"isles_grid/{name}" for name in ("__init__.py", "__init__.pyi", "py.typed",
                                              "_arrays.py", "_geo.py")} <= names
    assert any(name.startswith("isles_grid/_isles_grid.") for name in names)
    assert metadata["Name"] == "isles-grid" and metadata["Version"] == version
    assert "numpy" in metadata.get_all("Requires-Dist")
    # The wheel keeps a licence by its file's name alone: two of one name would lose one.
    assert {pathlib.Path(name).name for name in licences} == set(LICENCES)
    assert all(text == (SOURCE / LICENCES[pathlib.Path(name).name]).read_bytes()
               for name, text in licences.items())

    user = str(tmp_path / "user")
    run(sys.executable, "-m", "pip", "install", "--user", "--break-system-packages",
        "--no-index", "--no-deps", wheel, env=bare_environment(PYTHONUSERBASE=user))
    check_installed(sys.executable, user, PYTHONUSERBASE=user)


def test_pip_installs_the_clone_into_a_venv(clone, tmp_path):
    venv = tmp_path / "venv"
    run(sys.executable, "-m", "venv", "--system-site-packages", venv)
    run(venv / "bin" / "pip", "install", "--no-build-isolation", "--no-index", clone,
        env=bare_environment())
    check_installed(venv / "bin" / "python", venv)


def test_cmake_install_with_sys_path(tmp_path):
    prefix = tmp_path / "prefix"
    run("cmake", "--install", os.environ["ISLES_GRID_BUILD_DIR"], "--component", "python",
        "--prefix", prefix)
    (packages,) = prefix.glob("lib/python3*/dist-packages")
    # sys.path as the README gives it.
    source = f"import sys; sys.path.insert(0, {str(packages)!r}); import isles_grid; " \
             "print(isles_grid.__file__, isles_grid.__version__)"
    assert run(sys.executable, "-c", source, env=bare_environment()) == \
        f"{packages}/isles_grid/__init__.py {isles_grid.__version__}\n"

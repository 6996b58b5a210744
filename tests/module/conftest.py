import importlib.abc
import importlib.machinery
import pathlib
import shutil
import subprocess
import sys
import sysconfig

import pytest

ROOT = pathlib.Path(__file__).parents[2]


def _build_probe():
    """Build the test-only module _tolvanex_probe beside the sources.

    It is never installed with tolvanex, so the tests build it with the same
    compiler flags and binding layer, into a git-ignored build folder per
    interpreter; a second run only checks that it is up to date.
    """
    try:
        import pybind11
    except ImportError:
        pytest.skip("building _tolvanex_probe needs pybind11 (the test extra installs it)",
                    allow_module_level=True)
    cmake = shutil.which("cmake", path=str(pathlib.Path(sys.executable).parent)) or shutil.which("cmake")
    if cmake is None:
        pytest.skip("building _tolvanex_probe needs CMake (the test extra installs it)",
                    allow_module_level=True)
    build = ROOT / f"build-probe-{sysconfig.get_config_var('SOABI') or sys.implementation.cache_tag}"
    configure = [cmake, "-S", str(ROOT), "-B", str(build), "-DTOLVANEX_PROBE=ON",
                 "-DCMAKE_BUILD_TYPE=Release", f"-DPython_EXECUTABLE={sys.executable}",
                 f"-Dpybind11_DIR={pybind11.get_cmake_dir()}"]
    ninja = shutil.which("ninja", path=str(pathlib.Path(sys.executable).parent)) or shutil.which("ninja")
    if ninja and not (build / "CMakeCache.txt").exists():
        configure += ["-G", "Ninja", f"-DCMAKE_MAKE_PROGRAM={ninja}"]
    for cmd in (configure, [cmake, "--build", str(build), "--target", "_tolvanex_probe"]):
        out = subprocess.run(cmd, capture_output=True, text=True, timeout=900)
        assert out.returncode == 0, f"{cmd}\n{out.stdout[-3000:]}\n{out.stderr[-3000:]}"
    return build


class _ProbeFinder(importlib.abc.MetaPathFinder):
    """`import _tolvanex_probe` finds a build on sys.path first (the sanitizer
    build puts one there); failing that, this finder builds it."""

    def find_spec(self, name, path=None, target=None):
        if name != "_tolvanex_probe":
            return None
        return importlib.machinery.PathFinder.find_spec(name, [str(_build_probe())])


sys.meta_path.append(_ProbeFinder())

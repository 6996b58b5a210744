"""The subsystem folders are plain C++: each function file compiles with no
Python or binding-layer headers on the include path, so none of them can
touch the interpreter's API."""

import os
import pathlib
import shutil
import subprocess

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SUBSYSTEMS = ("stats", "distance", "metrics", "optim", "activation", "timeseries", "learning", "text")
SOURCES = sorted(p for s in SUBSYSTEMS for p in (ROOT / "src" / s).glob("*.cpp"))


@pytest.mark.slow
@pytest.mark.skipif(shutil.which("g++") is None, reason="needs g++")
def test_subsystems_compile_without_python_headers():
    assert len(SOURCES) > 15
    env = {k: v for k, v in os.environ.items() if k not in ("CPATH", "CPLUS_INCLUDE_PATH", "C_INCLUDE_PATH")}
    failed = {}
    for source in SOURCES:
        run = subprocess.run(["g++", "-std=c++17", "-fsyntax-only", str(source)],
                             capture_output=True, text=True, env=env, timeout=120)
        if run.returncode != 0:
            failed[source.relative_to(ROOT).as_posix()] = run.stderr[:500]
    assert not failed


def test_the_floor_includes_no_subsystem():
    # Subsystems build on src/module, never the other way round.
    floor = sorted((ROOT / "src" / "module").rglob("*.[ch]pp"))
    assert floor
    for path in floor:
        for line in path.read_text().splitlines():
            if line.startswith("#include \""):
                target = (path.parent / line.split('"')[1]).resolve()
                assert (ROOT / "src" / "module") in target.parents, (path.relative_to(ROOT), line)

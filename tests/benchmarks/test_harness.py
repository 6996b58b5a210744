"""The benchmark harness runs end to end on small inputs.

Timings are not checked here (they need a quiet machine and minutes); what is
checked is that every function has a row, that every traced function is timed
on every standard output, that every peer does the same job, and that the
Python peers and the floor of every traced function replay its trace byte for
byte (the harness refuses to go on otherwise).
"""
import importlib.util
import os
import pathlib
import shutil
import subprocess
import sys

import pytest
import tolvanex as tv

HARNESS = pathlib.Path(__file__).resolve().parents[2] / "benchmarks" / "run.py"


def load_harness():
    found = importlib.util.spec_from_file_location("bench_run", HARNESS)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def test_python_peers_format_every_number_they_write():
    # A number left in the text would make the peer's job cheaper than ours.
    run = load_harness()
    trace = b"Mean: 2.5\nCentroid 1 values: 3\nX1: 1e+06 and -0.25\n100% of -nan inf\nThe value is: "
    lines = run.trace_lines(trace, ["Centroid 1 values: "])
    assert [f for f, _ in lines] == [
        "Mean: %g\n", "Centroid 1 values: %d\n", "X1: %g and %g\n", "%d%% of -nan %g\n", "The value is: "]
    assert "".join(f % v for f, v in lines) == trace.decode()
    # Whole numbers as they are; the others with every bit in use, as a
    # program formats what it computed.
    assert lines[1][1] == (3,) and lines[3][1][0] == 100
    assert lines[0][1][0] != 2.5 and "%g" % lines[0][1] == "2.5"
    # With no labels at all, every number is still a slot.
    assert [f for f, _ in run.trace_lines(b"4\n30.201\n", [])] == ["%d\n", "%g\n"]
    assert run.trace_lines(b"x 1.50\n", []) == [("x 1.50\n", ())]


@pytest.mark.slow
@pytest.mark.skipif(shutil.which(os.environ.get("CXX", "c++")) is None, reason="no C++ compiler")
def test_every_function_runs_through_the_harness(tmp_path):
    env = dict(os.environ, TOLVANEX_BENCH_BUILD=str(tmp_path))
    out = subprocess.run(
        [sys.executable, str(HARNESS), "--sizes", "10", "--repeats", "1", "--batch-ms", "0.2"],
        capture_output=True, text=True, env=env, timeout=900,
    )
    assert out.returncode == 0, out.stderr
    rows = [line.split("|") for line in out.stdout.splitlines()
            if line.startswith("| ") and "| 10 |" in line]
    names = [name for name in vars(tv) if not name.startswith("__")]
    assert sorted(row[1].split(" (")[0].strip() for row in rows) == sorted(names)
    traced = [row for row in rows if len(row) > 10]
    assert len(traced) > 20
    # A ratio on each of the six outputs, and the floor's.
    assert all(all(cell.strip() for cell in row[4:11]) for row in traced)
    assert "note:" not in out.stdout

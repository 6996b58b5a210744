"""The benchmark harness runs end to end on small inputs.

Timings are not checked here (they need a quiet machine and minutes); what is
checked is that every function has a case, that every peer does the same job,
and that the floor of every traced function replays its trace byte for byte
(the harness refuses to go on otherwise).
"""
import os
import pathlib
import shutil
import subprocess
import sys

import pytest
import tolvanex as tv

HARNESS = pathlib.Path(__file__).resolve().parents[2] / "benchmarks" / "run.py"


@pytest.mark.slow
@pytest.mark.skipif(shutil.which(os.environ.get("CXX", "c++")) is None, reason="no C++ compiler")
def test_every_function_runs_through_the_harness(tmp_path):
    env = dict(os.environ, TOLVANEX_BENCH_BUILD=str(tmp_path))
    out = subprocess.run(
        [sys.executable, str(HARNESS), "--sizes", "10", "--repeats", "1", "--batch-ms", "0.2"],
        capture_output=True, text=True, env=env, timeout=600,
    )
    assert out.returncode == 0, out.stderr
    rows = [line.split("|")[1].split(" (")[0].strip()
            for line in out.stdout.splitlines() if line.startswith("| ") and "| 10 |" in line]
    names = [name for name in vars(tv) if not name.startswith("__")]
    assert sorted(rows) == sorted(names)
    assert "note:" not in out.stdout

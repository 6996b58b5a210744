import os
import pathlib
import re
import subprocess
import sys
import time

import tolvanex as tv

TOUR = pathlib.Path(__file__).parents[2] / "examples" / "tour.py"


def test_tour_shows_every_function_quickly(tmp_path):
    env = dict(os.environ, PYTHONPATH=os.path.dirname(tv.__file__))
    start = time.monotonic()
    out = subprocess.run([sys.executable, str(TOUR)], capture_output=True, text=True, cwd=tmp_path, env=env,
                         timeout=120)
    elapsed = time.monotonic() - start
    assert out.returncode == 0, out.stderr
    shown = set(re.findall(r"^--- (\w+)\(", out.stdout, re.M))
    assert shown == {n for n in dir(tv) if not n.startswith("__")}
    assert elapsed < 10
    # Trace and results interleave in call order.
    assert "--- range([10, 1, 2])\nThe max value is: 10\nThe min value is: 1\n-> 9\n" in out.stdout
    assert "--- median([4, 1, 3, 2])\n" in out.stdout and "Prev Index: 2\nThe median value is: -> 2.5\n" in out.stdout

"""The trace in a real Jupyter kernel: each cell shows exactly what the same
code writes to a terminal (the echoed value aside, which is the cell's result),
large traces never hang the kernel, and an interrupted call leaves it working.
"""
import os
import signal
import subprocess
import sys
import threading
import time

import pytest
import tolvanex as tv

nbformat = pytest.importorskip("nbformat")
nbclient = pytest.importorskip("nbclient")
pytest.importorskip("ipykernel")

pytestmark = pytest.mark.slow

CELLS = [
    "import tolvanex\ntolvanex.euclidean([0, 0], [3, 4])",
    "tolvanex.median([3, 1, 2])",
    'print("before"); tolvanex.manhattan([1, 2], [3, 5]); print("after")',
    "tolvanex.mode([1, 1, 2, 2, 3])",
    "tolvanex.max([7, 9, 8])",
    "tolvanex.max([])",
    "r = tolvanex.euclidean([i * 0.37 for i in range(10000)], [0.0] * 10000)  # over 64 KiB of trace",
    "r = tolvanex.gradientdescentslope(list(range(20)), list(range(20)), 5, 0.01, 100)",
    "tolvanex.gradientdescentslope(list(range(20)), list(range(20)), 5, 0.01, 10**8)",
    "tolvanex.euclidean([0, 0], [3, 4])",
]
RAISES = {5: "ValueError", 8: "KeyboardInterrupt"}
INTERRUPTED = 8
RUNS = 10


def terminal_text(source):
    """What the cell's code writes to a terminal or pipe, run as a script."""
    env = dict(os.environ, PYTHONPATH=os.path.dirname(tv.__file__))
    out = subprocess.run([sys.executable, "-c", "import tolvanex\n" + source], capture_output=True,
                         env=env, timeout=120)
    return out.stdout.decode()


def stream_text(cell, name="stdout"):
    return "".join(o["text"] for o in cell.outputs if o["output_type"] == "stream" and o["name"] == name)


def run_notebook():
    nb = nbformat.v4.new_notebook()
    for i, source in enumerate(CELLS):
        cell = nbformat.v4.new_code_cell(source)
        if i in RAISES:
            cell.metadata["tags"] = ["raises-exception"]
        nb.cells.append(cell)
    client = nbclient.NotebookClient(nb, timeout=60, kernel_name="python3")
    timers = []

    def interrupt_later(cell, cell_index, **kwargs):
        if cell_index == INTERRUPTED:
            pid = client.km.provisioner.process.pid
            timer = threading.Timer(1.0, os.kill, (pid, signal.SIGINT))
            timers.append(timer)
            timer.start()

    client.on_cell_execute = interrupt_later
    start = time.monotonic()
    client.execute()
    for timer in timers:
        timer.join()
    return nb, time.monotonic() - start


@pytest.fixture(scope="module")
def expected():
    return [None if i == INTERRUPTED else terminal_text(source) for i, source in enumerate(CELLS)]


@pytest.mark.parametrize("run", range(RUNS))
def test_each_cell_shows_its_own_trace(expected, run):
    nb, elapsed = run_notebook()
    for i, cell in enumerate(nb.cells):
        errors = [o["ename"] for o in cell.outputs if o["output_type"] == "error"]
        assert errors == ([RAISES[i]] if i in RAISES else []), (i, cell.outputs)
        if expected[i] is not None:
            assert stream_text(cell) == expected[i], (i, cell.source)
    # The interrupted call printed its first iterations before it stopped.
    assert stream_text(nb.cells[INTERRUPTED]).startswith("Predicted Iteration: ")
    results = {i: cell.outputs[-1]["data"]["text/plain"] for i, cell in enumerate(nb.cells)
               if cell.outputs and cell.outputs[-1]["output_type"] == "execute_result"}
    assert results == {0: "5.0", 1: "2.0", 4: "9", 9: "5.0"}
    assert elapsed < 60


def test_a_cell_writing_to_the_kernels_own_stdout_finishes():
    # The kernel reads its fd 1 from a thread of its own that needs the
    # interpreter lock: a trace written there (over 64 KiB, more than a pipe
    # holds) must let it run.
    call = "tolvanex.movingavg([1.0] * 300, 100)"
    nb = nbformat.v4.new_notebook()
    nb.cells.append(nbformat.v4.new_code_cell(
        "import contextlib, sys, tolvanex\n"
        f"with contextlib.redirect_stdout(sys.__stdout__):\n    {call}\n"))
    # What the reader has not forwarded yet comes with the next cell.
    nb.cells.append(nbformat.v4.new_code_cell("import time; time.sleep(2)"))
    # The kernel watches its fd 1 only outside pytest.
    env = {k: v for k, v in os.environ.items() if k != "PYTEST_CURRENT_TEST"}
    nbclient.NotebookClient(nb, timeout=60, kernel_name="python3").execute(env=env)
    assert "".join(stream_text(cell) for cell in nb.cells) == terminal_text(call)

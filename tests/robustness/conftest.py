import os
import sys

import pytest

# The catalog of functions sits beside the tests of this folder.
sys.path.insert(0, os.path.dirname(__file__))

import catalog  # noqa: E402


@pytest.fixture(scope="module")
def scratch():
    out = catalog.ScratchStdout()
    yield out
    out.close()


def pytest_terminal_summary(terminalreporter):
    counts = dict(catalog.COUNTS)
    calls = counts.pop("calls")
    if calls:
        errors = ", ".join(f"{n} {name}" for name, n in sorted(counts.items()))
        terminalreporter.write_line(f"robustness: {calls} calls of tolvanex functions ({errors or 'none'} raised)")

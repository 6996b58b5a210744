import os

import pytest

from support import flush_c_stdio, stdout_on_fd1

# ---- Slow tests: the marker `slow` (registered in pyproject.toml) and the
# option --run-slow. The everyday run costs under a minute of CPU time;
# the long runs (wheel from sdist, million-element inputs, exhausted memory,
# the full property runs, the benchmark harness) run only when asked for, as
# .ci/run does.
RUN_SLOW = "--run-slow"
EVERYDAY_FUZZ_EXAMPLES = 40


def pytest_addoption(parser):
    parser.addoption(RUN_SLOW, action="store_true", default=False, help="also run the tests marked slow (minutes)")


def pytest_configure(config):
    # The everyday run makes fewer generated calls per function than the full
    # run; a TOLVANEX_FUZZ_EXAMPLES set by the caller wins either way.
    if not config.getoption(RUN_SLOW):
        os.environ.setdefault("TOLVANEX_FUZZ_EXAMPLES", str(EVERYDAY_FUZZ_EXAMPLES))


def pytest_collection_modifyitems(config, items):
    if config.getoption(RUN_SLOW):
        return
    skip = pytest.mark.skip(reason=f"slow: run with {RUN_SLOW}")
    for item in items:
        if item.get_closest_marker("slow"):
            item.add_marker(skip)


# ---- Fixtures ----


@pytest.fixture
def traced(capfd):
    """Run one call and return (result, everything it wrote to standard output).

    The call runs with a standard output on file descriptor 1, as in a terminal
    or a script, so the trace's bytes are captured at descriptor level.
    """

    def run(fn, *args):
        flush_c_stdio()
        capfd.readouterr()
        with stdout_on_fd1():
            result = fn(*args)
        flush_c_stdio()
        out, err = capfd.readouterr()
        assert err == ""
        return result, out

    return run


@pytest.fixture
def refused(capfd):
    """Assert that a call raises `exc` and printed nothing; return the exception."""

    def run(exc, fn, *args, **kwargs):
        flush_c_stdio()
        capfd.readouterr()
        with pytest.raises(exc) as info, stdout_on_fd1():
            fn(*args, **kwargs)
        flush_c_stdio()
        out, err = capfd.readouterr()
        assert out == ""
        return info.value

    return run

import pytest

from support import flush_c_stdio


@pytest.fixture
def traced(capfd):
    """Run one call and return (result, everything it wrote to standard output).

    The trace is written by C++ to file descriptor 1, and a result label stays in
    the C stdio buffer until something flushes it, so capture at descriptor level
    and flush C stdio on both sides of the call.
    """

    def run(fn, *args):
        flush_c_stdio()
        capfd.readouterr()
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
        with pytest.raises(exc) as info:
            fn(*args, **kwargs)
        flush_c_stdio()
        out, err = capfd.readouterr()
        assert out == ""
        return info.value

    return run

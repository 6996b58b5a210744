import pytest

from support import flush_c_stdio, stdout_on_fd1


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

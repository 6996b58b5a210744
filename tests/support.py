"""Helpers shared by the test modules."""
import contextlib
import ctypes
import math
import os
import subprocess
import sys
import textwrap

_libc = ctypes.CDLL(None)
_libm = ctypes.CDLL("libm.so.6")
_libm.pow.restype = ctypes.c_double
_libm.pow.argtypes = [ctypes.c_double, ctypes.c_double]

# Generated calls per function and property test in the full run; the
# everyday run sets TOLVANEX_FUZZ_EXAMPLES lower (tests/conftest.py).
FULL_FUZZ_EXAMPLES = 150


def fuzz_examples(full_run):
    """The examples of a property test that makes full_run of them in the full
    run, scaled by TOLVANEX_FUZZ_EXAMPLES as every property test is."""
    examples = int(os.environ.get("TOLVANEX_FUZZ_EXAMPLES", str(FULL_FUZZ_EXAMPLES)))
    return max(1, full_run * examples // FULL_FUZZ_EXAMPLES)


NAN = float("nan")
INF = float("inf")


def flush_c_stdio():
    """Push out what other code left in the C stdio buffer."""
    _libc.fflush(None)


# A standard output that writes to file descriptor 1, as a program's own does
# in a script, a pipe or a file (block buffered). Under pytest, sys.stdout is a
# capture object; with this one in place the trace's bytes reach fd 1 as
# print's do, once the stream is flushed when the block ends.
_FD1 = open(1, "w", closefd=False)


@contextlib.contextmanager
def stdout_on_fd1():
    saved = sys.stdout
    sys.stdout = _FD1
    try:
        yield
    finally:
        sys.stdout = saved
        _FD1.flush()


def child_env(unbuffered=False):
    """The environment of a child Python that imports this tolvanex, with no
    PYTHON* setting of the caller's (PYTHONUNBUFFERED=1 when asked)."""
    import tolvanex

    env = {k: v for k, v in os.environ.items() if not k.startswith("PYTHON")}
    env["PYTHONPATH"] = os.path.dirname(tolvanex.__file__)
    if unbuffered:
        env["PYTHONUNBUFFERED"] = "1"
    return env


def run_child(code, unbuffered=False, **kwargs):
    """subprocess.run of `python -c code` (dedented) in child_env()."""
    kwargs.setdefault("timeout", 120)
    kwargs.setdefault("env", child_env(unbuffered))
    return subprocess.run([sys.executable, "-c", textwrap.dedent(code)], **kwargs)


def drain_until_closed(fd):
    """Reads fd until its other end is closed (a pipe's or a terminal's)."""
    while True:
        try:
            if not os.read(fd, 1 << 16):
                return
        except OSError:
            return


def without_sanitizers():
    """The environment without the sanitizer pass's preloaded runtimes, for a
    program that runs no code of the module."""
    return {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "ASAN_OPTIONS", "UBSAN_OPTIONS")}


def c_pow(x, y):
    """The C library's pow, called directly (never folded into x*x)."""
    return _libm.pow(x, y)


def same(a, b):
    """Equality to the last bit: NaN equals NaN, -0.0 differs from 0.0."""
    if isinstance(a, float) and isinstance(b, float):
        if math.isnan(a) or math.isnan(b):
            return math.isnan(a) and math.isnan(b)
        return a == b and math.copysign(1.0, a) == math.copysign(1.0, b)
    if isinstance(a, list) and isinstance(b, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return type(a) is type(b) and a == b


def lines(*pairs):
    """Build expected trace text from (label, value-text) pieces, one line each."""
    return "".join(f"{label}{value}\n" for label, value in pairs)


def quotient_mean(v):
    """Mean as a sum of quotients, in Python floats."""
    n = float(len(v))
    s = 0.0
    for e in v:
        s += e / n
    return s


def sum_mean(v):
    """Mean as one division of the sum, in Python floats."""
    s = 0.0
    for e in v:
        s += e
    return s / float(len(v))

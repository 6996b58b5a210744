"""The module's functions as the robustness tests use them, and what they share.

Each entry of FUNCTIONS is a row of the function table (tests/function_table.py):
for any arguments its generator makes, whether the call must return (and what
shape the result has) or must be refused, and with which exceptions. The
wrong-type values per parameter kind live here too, so the property tests, the
growth check and the large-input check share one table.
"""
import ctypes
import os
import sys
import tempfile

# The robustness tests take these from here; they live beside the table.
from arguments import (  # noqa: F401
    INT_MAX,
    INT_MIN,
    NAN,
    Either,
    Refused,
    optimiser_refusal,
    same_length_result,
    short_second,
)
from function_table import TABLE
from support import stdout_on_fd1

_libc = ctypes.CDLL(None)

# ---------------------------------------------------------------- wrong values


class Boom(Exception):
    """Raised by the objects below while the binding layer converts them."""


class FloatRaises:
    def __float__(self):
        raise Boom("__float__")


class IndexRaises:
    def __index__(self):
        raise Boom("__index__")

    def __int__(self):
        raise Boom("__int__")


class ItemRaises:
    """A sequence whose elements cannot be read."""

    def __len__(self):
        return 3

    def __getitem__(self, i):
        raise Boom("__getitem__")


class LenRaises:
    def __len__(self):
        raise Boom("__len__")

    def __getitem__(self, i):
        return 1.0


# What a parameter of each kind refuses with TypeError. Kinds: L number list,
# I int, D double, T text, W word list.
WRONG = {
    "L": [None, "1,2", "", b"\x01\x02", 1.5, 7, [[1.0]], [1.0, None], [1.0, "2"], [FloatRaises()],
          [10**400], [1.0, -(10**400)], {1.0: 2.0}, {1.0}, iter([1.0]), object(), [1j]],
    "I": [None, 1.5, 2.0, NAN, "1", 2**31, -(2**31) - 1, 2**63, 10**30, [1], IndexRaises(), 1j],
    "D": [None, "1.0", [1.0], 10**400, -(10**400), FloatRaises(), 1j, object()],
    "T": [None, 1, 1.5, ["a"], "\ud800", "a\udcffb", object()],
    "W": [None, "abc", b"abc", [1], [None], ["a", 2], ["\ud800"], [["a"]]],
}
# Sequences whose own methods raise: the binding layer lets their error through.
RAISING_SEQUENCES = [ItemRaises(), LenRaises()]

# ---------------------------------------------------------------- the table

FUNCTIONS = TABLE
BY_NAME = {f.name: f for f in FUNCTIONS}


def big_list(n):
    # Values spread over a few orders of magnitude with repeats, deterministic.
    return [float((i * 7919) % 1000) / 8.0 + 1.0 for i in range(n)]


def large_args(fn, n):
    """Arguments around one list of n elements (or a text of about n bytes)."""
    x = big_list(n)
    y = x[::-1]
    kinds = {
        "L": (x,),
        "LL": (x, y),
        "LLI": (x, y, 3),
        "LLII": (x, y, 0, 0),
        "LLDDI": (x, y, 5.0, 0.01, 1),
        "LLDDDDDI": (x, y, 5.0, 0.01, 0.9, 0.0, 1e-8, 1),
        "LLDDDDI": (x, y, 10.0, 10.0, 100.0, 100.0, 1),
        "LD": (x, 0.5),
        "LI": (x, 3),
        "LIIT": (x, 0, 3, "equal"),
        "LLLWI": (x, x, y, ["w"] * 10, n // 2),
        # A forecast needs a pass per position, so a long series gets no forecast.
        "LDD": (x, 0.0, 3.0),
        "III": (0, n, 1),
    }
    if fn.name in ("hamming",):
        s = ("karolin kathrin ÄBC " * (n // 20 + 1))[:n]
        return s, s[::-1]
    if fn.params == "T":
        return (("The cat is ON the mat\tÄBC  " * (n // 27 + 1))[:n],)
    return kinds[fn.params]


# ---------------------------------------------------------------- calling


def flush_c_stdio():
    _libc.fflush(None)


class Outcome:
    __slots__ = ("result", "error", "written")

    def __init__(self, result, error, written):
        self.result, self.error, self.written = result, error, written


class ScratchStdout:
    """Runs calls with file descriptor 1 sent to a scratch file, and tells how
    many bytes each call wrote there (labels left in the C buffer included)."""

    def __init__(self):
        self._file = tempfile.TemporaryFile()
        self.fd = self._file.fileno()

    def call(self, fn, args, kwargs=None):
        flush_c_stdio()
        sys.stdout.flush()
        os.ftruncate(self.fd, 0)
        os.lseek(self.fd, 0, os.SEEK_SET)
        saved = os.dup(1)
        os.dup2(self.fd, 1)
        result = error = None
        try:
            try:
                with stdout_on_fd1():
                    result = fn(*args, **(kwargs or {}))
            except Exception as e:  # noqa: BLE001 - the caller judges every exception
                error = e
            flush_c_stdio()
        finally:
            os.dup2(saved, 1)
            os.close(saved)
        COUNTS["calls"] += 1
        if error is not None:
            COUNTS[type(error).__name__] = COUNTS.get(type(error).__name__, 0) + 1
        return Outcome(result, error, os.fstat(self.fd).st_size)

    def text(self, limit=2000):
        os.lseek(self.fd, 0, os.SEEK_SET)
        return os.read(self.fd, limit).decode("utf-8", "replace")

    def close(self):
        self._file.close()


COUNTS = {"calls": 0}


def under_asan():
    with open("/proc/self/maps") as maps:
        return "libasan" in maps.read()

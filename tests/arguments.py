"""Arguments for generated calls of the module's functions, and what a call on
them must do: the strategies of the function table's rows (function_table.py),
the checks of a returned value and the rules of which calls are refused.
"""
import math
import re
import sys

from hypothesis import assume
from hypothesis import strategies as st

INT_MIN, INT_MAX = -(2**31), 2**31 - 1
NAN, INF = float("nan"), float("inf")
DMAX, DMIN, DTRUE_MIN = sys.float_info.max, sys.float_info.min, 5e-324

# ---------------------------------------------------------------- values

SPECIAL_FLOATS = [
    0.0, -0.0, NAN, -NAN, INF, -INF, DMAX, -DMAX, DMIN, -DMIN, DTRUE_MIN, -DTRUE_MIN,
    1.0, -1.0, 0.5, -0.5, 2.0, 1e-300, 1e300, 1e308,
    # Just inside and just outside the 32-bit int range, and its halves.
    2147483647.0, 2147483647.5, 2147483648.0, 2147483648.5, -2147483648.0,
    -2147483648.5, -2147483649.0, -2147483649.5, 4294967296.0,
]
INT_EDGES = [INT_MIN, INT_MIN + 1, -2, -1, 0, 1, 2, 3, INT_MAX - 1, INT_MAX]

number = st.one_of(
    st.floats(),
    st.sampled_from(SPECIAL_FLOATS),
    st.integers(-10, 10),
    st.integers(INT_MIN - 2, INT_MAX + 2),
    st.sampled_from([2**53 + 1, 2**63, -(2**63), 10**300, -(10**300)]),
)

_lists = st.one_of(
    st.lists(number, max_size=8),
    st.lists(number, min_size=9, max_size=300),
    # All elements equal: zero spreads, zero spans, ties.
    st.builds(lambda v, n: [v] * n, number, st.integers(0, 300)),
)
# A tuple (or any sequence but str and bytes) is as good as a list.
numbers = st.one_of(_lists, _lists.map(tuple))


@st.composite
def paired(draw):
    """Two number lists of equal length, or the second longer or shorter."""
    a = draw(numbers)
    shape = draw(st.sampled_from(["equal", "equal", "longer", "shorter"]))
    n = len(a)
    if shape == "longer":
        n += draw(st.integers(1, 5))
    elif shape == "shorter":
        n = max(0, n - draw(st.integers(1, 5)))
    if draw(st.booleans()):
        b = draw(st.lists(number, min_size=n, max_size=n))
    else:  # The same values, or a prefix of them: equal, zero differences.
        b = (list(a) * 2)[:n] if a else draw(st.lists(number, min_size=n, max_size=n))
    return list(a), b


pair = paired()

real = st.one_of(
    st.floats(),
    st.sampled_from(SPECIAL_FLOATS),
    st.integers(-10, 10),
    st.integers(-(2**63), 2**63),
)
whole = st.one_of(st.sampled_from(INT_EDGES), st.integers(-3, 12))
# Loop counts: every edge below and at zero, only small counts above (a run
# time grows with the count; a count of INT_MAX would take hours).
iterations = st.one_of(st.sampled_from([INT_MIN, INT_MIN + 1, -1, 0]), st.integers(1, 3))

WHITESPACE = " \t\n\v\f\r"
STOP_WORDS = (
    "a an and are as at be but by for if in into is it no not of on or such that the their then "
    "there these they this to was will with"
).split()
_letters = list("aAbBzZ09.,!-_") + list(WHITESPACE) + [
    "\x00", "\x1c", "\x1f", "\x7f", "\x85", "\xa0", "Ä", "é", "ß", "İ", "ﬁ", "Ω", "日本",
    "😀", "👩‍👩‍👧", "\u2028", "\u3000", "\ufeff",
]
_words = st.sampled_from(STOP_WORDS + ["The", "THE", "And", "this,", "intonation", "ant", "cat", "ÄBC"])
_joined = st.lists(st.tuples(_words, st.text(WHITESPACE, min_size=1, max_size=3)), max_size=40).map(
    lambda parts: "".join(w + s for w, s in parts)
)
_pieces = st.lists(st.sampled_from(_letters), max_size=40).map("".join)
text = st.one_of(
    st.text(),
    _pieces,
    _joined,
    # Long texts, built by repetition (generating them char by char is slow).
    st.builds(lambda s, k: s * k, _pieces.filter(bool), st.integers(100, 1500)),
)
# Bytes are taken as they are: not necessarily UTF-8, NUL bytes included.
raw_text = st.one_of(text, st.binary(max_size=64), st.builds(lambda b, k: b * k, st.binary(min_size=1, max_size=8),
                                                              st.integers(100, 1000)))


@st.composite
def text_pair(draw):
    s = draw(raw_text)
    how = draw(st.sampled_from(["same", "other", "longer", "shorter", "one changed"]))
    if how == "same":
        return s, s
    if how == "other":
        return s, draw(raw_text)
    if how == "longer":
        return s, s + (draw(text) if isinstance(s, str) else draw(st.binary(max_size=8)))
    if how == "shorter":
        return s, s[: draw(st.integers(0, max(0, len(s) - 1)))]
    if not s:
        return s, s
    i = draw(st.integers(0, len(s) - 1))
    c = draw(st.sampled_from(["x", "é", "😀"])) if isinstance(s, str) else bytes([draw(st.integers(0, 255))])
    return s, s[:i] + c + s[i + 1:]


words = st.lists(st.one_of(st.text(max_size=8), st.binary(max_size=8)), max_size=6)


def as_bytes(s):
    return s.encode("utf-8") if isinstance(s, str) else bytes(s)


# ---------------------------------------------------------------- expectations


class Refused:
    """The call must raise one of these exceptions (and print nothing)."""

    def __init__(self, *exc):
        self.exc = exc


class Either:
    """The call may return or raise one of these exceptions: a case where the
    project's choices allow both (for example a refused shape with nothing to do)."""

    def __init__(self, *exc):
        self.exc = exc


def floats(seq):
    return [float(v) for v in seq]


def is_float_list(r, n=None):
    assert type(r) is list, type(r)
    assert all(type(e) is float for e in r)
    if n is not None:
        assert len(r) == n, (len(r), n)


def float_result(args, r):
    assert type(r) is float, type(r)


def int_result(args, r):
    assert type(r) is int, type(r)


def none_result(args, r):
    assert r is None, r


def same_length_result(args, r):
    is_float_list(r, len(args[0]))


def short_second(args):
    return Refused(ValueError) if len(args[1]) < len(args[0]) else None


def _trunc_refusal(v):
    if math.isnan(v):
        return ValueError
    if not -2147483649.0 < v < 2147483648.0:
        return OverflowError
    return None


def extremes_refusal(name):
    """Replays the running extremes of max, min and range: a value that becomes
    an extreme must have an int value."""

    def refusal(args):
        vals = floats(args[0])
        if not vals:
            return Refused(ValueError)
        if _trunc_refusal(vals[0]):
            return Refused(ValueError, OverflowError)
        lo = hi = int(vals[0])
        for v in vals:
            if name in ("max", "range") and v > hi:
                if _trunc_refusal(v):
                    return Refused(ValueError, OverflowError)
                hi = int(v)
            if name in ("min", "range") and lo > v:
                if _trunc_refusal(v):
                    return Refused(ValueError, OverflowError)
                lo = int(v)
        if name == "range" and hi - lo > INT_MAX:
            return Refused(OverflowError)
        return None

    return refusal


def chebyshev_refusal(args):
    a, b = floats(args[0]), floats(args[1])
    if len(b) < len(a):
        return Refused(ValueError)
    m = 0
    for x, y in zip(a, b):
        d = abs(x - y)
        if d > m:
            if not d < 2147483648.0:
                return Refused(OverflowError)
            m = int(d)
    return None


def whole_float_result(args, r):
    assert type(r) is float and r == int(r), r


def vrange_length(start, stop, step):
    if start >= stop:
        return 0
    if step <= 0:
        return stop - start
    return -((start - stop) // step)


@st.composite
def vrange_args(draw, cap=2000):
    start = draw(whole)
    stop = draw(st.one_of(whole, st.integers(-5, 300).map(lambda d: min(max(start + d, INT_MIN), INT_MAX))))
    step = draw(whole)
    assume(vrange_length(start, stop, step) <= cap)
    return start, stop, step


def vrange_result(args, r):
    start, stop, step = args
    is_float_list(r)
    assert r == [float(start + k * step) for k in range(vrange_length(start, stop, step))]


@st.composite
def maxpool_args(draw):
    values = draw(numbers)
    unused = draw(whole)
    stride = draw(st.one_of(whole, st.integers(-2, len(values) + 2)))
    rule = draw(st.one_of(st.sampled_from(["accept", "equal", b"accept", b"equal", "Equal", "ACCEPT", "",
                                           "accept ", " equal", "equal\x00", "accep"]), text))
    return values, unused, stride, rule


def maxpool_selection(args):
    values, _, stride, rule = args
    vals, n, rule = floats(values), len(values), as_bytes(rule)
    if rule == b"accept":
        return vals[stride:] if 0 <= stride < n else []
    if rule == b"equal":
        return vals[stride - 1::stride] if stride - 1 < n else []
    return []


def maxpool_refusal(args):
    return Refused(ValueError) if as_bytes(args[3]) == b"equal" and args[2] <= 0 else None


def same_floats(a, b):
    return len(a) == len(b) and all(
        (math.isnan(x) and math.isnan(y)) or (x == y and math.copysign(1, x) == math.copysign(1, y))
        for x, y in zip(a, b)
    )


def maxpool_result(args, r):
    is_float_list(r)
    assert same_floats(r, maxpool_selection(args))


@st.composite
def movingavg_args(draw):
    x = draw(numbers)
    return x, draw(st.one_of(whole, st.integers(-2, len(x) + 2)))


def movingavg_result(args, r):
    x, w = args
    is_float_list(r, len(x) - w + 1 if 1 <= w <= len(x) else 0)


def nonempty_refusal(args):
    return Refused(ValueError) if len(args[0]) == 0 else None


# autoregressive: the number of passes is the end position T rounded up, and
# each pass walks the whole series: keep T near the series length.
@st.composite
def autoregressive_args(draw):
    x = draw(st.one_of(st.lists(number, max_size=8), st.lists(number, max_size=60)))
    n = len(x)
    near = st.one_of(st.integers(-3, 6).map(lambda d: n + d), st.floats(-3, 6).map(lambda d: n + d))
    t = draw(st.one_of(near, st.sampled_from([NAN, -INF, INF, -0.0, 1e300, -1e300, 2147483648.0]), st.floats()))
    T = draw(st.one_of(
        near,
        st.integers(-3, 40),
        st.floats(-3, 40),
        st.sampled_from([NAN, -INF, INF, 0.0, -0.0, 1e-300, 2147483647.5, 2147483648.0, 1e300, DMAX]),
    ))
    return x, t, T


def autoregressive_refusal(args):
    x, t, T = floats(args[0]), float(args[1]), float(args[2])
    reasons = T > 0.0 and not x, t >= len(x) + 1.0 and T > t, T > 2147483647.0
    return Refused(ValueError, OverflowError) if any(reasons) else None


def autoregressive_result(args, r):
    x, t, T = floats(args[0]), float(args[1]), float(args[2])
    n = len(x)
    if T > 0.0:
        i = 0
        while True:
            if t >= n and T > t:
                n += 1
            t += 1.0
            i += 1
            if not T > i:
                break
    is_float_list(r, n)
    assert same_floats(r[: len(x)], x)


@st.composite
def kmeans_args(draw):
    xs, ys = draw(pair)
    return (xs, ys, draw(real), draw(real), draw(real), draw(real), draw(iterations))


def kmeans_refusal(args):
    if len(args[0]) == len(args[1]):
        return None
    return Refused(ValueError) if args[6] > 0 else Either(ValueError)


@st.composite
def optimiser_args(draw, reals):
    x, y = draw(pair)
    return (x, y) + tuple(draw(real) for _ in range(reals)) + (draw(iterations),)


def optimiser_refusal(args):
    if len(args[1]) >= len(args[0]):
        return None
    return Refused(ValueError) if args[-1] > 0 else Either(ValueError)


def optimiser_result(args, r):
    is_float_list(r, max(args[-1], 0))


@st.composite
def pca_args(draw):
    xs, ys = draw(pair)
    return xs, ys, draw(whole), draw(whole)


def unequal_lengths(args):
    return Refused(ValueError) if len(args[0]) != len(args[1]) else None


@st.composite
def naivebayes_args(draw):
    x, y = draw(pair)
    index = draw(st.one_of(whole, st.integers(-2, len(x) + 2)))
    return draw(numbers), x, y, draw(words), index


def naivebayes_refusal(args):
    _, x, y, _, index = args
    return None if 0 <= index < len(x) and index < len(y) else Refused(IndexError)


def hamming_refusal(args):
    return Refused(ValueError) if len(as_bytes(args[1])) < len(as_bytes(args[0])) else None


def hamming_result(args, r):
    s, t = as_bytes(args[0]), as_bytes(args[1])
    assert type(r) is int and r == 2 * sum(a != b for a, b in zip(s, t)), r


def _decoded(raw):
    """The words or text the binding layer hands back, or the decoding error it raises."""
    try:
        return raw.decode("utf-8") if isinstance(raw, bytes) else [w.decode("utf-8") for w in raw]
    except UnicodeDecodeError:
        return UnicodeDecodeError


def casefold_expected(args):
    raw = as_bytes(args[0]).split(b"\0", 1)[0]
    return _decoded(bytes(c + 32 if 65 <= c <= 90 else c for c in raw))


def tokens(raw):
    return [w for w in re.split(rb"[ \t\n\v\f\r]+", raw) if w]


def tokenize_expected(args):
    return _decoded(tokens(as_bytes(args[0])))


def stopwords_expected(args):
    stop = {w.encode() for w in STOP_WORDS}
    return _decoded([w for w in tokens(as_bytes(args[0])) if w not in stop])


def exact(expected):
    def check(args, r):
        want = expected(args)
        assert want is not UnicodeDecodeError, "a result that is not UTF-8 must raise UnicodeDecodeError"
        assert type(r) is type(want) and r == want, (r, want)
        if isinstance(r, list):
            assert all(type(w) is str for w in r)

    return check


def undecodable(expected):
    """A text result that is not UTF-8 is the binding layer's UnicodeDecodeError."""

    def refusal(args):
        return Refused(UnicodeDecodeError) if expected(args) is UnicodeDecodeError else None

    return refusal


def one(strategy):
    return strategy.map(lambda v: (v,))

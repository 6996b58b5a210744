"""Refused calls: the TypeError's message (the binding layer's, then a sentence
for each refused argument), its size and cost, and int parameters that refuse
what they would have to truncate."""
import math
import os
import sys
import time
import warnings
from decimal import Decimal
from fractions import Fraction

import numpy as np
import pandas as pd
import pytest
import tolvanex as tv

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(__file__)), "robustness"))
from catalog import FUNCTIONS  # noqa: E402
from support import fuzz_examples  # noqa: E402

LIMIT = 2048
ORDINALS = ["first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth"]
HEADER_NOTE = (
    "\n\nDid you forget to `#include <pybind11/stl.h>`? Or <pybind11/complex.h>,\n"
    "<pybind11/functional.h>, <pybind11/chrono.h>, etc. Some automatic\n"
    "conversions are optional and require extra headers to be included\n"
    "when compiling your pybind11 module."
)


def header(fn):
    signature = fn.__doc__.splitlines()[0][len(fn.__name__):]
    return (f"{fn.__name__}(): incompatible function arguments. The following argument types are "
            f"supported:\n    1. {signature}\n\nInvoked with: ")


def parts(err):
    """A refusal's message as the binding layer's opening and the sentences after it."""
    opening, blank, told = str(err).rpartition("\n\n")
    assert blank and told, str(err)
    return opening, told.split("\n")


def binding_message(fn, args, kwargs, whole=False):
    """The binding layer's own message: every argument's repr in full, up to
    any NUL (unless whole)."""

    def shown(value):
        try:
            text = repr(value)
            text.encode("utf-8")
            return text
        except Exception:  # noqa: BLE001 - it shows any failure the same way
            return "<repr raised Error>"

    tail = ", ".join(shown(a) for a in args)
    if kwargs:
        tail += ("; " if args else "") + "kwargs: " + ", ".join(f"{k}={shown(v)}" for k, v in kwargs.items())
    msg = header(fn) + tail
    msg = msg + HEADER_NOTE if "std::" in msg else msg
    return msg if whole else msg.partition("\0")[0]  # it is passed on as a C string


# ---------------------------------------------------------------- short arguments, exactly as before


class ReprRaises:
    def __repr__(self):
        raise ValueError("no repr")


class ReprSurrogate:
    def __repr__(self):
        return "\ud800"


class ReprNotStr:
    def __repr__(self):
        return 5


class SubList(list):
    pass


class SubListOwnRepr(list):
    def __repr__(self):
        return "SubListOwnRepr" + list.__repr__(self)


class SubDict(dict):
    pass


class SubSet(set):
    pass


def _self_list():
    v = [1.0]
    v.append(v)
    return v


def _self_dict():
    d = {}
    d["d"] = d
    return d


def _nested(depth):
    v = [1.0, None]
    for _ in range(depth):
        v = [v]
    return v


SHORT = [
    (tv.mean, ([1.0, None],), {}),
    (tv.mean, ("abc",), {}),
    (tv.mean, ([0.1, 1e300, -0.0, math.nan, -math.inf, 1 / 3, 2**70, None],), {}),
    (tv.mean, ([[1, 2], (3,), (), {}, {"a": [1, None]}, {1}, set(), frozenset({2}), frozenset()],), {}),
    (tv.mean, ({(1, 2): "x", None: b"y", 1.5: [None]},), {}),
    (tv.mean, (_self_list(),), {}),
    (tv.mean, (_self_dict(),), {}),
    (tv.euclidean, (_self_list(), _self_list()), {}),
    (tv.mean, ([SubList([1, None]), SubListOwnRepr([2]), SubDict(a=1), SubSet({1})],), {}),
    (tv.euclidean, (SubListOwnRepr([1.0, None]), SubList([None])), {}),
    (tv.mean, (_nested(40),), {}),
    (tv.mean, ([ReprRaises()],), {}),
    (tv.euclidean, (ReprRaises(), [1.0]), {}),
    (tv.mean, ([ReprSurrogate()],), {}),
    (tv.mean, ([ReprNotStr()],), {}),
    (tv.hamming, ("it's \"quoted\"", None), {}),
    (tv.hamming, ("é✓😀\n\t\x00", 3), {}),
    (tv.hamming, (b"ab\x00\xff'", 3), {}),
    (tv.hamming, ("std::vector", None), {}),
    (tv.hamming, (np.arange(5.0), None), {}),
    (tv.casefold, (None,), {}),
    (tv.mean, ([1.0],), {"x": 1, "y": [None]}),
    (tv.mean, (), {"arg0": [1.0]}),
    (tv.mean, (), {"a": ReprRaises()}),
    (tv.mean, ([1.0], 2, "x"), {}),
    (tv.mean, (), {}),
    (tv.minkowski, ([0.0], [1.0], 2.5), {}),
    (tv.vrange, (0, 10**5000, 1), {}),
    (tv.rmspropslope, ([1.0], [2.0], 1.0, 0.1, 0.9, 0.0, 1e-8, 2.5), {}),
    (tv.kmeans, ([1.0], [2.0], 1.0, 1.0, 2.0, 2.0, None), {}),
    (tv.naivebayes, ([1.0], [2.0], [3.0], ["a", 1], 0), {}),
]


@pytest.mark.parametrize("fn, args, kwargs", SHORT, ids=range(len(SHORT)))
def test_short_arguments_show_as_the_binding_layer_shows_them(refused, fn, args, kwargs):
    err = refused(TypeError, fn, *args, **kwargs)
    assert parts(err)[0] == binding_message(fn, args, kwargs)


def test_message_form_written_out():
    with pytest.raises(TypeError) as info:
        tv.minkowski([0.0, 0.0], (3.0, 4.0), 2.5)
    assert str(info.value) == (
        "minkowski(): incompatible function arguments. The following argument types are supported:\n"
        "    1. (arg0: List[float], arg1: List[float], arg2: int) -> float\n"
        "\n"
        "Invoked with: [0.0, 0.0], (3.0, 4.0), 2.5\n"
        "\n"
        "The third argument must be a whole number (int), not a float (2.5)."
    )


def test_functions_are_unchanged_objects():
    fn = tv.mean
    assert type(fn).__name__ == "builtin_function_or_method"
    assert fn.__name__ == "mean" and fn.__module__ == "tolvanex"
    assert fn.__doc__ == "mean(arg0: List[float]) -> float\n\nMean of a list of numbers\n"
    # The record the binding layer keeps behind each function it makes.
    assert type(fn.__self__).__name__.startswith("pybind11_detail_function_record")


# ------------------------------------------------ contract errors: counts, and numbers as Python writes them

CONTRACT = [
    (tv.mae, ([1.0, 2.0], [1.0]), ValueError,
     "mae: the second argument (1 element) is shorter than the first (2 elements)"),
    (tv.hamming, ("a", ""), ValueError,
     "hamming: the second argument (0 elements) is shorter than the first (1 element)"),
    (tv.kmeans, ([1.0], [], 0.0, 0.0, 1.0, 1.0, 1), ValueError,
     "kmeans: xs (1 element) and ys (0 elements) differ in length"),
    (tv.pca, ([], [1.0], 0, 0), ValueError, "pca: xs (0 elements) and ys (1 element) differ in length"),
    (tv.naivebayes, ([], [1.0], [1.0, 2.0], [], 5), IndexError,
     "naivebayes: index 5 is outside x (1 element) or y (2 elements)"),
    (tv.autoregressive, ([1.0], 2.5, 4.0), ValueError,
     "autoregressive: the first position 2.5 lies beyond the end of the series (1 element)"),
    (tv.autoregressive, ([1.0, 2.0], 1.0, 3e9), OverflowError,
     "autoregressive: the end position 3000000000.0 exceeds the largest pass count 2147483647"),
    (tv.chebyshev, ([0.0], [3e9]), OverflowError, "chebyshev: difference 3000000000.0 does not fit a 32-bit int"),
    (tv.range, ([3e9, 1.0],), OverflowError, "range: value 3000000000.0 does not fit a 32-bit int"),
    (tv.max, ([math.inf],), OverflowError, "max: value inf does not fit a 32-bit int"),
    (tv.min, ([-1e300],), OverflowError, "min: value -1e+300 does not fit a 32-bit int"),
]


@pytest.mark.parametrize("fn, args, exc, text", CONTRACT, ids=[f"{c[0].__name__}-{i}" for i, c in enumerate(CONTRACT)])
def test_contract_errors_count_and_write_numbers_as_python_does(refused, fn, args, exc, text):
    assert str(refused(exc, fn, *args)) == text

# ---------------------------------------------------------------- long arguments, shortened

N = 10**6
HALVES = [0.5] * N


def _deep(depth):
    v = [None]
    for _ in range(depth):
        v = [v]
    return v


EIGHT = "[0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, ... "
LONG = [
    ("list", tv.mean, (HALVES + [None],), {}, EIGHT + "(1000001 elements)]"),
    ("tuple", tv.mean, (tuple(HALVES) + (None,),), {}, "(" + EIGHT[1:] + "(1000001 elements))"),
    ("inside a list", tv.mean, ([HALVES, None],), {}, "[" + EIGHT + "(1000000 elements)], ... (2 elements)]"),
    ("last in a list", tv.mean, ([None, HALVES],), {}, "[None, " + EIGHT + "(1000000 elements)]]"),
    ("dict", tv.mean, (dict.fromkeys(range(N)),), {},
     "{0: None, 1: None, 2: None, 3: None, 4: None, 5: None, 6: None, 7: None, ... (1000000 items)}"),
    ("set", tv.mean, (set(range(N)),), {}, "{0, 1, 2, 3, 4, 5, 6, 7, ... (1000000 elements)}"),
    ("frozenset", tv.mean, (frozenset(range(N)),), {}, "frozenset({0, 1, 2, 3, 4, 5, 6, 7, ... (1000000 elements)})"),
    ("many lists", tv.mean, ([[1.0]] * N,), {},
     "[[1.0], [1.0], [1.0], [1.0], [1.0], [1.0], [1.0], [1.0], ... (1000000 elements)]"),
    ("text", tv.hamming, ("x" * 10**7, None), {}, "'xxxxxxxx"),
    ("bytes", tv.hamming, (b"x" * 10**7, None), {}, "b'xxxxxxxx"),
    ("text in a list", tv.mean, (["é😀" * 10**6],), {}, "['é😀é😀"),
    ("numpy array", tv.hamming, (np.zeros(N), None), {}, "array([0., 0., 0., ..., 0., 0., 0.]"),
    ("deep", tv.mean, (_deep(10**5),), {}, "[[[[[[[[[[[["),
    ("many arguments", tv.mean, tuple(range(10**5)), {},
     "0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, ... (100000 arguments)"),
    ("many keywords", tv.mean, (), {f"k{i}": HALVES for i in range(10**4)}, "kwargs: k0=[0.5, 0.5,"),
    ("long keyword", tv.mean, ([1.0],), {"k" * 10**5: HALVES}, "[1.0]; kwargs: " + "k" * 97 + "...=[0.5, 0.5,"),
    ("eight long", tv.rmspropslope,
     (HALVES + [None], HALVES, "z" * N, {i: HALVES for i in range(10)}, HALVES, HALVES, HALVES, HALVES), {},
     EIGHT + "(1000001 elements)], [0.5,"),
]


@pytest.mark.parametrize("fn, args, kwargs, start", [c[1:] for c in LONG], ids=[c[0] for c in LONG])
def test_long_arguments_are_shortened(refused, fn, args, kwargs, start):
    msg = str(refused(TypeError, fn, *args, **kwargs))
    assert len(msg.encode("utf-8")) < LIMIT
    assert msg.startswith(header(fn) + start)


@pytest.mark.parametrize("fn", FUNCTIONS, ids=str)
def test_every_function_shortens_its_refusals(refused, fn):
    tv_fn = getattr(tv, fn.name)
    long = [1.0] * 10**5 + [None]
    calls = [(fn.sample + (long,), {}), (fn.sample, {"x": long})]
    for i, kind in enumerate(fn.params):
        if kind in "LW":
            args = fn.sample[:i] + ((long if kind == "L" else ["w"] * 10**5 + [None]),) + fn.sample[i + 1:]
            calls.append((args, {}))
    for args, kwargs in calls:
        msg = str(refused(TypeError, tv_fn, *args, **kwargs))
        assert msg.startswith(header(tv_fn)) and len(msg.encode("utf-8")) < LIMIT
        assert "... (100001 elements)" in msg


# ---------------------------------------------------------------- what the sentence after the opening says

NONE_FIX = "drop or fill in the missing values"
TEXT_FIX = "convert the text to numbers first, such as [float(x) for x in row]"
COMPLEX_FIX = "pass its real part (.real) or its magnitude (abs()), whichever you mean"
INT_RANGE = "a whole number from -2147483648 to 2147483647 (a 32-bit int)"
SPLIT = "split it into numbers, such as [float(w) for w in text.split()]"

# The mistakes a student makes first, and every kind of refusal: the call,
# and the sentences that follow the binding layer's message.
SAID = [
    ("str for a list", tv.mean, ("1 2 3",), {},
     [f"The first argument must be a list of numbers, not a str ('1 2 3'): {SPLIT}."]),
    ("keyword", tv.mean, (), {"values": [1, 2]},
     ["mean() takes its arguments by position only: write mean([1, 2]), not mean(values=[1, 2])."]),
    ("keywords named as the signature names them", tv.euclidean, (), {"arg1": [1.0], "arg0": [2.0]},
     ["euclidean() takes its arguments by position only: write euclidean([2.0], [1.0]), "
      "not euclidean(arg1=[1.0], arg0=[2.0])."]),
    ("a keyword after a positional argument", tv.euclidean, ([1.0],), {"b": [2.0]},
     ["euclidean() takes its arguments by position only: write euclidean([1.0], [2.0]), "
      "not euclidean([1.0], b=[2.0])."]),
    ("keywords and a wrong count", tv.mean, ([1.0],), {"x": 1, "y": [None]},
     ["mean() takes 1 argument, 3 given.", "mean() takes its arguments by position only: drop the names (x=, y=)."]),
    ("no arguments", tv.mean, (), {}, ["mean() takes 1 argument, 0 given."]),
    ("too many arguments", tv.euclidean, ([1.0], [2.0], [3.0]), {}, ["euclidean() takes 2 arguments, 3 given."]),
    ("None element", tv.mean, ([1, None, 3],), {},
     [f"Element 1 of the first argument must be a number, not None: {NONE_FIX}."]),
    ("str elements", tv.mean, (["1", "2"],), {},
     [f"Element 0 of the first argument must be a number, not a str ('1'): {TEXT_FIX}."]),
    ("bytes element", tv.variance, ([1.0, b"2"],), {},
     [f"Element 1 of the first argument must be a number, not a bytes object (b'2'): {TEXT_FIX}."]),
    ("the first of several bad elements", tv.median, ((1.0, 2.0, object(), None, "x"),), {},
     ["Element 2 of the first argument must be a number, not an object."]),
    ("nested list", tv.mean, ([[1, 2], [3, 4]],), {},
     ["Element 0 of the first argument must be a number, not a list: the list is nested; "
      "pass one row or column of it."]),
    ("2-D array", tv.mean, (np.array([[1, 2], [3, 4]]),), {},
     ["The first argument must be a list of numbers, not a 2-D array (shape (2, 2)): "
      "pass one row or column, such as a[0] or a[:, 0]."]),
    ("3-D array", tv.stdev, (np.zeros((2, 1, 3)),), {},
     ["The first argument must be a list of numbers, not a 3-D array (shape (2, 1, 3)): pass a 1-D slice of it."]),
    ("generator", tv.mean, ((x for x in [1.0, 2.0]),), {},
     ["The first argument must be a list of numbers, not a generator: a generator is not a sequence; "
      "pass list(...) of it."]),
    ("iterator", tv.entropy, ([1.0], iter([1.0])), {},
     ["The second argument must be a list of numbers, not a list_iterator: a list_iterator is not a sequence; "
      "pass list(...) of it."]),
    ("None for a list", tv.mean, (None,), {}, ["The first argument must be a list of numbers, not None."]),
    ("dict", tv.mean, ({"a": 1.0},), {},
     ["The first argument must be a list of numbers, not a dict: "
      "pass a list of its values, such as list(d.values())."]),
    ("set", tv.mean, ({1.0, 2.0},), {},
     ["The first argument must be a list of numbers, not a set: a set has no order; pass a list, such as sorted(s)."]),
    ("one number", tv.mean, (2.5,), {},
     ["The first argument must be a list of numbers, not a float (2.5): put it in a list, such as [2.5]."]),
    ("complex element", tv.mean, ([1.0, 2j],), {},
     [f"Element 1 of the first argument must be a real number, not a complex (2j): {COMPLEX_FIX}."]),
    ("int too large for a float", tv.mean, ([1, 10**400],), {},
     ["Element 1 of the first argument must be a number within a float's range, not an int of 401 digits."]),
    ("complex array", tv.mean, (np.array([1j]),), {},
     ["The first argument must be a list of real numbers, not a complex array: pass a.real or abs(a), "
      "whichever you mean."]),
    ("Series element, by position", tv.mean, (pd.Series([1.0, None], index=[7, 8], dtype=object),), {},
     [f"Element 1 of the first argument must be a number, not None: {NONE_FIX}."]),
    ("float for an int", tv.minkowski, ([0.0], [1.0], 2.5), {},
     ["The third argument must be a whole number (int), not a float (2.5)."]),
    ("whole float for an int", tv.minkowski, ([0.0], [1.0], 2.0), {},
     ["The third argument must be a whole number (int), not a float (2.0): write it as 2."]),
    ("fraction for an int", tv.movingavg, ([1.0], Fraction(9, 2)), {},
     ["The second argument must be a whole number (int), not a fractions.Fraction (Fraction(9, 2))."]),
    ("str for an int", tv.movingavg, ([1.0], "2"), {},
     ["The second argument must be a whole number (int), not a str ('2'): convert the text with int() first."]),
    ("int out of range", tv.vrange, (1, 2**40, 1), {},
     [f"The second argument must be {INT_RANGE}, not 1099511627776."]),
    ("negative int out of range", tv.vrange, (-(2**31) - 1, 2, 1), {},
     [f"The first argument must be {INT_RANGE}, not -2147483649."]),
    ("Decimal out of range", tv.vrange, (0, Decimal("3e9"), 1), {},
     [f"The second argument must be {INT_RANGE}, not a decimal.Decimal (Decimal('3E+9'))."]),
    ("int of many digits", tv.vrange, (0, 10**5000, 1), {},
     [f"The second argument must be {INT_RANGE}, not an int of 5001 digits."]),
    ("None for an int", tv.kmeans, ([1.0], [2.0], 1.0, 1.0, 2.0, 2.0, None), {},
     ["The seventh argument must be a whole number (int), not None."]),
    ("str for a float", tv.exposmooth, ([1.0], "0.5"), {},
     ["The second argument must be a number (float), not a str ('0.5'): convert the text with float() first."]),
    ("int too large for a float parameter", tv.exposmooth, ([1.0], -(10**400)), {},
     ["The second argument must be a number within a float's range, not an int of 401 digits."]),
    ("complex for a float", tv.exposmooth, ([1.0], 1j), {},
     [f"The second argument must be a real number (float), not a complex (1j): {COMPLEX_FIX}."]),
    ("numpy complex for a float", tv.exposmooth, ([1.0, 2.0], np.complex128(0.5 + 2j)), {},
     [f"The second argument must be a real number (float), not a numpy.complex128 (np.complex128(0.5+2j)): "
      f"{COMPLEX_FIX}."]),
    ("numpy complex for kmeans", tv.kmeans, ([1.0], [2.0], np.complex64(1 + 5j), 1.0, 2.0, 2.0, 1), {},
     [f"The third argument must be a real number (float), not a numpy.complex64 (np.complex64(1+5j)): {COMPLEX_FIX}."]),
    ("numpy complex for an int", tv.movingavg, ([1, 2, 3], np.complex128(2)), {},
     ["The second argument must be a whole number (int), not a numpy.complex128 (np.complex128(2+0j))."]),
    ("numpy complex for vrange", tv.vrange, (np.complex128(1), 3, 1), {},
     ["The first argument must be a whole number (int), not a numpy.complex128 (np.complex128(1+0j))."]),
    ("None for a text", tv.hamming, ("a", None), {}, ["The second argument must be a str, not None."]),
    ("int for a text", tv.tokenize, (7,), {}, ["The first argument must be a str, not an int (7)."]),
    ("words for a text", tv.casefold, (["a", "b"],), {},
     ["The first argument must be a str, not a list: join it into one str first, such as ' '.join(words)."]),
    ("text UTF-8 cannot encode", tv.stopwords, ("a\udcffb",), {},
     ["The first argument must be a str that UTF-8 can encode, not a str with a lone surrogate ('a\\udcffb')."]),
    ("text for a word list", tv.naivebayes, ([1.0], [2.0], [3.0], "a b", 0), {},
     ["The fourth argument must be a list of str, not a str ('a b'): split it into words, such as text.split()."]),
    ("word list element", tv.naivebayes, ([1.0], [2.0], [3.0], ["a", None], 0), {},
     ["Element 1 of the fourth argument must be a str, not None."]),
    ("a long value, cut", tv.exposmooth, ([1.0], "x" * 100), {},
     ["The second argument must be a number (float), not a str ('" + "x" * 36 + "...): "
      "convert the text with float() first."]),
    ("several refused arguments", tv.euclidean, (None, "ab"), {},
     ["The first argument must be a list of numbers, not None.",
      f"The second argument must be a list of numbers, not a str ('ab'): {SPLIT}."]),
]


@pytest.mark.parametrize("fn, args, kwargs, sentences", [c[1:] for c in SAID], ids=[c[0] for c in SAID])
def test_the_refusal_says_what_to_fix(refused, fn, args, kwargs, sentences):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        err = refused(TypeError, fn, *args, **kwargs)
    assert caught == []  # numpy's ComplexWarning above all: refused before any conversion
    opening, said = parts(err)
    assert opening == binding_message(fn, args, kwargs)
    assert said == sentences
    assert len(str(err).encode("utf-8")) < LIMIT


def test_a_long_list_names_its_refused_element():
    msg = str(pytest.raises(TypeError, tv.mean, HALVES + [None]).value)
    assert parts(msg)[1] == [f"Element 1000000 of the first argument must be a number, not None: {NONE_FIX}."]


def test_every_refused_argument_gets_a_sentence_within_the_limit():
    # Eight long arguments, all refused: the values give way first, then the fixes.
    args = ([None] + HALVES, "z" * N, "y" * N, {i: HALVES for i in range(10)}, HALVES, [1j] * N, 10**400, 2.5)
    msg = str(pytest.raises(TypeError, tv.rmspropslope, *args).value)
    assert len(msg.encode("utf-8")) < LIMIT
    assert msg.startswith(header(tv.rmspropslope) + "[None, 0.5, 0.5,")
    assert parts(msg)[1] == [
        f"Element 0 of the first argument must be a number, not None: {NONE_FIX}.",
        f"The second argument must be a list of numbers, not a str: {SPLIT}.",
        "The third argument must be a number (float), not a str: convert the text with float() first.",
        "The fourth argument must be a number (float), not a dict.",
        "The fifth argument must be a number (float), not a list.",
        "The sixth argument must be a number (float), not a list.",
        "The seventh argument must be a number within a float's range, not an int of 401 digits.",
        "The eighth argument must be a whole number (int), not a float.",
    ]


# Every float and int parameter of every function, given a complex number:
# refused with no warning (numpy's complex scalars converted, dropping the
# imaginary part, with only a ComplexWarning).
NUMBER_PARAMS = [(f, i) for f in FUNCTIONS if f.sample for i, kind in enumerate(f.params) if kind in "DI"]
COMPLEX = [np.complex128(0.5 + 2j), np.complex64(1 + 5j), np.complex128(2), np.clongdouble(3 + 1j),
           np.array(2 + 0j), 1j, complex(2, 0)]


@pytest.mark.parametrize("fn, i", NUMBER_PARAMS, ids=[f"{f.name}-{i}" for f, i in NUMBER_PARAMS])
def test_complex_numbers_are_refused_for_float_and_int_parameters(refused, fn, i):
    tv_fn = getattr(tv, fn.name)
    for value in COMPLEX:
        args = fn.sample[:i] + (value,) + fn.sample[i + 1:]
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            err = refused(TypeError, tv_fn, *args)
        assert caught == [], (value, caught)
        opening, said = parts(err)
        assert opening == binding_message(tv_fn, args, {})
        expected = "a whole number (int)" if fn.params[i] == "I" else "a real number (float)"
        assert said[0].startswith(f"The {ORDINALS[i]} argument must be {expected}, not "), said


class CountsReprs:
    calls = 0

    def __repr__(self):
        CountsReprs.calls += 1
        return "c"


def test_a_refusal_looks_only_at_the_elements_it_shows(refused):
    CountsReprs.calls = 0
    refused(TypeError, tv.mean, [CountsReprs()] * N)
    assert 8 <= CountsReprs.calls < LIMIT


def test_a_refusal_costs_about_as_much_as_a_success():
    good = [float(i) for i in range(N)]
    bad = good[:-1] + [None]

    def best(call):
        times = []
        for _ in range(5):
            t = time.perf_counter()
            try:
                call()
            except TypeError:
                pass
            times.append(time.perf_counter() - t)
        return min(times)

    # The refusal converts the list twice (fast path, then the standard one);
    # it used to take over a hundred times a successful call.
    assert best(lambda: tv.mean(bad)) < 25 * best(lambda: tv.mean(good))


# ---------------------------------------------------------------- re-entrancy


class FloatCallsBack:
    """Converted during a call: reprs its own list and refuses a nested call."""

    def __repr__(self):
        return "x"

    def __float__(self):
        try:
            tv.mean([None])
        except TypeError as e:
            self.nested = str(e)
        self.seen = repr(self.owner)
        return 1.0


def test_conversion_code_sees_the_list_as_it_is(refused):
    x = FloatCallsBack()
    x.owner = [x, 2.0]
    assert tv.mean(x.owner) == 1.5
    assert x.seen == "[x, 2.0]"
    assert parts(x.nested)[0] == header(tv.mean) + "[None]"


class ReprCallsBack:
    def __init__(self, owner):
        self.owner = owner

    def __repr__(self):
        try:
            tv.mean(self.owner)
        except TypeError as e:
            return "nested:" + parts(e)[0].rpartition("Invoked with: ")[2]
        return "accepted"


class ReprEmpties:
    def __init__(self, owner):
        self.owner = owner

    def __repr__(self):
        self.owner.clear()
        return "emptied"


def test_reprs_that_call_back_or_change_the_list(refused):
    v = [None]
    v.append(ReprCallsBack(v))
    # The nested refusal sees the outer list being shown, as repr() would.
    assert parts(refused(TypeError, tv.mean, v))[0] == header(tv.mean) + "[None, nested:[...]]"

    w = [None, 1.0]
    w.insert(1, ReprEmpties(w))
    assert parts(refused(TypeError, tv.mean, w))[0] == header(tv.mean) + "[None, emptied]"


# ---------------------------------------------------------------- int parameters

INT_PARAMS = [(f, i) for f in FUNCTIONS if f.sample for i, kind in enumerate(f.params) if kind == "I"]


class IntOnly:
    def __int__(self):
        return 2


class IntAndEqual(IntOnly):
    def __eq__(self, other):
        return other == 2

    __hash__ = None


FRACTIONAL = [np.float32(2.9), Decimal("2.7"), Fraction(9, 2), np.float16(2.5), np.longdouble(2.5),
              Decimal("-2.5"), np.array(2.5), IntOnly()]
INTEGRAL = [(np.float32(2.0), 2), (Decimal("2"), 2), (Fraction(4, 2), 2), (np.int64(2), 2), (True, 1),
            (np.array(2.0), 2), (Decimal("2.000"), 2), (IntAndEqual(), 2)]


@pytest.mark.parametrize("fn, i", INT_PARAMS, ids=[f"{f.name}-{i}" for f, i in INT_PARAMS])
def test_int_parameters_refuse_fractions_and_take_integral_values(refused, traced, fn, i):
    tv_fn = getattr(tv, fn.name)
    for value in FRACTIONAL + [Decimal("3e9"), Decimal("NaN"), np.float32("inf")]:
        args = fn.sample[:i] + (value,) + fn.sample[i + 1:]
        err = refused(TypeError, tv_fn, *args)
        assert parts(err)[0] == binding_message(tv_fn, args, {})
    for value, same in INTEGRAL:
        args = fn.sample[:i] + (value,) + fn.sample[i + 1:]
        plain = fn.sample[:i] + (same,) + fn.sample[i + 1:]
        assert repr(traced(tv_fn, *args)) == repr(traced(tv_fn, *plain))


# ---------------------------------------------------------------- any shape: exact when short, bounded when long

from hypothesis import given, settings  # noqa: E402
from hypothesis import strategies as st  # noqa: E402

_small = st.one_of(st.none(), st.floats(), st.integers(), st.text(max_size=12), st.binary(max_size=12))
_leaves = st.one_of(_small, st.builds(lambda c, n: c * n, st.text(min_size=1, max_size=2), st.integers(100, 3000)),
                    st.builds(lambda v, n: [v] * n, _small, st.integers(0, 2000)),
                    st.builds(lambda n: frozenset(range(n)), st.integers(0, 1000)),
                    st.builds(lambda n: {i / 3 for i in range(n)}, st.integers(0, 1000)))
_values = st.recursive(
    _leaves,
    lambda inner: st.one_of(st.lists(inner, max_size=6), st.lists(inner, max_size=3).map(tuple),
                            st.dictionaries(st.one_of(st.integers(), st.text(max_size=3)), inner, max_size=4)),
    max_leaves=30,
)


@settings(max_examples=fuzz_examples(300), deadline=None)
@given(st.sampled_from(["mean", "euclidean", "rmspropslope", "hamming"]), st.lists(_values, max_size=9),
       st.dictionaries(st.text(min_size=1, max_size=20), _values, max_size=3))
def test_any_refusal_is_exact_when_short_and_bounded_when_long(name, args, kwargs):
    fn = getattr(tv, name)
    if len(args) == fn.__doc__.count("arg"):
        args.append(None)  # always one too many: refused before any conversion
    args = tuple(args)
    with pytest.raises(TypeError) as info:
        fn(*args, **kwargs)
    msg = str(info.value)
    assert len(msg.encode("utf-8")) < LIMIT
    full = binding_message(fn, args, kwargs)
    short = len(full.encode("utf-8")) < 700
    assert msg.startswith(header(fn))
    if "\0" in binding_message(fn, args, kwargs, whole=True):
        # The message ends at a NUL that is shown, the sentences with it.
        assert msg == full or not short
        return
    opening, said = parts(msg)
    assert opening == full or not short
    arity, given = fn.__doc__.splitlines()[0].count("arg"), len(args) + len(kwargs)
    counted = [] if given == arity else [f"{name}() takes {arity} argument{'s' * (arity > 1)}, {given} given."]
    named = [f"{name}() takes its arguments by position only: "] if kwargs else []
    assert said[:len(counted)] == counted and len(said) == len(counted) + len(named)
    assert all(s.startswith(n) for s, n in zip(said[len(counted):], named))

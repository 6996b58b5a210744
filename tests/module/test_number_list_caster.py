"""The fast number-list conversions against the binding layer's standard one.

`_tolvanex_probe` binds the same functions twice: `fast.*` through the casters
tolvanex uses, `standard.*` through the standard list conversion. `echo`
returns the converted vector, `view` the values as a read-in-place view gives
them, `length` as many zeros as the length-only conversion counts, and
`strict` is `echo` with conversion turned off for its argument. Every input
below goes to both, built afresh for each call (some inputs change themselves
while they are read), and both must agree on the returned values to the last
bit, on the exception type and text, on the warnings raised, and on every side
effect the conversion has on the input.
"""
import array
import decimal
import enum
import fractions
import math
import re
import signal
import struct
import sys
import time
import warnings

import pytest
import tolvanex as tv
from hypothesis import given, settings
from hypothesis import strategies as st

import _tolvanex_probe as probe
from support import fuzz_examples, same


def without_addresses(text):
    """Fresh inputs for each call: their reprs differ only in the address."""
    return re.sub(r" at 0x[0-9a-fA-F]+", " at 0x?", text)


def outcome(fn, *args, **kwargs):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        try:
            result = ("value", fn(*args, **kwargs))
        except Exception as e:  # the type and text are compared below
            result = ("raised", type(e), without_addresses(str(e)))
    return result, [(w.category, str(w.message)) for w in caught]


def snapshot(x):
    """The state of an input after the call, comparable across fresh copies."""
    if isinstance(x, (list, tuple)):
        return type(x).__name__, [snapshot(e) for e in x]
    if x is None or type(x) in (int, float, bool, str, bytes):
        return repr(x)
    return type(x).__name__


def agree(make, fn_name="echo"):
    """Call fast and standard on fresh inputs from make(log); compare all."""
    seen = []
    for module in (probe.fast, probe.standard):
        log = []
        args = make(log)
        result, warned = outcome(getattr(module, fn_name), *args)
        seen.append((result, warned, log, snapshot(args)))
    (fast, fast_warned, fast_log, fast_after), (std, std_warned, std_log, std_after) = seen
    if fast[0] == "value" and std[0] == "value":
        assert same(fast[1], std[1]), (fast, std)
        assert all(type(v) is float for v in fast[1])
    else:
        assert fast == std
    assert fast_warned == std_warned
    assert fast_log == std_log
    assert fast_after == std_after
    return std


# Element kinds ------------------------------------------------------------


class FloatSub(float):
    def __float__(self):  # never consulted: a float subclass is read directly
        return 99.0


class IntSub(int):
    pass


class IntSubWithFloat(int):
    def __float__(self):
        return -7.5


class Color(enum.IntEnum):
    RED = 3


class Logged:
    """Has __float__ and records each call, to compare how often it is asked."""

    def __init__(self, value, log):
        self.value, self.log = value, log

    def __float__(self):
        self.log.append(("float", self.value))
        return self.value


class Failing:
    def __init__(self, log):
        self.log = log

    def __float__(self):
        self.log.append("float")
        raise ValueError("no float for you")


class WrongFloat:
    def __float__(self):
        return "not a float"


class IndexOnly:
    def __index__(self):
        return 12


class HugeIndex:
    def __index__(self):
        return 10**400


class IntOnly:
    def __int__(self):
        return 5


class Opaque:
    pass


BIG = 2**53 + 1  # rounds to even when converted
ELEMENTS = {
    "float": lambda log: 1.25,
    "negative zero": lambda log: -0.0,
    "nan": lambda log: math.nan,
    "inf": lambda log: -math.inf,
    "tiny": lambda log: 5e-324,
    "int": lambda log: 7,
    "negative int": lambda log: -1,
    "int that rounds": lambda log: BIG,
    "int near the top": lambda log: 2**1023 + 2**970,
    "largest int": lambda log: int(1.7976931348623157e308),
    "int that rounds to inf": lambda log: 2**1024 - 2**970,
    "huge int": lambda log: 2**1024,
    "huge negative int": lambda log: -(10**400),
    "True": lambda log: True,
    "False": lambda log: False,
    "float subclass": lambda log: FloatSub(2.5),
    "int subclass": lambda log: IntSub(4),
    "huge int subclass": lambda log: IntSub(2**1030),
    "int subclass with __float__": lambda log: IntSubWithFloat(4),
    "IntEnum": lambda log: Color.RED,
    "__float__": lambda log: Logged(0.1, log),
    "__float__ raising": lambda log: Failing(log),
    "__float__ returning str": lambda log: WrongFloat(),
    "__index__": lambda log: IndexOnly(),
    "huge __index__": lambda log: HugeIndex(),
    "__int__ only": lambda log: IntOnly(),
    "Fraction": lambda log: fractions.Fraction(1, 3),
    "Decimal": lambda log: decimal.Decimal("0.1"),
    "complex": lambda log: 1j,
    "None": lambda log: None,
    "str": lambda log: "1.5",
    "bytes": lambda log: b"1",
    "nested list": lambda log: [1.0],
    "nested tuple": lambda log: (1.0,),
    "object": lambda log: Opaque(),
}


FUNCTIONS = ["echo", "view", "length", "strict"]


@pytest.mark.parametrize("kind", ELEMENTS, ids=list(ELEMENTS))
@pytest.mark.parametrize("position", ["alone", "first", "last"])
@pytest.mark.parametrize("container", [list, tuple])
def test_each_element_kind(kind, position, container):
    make_element = ELEMENTS[kind]

    def make(log):
        e = make_element(log)
        items = {"alone": [e], "first": [e, 1.5, 2], "last": [1.5, 2, e]}[position]
        return (container(items),)

    for fn_name in FUNCTIONS:
        agree(make, fn_name)


# Containers ---------------------------------------------------------------


class GetitemList(list):
    def __getitem__(self, i):
        return list.__getitem__(self, i) * 10


class PlainList(list):
    pass


class PlainTuple(tuple):
    pass


class Seq:
    """A sequence that is neither list nor tuple."""

    def __init__(self, items, length=None):
        self.items, self.length = items, length

    def __len__(self):
        return len(self.items) if self.length is None else self.length

    def __getitem__(self, i):
        return self.items[i]


class RaisingSeq(Seq):
    def __getitem__(self, i):
        raise KeyError(i)


class BadLen(Seq):
    def __len__(self):
        raise RuntimeError("no length")


CONTAINERS = {
    "empty list": lambda log: [],
    "empty tuple": lambda log: (),
    "list of floats": lambda log: [0.5, -1.0, 3e300, math.inf],
    "list of ints": lambda log: [1, -2, 3, 0, BIG],
    "mixed list": lambda log: [1, 2.5, True, 4],
    "tuple": lambda log: (1, 2.5, -3),
    "range": lambda log: range(5),
    "empty range": lambda log: range(0),
    "huge range": lambda log: range(2**1024, 2**1024 + 2),
    "list subclass": lambda log: PlainList([1.0, 2]),
    "list subclass overriding __getitem__": lambda log: GetitemList([1.0, 2, 3.5]),
    "tuple subclass": lambda log: PlainTuple((1.0, 2)),
    "sequence": lambda log: Seq([1.0, 2, 3]),
    "sequence shorter than its length": lambda log: Seq([1.0], length=3),
    "sequence raising in __getitem__": lambda log: RaisingSeq([1.0]),
    "sequence raising in __len__": lambda log: BadLen([1.0]),
    "bytearray": lambda log: bytearray(b"ab"),
    "memoryview": lambda log: memoryview(b"ab"),
    "array of doubles": lambda log: array.array("d", [1.5, -0.0]),
    "array of ints": lambda log: array.array("q", [2**62 + 1, -3]),
    "str": lambda log: "123",
    "bytes": lambda log: b"123",
    "None": lambda log: None,
    "float": lambda log: 1.5,
    "int": lambda log: 3,
    "dict": lambda log: {0: 1.0},
    "set": lambda log: {1.0},
    "generator": lambda log: (x for x in [1.0]),
    "list of lists": lambda log: [[1.0, 2.0], [3.0, 4.0]],
}


@pytest.mark.parametrize("kind", CONTAINERS, ids=list(CONTAINERS))
def test_each_container_kind(kind):
    for fn_name in FUNCTIONS:
        agree(lambda log: (CONTAINERS[kind](log),), fn_name)


class Appending:
    """Its __float__ grows the list it sits in."""

    def __init__(self, target, log):
        self.target, self.log = target, log

    def __float__(self):
        self.log.append(len(self.target))
        self.target.append(9.0)
        return 1.0


class Clearing(Appending):
    def __float__(self):
        self.log.append(len(self.target))
        self.target.clear()
        return 1.0


class Poisoning(Appending):
    def __float__(self):
        self.log.append(len(self.target))
        self.target[-1] = "poison"
        return 1.0


class Replacing(Appending):
    def __float__(self):
        self.log.append(len(self.target))
        self.target[-1] = Logged(0.25, self.log)
        return 1.0


@pytest.mark.parametrize("mutator", [Appending, Clearing, Poisoning, Replacing])
@pytest.mark.parametrize("where", [0, 1, 2])
def test_list_mutated_while_it_is_read(mutator, where):
    def make(log):
        target = [1.0, 2, 3.5]
        target[where] = mutator(target, log)
        return (target,)

    for fn_name in ("echo", "view", "length"):
        agree(make, fn_name)


def test_two_arguments_and_reference_parameters():
    agree(lambda log: ([1.0, 2], (3, 4.5)), "pair")
    agree(lambda log: ([1.0, 2], [None]), "pair")
    agree(lambda log: (["x"], [1.0]), "pair")
    agree(lambda log: ([Failing(log)], [Failing(log)]), "pair")
    agree(lambda log: ([1.0],), "pair")


def test_keywords_and_argument_counts():
    for module in (probe.fast, probe.standard):
        assert module.echo.__doc__ == "echo(arg0: List[float]) -> List[float]\n\necho\n"
    assert outcome(probe.fast.echo, values=[1.0]) == outcome(probe.standard.echo, values=[1.0])
    assert outcome(probe.fast.echo) == outcome(probe.standard.echo)
    assert outcome(probe.fast.echo, [1.0], [2.0]) == outcome(probe.standard.echo, [1.0], [2.0])


@pytest.mark.parametrize("fn_name", ["echo", "length"])  # a long list is viewed through a copy
def test_large_lists(fn_name):
    floats = [i * 0.37 - 1000.0 for i in range(100_000)]
    # Small ints are read directly, larger ones (2**30 and up) as before.
    ints = list(range(-50_000, 50_000)) + [2**30 - 1, -(2**30) + 1, 2**30, -(2**30), 2**53 + 1, 2**62 + 1]
    agree(lambda log: (floats,), fn_name)
    agree(lambda log: (ints,), fn_name)
    agree(lambda log: (tuple(floats[:-1] + [2**1024]),), fn_name)
    agree(lambda log: (floats[:-1] + [True],), fn_name)


scalars = st.one_of(
    st.floats(allow_nan=True, allow_infinity=True),
    st.integers(),
    st.integers(min_value=2**1020, max_value=2**1030),
    st.booleans(),
    st.none(),
    st.text(max_size=2),
)


@settings(max_examples=fuzz_examples(300), deadline=None)
@given(st.lists(scalars, max_size=20), st.sampled_from([list, tuple, PlainList]), st.sampled_from(FUNCTIONS))
def test_generated_lists(items, container, fn_name):
    agree(lambda log: (container(items),), fn_name)


# Buffers: numpy arrays, array.array, memoryview ------------------------------
#
# These are read through the buffer protocol when they are exactly one of those
# types and hold a C-contiguous 1-D buffer of native numbers; the values must
# be those of the element-by-element conversion to the bit (NaN payloads too).


def bits(result):
    if result[0] == "value":
        return ("value", [struct.pack("<d", v) for v in result[1]])
    return result


def agree_bits(make, fn_name="echo"):
    fast, std = (outcome(getattr(m, fn_name), make()) for m in (probe.fast, probe.standard))
    assert (bits(fast[0]), fast[1]) == (bits(std[0]), std[1])
    return std[0]


def refused_as_complex(make, fn_name):
    """Complex numbers are refused, where the standard conversion keeps their
    real part and only warns (or, for a memoryview, cannot read them)."""
    fast, std = (outcome(getattr(m, fn_name), make()) for m in (probe.fast, probe.standard))
    refused = fast[0][:2] == ("raised", TypeError) and fast[1] == [] and fast[0][2].startswith(
        f"{fn_name}(): incompatible function arguments")
    if std[0][0] == "value" and std[0][1]:
        assert any("complex" in text.lower() for _, text in std[1])
    assert refused or (fast == std and std[0][0] == "raised")


def numpy_values(np, dtype):
    """Values that probe each kind's edges, as a 1-D array of that dtype."""
    dtype = np.dtype(dtype)
    if dtype.kind == "b":
        return np.array([0, 1, 2, 255, 0], dtype=np.uint8).view(dtype)  # any non-zero byte is True
    if dtype.kind in "iu":
        info = np.iinfo(dtype)
        values = [info.min, info.max, 0, 1, info.max // 3]
        if dtype.itemsize == 8:
            values += [2**53 + 1, 2**62 + 1, info.max - 1]
        return np.array(values, dtype=dtype)
    if dtype.kind == "f":
        info = np.finfo(dtype)
        values = np.array([0.0, -0.0, 1 / 3, 0.1, info.max, -info.max, info.tiny, info.smallest_subnormal,
                           np.inf, -np.inf, np.nan], dtype=dtype)
        if dtype.itemsize > 8:
            return values
        # NaNs with a sign, a payload, and the quiet bit clear (signalling).
        size, fraction = 8 * dtype.itemsize, info.nmant
        sign, quiet = 1 << (size - 1), 1 << (fraction - 1)
        exponent = (sign - 1) ^ ((1 << fraction) - 1)
        raw = [sign | exponent | quiet | 5, exponent | 1, sign | exponent | (quiet >> 1)]
        nans = np.array(raw, dtype=f"u{dtype.itemsize}").view(dtype)
        return np.concatenate([values, nans])
    if dtype.kind == "c":
        return np.array([1 + 1j, 2, -0.5j], dtype=dtype)
    if dtype.kind in "mM":
        return np.array([1, 2, 3], dtype=dtype.str if "[" in dtype.str else dtype.str + "[s]")
    if dtype.kind == "O":
        return np.array([1.0, 2, 2**1024], dtype=object)
    if dtype.kind == "U":
        return np.array(["1.5", "2", "x"])
    if dtype.kind == "S":
        return np.array([b"1", b"2", b"3"])
    return np.zeros(3, dtype=dtype)  # void and any other kind


def numpy_layouts(np, a):
    """The same values in every arrangement an array can have."""
    class Sub(np.ndarray):
        pass

    readonly = a.copy()
    readonly.flags.writeable = False
    layouts = {
        "contiguous": lambda: a.copy(),
        "empty": lambda: a[:0].copy(),
        "one element": lambda: a[:1].copy(),
        "strided": lambda: a.copy()[::2],
        "reversed": lambda: a.copy()[::-1],
        "0-d": lambda: a[:1].copy().reshape(()),
        "2-d row": lambda: a.copy().reshape(1, -1),
        "2-d column": lambda: a.copy().reshape(-1, 1),
        "column of a 2-d array": lambda: np.stack([a, a], axis=1)[:, 0],
        "read-only": lambda: readonly,
        "subclass": lambda: a.copy().view(Sub),
        "masked": lambda: np.ma.masked_array(a.copy(), mask=[i == 1 for i in range(len(a))]),
        "list of its scalars": lambda: list(a),
    }
    if a.dtype.itemsize > 1 and a.dtype.kind not in "OV":
        layouts["other byte order"] = lambda: a.astype(a.dtype.newbyteorder())
        layouts["unaligned"] = lambda: np.frombuffer(b"\0" + a.tobytes(), dtype=a.dtype, offset=1)
    if a.dtype.kind not in "OmM":
        layouts["memoryview"] = lambda: memoryview(a.copy())
        layouts["strided memoryview"] = lambda: memoryview(a.copy())[::2]
    return layouts


def every_numpy_dtype(np):
    seen = {np.dtype(t) for t in set(np.sctypeDict.values())}
    return sorted(seen, key=str)


@pytest.mark.parametrize("fn_name", ["echo", "view", "length"])
def test_numpy_arrays_of_every_dtype_in_every_layout(fn_name):
    np = pytest.importorskip("numpy")
    accepted = set()
    for dtype in every_numpy_dtype(np):
        for layout, make in numpy_layouts(np, numpy_values(np, dtype)).items():
            try:
                with warnings.catch_warnings():
                    warnings.simplefilter("ignore")  # masked and byte-swapped views warn on creation only
                    make()
                if dtype.kind == "c":
                    refused_as_complex(make, fn_name)
                    continue
                result = agree_bits(make, fn_name)
            except AssertionError as e:
                raise AssertionError(f"{dtype} {layout}") from e
            if result[0] == "value":
                accepted.add(dtype.kind)
    # Every kind of number is accepted, as it was element by element.
    assert set("biuf") <= accepted


def test_array_module_and_memoryview_buffers():
    # 'u' is deprecated where 'w' replaces it. From 3.15 the codes are a tuple
    # and include half floats ('e') and complex numbers ('Zf', 'Zd').
    for code in [c for c in array.typecodes if c != "u" or "w" not in array.typecodes]:
        if code in ("u", "w"):
            values = "ab"
        elif code in ("e", "f", "d"):
            values = [0.1, -0.0, math.inf, math.nan, 1e-40, 65504.0 if code == "e" else 3.4e38]
        elif code.startswith("Z"):
            values = [0.5 + 1j, -0.0j, complex(math.inf, math.nan)]
        else:
            size = array.array(code).itemsize * 8
            low = -(2 ** (size - 1)) if code.islower() else 0
            high = 2 ** (size - 1) - 1 if code.islower() else 2**size - 1
            values = [low, high, 0, 1]
        for make in (lambda: array.array(code, values), lambda: memoryview(array.array(code, values)),
                     lambda: memoryview(array.array(code, values))[::-1]):
            for fn_name in ("echo", "view", "length"):
                try:
                    agree_bits(make, fn_name)
                except AssertionError as e:
                    raise AssertionError(code, fn_name) from e
    raw = bytes(range(256)) * 2
    for make in (lambda: memoryview(raw), lambda: memoryview(raw).cast("d"), lambda: memoryview(raw).cast("c"),
                 lambda: memoryview(raw).cast("B", shape=[16, 32]),
                 lambda: memoryview(raw).cast("?"), lambda: memoryview(bytearray(raw)).cast("q"),
                 lambda: bytearray(raw), lambda: memoryview(b""), lambda: bytes(raw)):
        for fn_name in ("echo", "view", "length"):
            agree_bits(make, fn_name)


def test_large_arrays():
    np = pytest.importorskip("numpy")
    rng = np.random.default_rng(16)
    for a in (rng.standard_normal(100_000),
              rng.integers(-(2**63), 2**63 - 1, 100_000, dtype=np.int64, endpoint=True),
              rng.integers(0, 2**64 - 1, 100_000, dtype=np.uint64, endpoint=True),
              rng.integers(0, 2**16, 100_000, dtype=np.uint16).view(np.float16)):
        agree_bits(a.copy)
        agree_bits(lambda: a[::-3], "view")  # noqa: B023  (called at once)
    b = rng.standard_normal(100_001)
    for make in (lambda: b[::2], lambda: b[::-1], lambda: b[7:-7:5], lambda: np.broadcast_to(b[:1], 1000)):
        agree_bits(make, "view")


# pandas Series: read by position, as their values ------------------------------


def series_cases(pd, np):
    values = [3.5, -1.0, 2**53 + 1.0, 0.25, np.nan]
    frame = pd.DataFrame({"sex": ["M", "F", "M", "F", "M"], "height": [1.8, 1.6, 1.9, 1.7, 1.75]})
    return {
        "shuffled integer index": (pd.Series(values, index=[3, 0, 4, 1, 2]), values),
        "reversed range index": (pd.Series(values, index=[4, 3, 2, 1, 0]), values),
        "string index": (pd.Series(values, index=list("abcde")), values),
        "filtered frame": (frame[frame.sex == "M"].height, [1.8, 1.9, 1.75]),
        "missing values": (pd.Series([1.0, None, 3.0]), [1.0, math.nan, 3.0]),
        "ints with a missing value": (pd.Series([1, None, 2**53 + 1]), [1.0, math.nan, float(2**53)]),
        "int64": (pd.Series([2**53 + 1, -3], index=[1, 0]), [float(2**53 + 1), -3.0]),
        "bool": (pd.Series([True, False], index=[1, 0]), [1.0, 0.0]),
        "float32": (pd.Series([0.1], dtype="float32"), [float(np.float32(0.1))]),
        "empty": (pd.Series([], dtype=float), []),
        "object numbers": (pd.Series([1, 2**1024 // 2**1000, 0.5], dtype=object, index=[2, 1, 0]),
                           [1.0, float(2**24), 0.5]),
    }


def test_pandas_series_by_position():
    pd = pytest.importorskip("pandas")
    np = pytest.importorskip("numpy")
    for kind, (series, expected) in series_cases(pd, np).items():
        got = probe.fast.echo(series)
        assert same(got, expected), kind
        # The oracle: the standard conversion of the values in position order.
        assert same(got, probe.standard.echo(series.to_numpy())), kind
        assert same(tv.mean(series), tv.mean(expected)), kind


FRAME_REFUSED = "expected a Series or a list of numbers, got a DataFrame (pass one of its columns)"


def test_pandas_values_that_cannot_convert_are_refused():
    pd = pytest.importorskip("pandas")
    for series in (pd.Series(["1.5", "2"]), pd.Series([1.0, "x"], dtype=object), pd.Series([1.0, None], dtype=object)):
        with pytest.raises(TypeError, match=r"^echo\(\): incompatible function arguments"):
            probe.fast.echo(series)
    # An error from the Series itself reaches the caller unchanged.
    class NoValues(pd.Series):
        def to_numpy(self, *args, **kwargs):
            raise RuntimeError("no values here")

    with pytest.raises(RuntimeError, match="^no values here$"):
        probe.fast.echo(NoValues([1.0]))
    # A DataFrame is no number list: one of its columns is. (The standard
    # conversion would look up a column labelled 0.)
    for frame in (pd.DataFrame({"a": [1.0, 2.0]}), pd.DataFrame({0: [1.0], 1: [2.0]}), pd.DataFrame()):
        for fn in (probe.fast.echo, probe.fast.view, probe.fast.length, tv.mean, tv.entropy):
            args = (frame,) if fn is not tv.entropy else ([1.0], frame)
            with pytest.raises(TypeError) as refused:
                fn(*args)
            assert str(refused.value) == FRAME_REFUSED


def test_module_functions_take_arrays_and_series(traced):
    np = pytest.importorskip("numpy")
    pd = pytest.importorskip("pandas")
    values = [1.5, 2.0, 8.25, -3.0]
    reference = traced(tv.stdev, values)
    assert traced(tv.stdev, np.array(values)) == reference
    assert traced(tv.stdev, pd.Series(values, index=[3, 1, 0, 2])) == reference
    assert traced(tv.euclidean, np.array(values), pd.Series(values[::-1])) == traced(tv.euclidean, values, values[::-1])


# The module itself ----------------------------------------------------------


def test_module_functions_take_the_same_inputs():
    """tolvanex converts through the fast caster; spot-check it end to end."""
    assert tv.mean([1, 2.5, True]) == (1 + 2.5 + 1) / 3
    assert tv.mean((BIG, 0)) == float(BIG) / 2
    assert tv.mean(GetitemList([1.0, 2.0])) == 15.0
    with pytest.raises(TypeError, match=r"^mean\(\): incompatible function arguments"):
        tv.mean([1.0, 2**1024])
    with pytest.raises(TypeError, match=r"^mean\(\): incompatible function arguments"):
        tv.mean((1.0, "2"))


def test_module_reads_arrays_in_place_with_the_list_values():
    """mean reads a float64 array where it lies, through its stride; the
    result is the list path's to the bit."""
    np = pytest.importorskip("numpy")
    b = np.random.default_rng(7).standard_normal(10_001) * 1e6
    for a in (b, b[::2], b[::-1], b[3::-7], np.frombuffer(b"\0" + b.tobytes(), offset=1),
              np.stack([b, b], axis=1)[:, 1], b[:0], np.broadcast_to(b[:1], 5), b.astype(np.float32)[::3]):
        assert same(tv.mean(a), tv.mean(a.tolist()))
        assert same(tv.entropy(a, b[:3]), tv.entropy(a.tolist(), [0, 0, 0]))


@pytest.mark.parametrize("values", [
    pytest.param(lambda np: np.array([1 + 5j, 3 - 5j]), id="complex128"),
    pytest.param(lambda np: np.array([1, 3], dtype=np.complex64)[::-1], id="complex64 reversed"),
    pytest.param(lambda np: [1 + 5j, 3 - 5j], id="list of complex"),
    pytest.param(lambda np: list(np.array([1, 3], dtype=np.complex64)), id="list of numpy complex"),
])
def test_complex_numbers_are_refused(values):
    np = pytest.importorskip("numpy")
    pd = pytest.importorskip("pandas")
    for arg in (values(np), pd.Series(values(np))):
        with warnings.catch_warnings():
            warnings.simplefilter("error")
            for fn, args in ((tv.mean, (arg,)), (tv.stdev, (arg,)), (tv.gini, ([1.0], arg))):
                with pytest.raises(TypeError, match=rf"^{fn.__name__}\(\): incompatible function arguments"):
                    fn(*args)


class Endless:
    """A sequence that claims a length no memory holds."""

    def __init__(self, length):
        self.length = length

    def __len__(self):
        return self.length

    def __getitem__(self, i):
        if i >= 3:
            raise IndexError(i)
        return 1.0


@pytest.mark.parametrize("length", [2**61, 2**62, sys.maxsize])
def test_a_huge_length_is_a_memory_error(length):
    for fn in (probe.fast.echo, probe.fast.view, probe.fast.length, tv.mean, tv.entropy, tv.median):
        args = (Endless(length),) if fn is not tv.entropy else (Endless(length), [])
        with pytest.raises(MemoryError):
            fn(*args)


@pytest.mark.parametrize("fn", [tv.mean, tv.entropy])
def test_a_long_conversion_can_be_interrupted(fn):
    """A signal (here SIGALRM from a real timer, its handler raising as
    Ctrl-C's does) stops the element-by-element conversion of 10**7
    Decimals, which takes seconds, within 0.2 s."""
    values = [decimal.Decimal("0.1")] * 10**7
    args = (values,) if fn is not tv.entropy else (values, values)

    def interrupt(signum, frame):
        raise KeyboardInterrupt

    previous = signal.signal(signal.SIGALRM, interrupt)
    try:
        due = time.monotonic() + 0.1
        signal.setitimer(signal.ITIMER_REAL, 0.1)
        with pytest.raises(KeyboardInterrupt):
            fn(*args)
        late = time.monotonic() - due
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)
    assert late < 0.2

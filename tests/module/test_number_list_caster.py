"""The fast number-list conversion against the binding layer's standard one.

`_tolvanex_probe` binds the same functions twice: `fast.*` through the caster
tolvanex uses, `standard.*` through the standard list conversion. Every input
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
import warnings

import pytest
from hypothesis import given, settings, strategies as st

import _tolvanex_probe as probe
import tolvanex as tv

from support import same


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


@pytest.mark.parametrize("kind", ELEMENTS, ids=list(ELEMENTS))
@pytest.mark.parametrize("position", ["alone", "first", "last"])
@pytest.mark.parametrize("container", [list, tuple])
def test_each_element_kind(kind, position, container):
    make_element = ELEMENTS[kind]

    def make(log):
        e = make_element(log)
        items = {"alone": [e], "first": [e, 1.5, 2], "last": [1.5, 2, e]}[position]
        return (container(items),)

    agree(make)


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
    agree(lambda log: (CONTAINERS[kind](log),))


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

    agree(make)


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


def test_large_lists():
    floats = [i * 0.37 - 1000.0 for i in range(100_000)]
    agree(lambda log: (floats,))
    agree(lambda log: (list(range(-50_000, 50_000)),))
    agree(lambda log: (tuple(floats[:-1] + [2**1024]),))
    agree(lambda log: (floats[:-1] + [True],))


scalars = st.one_of(
    st.floats(allow_nan=True, allow_infinity=True),
    st.integers(),
    st.integers(min_value=2**1020, max_value=2**1030),
    st.booleans(),
    st.none(),
    st.text(max_size=2),
)


@settings(max_examples=300, deadline=None)
@given(st.lists(scalars, max_size=20), st.sampled_from([list, tuple, PlainList]))
def test_generated_lists(items, container):
    agree(lambda log: (container(items),))


# numpy, where installed ---------------------------------------------------


def numpy_cases(np):
    return {
        "float64 array": lambda log: np.array([1.5, -0.0, np.nan]),
        "int64 array": lambda log: np.array([2**62 + 1, -3], dtype=np.int64),
        "float32 array": lambda log: np.array([0.1, 2.5], dtype=np.float32),
        "bool array": lambda log: np.array([True, False]),
        "uint64 array": lambda log: np.array([2**64 - 1], dtype=np.uint64),
        "object array": lambda log: np.array([1.0, 2**1024, None], dtype=object),
        "2-D array": lambda log: np.array([[1.0], [2.0]]),
        "empty array": lambda log: np.array([]),
        "0-D array": lambda log: np.array(1.0),
        "complex array": lambda log: np.array([1 + 1j]),
        "list of numpy scalars": lambda log: [np.float64(1.5), np.int64(3), np.float32(0.1), np.bool_(True)],
        "tuple with a numpy int": lambda log: (1.0, np.int32(2)),
        "list with a 1-element array": lambda log: [1.0, np.array([2.0])],
    }


def test_numpy_inputs():
    np = pytest.importorskip("numpy")
    for kind, make in numpy_cases(np).items():
        try:
            agree(lambda log: (make(log),))
        except AssertionError as e:
            raise AssertionError(kind) from e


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

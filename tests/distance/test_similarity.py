import pytest
import tolvanex as tv

from support import NAN, lines, same

PRODUCT = "The elementwise product between two features: "
IDENTICAL = "Two vectors are identical and points in the same direction:  "
SIMILAR = "Two vectors are somewhat similar but not identical:  "
NOT_SIMILAR = "Two Vectors are not similar:  "


def products(*values):
    return lines(*[(PRODUCT, v) for v in values])


@pytest.mark.parametrize(
    "a, b, result, trace",
    [
        ([3, 4], [3, 4], 1.0, products(9, 16) + IDENTICAL),
        # sqrt(2) * sqrt(2) rounds above 2.
        ([1, 1], [1, 1], 0.9999999999999998, products(1, 1) + SIMILAR),
        ([1, 2], [2, 4], 0.9999999999999998, products(2, 8) + SIMILAR),
        # sqrt(3) * sqrt(3) rounds below 3: a cosine above 1 is not similar.
        ([1, 1, 1], [1, 1, 1], 1.0000000000000002, products(1, 1, 1) + NOT_SIMILAR),
        ([1, 0], [0, 1], 0.0, products(0, 0) + NOT_SIMILAR),
        ([3, 4], [-3, -4], -1.0, products(-9, -16) + NOT_SIMILAR),
        ([0, 0], [1, 2], NAN, products(0, 0) + NOT_SIMILAR),
        ([], [], NAN, NOT_SIMILAR),
        ([3, 4], [3, 4, 99], 1.0, products(9, 16) + IDENTICAL),
    ],
)
def test_cosimilarity(traced, a, b, result, trace):
    got, out = traced(tv.cosimilarity, a, b)
    assert same(got, result)
    assert out == trace


def matched(x, y):
    return f"Matched Characters are: {x} and {y}\n"


def unique(x, y):
    return f"Unique Characters found: {x} and {y}\nTotal unique characters:  2\n"


@pytest.mark.parametrize(
    "s, t, result, trace",
    [
        ("abc", "abd", 2, matched("a", "a") + matched("b", "b") + unique("c", "d")),
        ("karolin", "kathrin", 6,
         matched("k", "k") + matched("a", "a") + unique("r", "t") + unique("o", "h")
         + unique("l", "r") + matched("i", "i") + matched("n", "n")),
        ("ab", "ab", 0, matched("a", "a") + matched("b", "b")),
        ("", "", 0, ""),
        ("", "xyz", 0, ""),
        ("ab", "abzz", 0, matched("a", "a") + matched("b", "b")),
        ("a b", "a_b", 2, matched("a", "a") + unique(" ", "_") + matched("b", "b")),
    ],
)
def test_hamming(traced, s, t, result, trace):
    got, out = traced(tv.hamming, s, t)
    assert type(got) is int and got == result
    assert out == trace


@pytest.fixture
def traced_bytes(capfdbinary):
    """Like `traced`, but the trace comes back as raw bytes."""
    from support import flush_c_stdio, stdout_on_fd1

    def run(fn, *args):
        flush_c_stdio()
        capfdbinary.readouterr()
        with stdout_on_fd1():
            result = fn(*args)
        flush_c_stdio()
        return result, capfdbinary.readouterr().out

    return run


@pytest.mark.parametrize(
    "s, t, result, trace",
    [
        # é is C3 A9 and è is C3 A8: the first bytes match, the second differ.
        ("é", "è", 2,
         b"Matched Characters are: \xc3 and \xc3\n"
         b"Unique Characters found: \xa9 and \xa8\nTotal unique characters:  2\n"),
        ("e", "é", 2, b"Unique Characters found: e and \xc3\nTotal unique characters:  2\n"),
        ("xé", "xé", 0,
         b"Matched Characters are: x and x\n"
         b"Matched Characters are: \xc3 and \xc3\nMatched Characters are: \xa9 and \xa9\n"),
        (b"a\x00", b"a\xff", 2,
         b"Matched Characters are: a and a\n"
         b"Unique Characters found: \x00 and \xff\nTotal unique characters:  2\n"),
    ],
)
def test_hamming_compares_bytes(traced_bytes, s, t, result, trace):
    # The pairs are bytes; the trace is text, so a byte that is not UTF-8 on
    # its own arrives as U+FFFD, as print of that text writes it.
    assert traced_bytes(tv.hamming, s, t) == (result, trace.decode("utf-8", "replace").encode())


@pytest.mark.parametrize(
    "fn, a, b",
    [
        (tv.cosimilarity, [1, 2], [1]),
        (tv.cosimilarity, [1], []),
        (tv.hamming, "abc", "ab"),
        (tv.hamming, "a", ""),
        # One character each, but two bytes against one.
        (tv.hamming, "é", "e"),
    ],
)
def test_shorter_second_argument_is_refused(refused, fn, a, b):
    err = refused(ValueError, fn, a, b)
    assert str(err).startswith(f"{fn.__name__}: ")

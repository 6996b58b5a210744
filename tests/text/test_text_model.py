"""casefold and tokenize against a model of what they have always done.

Both read their argument as bytes: a str as its UTF-8 form (a str without one,
holding a lone surrogate, is refused like a non-text argument), bytes and
bytearray as they are. casefold lowers A-Z up to the first NUL and decodes the
result as UTF-8; tokenize splits on the six C-locale whitespace bytes and
decodes each word on its own, so undecodable bytes fail on the first bad
word, with that word in the error.
"""
import string
import sys

import pytest
import tolvanex as tv
from hypothesis import given, settings
from hypothesis import strategies as st

from support import fuzz_examples

LOWER = bytes.maketrans(string.ascii_uppercase.encode(), string.ascii_lowercase.encode())


def as_bytes(x):
    if isinstance(x, str):
        try:
            return x.encode("utf-8")
        except UnicodeEncodeError:
            return None
    if isinstance(x, (bytes, bytearray)):
        return bytes(x)
    return None


def model_casefold(x):
    b = as_bytes(x)
    if b is None:
        raise TypeError
    return b.split(b"\0", 1)[0].translate(LOWER).decode("utf-8")


def model_tokenize(x):
    b = as_bytes(x)
    if b is None:
        raise TypeError
    return [w.decode("utf-8") for w in b.split()]


def outcome(fn, x):
    try:
        result = fn(x)
    except UnicodeDecodeError as e:
        return ("UnicodeDecodeError", e.object, e.start, e.end, e.reason, str(e))
    except TypeError:
        return ("TypeError",)
    items = result if isinstance(result, list) else [result]
    assert all(type(item) is str for item in items)
    return ("ok", result)


CHARS = st.sampled_from(
    list(" \t\n\v\f\r\x00\x1c\x85\xa0\u3000")
    + list("@AMZ[`amz{~\x7f")
    + ["Ä", "é", "Σ", "€", "\U0001d11e", "\ud800", "\udfff"]
)
TEXTS = st.one_of(
    st.text(CHARS, max_size=40),
    st.text(max_size=40),
    st.binary(max_size=40),
    st.binary(max_size=40).map(bytearray),
    st.lists(st.sampled_from([b"AB", b" ", b"\t", b"\xc3\x84", b"\xc3", b"\x84", b"\xff", b"\x00"]),
             max_size=20).map(b"".join),
)


@settings(max_examples=fuzz_examples(3000), deadline=None)
@given(TEXTS)
def test_casefold_and_tokenize_follow_the_model(x):
    assert outcome(tv.casefold, x) == outcome(model_casefold, x)
    assert outcome(tv.tokenize, x) == outcome(model_tokenize, x)


def test_every_byte_at_every_position_of_an_eight_byte_block():
    # Words are counted eight bytes at a time: each byte value, as separator
    # or inside a word, at each offset, across a block boundary.
    for b in range(256):
        for offset in range(9):
            for text in (b"x" * offset + bytes([b]) + b"y" * 9, b" " * offset + bytes([b]) + b" " * 9):
                assert outcome(tv.tokenize, text) == outcome(model_tokenize, text), (b, offset)


class Text(str):
    pass


@pytest.mark.parametrize("x", [Text("One"), Text("One two"), Text(""), "One", "ONE TWO", "x" * 5000])
def test_results_are_plain_str_of_the_right_value(x):
    # A str subclass, or the argument itself when it is one word, must not
    # come back as a result of another type or as a shared mutable object.
    assert outcome(tv.casefold, x) == outcome(model_casefold, x)
    assert outcome(tv.tokenize, x) == outcome(model_tokenize, x)


@pytest.mark.parametrize("x", [None, 1, 2.5, ["a"], memoryview(b"ab"), object()])
def test_other_arguments_are_refused(refused, x):
    for fn in (tv.casefold, tv.tokenize):
        err = refused(TypeError, fn, x)
        assert str(err).startswith(f"{fn.__name__}(): incompatible function arguments.")


@pytest.mark.parametrize("x", [
    "café naïve Größe façade déjà-vu",  # Latin-1 letters, two bytes each
    "é ÿ ß \u0080 \u00ff",  # one character: the interpreter's own str
    "çaç €uro Ωmega a\u0100b cafè\U0001d11e",  # a wider character anywhere in the word
    b"caf\xc3 \xc3\xa9\xc3 \xc2\x80x \xc3\xc3\xa9",  # a lead byte cut off, or doubled
    b"\xc1\xa9t\xc3\xa9",  # an overlong form is not UTF-8
])
def test_latin1_words_match_the_decoder(x):
    got, want = outcome(tv.tokenize, x), outcome(model_tokenize, x)
    assert got == want
    if got[0] == "ok":
        # The same compact form as the decoder's str: equal and the same size.
        assert [sys.getsizeof(w) for w in got[1]] == [sys.getsizeof(w) for w in want[1]]

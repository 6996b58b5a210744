import locale

import pytest
import tolvanex as tv

WHITESPACE = " \t\n\v\f\r"
# Bytes that are not whitespace in the C locale although Python's str.split()
# treats some of them so (file/group/record/unit separators, NEL, NBSP, ...).
NOT_WHITESPACE = "\x00\x01\x08\x0e\x1c\x1d\x1e\x1f\x7f\x85\xa0\u2028\u3000"


@pytest.fixture(params=["C", "C.UTF-8"])
def any_locale(request):
    """Run the test under the C locale and under a UTF-8 one, when available."""
    saved = locale.setlocale(locale.LC_ALL)
    try:
        locale.setlocale(locale.LC_ALL, request.param)
    except locale.Error:
        pytest.skip(f"locale {request.param} is not available")
    yield request.param
    locale.setlocale(locale.LC_ALL, saved)


ASCII = "".join(map(chr, range(1, 128)))


@pytest.mark.parametrize(
    "text, expected",
    [
        ("", ""),
        ("Hello World 123", "hello world 123"),
        ("@AZ[`az{", "@az[`az{"),
        (ASCII, ASCII.lower()),
        # Only the ASCII capitals change: no other letter, and no UTF-8 byte.
        ("ÄBC", "Äbc"),
        ("ÀÉÎÕÜ ĞŞ ΣΑΣ ЖЯ İ", "ÀÉÎÕÜ ĞŞ ΣΑΣ ЖЯ İ"),
        ("KELVIN \u212a SIGN", "kelvin \u212a sign"),
        # The text ends at the first NUL.
        ("AB\x00CD", "ab"),
        ("\x00ABC", ""),
    ],
)
def test_casefold(traced, any_locale, text, expected):
    assert traced(tv.casefold, text) == (expected, "")


def test_casefold_takes_bytes_as_they_are():
    assert tv.casefold(b"ABC\xc3\x84") == "abcÄ"
    assert tv.casefold(bytearray(b"XY")) == "xy"
    # A result that is not UTF-8 fails in the binding layer's decoding.
    with pytest.raises(UnicodeDecodeError):
        tv.casefold(b"A\xc4")


def test_casefold_refuses_none_like_any_text_parameter(refused):
    casefold_err = refused(TypeError, tv.casefold, None)
    tokenize_err = refused(TypeError, tv.tokenize, None)
    assert str(casefold_err) == str(tokenize_err).replace("tokenize", "casefold").replace(
        "-> List[str]", "-> str"
    )
    assert str(casefold_err).startswith("casefold(): incompatible function arguments.")


@pytest.mark.parametrize(
    "text, words",
    [
        ("", []),
        (WHITESPACE * 2, []),
        ("  one\ttwo\nthree  ", ["one", "two", "three"]),
        ("Hello, world!", ["Hello,", "world!"]),
        ("a\vb\fc\rd", ["a", "b", "c", "d"]),
        ("no\u00a0break here", ["no\u00a0break", "here"]),
        ("nul\x00inside word", ["nul\x00inside", "word"]),
        ("Ünïcödé  wörds", ["Ünïcödé", "wörds"]),
    ],
)
def test_tokenize(traced, any_locale, text, words):
    assert traced(tv.tokenize, text) == (words, "")


@pytest.mark.parametrize("sep", list(WHITESPACE) + list(NOT_WHITESPACE))
def test_tokenize_splits_on_c_whitespace_only(any_locale, sep):
    text = f"{sep}x{sep}{sep}y{sep}"
    # bytes.split() splits on exactly the six C-locale whitespace bytes.
    expected = [w.decode() for w in text.encode().split()]
    assert tv.tokenize(text) == expected
    assert (len(expected) == 2) == (sep in WHITESPACE)

import pytest
import tolvanex as tv

from support import lines

STOP = (
    "a an and are as at be but by for if in into is it no not of on or such that the "
    "their then there these they this to was will with"
).split()


def found(*words):
    return lines(*[("Stop Words Found: ", w) for w in words])


@pytest.mark.parametrize(
    "text, kept",
    [
        ("The cat is on the mat", ["The", "cat", "mat"]),
        ("", []),
        (" \t\n\v\f\r", []),
        (" ".join(STOP), []),
        ("\tthe\vcat\fis\rhere\n", ["cat", "here"]),
        # Punctuation and case prevent a match.
        ("this, that", ["this,"]),
        ("And THE The", ["And", "THE", "The"]),
        (" ".join(w.capitalize() for w in STOP), [w.capitalize() for w in STOP]),
        # Every occurrence of a kept word counts.
        ("cat the cat a cat", ["cat", "cat", "cat"]),
        # Containing or prefixing a stop word is not being one.
        ("intonation ant an a", ["intonation", "ant"]),
        ("from he have we its", ["from", "he", "have", "we", "its"]),
        # A kept word is written whole, a NUL inside included.
        ("a\x00b the", ["a\x00b"]),
        ("\u00a0the \u00a0", ["\u00a0the", "\u00a0"]),
    ],
)
def test_stopwords(traced, text, kept):
    assert traced(tv.stopwords, text) == (kept, found(*kept))


def test_stopwords_splits_like_tokenize():
    text = "the\x1cfile\x1fis\x85here and\u00a0there"
    kept = [w for w in tv.tokenize(text) if w not in STOP]
    assert tv.stopwords(text) == kept == ["the\x1cfile\x1fis\x85here", "and\u00a0there"]

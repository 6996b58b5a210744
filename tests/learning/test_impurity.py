import pytest
import tolvanex as tv

from support import NAN, c_pow, same


@pytest.mark.parametrize(
    "a, b, entropy, gini",
    [
        (3, 1, 0.8112781244591328, 0.375),
        (1, 3, 0.8112781244591328, 0.375),
        (2, 2, 1.0, 0.5),
        (1, 2, 0.9182958340544896, 0.4444444444444444),
        (1000, 1000, 1.0, 0.5),
        # A pure split: 0 * log2(0) is NaN, the Gini impurity is 0.
        (3, 0, NAN, 0.0),
        (0, 5, NAN, 0.0),
        (0, 0, NAN, NAN),
    ],
)
def test_class_sizes(traced, a, b, entropy, gini):
    first, second = [1.0] * a, [2.0] * b
    got_entropy, out_entropy = traced(tv.entropy, first, second)
    got_gini, out_gini = traced(tv.gini, first, second)
    assert same(got_entropy, entropy) and same(got_gini, gini)
    assert out_entropy == out_gini == ""


@pytest.mark.parametrize("fn", [tv.entropy, tv.gini])
def test_values_have_no_effect(traced, fn):
    got, out = traced(fn, [0, 0, 0], [99])
    assert same(got, fn([1, 2, 3], [4])) and same(got, fn([NAN, -1e300, 5], [NAN]))
    assert out == ""


def test_gini_squares_with_the_library_pow():
    # For 8 and 33 members the library's pow(x, 2.0) and x * x round differently.
    expected = 1.0 - (c_pow(33 / 41, 2.0) + c_pow(8 / 41, 2.0))
    by_product = 1.0 - ((33 / 41) * (33 / 41) + (8 / 41) * (8 / 41))
    assert (expected, by_product) == (0.3140987507436048, 0.31409875074360494)
    assert same(tv.gini([0] * 8, [0] * 33), expected)


@pytest.mark.parametrize("fn", [tv.entropy, tv.gini])
@pytest.mark.parametrize("shared", [[1.0, 2, 3.5] * 40, [1.0, None] * 40, [1.0, "2"]])
def test_the_same_list_twice_is_taken_as_two_copies_of_it(fn, shared):
    # entropy(L, L) reads L once; what it returns or refuses is the same.
    def outcome(*args):
        try:
            return fn(*args)
        except TypeError as e:
            return str(e).replace("Invoked with", "")

    assert outcome(shared, shared) == outcome(shared, list(shared))

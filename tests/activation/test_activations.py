import math

import pytest
import tolvanex as tv

from support import INF, NAN, same


@pytest.mark.parametrize("fn", [tv.sigmoid, tv.tanh, tv.softplus, tv.softmax])
def test_empty_and_silent(traced, fn):
    assert traced(fn, []) == ([], "")
    assert traced(fn, [0.5, -2.0])[1] == ""


@pytest.mark.parametrize(
    "fn, v, expected",
    [
        (tv.sigmoid, 0.0, 0.5),
        (tv.sigmoid, 2.0, 1.0 / (math.exp(-2.0) + 1.0)),
        (tv.sigmoid, -1000.0, 0.0),
        (tv.sigmoid, 1000.0, 1.0),
        # Built from exp: signed zero never survives, and tiny inputs collapse to 0.
        (tv.tanh, 0.0, 0.0),
        (tv.tanh, -0.0, 0.0),
        (tv.tanh, 0.5, 2.0 / (math.exp(-1.0) + 1.0) - 1.0),
        (tv.tanh, 1e-20, 0.0),
        (tv.tanh, 1000.0, 1.0),
        (tv.tanh, -1000.0, -1.0),
        (tv.softplus, 0.0, math.log(2.0)),
        (tv.softplus, 1.0, math.log(math.exp(1.0) + 1.0)),
        (tv.softplus, 1000.0, INF),
        (tv.softplus, -37.0, 0.0),
        (tv.sigmoid, NAN, NAN),
        (tv.tanh, NAN, NAN),
        (tv.softplus, NAN, NAN),
    ],
)
def test_elementwise_values(fn, v, expected):
    assert same(fn([v]), [expected])


def test_elementwise_keeps_order_and_length():
    values = [2.0, 0.0, 0.5]
    assert same(tv.sigmoid(values), [1.0 / (math.exp(-v) + 1.0) for v in values])
    assert same(tv.tanh(values), [2.0 / (math.exp(-v + -v) + 1.0) - 1.0 for v in values])


@pytest.mark.parametrize(
    "fn, v, digits",
    [
        (tv.sigmoid, 2.0, "0.880797077978"),
        (tv.tanh, 0.5, "0.46211715726"),
        (tv.softplus, 0.0, "0.69314718056"),
        (tv.softplus, 1.0, "1.31326168752"),
    ],
)
def test_stated_values_to_twelve_digits(fn, v, digits):
    assert format(fn([v])[0], ".12g") == digits


def test_softmax_to_the_last_bit():
    values = [1.0, 2.0, 3.0]
    total = 0.0
    for v in values:
        total += math.exp(v)
    got = tv.softmax(values)
    assert same(got, [math.exp(v) / total for v in values])
    assert [format(v, ".12g") for v in got] == ["0.0900305731704", "0.244728471055", "0.665240955775"]


@pytest.mark.parametrize(
    "values, expected",
    [
        ([0.0, 0.0], [0.5, 0.5]),
        ([1000.0, 0.0], [NAN, 0.0]),  # no max subtraction: inf / inf
        ([1.0, NAN, 2.0], [NAN, NAN, NAN]),
    ],
)
def test_softmax_edges(values, expected):
    assert same(tv.softmax(values), expected)

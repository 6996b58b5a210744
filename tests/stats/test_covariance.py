import math
import random

import pytest
import tolvanex as tv

from support import NAN, c_pow, lines, quotient_mean, same, sum_mean

SHAPE = "Features are in different shape: "


def covar_trace(mx, my, s):
    return lines(("X Mean: ", mx), ("Y Mean: ", my), ("XY Covar Diff: ", s))


@pytest.mark.parametrize(
    "fn, x, y, result, trace",
    [
        (tv.covariance, [1, 2, 3, 4], [2, 4, 6, 8], 2.5, covar_trace("2.5", "5", "10")),
        (tv.samplecovar, [1, 2, 3, 4], [2, 4, 6, 8], 3.3333333333333335, covar_trace("2.5", "5", "10")),
        # The extra element of y enters its mean (2.0) but no cross product.
        (tv.covariance, [1, 2], [1, 2, 3], 0.25, covar_trace("1.5", "2", "0.5")),
        (tv.samplecovar, [1, 2], [1, 2, 3], 0.5, covar_trace("1.5", "2", "0.5")),
        (tv.covariance, [], [], NAN, covar_trace("0", "0", "0")),
        # The divisor is formed as an int: 0 - 1 = -1.
        (tv.samplecovar, [], [], -0.0, covar_trace("0", "0", "0")),
        (tv.samplecovar, [3], [4], NAN, covar_trace("3", "4", "0")),
        (tv.correlation, [1, 2, 3, 4], [1, 3, 2, 4], 0.7999999999999998, ""),
        (tv.correlation, [1, 2, 3, 4], [2, 4, 6, 8], 10 / (math.sqrt(5) * math.sqrt(20)), ""),
        (tv.correlation, [1, 2, 3, 4], [8, 6, 4, 2], -10 / (math.sqrt(5) * math.sqrt(20)), ""),
        (tv.correlation, [], [], NAN, ""),
        (tv.correlation, [2, 2, 2], [1, 2, 3], NAN, ""),
        (tv.correlation, [1, 2, 3], [1, 2], 0.0, SHAPE),
        (tv.correlation, [1, 2], [1, 2, 3], 0.0, SHAPE),
    ],
)
def test_worked_examples(traced, fn, x, y, result, trace):
    got, out = traced(fn, x, y)
    assert same(got, result)
    assert out == trace


@pytest.mark.parametrize("fn", [tv.covariance, tv.samplecovar])
@pytest.mark.parametrize("x, y, counts", [
    ([1, 2], [1], "the second argument (1 element) is shorter than the first (2 elements)"),
    ([1], [], "the second argument (0 elements) is shorter than the first (1 element)"),
])
def test_shorter_y_is_refused(refused, fn, x, y, counts):
    err = refused(ValueError, fn, x, y)
    assert str(err) == f"{fn.__name__}: {counts}"


# The same steps in Python floats, with the mean formed either way.
def cross_sum(x, y, mean):
    mx, my = mean(x), mean(y)
    s = 0.0
    for a, b in zip(x, y):
        s += (b - my) * (a - mx)
    return s


def ref_covariance(x, y, mean):
    return cross_sum(x, y, mean) / float(len(x))


def ref_samplecovar(x, y, mean):
    return cross_sum(x, y, mean) / float(len(x) - 1)


def ref_correlation(x, y, mean):
    mx, my = mean(x), mean(y)
    sxx = syy = 0.0
    for a in x:
        sxx += c_pow(a - mx, 2.0)
    for b in y:
        syy += c_pow(b - my, 2.0)
    return cross_sum(x, y, mean) / (math.sqrt(sxx) * math.sqrt(syy))


# Means formed by quotients and by one division differ in the last bit here.
X, Y = [0.1, 0.2, 0.3], [0.1, 0.2, 3.0]


@pytest.mark.parametrize(
    "fn, ref",
    [
        (tv.covariance, ref_covariance),
        (tv.samplecovar, ref_samplecovar),
        (tv.correlation, ref_correlation),
    ],
)
def test_means_are_sums_of_quotients(traced, fn, ref):
    assert not same(ref(X, Y, quotient_mean), ref(X, Y, sum_mean))
    got, _ = traced(fn, X, Y)
    assert same(got, ref(X, Y, quotient_mean))


def test_correlation_to_the_last_bit_past_one_block():
    # Longer than one block of the shared sum of squares, with deviations of
    # every size, so some squares come from pow and some from the product.
    rng = random.Random(5)
    x, y = ([rng.uniform(-1.0, 1.0) * 10.0 ** rng.randrange(-6, 7) for _ in range(300)] for _ in range(2))
    assert same(tv.correlation(x, y), ref_correlation(x, y, quotient_mean))

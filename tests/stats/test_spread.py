import math

import pytest
import tolvanex as tv

from support import NAN, c_pow, quotient_mean, same, sum_mean

LABEL = "The variance is: "


@pytest.mark.parametrize(
    "fn, values, result, trace",
    [
        (tv.variance, [1, 2, 3, 4], 1.25, LABEL),
        (tv.samplevar, [1, 2, 3, 4], 1.6666666666666667, LABEL),
        (tv.stdev, [1, 2, 3, 4], 1.118033988749895, ""),
        (tv.variance, [2, 4, 4, 4, 5, 5, 7, 9], 4.0, LABEL),
        (tv.stdev, [2, 4, 4, 4, 5, 5, 7, 9], 2.0, ""),
        (tv.variance, [7.5], 0.0, LABEL),
        (tv.stdev, [7.5], 0.0, ""),
        (tv.samplevar, [7.5], NAN, LABEL),
        (tv.variance, [], NAN, LABEL),
        (tv.stdev, [], NAN, ""),
        # The divisor n - 1 wraps around in the unsigned size type.
        (tv.samplevar, [], 0.0, LABEL),
        # Two values at equal distance from the mean: Pearson's kurtosis is 1.
        (tv.kurtosis, [0, 0, 1, 1], 1.0, ""),
        (tv.kurtosis, [], NAN, ""),
        (tv.kurtosis, [3, 3, 3], NAN, ""),
    ],
)
def test_worked_examples(traced, fn, values, result, trace):
    got, out = traced(fn, values)
    assert same(got, result)
    assert out == trace


# The same steps in Python floats, with the mean formed either way.
def squared_deviations(v, m):
    s = 0.0
    for e in v:
        s += c_pow(e - m, 2.0)
    return s


def ref_variance(v, mean):
    return squared_deviations(v, mean(v)) / float(len(v))


def ref_samplevar(v, mean):
    return squared_deviations(v, mean(v)) / float(len(v) - 1)


def ref_stdev(v, mean):
    return math.sqrt(ref_variance(v, mean))


def ref_kurtosis(v, mean):
    n = float(len(v))
    m = mean(v)
    s2 = s4 = 0.0
    for e in v:
        s2 += c_pow(e - m, 2.0)
        s4 += c_pow(e - m, 4.0)
    sd = math.sqrt(s2 / n)
    return s4 / (c_pow(sd, 4.0) * n)


# Its sum of quotients is 0.9999999999999999, its sum divided once is 1.0.
SPLIT = [0.1, 2.3, 0.6]


@pytest.mark.parametrize(
    "fn, ref",
    [
        (tv.variance, ref_variance),
        (tv.samplevar, ref_samplevar),
        (tv.stdev, ref_stdev),
        (tv.kurtosis, ref_kurtosis),
    ],
)
def test_mean_is_a_sum_of_quotients(traced, fn, ref):
    assert not same(ref(SPLIT, quotient_mean), ref(SPLIT, sum_mean))
    got, _ = traced(fn, SPLIT)
    assert same(got, ref(SPLIT, quotient_mean))


def test_kurtosis_to_the_last_bit():
    values = [1, 2, 3, 4]
    expected = ref_kurtosis(values, quotient_mean)
    # sqrt(1.25) to the fourth power is not 1.5625 exactly.
    assert expected == 1.6399999999999997
    assert same(tv.kurtosis(values), expected)

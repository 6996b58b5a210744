import math
import re

import pytest
import tolvanex as tv

from support import INF, NAN, c_pow, lines, same


def test_zscore(traced):
    got, out = traced(tv.zscore, [1, 2, 3, 4])
    assert same(got, [-1.3416407864998738, -0.4472135954999579, 0.4472135954999579, 1.3416407864998738])
    assert out == lines(*[("Result is: ", z) for z in ("-1.34164", "-0.447214", "0.447214", "1.34164")],
                        ("Mean: ", "2.5"))


def test_zscore_of_equal_values_is_nan(traced):
    got, out = traced(tv.zscore, [2, 2])
    assert same(got, [NAN, NAN])
    # glibc writes a NaN with the sign bit set as "-nan".
    assert re.fullmatch(r"(Result is: -?nan\n){2}Mean: 2\n", out)


def test_zscore_of_empty_list(traced):
    assert traced(tv.zscore, []) == ([], "Mean: 0\n")


def test_zscore_mean_is_a_sum_of_quotients(traced):
    values = [0.1, 2.3, 0.6]
    m = values[0] / 3.0 + values[1] / 3.0 + values[2] / 3.0
    assert m != sum(values) / 3.0
    sd = math.sqrt((c_pow(values[0] - m, 2.0) + c_pow(values[1] - m, 2.0) + c_pow(values[2] - m, 2.0)) / 3.0)
    expected = [(x - m) / sd for x in values]
    got, out = traced(tv.zscore, values)
    assert same(got, expected)
    assert out == lines(*[("Result is: ", format(z, ".6g")) for z in expected], ("Mean: ", "1"))


@pytest.mark.parametrize(
    "values, result",
    [
        ([1, 2, 3], [0.0, 0.5, 1.0]),
        ([-3, -1], [0.0, 1.0]),
        ([3, -1, 7, 5], [0.5, 0.0, 1.0, 0.75]),
        ([2, 2], [NAN, NAN]),
        ([4.0], [NAN]),
    ],
)
def test_minmax(traced, values, result):
    got, out = traced(tv.minmax, values)
    assert same(got, result)
    assert out == ""


def test_minmax_of_empty_list_is_refused(refused):
    assert str(refused(ValueError, tv.minmax, [])) == "minmax: the list is empty"


@pytest.mark.parametrize(
    "values, result",
    [
        ([1.0], [0.0]),
        ([0.0], [-INF]),
        ([-1.0], [NAN]),
        ([], []),
        ([math.e, 1.0, 0.5], [math.log(math.e), 0.0, math.log(0.5)]),
    ],
)
def test_logtransform(traced, values, result):
    got, out = traced(tv.logtransform, values)
    assert same(got, result)
    assert out == ""


@pytest.mark.parametrize(
    "start, stop, step, result",
    [
        (0, 10, 3, [0.0, 3.0, 6.0, 9.0]),
        (-3, 3, 2, [-3.0, -1.0, 1.0]),
        (0, 5, 0, [0.0] * 5),
        (0, 5, -2, [0.0, -2.0, -4.0, -6.0, -8.0]),
        (5, 0, -1, []),
        (2, 2, 1, []),
        # Values past the int range: the sequence stays exact and stops below stop.
        (2147483640, 2147483647, 5, [2147483640.0, 2147483645.0]),
        (-1, 2147483647, 2147483647, [-1.0, 2147483646.0]),
        (-2147483648, -2147483645, -2147483648, [-2147483648.0, -4294967296.0, -6442450944.0]),
    ],
)
def test_vrange(traced, start, stop, step, result):
    got, out = traced(tv.vrange, start, stop, step)
    assert same(got, result)
    assert out == ""

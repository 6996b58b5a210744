import math
import re

import pytest
import tolvanex as tv

from support import NAN, same


def g(v):
    """A double as the C++ stream writes it; NaN may carry a sign."""
    return "-?nan" if math.isnan(v) else re.escape(format(v, ".6g"))


def expected(x):
    x = [float(v) for v in x]
    s = 0.0
    for v in x:
        s += v
    mean = s / len(x) if x else NAN
    index = [v / mean if mean else math.copysign(math.inf, v) for v in x]
    season = [mean * si if not math.isinf(si) else NAN for si in index]
    residual = [v - sc for v, sc in zip(x, season)]
    result = [(mean + sc) + rc for sc, rc in zip(season, residual)]
    pattern = "".join(
        [f"Mean Value is: {g(mean)}\n"]
        + [f"Season Index: {g(v)}\n" for v in index]
        + [f"Season Component: {g(v)}\n" for v in season]
        + [f"Residual Component: {g(v)}\n" for v in residual]
    )
    return result, pattern


def test_worked_example(traced):
    got, out = traced(tv.seasondecomp, [2, 4, 6])
    assert same(got, [6.0, 8.0, 10.0])
    assert out == (
        "Mean Value is: 4\n"
        "Season Index: 0.5\nSeason Index: 1\nSeason Index: 1.5\n"
        "Season Component: 2\nSeason Component: 4\nSeason Component: 6\n"
        "Residual Component: 0\nResidual Component: 0\nResidual Component: 0\n"
    )


@pytest.mark.parametrize(
    "x",
    [
        # One division of the sum gives 1.4666666666666668 here, a sum of
        # quotients 1.4666666666666666, and the last residual is not 0.
        [0.2, 3.3, 0.9],
        [0.1, 0.2, 0.3],
        [2.5],
        [-3.0],
        [],
        # Mean 0: infinite indices, NaN components and results.
        [1, -1],
    ],
)
def test_to_the_last_bit(traced, x):
    result, pattern = expected(x)
    got, out = traced(tv.seasondecomp, x)
    assert same(got, result)
    assert re.fullmatch(pattern, out), out


def test_result_is_shifted_by_the_mean():
    assert same(tv.seasondecomp([2.5]), [5.0])
    assert same(tv.seasondecomp([1, -1]), [NAN, NAN])

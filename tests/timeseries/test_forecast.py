import pytest
import tolvanex as tv

from support import INF, NAN, c_pow, same


def reference(x, t, T):
    """The forecast with the module's order of operations, in Python doubles."""
    x = [float(v) for v in x]
    if not T > 0.0:
        return x
    i = 0
    while True:
        n = len(x)
        s1 = s0 = 0.0
        for v in x[1:]:
            s1 += v
        for v in x[:-1]:
            s0 += v
        m1, m0 = s1 / n, s0 / n
        d1 = [v - m1 for v in x[1:]]
        d0 = [v - m0 for v in x[:-1]]
        num = den = 0.0
        for a, b in zip(d1, d0):
            num += a * b
        for b in d0:
            den += c_pow(b, 2.0)
        phi = num / den if den != 0.0 else NAN  # den = 0 forces num = 0: C gives 0/0
        rest = 0.0
        for v in x:
            rest += v - phi * v
        c = rest / n
        if t >= n and T > t:
            x.append(phi * x[int(t - 1.0)] + c)
        t += 1.0
        i += 1
        if not T > i:
            return x


@pytest.mark.parametrize(
    "x, t, T, approx",
    [
        ([5, 7], 2, 3, [5, 7, 7.4]),
        ([1, 2, 3, 4], 4, 5, [1, 2, 3, 4, 4.2045454545]),
        # A second pass refits on the five values.
        ([1, 2, 3, 4], 4, 6, [1, 2, 3, 4, 4.2045454545, 4.0062]),
        # Fractional T: ceil(2.5) = 3 passes, the third at t = 2 forecasts.
        ([1, 3], 0, 2.5, [1, 3, 5.0]),
        # t below the size delays the first forecast; t = 2.9 reads x[1].
        ([1, 2, 4], 1, 4, [1, 2, 4, None]),
        ([2, 5, 3], 2.9, 4, [2, 5, 3, None]),
    ],
)
def test_autoregressive(traced, x, t, T, approx):
    got, out = traced(tv.autoregressive, x, t, T)
    assert out == ""
    assert same(got, reference(x, t, T))
    assert len(got) == len(approx)
    for g, a in zip(got, approx):
        if a is not None:
            assert g == pytest.approx(a, abs=1e-4)


def test_worked_example_to_the_last_bit():
    m1, m0 = 7.0 / 2.0, 5.0 / 2.0
    phi = ((7.0 - m1) * (5.0 - m0)) / c_pow(5.0 - m0, 2.0)
    c = ((0.0 + (5.0 - phi * 5.0)) + (7.0 - phi * 7.0)) / 2.0
    assert same(tv.autoregressive([5, 7], 2, 3), [5.0, 7.0, phi * 7.0 + c])


@pytest.mark.parametrize(
    "x, t, T",
    [
        ([1, 2, 3], 3, 0),
        ([1, 2, 3], 3, -1.5),
        ([1, 2, 3], 3, -INF),
        ([1, 2, 3], 3, NAN),
        ([1, 2, 3], 3, 3),  # T not greater than t: passes run, nothing appended
        ([1, 2, 3], 9, 9),  # t past the end is harmless while T <= t
        ([1, 2, 3], NAN, 4),
        ([1, 2, 3], -INF, 3),
        ([], 0, 0),
        ([], 0, NAN),
    ],
)
def test_nothing_appended(traced, x, t, T):
    assert traced(tv.autoregressive, x, t, T) == ([float(v) for v in x], "")


@pytest.mark.parametrize(
    "x, t, T, result",
    [
        # One element: both deviation lists are empty, phi = 0/0.
        ([3], 1, 3, [3.0, NAN, NAN]),
        # Leading zeros: every d0 is 0, so num = den = 0.
        ([0, 0, 5], 3, 4, [0.0, 0.0, 5.0, NAN]),
    ],
)
def test_degenerate_series_forecast_nan(traced, x, t, T, result):
    got, out = traced(tv.autoregressive, x, t, T)
    assert same(got, result)
    assert out == ""


@pytest.mark.parametrize(
    "x, t, T, exc, message",
    [
        ([], 0, 1, ValueError, "the series is empty"),
        ([], 0, 0.5, ValueError, "the series is empty"),
        ([], NAN, 1, ValueError, "the series is empty"),
        ([1, 2], 3, 4, ValueError, "beyond the end of the series"),
        ([1, 2], 1e9, 2e9, ValueError, "beyond the end of the series"),
        ([1, 2], 2, 2147483647.5, OverflowError, "exceeds the largest pass count"),
        ([1, 2], 2, 2147483648.0, OverflowError, "exceeds the largest pass count"),
        ([1, 2], 2, INF, OverflowError, "exceeds the largest pass count"),
        # When two refusals apply, the empty series and the position come first.
        ([], 0, INF, ValueError, "the series is empty"),
        ([1, 2], 5, INF, ValueError, "beyond the end of the series"),
    ],
)
def test_refused(refused, x, t, T, exc, message):
    err = refused(exc, tv.autoregressive, x, t, T)
    assert str(err).startswith("autoregressive: ")
    assert message in str(err)

import random

import pytest
import tolvanex as tv

from support import INF, NAN, c_pow, lines, same


def label(v):
    return f"The Regression value for the input {v} is: "


@pytest.mark.parametrize(
    "x, y, v, result, trace",
    [
        ([1, 2, 3], [2, 4, 6], 4, 8.0, label(4)),
        ([1, 2, 3], [2, 4, 6], -2, -4.0, label(-2)),
        ([1, 2, 3], [5, 3, 1], 0, 7.0, label(0)),
        ([], [], 3, NAN, label(3)),
        ([2, 2], [1, 5], 1, NAN, label(1)),
        # Different sizes either way: a label and 0.0, not an error.
        ([1, 2], [1, 2, 3], 5, 0.0, "Features are in different shape: "),
        ([1, 2, 3], [1, 2], 5, 0.0, "Features are in different shape: "),
    ],
)
def test_lineareg(traced, x, y, v, result, trace):
    got, out = traced(tv.lineareg, x, y, v)
    assert same(got, result)
    assert out == trace


def spread(seed, n):
    """n values of every magnitude: longer than one block of the shared sum of
    squares, with deviations whose squares pow rounds either way."""
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) * 10.0 ** rng.randrange(-6, 7) for _ in range(n)]


# Means formed as sum / n would change the last bit of the first case.
EXACT_CASES = [([0.4, 2.5, 2.3], [0.8, 1.5, 1.3]), (spread(1, 300), spread(2, 300))]


@pytest.mark.parametrize("x, y", EXACT_CASES, ids=["three", "three-hundred"])
def test_lineareg_to_the_last_bit(traced, x, y):
    v = 7
    n = float(len(x))
    mx = 0.0
    for e in x:
        mx += e / n
    my = 0.0
    for e in y:
        my += e / n
    sxx = sxy = 0.0
    for a, b in zip(x, y):
        sxx += c_pow(a - mx, 2.0)
        sxy += (a - mx) * (b - my)
    slope = sxy / sxx
    expected = float(v) * slope + (my - slope * mx)
    assert same(traced(tv.lineareg, x, y, v), (expected, label(7)))


def anova_trace(mx, my, ssw, g, sst, ssb, msw, f):
    return lines(
        ("Mean X", mx),
        ("Mean Y", my),
        ("The Sum of Square within group: ", ssw),
        ("TSS Mean: ", g),
        ("The total sum of squares is: ", sst),
        ("The Sum of Squares between groups: ", ssb),
        ("The total sum of square: ", f"{sst} = SSBG: {ssb} + ssWG: {ssw}"),
        ("Before F-Statistics: ", f"F({ssb},{msw})is: {f}"),
    )


def unsigned_nan(text):
    # Whether a NaN prints with a minus sign depends on the platform.
    return text.replace("-nan", "nan")


@pytest.mark.parametrize(
    "x, y, result, trace",
    [
        ([1, 2, 3], [4, 5, 6], 13.5, anova_trace(2, 5, 4, 3.5, 17.5, 13.5, 1, 13.5)),
        ([1, 2, 3], [1, 2, 3], 0.0, anova_trace(2, 2, 4, 2, 4, 0, 1, 0)),
        ([1, 1], [2, 2], INF, anova_trace(1, 2, 0, 1.5, 1, 1, 0, "inf")),
        ([1], [3], NAN, anova_trace(1, 3, 0, 2, 2, 2, "nan", "nan")),
        # N - 2 is formed in the unsigned size type and wraps: 0 over a huge
        # value is +0, never -0.
        ([], [], NAN, anova_trace("nan", "nan", 0, "nan", 0, "nan", "0", "nan")),
    ],
)
def test_anova(traced, x, y, result, trace):
    got, out = traced(tv.anova, x, y)
    assert same(got, result)
    assert unsigned_nan(out) == trace


@pytest.mark.parametrize("x, y", [([0.1, 0.7, 0.2], [1.3, 0.4, 2.9]), (spread(3, 300), spread(4, 300))],
                         ids=["three", "three-hundred"])
def test_anova_to_the_last_bit(traced, x, y):
    n = float(len(x))
    sx, sy = 0.0, 0.0
    for a, b in zip(x, y):
        sx += a
        sy += b
    mx, my = sx / n, sy / n
    wy = wx = 0.0
    for a, b in zip(x, y):
        wy += c_pow(b - my, 2.0)
        wx += c_pow(a - mx, 2.0)
    ssw = wy + wx
    g = (sy + sx) / (2.0 * n)
    ssb = (c_pow(my - g, 2.0) + c_pow(mx - g, 2.0)) * n
    got, out = traced(tv.anova, x, y)
    assert same(got, ssb / (ssw / (2.0 * n - 2.0)))
    assert out.splitlines()[2] == "The Sum of Square within group: " + format(ssw, ".6g")


@pytest.mark.parametrize("x, y", [([1, 2, 3], [4, 5]), ([1, 2], [4, 5, 6]), ([], [1])])
def test_anova_groups_of_different_sizes_are_refused(refused, x, y):
    err = refused(ValueError, tv.anova, x, y)
    assert str(err).startswith("anova: ")

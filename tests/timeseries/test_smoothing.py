import pytest
import tolvanex as tv

from support import INF, NAN, same


def g(v):
    """A double as the C++ stream writes it (finite values and infinities)."""
    return format(v, ".6g")


def mv_lines(pairs):
    return "".join(f"MV cacl: {g(a)}  - {g(b)}\n" for a, b in pairs)


def alpha_lines(pairs):
    return "".join(f"AplhaAct: {g(a)} + {g(b)}\n" for a, b in pairs)


@pytest.mark.parametrize(
    "x, w, result, shown",
    [
        # The line shows the window's last element and x[k] from the list's start.
        ([1, 2, 3, 4], 2, [1.5, 2.5, 3.5], [(2, 1), (2, 2), (3, 1), (3, 2), (4, 1), (4, 2)]),
        ([7, -2, 0.5], 1, [7.0, -2.0, 0.5], [(7, 7), (-2, 7), (0.5, 7)]),
        ([1, 2, 3, 6], 4, [3.0], [(6, 1), (6, 2), (6, 3), (6, 6)]),
        # Added from the newest back: 1 + 1 survives next to 1e16, oldest-first would lose both.
        ([1e16, 1, 1], 3, [(2.0 + 1e16) / 3.0], [(1, 1e16), (1, 1), (1, 1)]),
        ([0.1, 0.2, 0.3], 3, [((0.3 + 0.2) + 0.1) / 3.0], [(0.3, 0.1), (0.3, 0.2), (0.3, 0.3)]),
    ],
)
def test_movingavg(traced, x, w, result, shown):
    got, out = traced(tv.movingavg, x, w)
    assert same(got, result)
    assert out == mv_lines(shown)


@pytest.mark.parametrize(
    "x, w",
    [
        ([1, 2, 3], 0),
        ([1, 2, 3], -1),
        ([1, 2, 3], -2147483648),
        ([1, 2, 3], 4),
        ([1, 2, 3], 2147483647),
        ([], 1),
        ([], 0),
        ([], -2147483648),
    ],
)
def test_movingavg_window_out_of_range_is_empty_and_silent(traced, x, w):
    assert traced(tv.movingavg, x, w) == ([], "")


def test_movingavg_nan_spreads_to_the_windows_holding_it(traced):
    got, _ = traced(tv.movingavg, [1, NAN, 3, 5], 2)
    assert same(got, [NAN, NAN, 4.0])


@pytest.mark.parametrize(
    "x, alpha, result, shown",
    [
        ([1, 2, 3], 0.5, [1.0, 1.5, 2.25], [(1, 0.5), (1.5, 0.75)]),
        # A zero factor times a negative value prints as -0.
        ([4, -1, 9], 1, [4.0, -1.0, 9.0], [(-1, 0), (9, -0.0)]),
        ([4, -1, 9], 0.0, [4.0, 4.0, 4.0], [(-0.0, 4), (0, 4)]),
        # No bounds on alpha: 2 overshoots, with c = -1.
        ([1, 3], 2.0, [1.0, 5.0], [(6, -1)]),
        ([2.5], 0.3, [2.5], []),
    ],
)
def test_exposmooth(traced, x, alpha, result, shown):
    got, out = traced(tv.exposmooth, x, alpha)
    assert same(got, result)
    assert out == alpha_lines(shown)


def test_exposmooth_to_the_last_bit(traced):
    x, alpha = [0.1, 0.7, 0.2, 0.9], 0.3
    c = 1.0 - alpha
    s, shown = [x[0]], []
    for i in range(len(x) - 1):
        a, b = alpha * x[i + 1], c * s[i]
        shown.append((a, b))
        s.append(b + a)
    got, out = traced(tv.exposmooth, x, alpha)
    assert same(got, s)
    assert out == alpha_lines(shown)


def test_exposmooth_of_an_empty_list_is_refused(refused):
    err = refused(ValueError, tv.exposmooth, [], 0.5)
    assert str(err) == "exposmooth: the list is empty"


def test_exposmooth_infinite_alpha(traced):
    # c = -inf; inf * 1 and -inf * 1 meet in the sum.
    got, out = traced(tv.exposmooth, [1, 1], INF)
    assert same(got, [1.0, NAN])
    assert out == "AplhaAct: inf + -inf\n"

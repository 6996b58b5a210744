import math

import pytest
import tolvanex as tv

from support import INF, NAN, c_pow, lines, same


def bare(*values):
    return "".join(f"{v}\n" for v in values)


@pytest.mark.parametrize(
    "fn, args, result, trace",
    [
        (tv.euclidean, ([0, 0], [3, 4]), 5.0, bare(9, 16)),
        (tv.euclidean, ([], []), 0.0, ""),
        # The running total is printed, not the single difference.
        (tv.manhattan, ([1, 2, 3], [2, 0, 3]), 3.0, bare(1, 3, 3)),
        (tv.manhattan, ([], []), 0.0, ""),
        (tv.chebyshev, ([0, 0], [2.9, -1.5]), 2, bare(2.9, 1.5) + "The max value is: "),
        (tv.chebyshev, ([0.5, 0], [0, 0.99]), 0, bare(0.5, 0.99) + "The max value is: "),
        (tv.chebyshev, ([], []), 0, "The max value is: "),
        (tv.chebyshev, ([0, 0, 0], [NAN, 3.7, 1]), 3, bare("nan", 3.7, 1) + "The max value is: "),
        (tv.chebyshev, ([1, 0], [1, NAN]), 0, bare(0, "nan") + "The max value is: "),
        # The reciprocal of p is shown, not p.
        (tv.minkowski, ([0, 0], [3, 4], 3), c_pow(91.0, 1.0 / 3.0),
         lines(("Power Value is: ", "0.333333"), ("Distance Calculation: ", 27),
               ("Distance Calculation: ", 64), ("Calculated Sum is: ", 91))),
        (tv.minkowski, ([], [], 2), 0.0, lines(("Power Value is: ", 0.5), ("Calculated Sum is: ", 0))),
        (tv.minkowski, ([], [], 0), 0.0, lines(("Power Value is: ", "inf"), ("Calculated Sum is: ", 0))),
        (tv.minkowski, ([], [], -1), INF, lines(("Power Value is: ", -1), ("Calculated Sum is: ", 0))),
        # p = 0: every term is 1, a zero difference included.
        (tv.minkowski, ([7], [7], 0), 1.0,
         lines(("Power Value is: ", "inf"), ("Distance Calculation: ", 1), ("Calculated Sum is: ", 1))),
        (tv.minkowski, ([1, 2], [1, 5], 0), INF,
         lines(("Power Value is: ", "inf"), ("Distance Calculation: ", 1),
               ("Distance Calculation: ", 1), ("Calculated Sum is: ", 2))),
        # p below 0: a zero difference makes the sum infinite and the result 0.
        (tv.minkowski, ([1, 2], [1, 4], -1), 0.0,
         lines(("Power Value is: ", -1), ("Distance Calculation: ", "inf"),
               ("Distance Calculation: ", 0.5), ("Calculated Sum is: ", "inf"))),
    ],
)
def test_worked_examples(traced, fn, args, result, trace):
    got, out = traced(fn, *args)
    assert same(got, result)
    assert out == trace


def test_chebyshev_returns_an_int():
    assert type(tv.chebyshev([0], [1.5])) is int


def test_sums_to_the_last_bit(traced):
    a, b = [0.1, 0.7, -2.3], [0.3, 0.2, 1.9]
    sq = [c_pow(x - y, 2.0) for x, y in zip(a, b)]
    got, out = traced(tv.euclidean, a, b)
    assert same(got, math.sqrt(sq[0] + sq[1] + sq[2]))
    assert out == bare(*(format(q, ".6g") for q in sq))

    terms = [c_pow(abs(x - y), 3.0) for x, y in zip(a, b)]
    got, _ = traced(tv.minkowski, a, b, 3)
    assert same(got, c_pow(terms[0] + terms[1] + terms[2], 1.0 / 3.0))


def test_minkowski_of_order_one_and_two(traced):
    a, b = [0.1, 0.7, -2.3], [0.3, 0.2, 1.9]
    assert same(traced(tv.minkowski, a, b, 1)[0], traced(tv.manhattan, a, b)[0])
    assert traced(tv.minkowski, a, b, 2)[0] == pytest.approx(traced(tv.euclidean, a, b)[0], rel=1e-15)


@pytest.mark.parametrize(
    "fn, extra",
    [(tv.euclidean, ()), (tv.manhattan, ()), (tv.chebyshev, ()), (tv.minkowski, (2,))],
)
def test_extra_elements_of_the_second_list_are_ignored(traced, fn, extra):
    assert traced(fn, [1, 2], [4, 6, 100], *extra) == traced(fn, [1, 2], [4, 6], *extra)


def test_manhattan_leaves_the_callers_lists_alone():
    a, b = [1.0, 2.0], [3.0, -1.0]
    tv.manhattan(a, b)
    assert (a, b) == ([1.0, 2.0], [3.0, -1.0])


@pytest.mark.parametrize(
    "fn, extra",
    [(tv.euclidean, ()), (tv.manhattan, ()), (tv.chebyshev, ()), (tv.minkowski, (2,))],
)
@pytest.mark.parametrize("a, b", [([1, 2], [1]), ([1], [])])
def test_shorter_second_list_is_refused(refused, fn, extra, a, b):
    err = refused(ValueError, fn, a, b, *extra)
    assert str(err).startswith(f"{fn.__name__}: ")


@pytest.mark.parametrize(
    "a, b",
    [
        ([0], [2147483648.0]),
        ([0], [-3e9]),
        ([0, 0], [5, INF]),
        ([5, -INF], [0, 0]),
        ([0, 0, 0], [3e9, NAN, 1]),
        ([0, 0], [2147483647.5, 2147483648.0]),
    ],
)
def test_chebyshev_maximum_without_int_value(refused, a, b):
    err = refused(OverflowError, tv.chebyshev, a, b)
    assert str(err).startswith("chebyshev: ")


def test_chebyshev_largest_int_maximum(traced):
    got, out = traced(tv.chebyshev, [0, 0], [2147483647.9, 7])
    assert got == 2147483647
    assert out == bare("2.14748e+09", 7) + "The max value is: "

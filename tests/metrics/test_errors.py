import math

import pytest
import tolvanex as tv

from support import INF, NAN, c_pow, lines, same

DIFF = "The difference between actual and predicted values: "
TOTAL = "The total sum of squares: "
RESIDUAL = "The sum of squared residuals: "
ALL = [tv.mae, tv.mse, tv.rmse, tv.rsquare, tv.mape, tv.rmsle]


def diffs(*values):
    return lines(*[(DIFF, v) for v in values])


@pytest.mark.parametrize(
    "fn, a, p, result, trace",
    [
        (tv.mae, [1, 2, 3], [1, 1, 1], 1.0, diffs(0, 1, 2)),
        (tv.mse, [1, 2, 3], [1, 1, 1], 5 / 3, diffs(0, 1, 4)),
        (tv.rmse, [1, 2, 3], [1, 1, 1], math.sqrt(5 / 3), diffs(0, 1, 4)),
        (tv.rmsle, [1, 2, 3], [1, 1, 1], math.log(math.sqrt(5 / 3)), diffs(0, 1, 4)),
        (tv.rsquare, [1, 2, 3], [1, 2, 4], 0.5,
         lines((TOTAL, 1), (TOTAL, 0), (TOTAL, 1), (RESIDUAL, 0), (RESIDUAL, 0), (RESIDUAL, 1))),
        # Each error is divided by the running total of the actual values.
        (tv.mape, [2, 4], [1, 5], 0.3333333333333333, diffs(1, 1)),
        (tv.mape, [1, 2, 3], [1, 1, 1], 0.2222222222222222, diffs(0, 1, 2)),
        # The running total keeps its sign: terms -2 / -2 and 0 / -1.
        (tv.mape, [-2, 1], [0, 1], -0.5, diffs(2, 0)),
        (tv.mape, [0, 1], [1, 1], INF, diffs(1, 0)),
        (tv.mape, [0, 1], [0, 3], NAN, diffs(0, 2)),
        # Constant actual values: the total sum of squares is 0.
        (tv.rsquare, [2, 2], [2, 3], -INF,
         lines((TOTAL, 0), (TOTAL, 0), (RESIDUAL, 0), (RESIDUAL, 1))),
        (tv.rsquare, [2, 2], [2, 2], NAN,
         lines((TOTAL, 0), (TOTAL, 0), (RESIDUAL, 0), (RESIDUAL, 0))),
    ],
)
def test_worked_examples(traced, fn, a, p, result, trace):
    got, out = traced(fn, a, p)
    assert same(got, result)
    assert out == trace


@pytest.mark.parametrize(
    "fn, result",
    [(tv.mae, 0.0), (tv.mse, 0.0), (tv.rmse, 0.0), (tv.mape, 0.0), (tv.rsquare, 1.0), (tv.rmsle, -INF)],
)
def test_perfect_predictions(traced, fn, result):
    got, _ = traced(fn, [1, 5, 2], [1, 5, 2])
    assert same(got, result)


@pytest.mark.parametrize("fn", ALL)
def test_empty_lists_give_nan_and_no_trace(traced, fn):
    got, out = traced(fn, [], [])
    assert same(got, NAN)
    assert out == ""


@pytest.mark.parametrize("fn", ALL)
def test_extra_predictions_are_ignored(traced, fn):
    assert traced(fn, [1, 2, 4], [1, 3, 3, 50]) == traced(fn, [1, 2, 4], [1, 3, 3])


@pytest.mark.parametrize("fn", ALL)
@pytest.mark.parametrize("a, p", [([1, 2], [1]), ([1], [])])
def test_shorter_prediction_list_is_refused(refused, fn, a, p):
    err = refused(ValueError, fn, a, p)
    assert str(err).startswith(f"{fn.__name__}: ")


# Chosen so that a mean formed as sum / n would change the rsquare result.
A = [0.4, 2.5, 2.3]
P = [0.8, 1.5, 1.3]


def test_order_of_operations_to_the_last_bit(traced):
    n = float(len(A))
    sq = [c_pow(a - p, 2.0) for a, p in zip(A, P)]
    ab = [abs(a - p) for a, p in zip(A, P)]

    def total(xs):
        s = 0.0
        for x in xs:
            s += x
        return s

    assert same(traced(tv.mae, A, P)[0], total(ab) / n)
    assert same(traced(tv.mse, A, P)[0], total(sq) / n)
    assert same(traced(tv.rmse, A, P)[0], math.sqrt(total(sq) / n))
    assert same(traced(tv.rmsle, A, P)[0], math.log(math.sqrt(total(sq) / n)))

    # The mean inside rsquare is a sum of quotients.
    m = total(a / n for a in A)
    t = total(c_pow(a - m, 2.0) for a in A)
    got, out = traced(tv.rsquare, A, P)
    assert same(got, 1.0 - total(sq) / t)
    assert out == lines(*[(TOTAL, format(c_pow(a - m, 2.0), ".6g")) for a in A],
                        *[(RESIDUAL, format(q, ".6g")) for q in sq])

    s, c = 0.0, 0.0
    for a, e in zip(A, ab):
        c += a
        s += e / c
    got, out = traced(tv.mape, A, P)
    assert same(got, s / n)
    assert out == diffs(*(format(e, ".6g") for e in ab))

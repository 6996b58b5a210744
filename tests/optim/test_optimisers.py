import math

import pytest
import tolvanex as tv

from support import c_pow, lines, quotient_mean, same

GD = [tv.gradientdescentslope, tv.gradientdescentinter]
RMS = [tv.rmspropslope, tv.rmspropinter]

X = [1, 2, 3, 4]
NOISY = [3, 5, 6, 9]
EXACT = [3, 5, 7, 9]


def gd_block(predicted, squares, tail, iterations):
    labels = [
        "Mean of X: ", "Mean of Y: ", "Slope: ", "Intercept: ", "The Predicted values is: ",
        "Partial Derivative of Slope: ", "Partial Derivative of Intercept: ",
        "The updated slope using gradient and learning rate is: ",
        "The updated intercept using gradient and learning rate is: ",
    ]
    return (lines(*[("Predicted Iteration: ", p) for p in predicted])
            + lines(*[("MSE Values: ", s) for s in squares])
            + lines(*zip(labels, tail))
            + f"----------------End of Iteration: {iterations} ------------------\n")


def rms_block(predicted, tail, iterations):
    labels = [
        "Mean of X: ", "Mean of Y: ", "Slope: ", "Intercept: ", "The Predicted values is: ",
        "Partial Derivative of Slope: ", "Partial Derivative of Intercept: ",
        "Moving Average of Slope: ", "Moving Average of Intercept: ",
        "RMSProp for Slope: ", "RMSProp for Intercept: ",
    ]
    return (lines(*[("Predicted Iteration: ", p) for p in predicted])
            + lines(*zip(labels, tail))
            + f"-------- End of Iteration: {iterations} --------\n")


NOISY_PRED = ["2.9", "4.8", "6.7", "8.6"]
NOISY_HEAD = ["2.5", "5.75", "1.9", "1", "10.5"]

GD_CASES = [
    # The residue of the gradient sums doubles in the second iteration: they carry over.
    pytest.param(
        X, NOISY, 2,
        [1.9000000000000001, 1.9000000000000004], [1.0, 1.0000000000000002],
        gd_block(NOISY_PRED, ["0.01", "0.04", "0.49", "0.16"],
                 NOISY_HEAD + ["-1.9984e-15", "-6.66134e-16", "1.9", "1"], 2)
        + gd_block(NOISY_PRED, ["0.01", "0.04", "0.49", "0.16"],
                   NOISY_HEAD + ["-3.9968e-15", "-1.33227e-15", "1.9", "1"], 2),
        id="noisy"),
    pytest.param(
        X, EXACT, 2, [2.0, 2.0], [1.0, 1.0],
        gd_block([3, 5, 7, 9], [0] * 4, [2.5, 6, 2, 1, 11, "-0", "-0", 2, 1], 2) * 2,
        id="exact-line"),
]


@pytest.mark.parametrize("x, y, iterations, slopes, inters, trace", GD_CASES)
def test_gradient_descent_worked_examples(traced, x, y, iterations, slopes, inters, trace):
    got, out = traced(tv.gradientdescentslope, x, y, 5, 0.1, iterations)
    assert same(got, slopes)
    assert out == trace
    got, out = traced(tv.gradientdescentinter, x, y, 5, 0.1, iterations)
    assert same(got, inters)
    assert out == trace


RMS_NOISY_TAIL = NOISY_HEAD + ["-3.2", "-0.8", "1.024", "0.064", "2.21623", "1.31623"]


def test_rmsprop_noisy_example(traced):
    got, out = traced(tv.rmspropslope, X, NOISY, 5, 0.1, 0.9, 0, 1e-8, 2)
    assert got == [pytest.approx(2.2162277645)] * 2 and got[0] == got[1]
    assert out == rms_block(NOISY_PRED, RMS_NOISY_TAIL, 2) * 2
    got, out = traced(tv.rmspropinter, X, NOISY, 5, 0.1, 0.9, 0, 1e-8, 2)
    assert got == [pytest.approx(1.3162277413)] * 2 and got[0] == got[1]
    assert out == rms_block(NOISY_PRED, RMS_NOISY_TAIL, 2) * 2


@pytest.mark.parametrize("fn, expected", [(tv.rmspropslope, 2.0), (tv.rmspropinter, 1.0)])
def test_rmsprop_exact_line_has_negative_zero_derivatives(traced, fn, expected):
    got, out = traced(fn, X, EXACT, 5, 0.1, 0.9, 0, 1e-8, 1)
    assert same(got, [expected])
    assert out == rms_block([3, 5, 7, 9], [2.5, 6, 2, 1, 11, "-0", "-0", 0, 0, 2, 1], 1)


def test_gradient_descent_without_points_gives_nan(traced):
    got, out = traced(tv.gradientdescentinter, [], [1, 2], 7.0, 0.1, 1)
    assert len(got) == 1 and math.isnan(got[0])
    head = lines(("Mean of X: ", 0), ("Mean of Y: ", 1.5), ("Slope: ", 0), ("Intercept: ", 1.5),
                 ("The Predicted values is: ", 1.5))
    assert out.startswith(head)
    rest = out[len(head):].splitlines()
    assert [l.rsplit(": ", 1)[1] in ("nan", "-nan") for l in rest[:4]] == [True] * 4
    assert rest[4:] == ["----------------End of Iteration: 1 ------------------"]


@pytest.mark.parametrize("fn, expected", [(tv.rmspropslope, 0.0), (tv.rmspropinter, 1.5)])
def test_rmsprop_without_points_steps_nowhere(traced, fn, expected):
    got, out = traced(fn, [], [1, 2], 7.0, 0.1, 0.9, 0.5, 1e-8, 1)
    assert same(got, [expected])
    assert out == rms_block([], [0, 1.5, 0, 1.5, 1.5, 0, 0, 0.45, 0.45, 0, 1.5], 1)


@pytest.mark.parametrize("iterations", [0, -1, -2147483648])
@pytest.mark.parametrize("fn, extra", [(f, ()) for f in GD] + [(f, (0.9, 0.0, 1e-8)) for f in RMS])
def test_no_iterations_prints_nothing(traced, fn, extra, iterations):
    assert traced(fn, X, NOISY, 5, 0.1, *extra, iterations) == ([], "")


@pytest.mark.parametrize("iterations", [0, 1])
@pytest.mark.parametrize("fn, extra", [(f, ()) for f in GD] + [(f, (0.9, 0.0, 1e-8)) for f in RMS])
def test_y_shorter_than_x_is_refused(refused, fn, extra, iterations):
    err = refused(ValueError, fn, X, [3, 5, 6], 5, 0.1, *extra, iterations)
    assert str(err) == (f"{fn.__name__}: the second argument (3 elements) "
                        "is shorter than the first (4 elements)")


@pytest.mark.parametrize("fn, extra", [(f, ()) for f in GD] + [(f, (0.9, 0.0, 1e-8)) for f in RMS])
@pytest.mark.parametrize("x", [[3], [2, 2, 2]])
def test_no_spread_in_x_gives_nan_throughout(traced, fn, extra, x):
    got, out = traced(fn, x, [1, 2, 4], 5, 0.1, *extra, 3)
    assert len(got) == 3 and all(math.isnan(v) for v in got)
    assert "Slope: -nan" in out or "Slope: nan" in out


# Reference models with the same order of operations, to pin results to the last bit.
def ls_pass(x, y, mx, my, sxy, sxx):
    """One more least-squares pass added to the carried-over sums."""
    for xi, yi in zip(x, y):
        dx, dy = xi - mx, yi - my
        sxy += dy * dx
        sxx += c_pow(dx, 2.0)
    return sxy, sxx


def gd_model(x, y, xnew, lr, iterations):
    n, N = len(x), float(len(x))
    mx, my = quotient_mean(x), quotient_mean(y)
    sxy = sxx = slope = gm = gb = 0.0
    slopes, inters = [], []
    for _ in range(iterations):
        sxy, sxx = ls_pass(x, y, mx, my, sxy, sxx)
        slope = sxy / sxx
        inter = my - mx * slope
        p = [slope * xi + inter for xi in x]
        for i in range(n):
            gm += (y[i] - p[i]) * x[i]
        for i in range(n):
            gb += y[i] - p[i]
        slopes.append(slope - -(gm + gm) / N * lr)
        inters.append(inter - -(gb + gb) / N * lr)
    return slopes, inters


def rms_model(x, y, xnew, lr, decay, prevavg, eps, iterations):
    n = len(x)
    mx, my = quotient_mean(x), quotient_mean(y)
    sxy = sxx = 0.0
    keep, base = 1.0 - decay, decay * prevavg
    slopes, inters = [], []
    for _ in range(iterations):
        sxy, sxx = ls_pass(x, y, mx, my, sxy, sxx)
        slope = sxy / sxx
        inter = my - slope * mx
        k = n - 1
        r = y[k] - (slope * x[k] + inter)
        ds, di = r * (x[k] * -2.0), r * -2.0
        avs, avi = keep * c_pow(ds, 2.0) + base, c_pow(di, 2.0) * keep + base
        slopes.append(slope - (lr / math.sqrt(avs + eps)) * ds)
        inters.append(inter - (lr / math.sqrt(avi + eps)) * di)
    return slopes, inters


# The extra y element moves the mean of y only, so the residuals no longer sum to
# zero and the carried-over gradient sums visibly grow from one iteration to the next.
UNEVEN = ([0.3, 1.7, 2.2, 4.9, 5.1], [1.1, 2.9, 3.7, 8.2, 8.8, 0.4])


def test_gradient_descent_to_the_last_bit(traced):
    x, y = UNEVEN
    slopes, inters = gd_model(x, y, 2.0, 0.05, 6)
    assert same(traced(tv.gradientdescentslope, x, y, 2.0, 0.05, 6)[0], slopes)
    assert same(traced(tv.gradientdescentinter, x, y, 2.0, 0.05, 6)[0], inters)
    assert "Mean of Y: 4.18333\n" in traced(tv.gradientdescentslope, x, y, 2.0, 0.05, 1)[1]


def test_rmsprop_to_the_last_bit(traced):
    x, y = UNEVEN
    args = (2.0, 0.3, 0.8, 0.3, 1e-6, 4)  # this rate tells the quotient-first step apart
    slopes, inters = rms_model(x, y, *args)
    assert same(traced(tv.rmspropslope, x, y, *args)[0], slopes)
    assert same(traced(tv.rmspropinter, x, y, *args)[0], inters)

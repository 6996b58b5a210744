import pytest
import tolvanex as tv

from support import INF, NAN, lines, same

RULE = "-" * 55 + "\n"


def expected_trace(x, y, xsum, ysum, pa, pb, na, nb, total, event, chosen):
    return (
        "".join(f"The probability of each Index in X: {e} / {xsum}\n" for e in x)
        + lines(("The total sum of X classifier: ", xsum))
        + "".join(f"The Probability of each Index in Y: {e} / {ysum}\n" for e in y)
        + lines(("The total sum of Y classifier: ", ysum))
        + RULE
        + f"Total Probaility of X: {len(x)} / {xsum}\nTotal Probaility of Y: {len(y)} / {ysum}\n"
        + RULE
        + lines(
            ("The Probability Class A with Event: ", pa),
            ("The Probability Class B with Event: ", pb),
            ("The Normalized Probability Class A with Event: ", na),
            ("The Normalized Probability Class B with Event: ", nb),
            ("The Total Probability Value is: ", total),
        )
        + f"The Chosen Event: {event[0]} and {event[1]} belongs to: {chosen}\n"
    )


def test_worked_example(traced):
    result, out = traced(tv.naivebayes, [0, 0, 0], [2, 3, 5], [1, 1, 2], [], 1)
    assert same(result, [0.5454545454545454, 0.45454545454545453])
    assert out == expected_trace(
        [2, 3, 5], [1, 1, 2], 10, 4, 0.3, 0.25, "0.545455", "0.454545", 1, (3, 1), "ClassA"
    )
    assert out.count(RULE) == 2 and len(out.splitlines()) == 18


@pytest.mark.parametrize(
    "x, y, index, result, trace_values",
    [
        # nA > nB, but their sum rounds to just below 1 and truncates to 0.
        ([1], [1, 8], 0, [0.8999999999999999, 0.09999999999999999],
         (1, 9, 1, "0.111111", 0.9, 0.1, 0, (1, 1), "ClassB")),
        ([1, 1], [2, 2], 0, [0.5, 0.5], (2, 4, 0.5, 0.5, 0.5, 0.5, 1, (1, 2), "ClassB")),
        # Lists of different lengths are summed and printed each on its own.
        ([1, 2, 3], [4], 0, [0.14285714285714285, 0.8571428571428571],
         (6, 4, "0.166667", 1, "0.142857", "0.857143", 1, (1, 4), "ClassB")),
        # X sum of 0: 0/0 makes pA NaN; NaN has no int value and shows as INT_MIN.
        ([0, 0], [1, 3], 1, [NAN, NAN], (0, 4, "-nan", 0.75, "-nan", "-nan", -2147483648, (0, 3), "ClassB")),
        ([0], [0], 0, [NAN, NAN], (0, 0, "-nan", "-nan", "-nan", "-nan", -2147483648, (0, 0), "ClassB")),
        # X sum of 0 with x[index] != 0: pA infinite, inf/inf is NaN.
        ([1, -1], [1, 1], 0, [NAN, 0.0], (0, 2, "inf", 0.5, "-nan", 0, -2147483648, (1, 1), "ClassB")),
        # pA + pB = 0: infinite normalised values, nA > nB, but no int total.
        ([1, 1], [-1, 3], 0, [INF, -INF], (2, 2, 0.5, -0.5, "inf", "-inf", -2147483648, (1, -1), "ClassB")),
    ],
)
def test_edge_cases(traced, x, y, index, result, trace_values):
    got, out = traced(tv.naivebayes, [], x, y, [], index)
    assert same(got, result)
    xsum, ysum, *rest = trace_values
    assert out == expected_trace(x, y, xsum, ysum, *rest)


@pytest.mark.parametrize(
    "list1, words",
    [([], []), ([1, 2, 3, 4, 5], ["a", "b"]), ([NAN], ["", "ClassA"]), ([-1e300] * 10, ["x"] * 7)],
)
def test_first_list_and_words_have_no_effect(traced, list1, words):
    assert traced(tv.naivebayes, list1, [2, 3, 5], [1, 1, 2], words, 1) == traced(
        tv.naivebayes, [0, 0, 0], [2, 3, 5], [1, 1, 2], [], 1
    )


@pytest.mark.parametrize(
    "x, y, index",
    [
        ([1, 2], [1, 2], -1),
        ([1, 2], [1, 2], 2),
        ([1, 2, 3], [1, 2], 2),
        ([1, 2], [1, 2, 3], 2),
        ([], [], 0),
        ([1], [1], -2147483648),
        ([1], [1], 2147483647),
    ],
)
def test_index_outside_a_list_is_refused(refused, x, y, index):
    err = refused(IndexError, tv.naivebayes, [], x, y, [], index)
    assert str(err).startswith("naivebayes: ")

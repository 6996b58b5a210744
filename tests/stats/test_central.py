import pytest
import tolvanex as tv

from support import INF, NAN, lines, same


@pytest.mark.parametrize(
    "fn, args, result, trace",
    [
        (tv.mean, ([1, 2, 3, 4],), 2.5, ""),
        (tv.mean, ([],), NAN, ""),
        (tv.max, ([1.9, 2.7, -3],), 2, "The max value is: "),
        (tv.max, ([-5.5, -2.5],), -2, "The max value is: "),
        (tv.max, ([-0.5],), 0, "The max value is: "),
        (tv.max, ([1, NAN, 3],), 3, "The max value is: "),
        (tv.min, ([3.7, 1.2],), 1.0, "The min value: "),
        (tv.min, ([-1.5, 2],), -1.0, "The min value: "),
        (tv.min, ([2, NAN, 1.7],), 1.0, "The min value: "),
        (tv.range, ([10, 1, 2],), 9, lines(("The max value is: ", 10), ("The min value is: ", 1))),
        (tv.range, ([5],), 0, lines(("The max value is: ", 5), ("The min value is: ", 5))),
        (tv.range, ([0.9, 3.1],), 3, lines(("The max value is: ", 3), ("The min value is: ", 0))),
        (tv.range, ([2, NAN, 4],), 2, lines(("The max value is: ", 4), ("The min value is: ", 2))),
        (tv.median, ([3, 1, 2],), 2.0,
         lines(*[("The sorted values are: ", v) for v in (1, 2, 3)]) + "The median value is: "),
        (tv.median, ([4, 1, 3, 2],), 2.5,
         "".join(lines(("The sorted values are: ", v), ("Prev Index: ", 3), ("Prev Index: ", 2))
                 for v in (1, 2, 3, 4)) + "The median value is: "),
        (tv.median, ([7],), 7.0, lines(("The sorted values are: ", 7)) + "The median value is: "),
        (tv.mode, ([1, 2, 2, 3, 3, 3],), None,
         lines(("Element: ", 2), ("Mode: ", 2)) * 2 + lines(("Element: ", 3), ("Mode: ", 3)) * 3),
        (tv.mode, ([0.0, -0.0],), None, lines(("Element: ", 0), ("Mode: ", 2), ("Element: ", "-0"), ("Mode: ", 2))),
        (tv.mode, ([NAN, NAN, 1],), None, ""),
        (tv.mode, ([],), None, ""),
    ],
)
def test_worked_examples(traced, fn, args, result, trace):
    got, out = traced(fn, *args)
    assert same(got, result)
    assert out == trace


def test_result_types():
    assert type(tv.max([1.5])) is int
    assert type(tv.range([1.5])) is int
    assert type(tv.min([1.5])) is float


def test_pending_label_continues_the_line(traced):
    def two_calls():
        tv.max([4.2])
        return tv.range([1, 2])

    _, out = traced(two_calls)
    assert out == "The max value is: The max value is: 2\nThe min value is: 1\n"


def test_median_sorts_a_copy():
    values = [3.0, 1.0, 2.0]
    tv.median(values)
    assert values == [3.0, 1.0, 2.0]


@pytest.mark.parametrize(
    "values, expected, order",
    [
        ([NAN, 1.0, 3.0], 3.0, ["1", "3", "nan"]),
        ([2.0, NAN], NAN, ["2", "nan"]),
        ([NAN, 5.0, NAN, 4.0, 6.0], 6.0, ["4", "5", "6", "nan", "nan"]),
    ],
)
def test_median_with_nan_sorts_it_last(traced, values, expected, order):
    got, out = traced(tv.median, values)
    assert same(got, expected)
    label = "The sorted values are: "
    assert [l[len(label):] for l in out.splitlines() if l.startswith(label)] == order


@pytest.mark.parametrize("fn", [tv.max, tv.min, tv.range, tv.median])
def test_empty_list_is_refused(refused, fn):
    err = refused(ValueError, fn, [])
    assert str(err) == f"{fn.__name__}: the list is empty"


@pytest.mark.parametrize("fn", [tv.max, tv.min, tv.range])
@pytest.mark.parametrize(
    "values, exc",
    [
        ([NAN, 1.0], ValueError),
        ([INF], OverflowError),
        ([-INF], OverflowError),
        ([2147483648.0], OverflowError),
        ([-2147483649.0], OverflowError),
    ],
)
def test_first_extreme_without_int_value(refused, fn, values, exc):
    refused(exc, fn, values)


@pytest.mark.parametrize(
    "fn, values, exc",
    [
        (tv.max, [1.0, INF], OverflowError),
        (tv.max, [1.0, 3e9], OverflowError),
        (tv.min, [1.0, -INF], OverflowError),
        (tv.min, [1.0, -3e9], OverflowError),
        (tv.range, [1.0, INF], OverflowError),
        (tv.range, [1.0, -INF], OverflowError),
        (tv.range, [-2147483648.0, 2147483647.0], OverflowError),
    ],
)
def test_later_extreme_without_int_value(refused, fn, values, exc):
    refused(exc, fn, values)


def test_int_range_edges_are_accepted(traced):
    assert traced(tv.max, [2147483647.9])[0] == 2147483647
    assert traced(tv.min, [-2147483648.9])[0] == -2147483648.0
    assert traced(tv.range, [-1073741824.0, 1073741823.0])[0] == 2147483647


def test_values_beyond_int_that_never_become_extremes_are_accepted(traced):
    # A small value after the first never replaces the running maximum.
    assert traced(tv.max, [5.0, -1e300])[0] == 5
    assert traced(tv.min, [5.0, 1e300])[0] == 5.0


class Growing(float):
    """A float subclass whose __float__ is never asked: read as a float."""


class Counted:
    """Converted through __float__, which is asked once per conversion."""

    calls = 0

    def __float__(self):
        Counted.calls += 1
        return 0.25


# mean reads a long exact list or tuple of floats and ints as it adds them;
# any other element makes it convert the list element by element, as it did
# before, with the same value, the same refusal and each __float__ asked once.
LONG = [0.1 * i for i in range(40)]
MEAN_LISTS = {
    "floats": LONG,
    "small ints": list(range(40)),
    "ints a double holds": [2**62 + i for i in range(40)],
    "an int too large for a double, last": LONG + [2**1024],
    "mixed": [v if i % 2 else int(i) for i, v in enumerate(LONG)],
    "a Decimal in the middle": LONG[:20] + [__import__("decimal").Decimal("0.5")] + LONG[20:],
    "a float subclass first": [Growing(1.5)] + LONG,
    "True last": LONG + [True],
}


def in_order(values):
    s = 0.0
    for v in values:
        s += float(v)
    return s / len(values)


@pytest.mark.parametrize("container", [list, tuple])
@pytest.mark.parametrize("kind", MEAN_LISTS, ids=list(MEAN_LISTS))
def test_mean_of_a_long_list_is_the_sum_in_order(kind, container):
    values = container(MEAN_LISTS[kind])
    if kind.startswith("an int too large"):
        with pytest.raises(TypeError, match="Element 40 of the first argument"):
            tv.mean(values)
        return
    assert same(tv.mean(values), in_order(values))


def test_mean_converts_an_other_element_once_and_refuses_as_before():
    Counted.calls = 0
    assert same(tv.mean(LONG + [Counted()]), in_order(LONG + [0.25]))
    assert Counted.calls == 1
    with pytest.raises(TypeError) as listed:
        tv.mean(LONG + [None])

    class Plain(list):  # converted element by element from the start
        pass

    with pytest.raises(TypeError) as plain:
        tv.mean(Plain(LONG + [None]))
    assert str(listed.value) == str(plain.value)

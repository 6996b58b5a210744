import pytest
import tolvanex as tv

from support import same

VALUES = [1, 5, 2, 8, 3, 9, 4]
INT_MAX = 2147483647
INT_MIN = -2147483648


@pytest.mark.parametrize(
    "stride, rule, expected",
    [
        (2, "accept", [2, 8, 3, 9, 4]),
        (0, "accept", VALUES),
        (6, "accept", [4]),
        (7, "accept", []),
        (-1, "accept", []),
        (INT_MAX, "accept", []),
        (INT_MIN, "accept", []),
        (2, "equal", [5, 8, 9]),
        (3, "equal", [2, 9]),
        (1, "equal", VALUES),
        (7, "equal", [4]),
        (8, "equal", []),
        (INT_MAX, "equal", []),
        (2, "Equal", []),
        (2, "ACCEPT", []),
        (2, "", []),
        (2, "accept ", []),
        (2, "equal\0", []),
        (2, "acc", []),
        (2, "max", []),
    ],
)
@pytest.mark.parametrize("unused", [0, -3, INT_MAX])
def test_selection(traced, stride, rule, expected, unused):
    got, out = traced(tv.maxpool1D, VALUES, unused, stride, rule)
    assert same(got, [float(v) for v in expected])
    assert out == ""


@pytest.mark.parametrize("stride, rule", [(0, "accept"), (3, "accept"), (1, "equal"), (3, "equal")])
def test_empty_input(stride, rule):
    assert tv.maxpool1D([], 0, stride, rule) == []


def test_elements_are_copied_unchanged():
    assert same(tv.maxpool1D([-0.0, float("nan"), 1e-310], 0, 1, "equal"),
                [-0.0, float("nan"), 1e-310])


@pytest.mark.parametrize("stride", [0, -1, INT_MIN])
@pytest.mark.parametrize("values", [VALUES, []])
def test_equal_needs_a_positive_stride(refused, values, stride):
    err = refused(ValueError, tv.maxpool1D, values, 0, stride, "equal")
    assert str(err) == 'maxpool1D: the stride of rule "equal" must be at least 1'

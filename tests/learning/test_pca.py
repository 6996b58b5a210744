import pytest
import tolvanex as tv

from support import NAN, same


@pytest.mark.parametrize(
    "xs, ys, scores",
    [
        ([1, 2, 3], [1, 2, 3], [1.414213562373095, -0.0, -1.414213562373095]),
        ([2, 4, 6, 8], [1, 3, 2, 6],
         [3.5903533539599746, 0.7776660879615599, -0.1489885429239125, -4.219030898997622]),
        ([1, 2, 3], [3, 2, 1], [-1.414213562373095, 0.0, 1.414213562373095]),
        # Uncorrelated, ys varies more: the scores are the negated centred ys.
        ([1, 2, 3], [1, 3, 1], [0.6666666666666667, -1.3333333333333333, 0.6666666666666667]),
        # Uncorrelated, xs varies more: lambda1 == vx exactly, a zero eigenvector.
        ([1, 2, 3], [1, 1, 1], [NAN, NAN, NAN]),
        # Same, but lambda1 rounds just below vx: u = [-0.0, 1.0].
        ([1, 2, 3, 4], [1, 2, 2, 1], [-0.5, 0.5, 0.5, -0.5]),
        # Equal eigenvalues: the otherwise-case, again a zero eigenvector.
        ([1, 3, 1, 3], [1, 1, 3, 3], [NAN] * 4),
        ([5], [7], [NAN]),
        ([], [], []),
    ],
)
def test_scores(traced, xs, ys, scores):
    got, out = traced(tv.pca, xs, ys, 0, 0)
    assert same(got, scores)
    assert out == ""


@pytest.mark.parametrize("a, b", [(1, 2), (-7, 2147483647), (-2147483648, 0)])
def test_int_arguments_have_no_effect(a, b):
    assert same(tv.pca([2, 4, 6, 8], [1, 3, 2, 6], a, b), tv.pca([2, 4, 6, 8], [1, 3, 2, 6], 0, 0))


@pytest.mark.parametrize("xs, ys", [([1, 2, 3], [1, 2]), ([1], [1, 2]), ([], [1])])
def test_different_lengths_are_refused(refused, xs, ys):
    err = refused(ValueError, tv.pca, xs, ys, 0, 0)
    assert str(err).startswith("pca: ")

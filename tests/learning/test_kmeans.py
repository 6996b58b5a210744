import pytest
import tolvanex as tv

from support import NAN, lines


def point(c1, c2, j, cluster):
    """The three lines of one point: both distances, then its assignment."""
    m = c1 if cluster == 1 else c2
    return lines(("Centroid 1 values: ", c1), ("Centroid 2 values: ", c2)) + (
        f"The instance {j} with min value is {m} and it belong to cluster {cluster}\n"
    )


def members(cluster, *xs):
    return lines(*[(f"Cluster {cluster} values: ", x) for x in xs])


def ending(i, x1, y1, x2, y2):
    return lines(
        ("Updated mean for Cluster 1's X1: ", x1),
        ("Updated mean for Cluster 1's Y1: ", y1),
        ("Updated mean for Cluster 2's X2: ", x2),
        ("Updated mean for Cluster 2's Y2: ", y2),
        (f"-----END OF ITERATION: {i} ", "-----"),
    )


def test_worked_example(traced):
    iteration0 = (
        point(0, 5, 0, 1) + point(1, "4.24264", 1, 1) + point("3.60555", "1.41421", 2, 2)
        + point(5, 0, 3, 2) + members(1, 1, 2) + members(2, 4, 5) + ending(0, 1.5, 1, 4.5, 3.5)
    )
    iteration1 = (
        point(0.5, "4.30116", 0, 1) + point(0.5, "3.53553", 1, 1)
        + point("3.20156", "0.707107", 2, 2) + point("4.60977", "0.707107", 3, 2)
        + members(1, 1, 2) + members(2, 4, 5) + ending(1, 1.5, 1, 4.5, 3.5)
    )
    assert traced(tv.kmeans, [1, 2, 4, 5], [1, 1, 3, 4], 1, 1, 5, 4, 2) == (None, iteration0 + iteration1)


@pytest.mark.parametrize("iterations", [0, -1, -2147483648])
def test_no_iterations_print_nothing(traced, iterations):
    assert traced(tv.kmeans, [1, 2], [3, 4], 0, 0, 1, 1, iterations) == (None, "")


def test_no_points_keep_the_centroids(traced):
    _, out = traced(tv.kmeans, [], [], 1, 2, 3, 4, 2)
    assert out == ending(0, 1, 2, 3, 4) + ending(1, 1, 2, 3, 4)


@pytest.mark.parametrize(
    "args, trace",
    [
        # Point 2 is as far from both centroids: the tie goes to cluster 2.
        (([0, 2, 1], [0, 0, 5], 0, 0, 2, 0, 1),
         point(0, 2, 0, 1) + point(2, 0, 1, 2) + point("5.09902", "5.09902", 2, 2)
         + members(1, 0) + members(2, 2, 1) + ending(0, 0, 0, 1.5, 2.5)),
        # Identical centroids: every point ties, cluster 1 stays empty and keeps its centroid.
        (([0, 4], [0, 0], 2, 0, 2, 0, 1),
         point(2, 2, 0, 2) + point(2, 2, 1, 2) + members(2, 0, 4) + ending(0, 2, 0, 2, 0)),
        # Cluster 1 has members in iteration 0 and loses them in iteration 1.
        (([0, 10], [0, 0], 4, 0, 10, 0, 2),
         point(4, 10, 0, 1) + point(6, 0, 1, 2) + members(1, 0) + members(2, 10) + ending(0, 0, 0, 10, 0)
         + point(0, 10, 0, 1) + point(10, 0, 1, 2) + members(1, 0) + members(2, 10) + ending(1, 0, 0, 10, 0)),
        # A single point moves the nearer centroid onto itself.
        (([3], [4], 0, 0, 6, 9, 1), point(5, "5.83095", 0, 1) + members(1, 3) + ending(0, 3, 4, 6, 9)),
        (([3], [4], 0, 0, 6, 8, 1), point(5, 5, 0, 2) + members(2, 3) + ending(0, 0, 0, 3, 4)),
        # A NaN coordinate: unordered distances send the point to cluster 2, whose mean turns NaN.
        (([0, NAN, 4], [0, 1, 4], 0, 0, 4, 4, 1),
         point(0, "5.65685", 0, 1) + point("nan", "nan", 1, 2) + point("5.65685", 0, 2, 2)
         + members(1, 0) + members(2, "nan", 4) + ending(0, 0, 0, "nan", 2.5)),
        # Centroids are means of the members, traced to 6 digits.
        (([0, 1, 1], [0, 0, 1], 0, 0, 9, 9, 1),
         point(0, "12.7279", 0, 1) + point(1, "12.0416", 1, 1) + point("1.41421", "11.3137", 2, 1)
         + members(1, 0, 1, 1) + ending(0, "0.666667", "0.333333", 9, 9)),
    ],
)
def test_edge_cases(traced, args, trace):
    assert traced(tv.kmeans, *args) == (None, trace)


@pytest.mark.parametrize("xs, ys, iterations", [([1, 2], [1], 1), ([1], [1, 2], 1), ([], [1], 0)])
def test_different_lengths_are_refused(refused, xs, ys, iterations):
    err = refused(ValueError, tv.kmeans, xs, ys, 0, 0, 1, 1, iterations)
    assert str(err).startswith("kmeans: ")

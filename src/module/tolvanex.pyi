"""Statistics and elementary machine learning for teaching, with a printed trace.

Most functions write a trace of their intermediate values wherever Python's
print writes: through sys.stdout, so that a notebook cell, an IDE console and
contextlib.redirect_stdout show or capture it like printed text.

Each function's docstring is made from its reference page, docs/reference/<name>.md
(tools/build-stubs). The parameter types are written out rather than aliased, so
that an editor's hover reads them as they are.
"""
from collections.abc import Sequence
from typing import Any, Protocol, SupportsIndex

# A name for type checkers only: the module has no attribute of this name.
class ArrayLike(Protocol):
    """A numpy array or a pandas Series (anything numpy can view as an array);
    named by shape, so that numpy stays optional."""
    def __len__(self) -> int: ...
    def __array__(self) -> Any: ...

# An int parameter takes int | SupportsIndex: an int, a bool, a numpy integer scalar.

def mean(values: Sequence[float] | ArrayLike, /) -> float:
    """The arithmetic mean of a list of numbers: their sum divided by how many there are.

    It prints nothing.

    Parameters
    ----------
    values : list of float
        The numbers to average.

    Returns
    -------
    float
        The mean. NaN for an empty list.

    Raises
    ------
    TypeError
        When `values` is not a sequence of numbers (a `str`, `None`, a single number, a
        list holding something that is not a number), when the call has a wrong number
        of arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    Prints nothing.

    How it is computed:

        mean(v) = s/n, s = (⋯((0 + v₀) + v₁) + ⋯) + vₙ₋₁

    The elements are added one at a time in list order, starting from 0, and the
    finished sum s is divided once by n, the number of elements. (Many other functions
    of the module form their mean differently, as a sum of quotients Σᵢ vᵢ / n; their
    pages say so.)

    Edge cases:

    - An empty list is not an error: the mean is 0 / 0, that is NaN.
    - A NaN anywhere in the list makes the mean NaN; so does a list holding both `inf`
      and `-inf`.
    - The sum can overflow although the mean would fit: the mean of `[1e308, 1e308]` is
      `inf`.

    >>> import tolvanex
    >>> tolvanex.mean([])
    nan
    >>> tolvanex.mean([1e308, 1e308])
    inf

    Compared with other libraries:

    - Python's `statistics.mean` computes with exact fractions and rounds once at the
      end, so it can differ in the last digit; it refuses an empty list
      (`StatisticsError`) and does not overflow on large values.
    - `numpy.mean` adds in a different order (in pairs and blocks, with several partial
      sums), so for lists of more than a few elements its last digit can differ too:
      `numpy.mean([0.1] * 10)` is `0.1`.
    - `sum(values) / len(values)` gives the same result on Python 3.11; from Python 3.12
      on, `sum` of floats compensates its rounding and gives `0.1` for that list.

    >>> import statistics, tolvanex
    >>> tolvanex.mean([0.1] * 10)
    0.09999999999999999
    >>> statistics.mean([0.1] * 10)
    0.1
    >>> statistics.mean([1e308, 1e308])
    1e+308

    In the lessons:

    - Lesson 1, "The mean": the mean score of a class of 25 students.
    - Lesson 2, "Comparing two groups: analysis of variance": the group means and the
      grand mean drawn on the picture.
    - Lesson 5, "Seasonal decomposition": the level of a year of visitor numbers.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.mean([1, 2, 3, 4])
    2.5
    >>> tolvanex.mean([2, 3])
    2.5

    By hand: 1 + 2 + 3 + 4 = 10, and 10 / 4 = 2.5; then 2 + 3 = 5, and 5 / 2 = 2.5.
    """
def euclidean(a: Sequence[float] | ArrayLike, b: Sequence[float] | ArrayLike, /) -> float:
    """The Euclidean (straight-line) distance between two points given as lists of coordinates.

    It prints every squared difference.

    Parameters
    ----------
    a : list of float
        The coordinates of the first point.

    b : list of float
        The coordinates of the second point, paired with `a` by position; at least as
        long as `a`. Extra elements at its end are ignored.

    Returns
    -------
    float
        The distance.

    Raises
    ------
    ValueError
        When `b` is shorter than `a`:
        "euclidean: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths. Nothing is printed then.

    TypeError
        When an argument is not a sequence of numbers, when the call has a wrong number
        of arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. The squared difference qᵢ alone, with no label: once per coordinate, in order.

    Values are printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With n the length of a:

        qᵢ = (aᵢ - bᵢ)², euclidean(a, b) = √(Σᵢ₌₀ⁿ⁻¹ qᵢ)

    Each squared difference is the C library's `pow(a_i - b_i, 2.0)`; they are added in
    order, starting from 0, and the square root of the sum is the distance.

    Edge cases:

    - Two empty lists: nothing is printed, and the distance is 0.0.
    - A longer `b`: its extra elements are ignored.
    - Squares of very large differences overflow to `inf`, although the distance itself
      might fit.

    >>> import tolvanex
    >>> tolvanex.euclidean([], [])
    0.0
    >>> tolvanex.euclidean([1, 2], [1, 2, 3])
    0
    0
    0.0
    >>> tolvanex.euclidean([1e200], [-1e200])
    inf
    inf

    Compared with other libraries:

    Python's `math.dist` and `scipy.spatial.distance.euclidean` refuse points with
    different numbers of coordinates (`ValueError`). `math.dist` also avoids overflow
    and rounds more carefully, so its last digit can differ: for (0.1, 0.1) and (0, 0)
    it gives 0.1414213562373095, and this function 0.14142135623730953.

    >>> import math, tolvanex
    >>> tolvanex.euclidean([0.1, 0.1], [0, 0])
    0.01
    0.01
    0.14142135623730953
    >>> math.dist([0.1, 0.1], [0, 0])
    0.1414213562373095

    In the lessons:

    - Lesson 4, "Four distances between two points": the straight line from (1, 1) to
      (4, 5.5).

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.euclidean([0, 0], [3, 4])
    9
    16
    5.0

    The differences are 3 and 4; their squares 9 and 16 add up to 25, whose square root
    is 5.
    """
def chebyshev(a: Sequence[float] | ArrayLike, b: Sequence[float] | ArrayLike, /) -> int:
    """The Chebyshev distance between two points, the greatest absolute difference of their coordinates, cut to a whole number (truncated) and returned as an int.

    It prints every absolute difference and a result label.

    Parameters
    ----------
    a : list of float
        The coordinates of the first point.

    b : list of float
        The coordinates of the second point, paired with `a` by position; at least as
        long as `a`. Extra elements at its end are ignored.

    Returns
    -------
    int
        The integer part of the greatest absolute difference; 0 when every difference is
        below 1.

    Raises
    ------
    ValueError
        When `b` is shorter than `a`:
        "chebyshev: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths.

    OverflowError
        When the greatest difference has no int value (2147483648 or more, or infinite):
        "chebyshev: difference 3000000000.0 does not fit a 32-bit int", with the
        difference written as Python writes the float.

    TypeError
        When an argument is not a sequence of numbers, when the call has a wrong number
        of arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Nothing is printed when the call raises.


    Notes
    -----
    The trace:

    1. The absolute difference dᵢ alone, with no label: once per coordinate, in order.
    2. `"The max value is: "`, once, at the end. It is a result label: it is written
       alone, without the value and without an end of line, so the next output continues
       its line. At the prompt that next output is the echoed result, which completes
       the line.

    The maximum is found before anything is printed. Values are printed with six
    significant digits; see reading a trace (docs/guides/reading-a-trace.md).

    How it is computed:

    With n the length of a and dᵢ = |aᵢ - bᵢ|:

        m₀ = 0, mᵢ₊₁ =
          trunc(dᵢ), if dᵢ > mᵢ
          mᵢ, otherwise
        chebyshev(a, b) = mₙ = trunc(maxᵢ dᵢ) (0 at least)

    The running maximum is a whole number that starts at 0, not at the first difference,
    and each difference greater than it replaces it, with its fractional part cut off.
    The result is the integer part of the greatest difference: 4.5 gives 4, 2.9 gives 2.
    It is the number of moves a king needs on a chessboard, when the coordinates are
    whole numbers.

    Edge cases:

    - Every difference below 1 gives 0; two empty lists print only the label and give 0.
    - A NaN difference is printed but never becomes the maximum.
    - A longer `b`: its extra elements are ignored.

    >>> import tolvanex
    >>> tolvanex.chebyshev([0], [0.5])
    0.5
    The max value is: 0
    >>> tolvanex.chebyshev([], [])
    The max value is: 0
    >>> tolvanex.chebyshev([0, float("nan")], [1, 0])
    1
    nan
    The max value is: 1

    Compared with other libraries:

    `scipy.spatial.distance.chebyshev` returns the greatest difference itself, as a
    float: 2.9 for the example, where this function returns 2. It refuses points with
    different numbers of coordinates.

    >>> max(abs(p - q) for p, q in zip([0, 0], [2.9, -1.5]))
    2.9

    In the lessons:

    - Lesson 4, "Four distances between two points": the longer side from (1, 1) to (4,
      5.5), 4.5, reported as 4.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.chebyshev([0, 0], [2.9, -1.5])
    2.9
    1.5
    The max value is: 2

    The absolute differences are 2.9 and 1.5; the greater is 2.9, whose integer part is
    2.
    """
def correlation(x: Sequence[float] | ArrayLike, y: Sequence[float] | ArrayLike, /) -> float:
    """The Pearson correlation coefficient of two lists of the same length, a number from -1 to 1 that says how closely the pairs follow a straight line.

    It prints nothing, except a result label when the lengths differ (and then returns
    0.0).

    Parameters
    ----------
    x : list of float
        The first variable.

    y : list of float
        The second variable, paired with `x` by position. When its length differs from
        that of `x`, nothing is computed (see Trace).

    Returns
    -------
    float
        The correlation coefficient; 0.0 when the lengths differ.

    Raises
    ------
    TypeError
        When an argument is not a sequence of numbers, when the call has a wrong number
        of arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Lists of different lengths are not an error (see Trace).


    Notes
    -----
    The trace:

    1. `"Features are in different shape: "`, only when the two lists differ in length,
       and then alone. It is a result label: it is written without a value and without
       an end of line, so the next output continues its line. At the prompt that next
       output is the echoed 0.0.

    For lists of the same length it prints nothing. The 0.0 returned after the label is
    not a correlation: the label is the only way to tell it from a true 0.0. See reading
    a trace (docs/guides/reading-a-trace.md).

    How it is computed:

    With n the common length:

        mₓ = Σᵢ₌₀ⁿ⁻¹ xᵢ/n, m_y = Σᵢ₌₀ⁿ⁻¹ yᵢ/n, correlation(x, y) = (Σᵢ (yᵢ - m_y)(xᵢ - mₓ))/(√(Σᵢ (xᵢ - mₓ)²) · √(Σᵢ (yᵢ - m_y)²))

    Each mean is a sum of quotients (every element divided by n, then added in order).
    The three sums run in list order, starting from 0; the two square roots are taken
    separately and then multiplied. 1 means the points lie on a rising line, -1 on a
    falling line, 0 no straight-line relationship.

    Edge cases:

    - A list whose elements are all equal has no spread: 0 / 0, that is NaN. So do two
      empty lists.
    - Points exactly on a line may give a hair less than 1 (or more than -1), from the
      rounding of the square roots.

    >>> import tolvanex
    >>> tolvanex.correlation([1, 2], [3, 3])
    nan
    >>> tolvanex.correlation([1, 2, 3, 4], [2, 4, 6, 8])
    0.9999999999999998

    Compared with other libraries:

    - Python's `statistics.correlation` gives 0.8 and 1.0 for the two pairs of lists
      above; it raises `StatisticsError` for lists of different lengths, for fewer than
      two pairs and for a list without spread.
    - `numpy.corrcoef` returns the 2 × 2 correlation matrix (0.7999999999999999 off the
      diagonal for the first pair) and refuses lists of different lengths;
      `scipy.stats.pearsonr` gives 0.8.

    >>> import statistics
    >>> statistics.correlation([1, 2, 3, 4], [1, 3, 2, 4])
    0.8

    In the lessons:

    - Lesson 2, "Correlation": study hours and scores, about 0.97, and the label that
      replaces an error for lists of different lengths.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.correlation([1, 2, 3, 4], [1, 3, 2, 4])
    0.7999999999999998
    >>> tolvanex.correlation([1, 2, 3], [1, 2])
    Features are in different shape: 0.0

    Both means are 2.5. The distances are -1.5, -0.5, 0.5, 1.5 for x and -1.5, 0.5,
    -0.5, 1.5 for y: the products add up to 4, and each list's squares add up to 5. The
    exact result is 4 / (√5 × √5) = 0.8; the two square roots are rounded, and their
    product comes out a hair above 5.
    """
def cosimilarity(a: Sequence[float] | ArrayLike, b: Sequence[float] | ArrayLike, /) -> float:
    """The cosine similarity of two vectors, the cosine of the angle between them: 1 when they point the same way, 0 at a right angle, -1 when opposite.

    It prints every elementwise product and ends with a verdict as a result label.

    Parameters
    ----------
    a : list of float
        The first vector.

    b : list of float
        The second vector, paired with `a` by position; at least as long as `a`. Extra
        elements at its end are ignored.

    Returns
    -------
    float
        The cosine similarity.

    Raises
    ------
    ValueError
        When `b` is shorter than `a`:
        "cosimilarity: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths. Nothing is printed then.

    TypeError
        When an argument is not a sequence of numbers, when the call has a wrong number
        of arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. `"The elementwise product between two features: "` followed by aᵢ bᵢ: once per
       element, in order. Their sum is the dot product.
    2. One verdict, once, at the end, chosen by comparing the computed cosine exactly:
    - `"Two vectors are identical and points in the same direction: "` when it is
      exactly 1.0;
    - `"Two vectors are somewhat similar but not identical: "` when it lies strictly
      between 0 and 1;
    - `"Two Vectors are not similar: "` otherwise: 0 or below, or NaN.

    The verdict is followed by one more blank, `" "`, so it ends in two blanks. It is a
    result label: it is written without a value and without an end of line, so the next
    output continues its line. At the prompt that next output is the echoed result,
    which completes the line.

    Values are printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With n the length of a:

        cos = (Σᵢ₌₀ⁿ⁻¹ aᵢ bᵢ)/(√(Σᵢ bᵢ²) · √(Σᵢ aᵢ²))

    The products and the squares (the C library's `pow(x, 2.0)`) are added in order,
    starting from 0; the two square roots are taken separately and multiplied, that of b
    first. The length of the vectors does not matter, only their direction.

    Edge cases:

    - The verdict compares with exactly 1.0, so rounding decides it: for `[1, 1]` and
      itself, √2 × √2 rounds a hair above 2, the cosine is 0.9999999999999998, and the
      verdict is "somewhat similar"; for `[3, 4]` and itself the cosine is exactly 1.0.
    - A cosine of 0 or below (a right angle, opposite directions) is "not similar".
    - A zero vector, or two empty lists: 0 / 0, that is NaN, with the verdict
      "not similar".

    >>> import tolvanex
    >>> tolvanex.cosimilarity([1, 1], [1, 1])
    The elementwise product between two features: 1
    The elementwise product between two features: 1
    Two vectors are somewhat similar but not identical:  0.9999999999999998
    >>> tolvanex.cosimilarity([3, 4], [3, 4])
    The elementwise product between two features: 9
    The elementwise product between two features: 16
    Two vectors are identical and points in the same direction:  1.0
    >>> tolvanex.cosimilarity([1, 0], [-1, 0])
    The elementwise product between two features: -1
    The elementwise product between two features: 0
    Two Vectors are not similar:  -1.0
    >>> tolvanex.cosimilarity([], [])
    Two Vectors are not similar:  nan

    Compared with other libraries:

    - `scipy.spatial.distance.cosine` returns the cosine distance, 1 minus this value:
      0.0 for `[1, 1]` and itself (it rounds differently), about 0.29289 for the
      example.
    - scikit-learn's `cosine_similarity` takes two tables of vectors and returns a table
      of similarities; for a zero vector it gives 0 where this function gives NaN.

    In the lessons:

    - Lesson 4, "Cosine similarity": the three verdicts, exactness with [1, 1], and two
      reviews compared by their word counts.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.cosimilarity([1, 2], [3, 1])
    The elementwise product between two features: 3
    The elementwise product between two features: 2
    Two vectors are somewhat similar but not identical:  0.7071067811865475

    The dot product is 3 + 2 = 5; the lengths are √(3² + 1²) = √10 and √(1² + 2²) = √5,
    and 5 / (√10 × √5) = 1/√2 ≈ 0.70711, an angle of 45 degrees.
    """
def covariance(x: Sequence[float] | ArrayLike, y: Sequence[float] | ArrayLike, /) -> float:
    """The population covariance of two lists: the mean of the products of their paired distances from their means, with the divisor n.

    It prints both means and the sum of the products.

    Parameters
    ----------
    x : list of float
        The first variable.

    y : list of float
        The second variable, paired with `x` by position; at least as long as `x`. Extra
        elements at its end enter its mean but no product.

    Returns
    -------
    float
        The covariance, in the unit of `x` times the unit of `y`.

    Raises
    ------
    ValueError
        When `y` is shorter than `x`:
        "covariance: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths. Nothing is printed then.

    TypeError
        When an argument is not a sequence of numbers, when the call has a wrong number
        of arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. `"X Mean: "` followed by mₓ, once.
    2. `"Y Mean: "` followed by m_y, once.
    3. `"XY Covar Diff: "` followed by the sum of products s, before the division, once.

    Values are printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With nₓ the length of x and n_y that of y:

        mₓ = Σᵢ₌₀^(nₓ-1) xᵢ/nₓ, m_y = Σⱼ₌₀^(n_y-1) yⱼ/n_y, s = Σᵢ₌₀^(nₓ-1) (yᵢ - m_y)(xᵢ - mₓ), covariance(x, y) = s/nₓ

    Each mean is a sum of quotients: every element is divided by its own list's length
    first, and the quotients are added in order. The products run over the positions of
    x and are added in order, starting from 0; the sum is divided by nₓ. A positive
    covariance means that the two lists tend to lie on the same side of their means
    together.

    Edge cases:

    - A longer `y` is accepted: its extra elements count in m_y only. For `[1, 2]` and
      `[1, 2, 3]`, m_y is 2 and the result 0.25.
    - Two empty lists: the three lines show 0, and the result is 0 / 0, that is NaN.
    - One pair: 0.0.

    >>> import tolvanex
    >>> tolvanex.covariance([1, 2], [1, 2, 3])
    X Mean: 1.5
    Y Mean: 2
    XY Covar Diff: 0.5
    0.25
    >>> tolvanex.covariance([], [])
    X Mean: 0
    Y Mean: 0
    XY Covar Diff: 0
    nan

    Compared with other libraries:

    - Python's `statistics.covariance` and `numpy.cov` are the sample covariance, with
      the divisor n - 1, like samplecovar: for `[1, 2, 3]` and `[1, 3, 2]` they give
      0.5, and this function 1 / 3. `numpy.cov(x, y, bias=True)` uses the divisor n, as
      this function does.
    - Both refuse lists of different lengths, where this function accepts a longer `y`.
    - `numpy.cov` returns the whole 2 × 2 covariance matrix.

    >>> import statistics, tolvanex
    >>> tolvanex.covariance([1, 2, 3], [1, 3, 2])
    X Mean: 2
    Y Mean: 2
    XY Covar Diff: 1
    0.3333333333333333
    >>> statistics.covariance([1, 2, 3], [1, 3, 2])
    0.5

    In the lessons:

    - Lesson 2, "Covariance": how study hours and exam scores vary together, and what
      the three lines mean.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.covariance([1, 2, 3, 4], [2, 4, 6, 8])
    X Mean: 2.5
    Y Mean: 5
    XY Covar Diff: 10
    2.5

    The distances from the means are -1.5, -0.5, 0.5, 1.5 for x and -3, -1, 1, 3 for y.
    Their products 4.5, 0.5, 0.5 and 4.5 add up to 10, and 10 / 4 = 2.5.
    """
def entropy(first: Sequence[float] | ArrayLike, second: Sequence[float] | ArrayLike, /) -> float:
    """The two-class entropy, in bits, of a group whose members of each class are given as two lists: how mixed the group is.

    Only the lengths of the lists count, and it prints nothing.

    Parameters
    ----------
    first : list of float
        The members of class 1; only how many there are counts.

    second : list of float
        The members of class 2; only how many there are counts.

    Returns
    -------
    float
        The entropy in bits, from 0 to 1; NaN when a class is empty.

    Raises
    ------
    TypeError
        When an argument is not a sequence of numbers (every element is checked,
        although only the count is used), when the call has a wrong number of arguments,
        or when an argument is given by keyword; see errors (docs/guides/errors.md).

    Notes
    -----
    The trace:

    Prints nothing.

    How it is computed:

    With a the length of the first list and b that of the second:

        pₐ = a/(b + a), p_b = b/(b + a), entropy = (-(log₂ pₐ · pₐ) - log₂ p_b · p_b) + 0

    The class shares pₐ and p_b come from the counts alone: the values inside the lists
    are never read. The entropy is 1 bit for half and half, and less the purer the
    group; no term is guarded, so an empty class gives 0 · log₂ 0, which is NaN (see
    Edge cases). The final + 0 turns a negative zero into 0.

    Edge cases:

    - A pure group (one list empty, the other not) gives NaN, not 0: the term 0 · log₂ 0
      is 0 × (-∞), which is NaN. gini gives 0.0 there.
    - Two empty lists: every share is 0 / 0, NaN.

    >>> import tolvanex
    >>> tolvanex.entropy([1] * 10, [])
    nan

    Compared with other libraries:

    `scipy.stats.entropy([a, b], base=2)` takes the counts themselves and treats 0 log 0
    as 0: it gives 0.8112781244591328 for the counts 3 and 1, and 0.0 for a pure group
    where this function gives NaN. Textbooks, and decision-tree libraries, also take the
    entropy of a pure group as 0. In plain Python, for 3 and 1:

    >>> import math
    >>> -(0.75 * math.log2(0.75)) - 0.25 * math.log2(0.25)
    0.8112781244591328

    In the lessons:

    - Lesson 4, "How mixed is a group? Entropy and Gini impurity": a group of 3 and 7,
      NaN for a pure group, and both measures drawn for every split of 10.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.entropy([1, 2, 3], [4])
    0.8112781244591328
    >>> tolvanex.entropy([0, 0], [9, 9])
    1.0

    3 members and 1: pₐ = 0.75, p_b = 0.25, and -(0.75 log₂ 0.75) - 0.25 log₂ 0.25 ≈
    0.311278 + 0.5 = 0.811278. Two and two is half and half: 1 bit, whatever the values.
    """
def gini(first: Sequence[float] | ArrayLike, second: Sequence[float] | ArrayLike, /) -> float:
    """The Gini impurity of a group whose members of each class are given as two lists: the chance that two members drawn at random (with replacement) belong to different classes.

    Only the lengths of the lists count, and it prints nothing.

    Parameters
    ----------
    first : list of float
        The members of class 1; only how many there are counts.

    second : list of float
        The members of class 2; only how many there are counts.

    Returns
    -------
    float
        The Gini impurity, from 0 to 0.5.

    Raises
    ------
    TypeError
        When an argument is not a sequence of numbers (every element is checked,
        although only the count is used), when the call has a wrong number of arguments,
        or when an argument is given by keyword; see errors (docs/guides/errors.md).

    Notes
    -----
    The trace:

    Prints nothing.

    How it is computed:

    With a the length of the first list and b that of the second, s = b + a:

        gini = 1 - ( (b/s)² + (a/s)² )

    The squares are the C library's `pow(d, 2.0)`, the second class's term first. The
    values inside the lists are never read. The impurity is 0.5 for half and half, and 0
    for a pure group.

    Edge cases:

    - A pure group (one list empty, the other not) gives 0.0.
    - Two empty lists: every share is 0 / 0, NaN.

    >>> import tolvanex
    >>> tolvanex.gini([1] * 10, [])
    0.0
    >>> tolvanex.gini([], [])
    nan

    Compared with other libraries:

    This is the usual Gini impurity of two classes, the one decision trees such as
    scikit-learn's `DecisionTreeClassifier(criterion="gini")` use to choose their splits
    (they compute it inside and do not return it). Written with the counts in plain
    Python:

    >>> a, b = 3, 7
    >>> 1 - ((b / (a + b)) ** 2 + (a / (a + b)) ** 2)
    0.42000000000000004

    In the lessons:

    - Lesson 4, "How mixed is a group? Entropy and Gini impurity": a group of 3 and 7, 0
      for a pure group, and both measures drawn for every split of 10.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.gini([1, 2, 3], [4])
    0.375
    >>> tolvanex.gini([0] * 3, [0] * 7)
    0.42000000000000004

    3 members and 1: 1 - (0.25² + 0.75²) = 1 - 0.625 = 0.375. For 3 and 7: 1 - (0.49 +
    0.09) = 0.42, with rounding in the last digit.
    """
def hamming(s: str | bytes | bytearray, t: str | bytes | bytearray, /) -> int:
    """Twice the Hamming distance between two texts: 2 for every position where their bytes differ.

    It prints every matched and every differing pair.

    Parameters
    ----------
    s : str, bytes or bytearray
        The first text.

    t : str, bytes or bytearray
        The second text, compared with `s` position by position; at least as many bytes
        as `s`. Extra bytes at its end are ignored.

    Returns
    -------
    int
        Twice the number of positions where the texts differ.

    Raises
    ------
    ValueError
        When `t` has fewer bytes than `s`:
        "hamming: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths in bytes. Nothing is printed then. A letter outside ASCII
        counts as two or more bytes: `hamming("é", "e")` is refused.

    TypeError
        When an argument is not a `str`, `bytes` or `bytearray` (`None` is refused too),
        when the call has a wrong number of arguments, or when an argument is given by
        keyword; see errors (docs/guides/errors.md).

    Notes
    -----
    The trace:

    One or two lines per byte position of `s`, in order:

    1. Where the bytes agree: `"Matched Characters are: "`, the byte of `s`, `" and "`,
       the byte of `t`.
    2. Where they differ: `"Unique Characters found: "`, the byte of `s`, `" and "`, the
       byte of `t`; then the line `"Total unique characters: 2"` (two blanks before the
       2). That 2 is the position's share of the result, the same on every such line,
       not a running total.

    A single byte of a letter outside ASCII is not a whole character: a terminal or
    notebook shows it as �. See reading a trace (docs/guides/reading-a-trace.md).

    How it is computed:

    With s₀, …, sₙ₋₁ the bytes of s (a `str` in its UTF-8 encoding) and tᵢ those of t:

        hamming(s, t) = Σᵢ₌₀ⁿ⁻¹
          2, if sᵢ ≠ tᵢ
          0, if sᵢ = tᵢ
         = 2 · |{ i : sᵢ ≠ tᵢ }|

    Each differing position counts 2, one for each of the two letters that differ there,
    so the result is twice the usual Hamming distance. The comparison is byte by byte
    and case-sensitive: a letter outside ASCII, such as é, is two bytes in UTF-8 and is
    compared one byte at a time.

    Edge cases:

    - An empty `s` prints nothing and gives 0; equal texts give 0.
    - Capitals differ from small letters: `hamming("A", "a")` is 2.
    - A longer `t`: its extra bytes are ignored.

    >>> import tolvanex
    >>> tolvanex.hamming("", "x")
    0
    >>> tolvanex.hamming("ab", "abc")
    Matched Characters are: a and a
    Matched Characters are: b and b
    0

    Compared with other libraries:

    The usual Hamming distance counts each differing position once: "karolin" and
    "kathrin" differ in 3 positions, and this function returns 6.
    `scipy.spatial.distance.hamming` returns the share of differing positions, 3 / 7 ≈
    0.42857 for those words (given as lists of letters), and refuses texts of different
    lengths.

    >>> sum(p != q for p, q in zip("karolin", "kathrin"))
    3

    In the lessons:

    - Lesson 5, "Hamming distance": "karolin" and "kathrin", and why the result is twice
      the usual distance.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.hamming("cat", "cut")
    Matched Characters are: c and c
    Unique Characters found: a and u
    Total unique characters:  2
    Matched Characters are: t and t
    2

    The words differ in one position, the second, which counts 2.
    """
def kmeans(
    xs: Sequence[float] | ArrayLike, ys: Sequence[float] | ArrayLike, x1: float, y1: float,
    x2: float, y2: float, iterations: int | SupportsIndex, /,
) -> None:
    """Two-cluster k-means of points in the plane: each iteration gives every point to the nearer of two centroids and moves each centroid to the mean of its points.

    It returns None; the whole result is the printed trace.

    Parameters
    ----------
    xs : list of float
        The x coordinates of the points.

    ys : list of float
        The y coordinates, of the same length as `xs`.

    x1 : float
        The starting x of centroid 1.

    y1 : float
        The starting y of centroid 1.

    x2 : float
        The starting x of centroid 2.

    y2 : float
        The starting y of centroid 2.

    iterations : int
        How many iterations run; 0 or below runs none and prints nothing.

    Returns
    -------
    None
        The clusters and centroids are only printed.

    Raises
    ------
    ValueError
        When `xs` and `ys` differ in length:
        "kmeans: xs (2 elements) and ys (1 element) differ in length", with the two
        lengths. Nothing is printed then.

    TypeError
        When a list argument is not a sequence of numbers, when a coordinate is not a
        number, when `iterations` is not an int or lies outside the 32-bit range, when
        the call has a wrong number of arguments, or when an argument is given by
        keyword; see errors (docs/guides/errors.md).

    Notes
    -----
    The trace:

    In every iteration, in this order:

    1. For every point j, in order, three lines:
    - `"Centroid 1 values: "` followed by d⁽¹⁾ⱼ, its distance from centroid 1;
    - `"Centroid 2 values: "` followed by d⁽²⁾ⱼ, its distance from centroid 2;
    - the assignment: `"The instance"`, a blank `" "`, j (counted from 0),
      `" with min value is"`, a blank `" "`, the smaller distance (d⁽²⁾ⱼ on a tie), a
      blank `" "`, and `"and it belong to cluster 1"` or `"and it belong to cluster 2"`.
      For example `The instance 0 with min value is 0 and it belong to cluster 1`.
    2. `"Cluster 1 values: "` followed by the x coordinate of a member of cluster 1 (the
       y is not printed): once per member, in point order. Nothing when the cluster is
       empty.
    3. `"Cluster 2 values: "` followed by the x coordinate of a member of cluster 2:
       once per member.
    4. The four coordinates of the centroids after the move, each on its own line:
       `"Updated mean for Cluster 1's X1: "`, `"Updated mean for Cluster 1's Y1: "`,
       `"Updated mean for Cluster 2's X2: "` and `"Updated mean for Cluster 2's Y2: "`.
    5. `"-----END OF ITERATION: "`, the iteration's number counted from 0, a blank
       `" "`, and `"-----"`.

    An iteration of n points prints 4n + 5 lines. Values are printed with six
    significant digits; see reading a trace (docs/guides/reading-a-trace.md).

    How it is computed:

    Point j is (xⱼ, yⱼ); the centroids start at (x⁽¹⁾, y⁽¹⁾) and (x⁽²⁾, y⁽²⁾). In each
    iteration:

        d^(c)ⱼ = √((xⱼ - x^(c))² + (yⱼ - y^(c))²) (c = 1, 2), C₁ = { j : d⁽¹⁾ⱼ < d⁽²⁾ⱼ }, C₂ = { j : j ∉ C₁ }

        x^(c) ← (Σ_(j ∈ C_c) xⱼ)/(|C_c|), y^(c) ← (Σ_(j ∈ C_c) yⱼ)/(|C_c|) when C_c is not empty

    The squares are the C library's `pow(d, 2.0)`. A point goes to cluster 1 only when
    it is strictly nearer to centroid 1: a tie, or a NaN distance, sends it to cluster
    2. The sums run in point order. An empty cluster keeps its centroid: nothing is
    divided, and its coordinates stay as they were. The next iteration measures from the
    moved centroids. There is no stopping test: exactly `iterations` iterations run,
    even when nothing changes any more.

    Edge cases:

    - An empty cluster keeps its centroid: below, both points are nearer to (0, 0),
      cluster 2 gets no member, and its centroid stays at (9, 9).
    - A point at the same distance from both centroids joins cluster 2; two equal
      starting centroids send every point to cluster 2.
    - A NaN coordinate makes the point's distances NaN: it joins cluster 2, whose
      centroid becomes NaN.
    - No points: each iteration prints the four centroid lines, unchanged, and its end
      line.

    >>> import tolvanex
    >>> tolvanex.kmeans([4, 4.5], [4, 4], 0.0, 0.0, 9.0, 9.0, 1)
    Centroid 1 values: 5.65685
    Centroid 2 values: 7.07107
    The instance 0 with min value is 5.65685 and it belong to cluster 1
    Centroid 1 values: 6.0208
    Centroid 2 values: 6.72681
    The instance 1 with min value is 6.0208 and it belong to cluster 1
    Cluster 1 values: 4
    Cluster 1 values: 4.5
    Updated mean for Cluster 1's X1: 4.25
    Updated mean for Cluster 1's Y1: 4
    Updated mean for Cluster 2's X2: 9
    Updated mean for Cluster 2's Y2: 9
    -----END OF ITERATION: 0 -----

    Compared with other libraries:

    scikit-learn's `KMeans(n_clusters=2, init=..., n_init=1)` returns the labels and
    centroids instead of printing them, stops early once the centroids no longer move,
    and does not leave a cluster empty: it moves an empty cluster's centroid onto a
    point far from its cluster's centre. For the edge case above its second centroid
    ends at (4.5, 4), where this function keeps it at (9, 9).

    In the lessons:

    - Lesson 4, "Two clusters with k-means": twelve points from a bad start, a tie that
      goes to cluster 2, and settling in three iterations.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.kmeans([1, 2, 6], [1, 2, 5], 1.0, 1.0, 6.0, 5.0, 1)
    Centroid 1 values: 0
    Centroid 2 values: 6.40312
    The instance 0 with min value is 0 and it belong to cluster 1
    Centroid 1 values: 1.41421
    Centroid 2 values: 5
    The instance 1 with min value is 1.41421 and it belong to cluster 1
    Centroid 1 values: 6.40312
    Centroid 2 values: 0
    The instance 2 with min value is 0 and it belong to cluster 2
    Cluster 1 values: 1
    Cluster 1 values: 2
    Cluster 2 values: 6
    Updated mean for Cluster 1's X1: 1.5
    Updated mean for Cluster 1's Y1: 1.5
    Updated mean for Cluster 2's X2: 6
    Updated mean for Cluster 2's Y2: 5
    -----END OF ITERATION: 0 -----

    Point 0, (1, 1), lies on centroid 1 and √(5² + 4²) ≈ 6.40312 from centroid 2. Point
    1, (2, 2), is √2 ≈ 1.41421 from centroid 1 and √(4² + 3²) = 5 from centroid 2. Point
    2, (6, 5), lies on centroid 2. Cluster 1 holds (1, 1) and (2, 2), so its centroid
    moves to (1.5, 1.5); cluster 2 holds (6, 5) alone and stays there.
    """
def lineareg(
    x: Sequence[float] | ArrayLike, y: Sequence[float] | ArrayLike, v: int | SupportsIndex, /,
) -> float:
    """The value at a whole number v of the least-squares straight line through paired observations.

    It prints a result label that names v, or another label when the lists differ in
    length (and then returns 0.0).

    Parameters
    ----------
    x : list of float
        The inputs.

    y : list of float
        The outputs, paired with `x` by position. When its length differs from that of
        `x`, nothing is computed (see Trace).

    v : int
        The input at which the line is evaluated: a whole number.

    Returns
    -------
    float
        The line's value at `v`; 0.0 when the lengths differ.

    Raises
    ------
    TypeError
        When a list argument is not a sequence of numbers, when `v` is not an int (a
        `float` such as `1.5` is refused) or lies outside the 32-bit range, when the
        call has a wrong number of arguments, or when an argument is given by keyword;
        see errors (docs/guides/errors.md).

    Lists of different lengths are not an error (see Trace).


    Notes
    -----
    The trace:

    One result label, once, at the end. A result label is written without a value and
    without an end of line, so the next output continues its line; at the prompt that
    next output is the echoed result.

    1. When the lengths are equal: `"The Regression value for the input"`, a blank
       `" "`, the int `v`, another blank `" "`, and `"is: "`. For `v = 4` the text is
       "The Regression value for the input 4 is: ".
    2. When the lengths differ, instead: `"Features are in different shape: "`. The 0.0
       returned then is not a value of any line: the label is the only way to tell.

    The slope, the intercept and the means are not printed. See reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With n the common length:

        mₓ = Σᵢ₌₀ⁿ⁻¹ xᵢ/n, m_y = Σᵢ₌₀ⁿ⁻¹ yᵢ/n, b = (Σᵢ (xᵢ - mₓ)(yᵢ - m_y))/(Σᵢ (xᵢ - mₓ)²), c = m_y - b mₓ

        lineareg(x, y, v) = v · b + c

    Each mean is a sum of quotients (every element divided by n, then added in order).
    The slope b is the sum of the products of the distances from the means over the sum
    of the squared distances of x (the C library's `pow(d, 2.0)`), both added in order
    from 0; c is the intercept. The line y = b x + c makes the sum of the squared
    vertical misses as small as possible.

    Edge cases:

    - All inputs equal (one pair included): the slope is 0 / 0, and the result NaN. So
      for two empty lists.
    - A negative `v` works the same way; its label shows the minus sign.
    - A value between whole numbers cannot be asked for: `v` is an int.

    >>> import tolvanex
    >>> tolvanex.lineareg([1, 2], [1, 2, 3], 5)
    Features are in different shape: 0.0
    >>> tolvanex.lineareg([2, 2], [1, 3], 1)
    The Regression value for the input 1 is: nan
    >>> tolvanex.lineareg([1, 2, 3], [2, 4, 6], -2)
    The Regression value for the input -2 is: -4.0

    Compared with other libraries:

    Python's `statistics.linear_regression`, `scipy.stats.linregress` and
    `numpy.polyfit(x, y, 1)` return the slope and the intercept themselves, which this
    function never shows, and refuse lists of different lengths or without spread.
    Evaluating their line gives the same value, up to rounding in the last digit:

    >>> import statistics
    >>> slope, intercept = statistics.linear_regression([1, 2, 3], [1, 3, 2])
    >>> slope, intercept
    (0.5, 1.0)
    >>> 4 * slope + intercept
    3.0

    In the lessons:

    - Lesson 2, "The least-squares line": score against hours studied, and reading the
      slope and intercept off the line.
    - Lesson 2, "How far does the line miss?": the line's prediction for every student,
      one label each.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.lineareg([1, 2, 3], [1, 3, 2], 4)
    The Regression value for the input 4 is: 3.0
    >>> tolvanex.lineareg([1, 2, 3], [1, 3, 2], 0)
    The Regression value for the input 0 is: 1.0

    Both means are 2. The distances are -1, 0, 1 for x and -1, 1, 0 for y: the products
    add up to 1, the squares of x to 2, so the slope is 0.5 and the intercept 2 - 0.5 ×
    2 = 1. At 4 the line gives 4 × 0.5 + 1 = 3. Its value at 0 is the intercept, and the
    value at 1 minus the value at 0 is the slope.
    """
def logtransform(values: Sequence[float] | ArrayLike, /) -> list[float]:
    """The natural logarithm (base e) of every element of a list.

    It prints nothing.

    Parameters
    ----------
    values : list of float
        The numbers; positive ones have a real logarithm.

    Returns
    -------
    list of float
        The logarithms, in the order of the list.

    Raises
    ------
    TypeError
        When `values` is not a sequence of numbers, when the call has a wrong number of
        arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    Prints nothing.

    How it is computed:

        rᵢ = ln vᵢ (i = 0, …, n-1)

    Each element's natural logarithm, as the C library's `log` gives it: log(v) itself,
    not log(1 + v). Logarithms turn ratios into differences, which helps with values
    that span several powers of ten.

    Edge cases:

    - 0 gives `-inf` and a negative number `nan`, without an error or a message.
    - `inf` gives `inf`; an empty list gives `[]`.

    >>> import tolvanex
    >>> tolvanex.logtransform([1.0, 0.0, -1.0])
    [0.0, -inf, nan]

    Compared with other libraries:

    - Python's `math.log` raises `ValueError` for 0 and for negative numbers, where this
      function returns `-inf` and `nan`.
    - `numpy.log` gives the same values, with a warning for 0 and negative numbers.
    - Tools that transform counts often use `numpy.log1p`, log(1 + v), which gives 0 for
      0; to get that, add 1 to every value first.

    >>> import math, tolvanex
    >>> math.log(10)
    2.302585092994046
    >>> tolvanex.logtransform([v + 1 for v in [0, 9, 99]])
    [0.0, 2.302585092994046, 4.605170185988092]

    In the lessons:

    - Lesson 1, "Rescaling with logarithms": the populations of four towns, spread
      evenly once they are logarithms.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.logtransform([1, 10, 100])
    [0.0, 2.302585092994046, 4.605170185988092]

    Each factor of 10 adds the same step, ln 10 ≈ 2.302585.
    """
def mae(actual: Sequence[float] | ArrayLike, predicted: Sequence[float] | ArrayLike, /) -> float:
    """The mean absolute error between actual and predicted values: the average size of the misses.

    It prints every absolute difference.

    Parameters
    ----------
    actual : list of float
        The actual (observed) values.

    predicted : list of float
        The predicted values, paired with `actual` by position; at least as long as
        `actual`. Extra elements at its end are ignored.

    Returns
    -------
    float
        The mean absolute error.

    Raises
    ------
    ValueError
        When `predicted` is shorter than `actual`:
        "mae: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths. Nothing is printed then.

    TypeError
        When an argument is not a sequence of numbers, when the call has a wrong number
        of arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. `"The difference between actual and predicted values: "` followed by eᵢ = |aᵢ -
       pᵢ|: once per pair, in order.

    Values are printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With a the actual values, p the predicted ones and n the length of a:

        eᵢ = |aᵢ - pᵢ|, mae(a, p) = 1/n Σᵢ₌₀ⁿ⁻¹ eᵢ

    The absolute differences are added in order, starting from 0, and the sum is divided
    once by n. The result is in the unit of the values.

    Edge cases:

    - Two empty lists: nothing is printed, and the result is 0 / 0, that is NaN.
    - Perfect predictions give 0.0. Swapping the two lists gives the same result.
    - A longer `predicted`: its extra elements are ignored.

    >>> import tolvanex
    >>> tolvanex.mae([], [])
    nan

    Compared with other libraries:

    scikit-learn's `mean_absolute_error` gives the same value (1.0 for the example),
    refuses lists of different lengths (`ValueError`) and empty lists, and prints
    nothing.

    In the lessons:

    - Lesson 2, "How far does the line miss?": how far a least-squares line misses the
      exam scores, in points.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.mae([1, 2, 3], [1, 1, 1])
    The difference between actual and predicted values: 0
    The difference between actual and predicted values: 1
    The difference between actual and predicted values: 2
    1.0

    The misses are 0, 1 and 2; their sum 3, divided by 3, is 1.
    """
def manhattan(a: Sequence[float] | ArrayLike, b: Sequence[float] | ArrayLike, /) -> float:
    """The Manhattan (city-block) distance between two points given as lists of coordinates: the sum of the absolute differences.

    It prints the running sum after each coordinate.

    Parameters
    ----------
    a : list of float
        The coordinates of the first point.

    b : list of float
        The coordinates of the second point, paired with `a` by position; at least as
        long as `a`. Extra elements at its end are ignored.

    Returns
    -------
    float
        The distance.

    Raises
    ------
    ValueError
        When `b` is shorter than `a`:
        "manhattan: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths. Nothing is printed then.

    TypeError
        When an argument is not a sequence of numbers, when the call has a wrong number
        of arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. The running sum sᵢ₊₁ alone, with no label, after each coordinate is added: once
       per coordinate, in order. It is the total so far, not the single difference, so
       the last line is the distance.

    Values are printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With n the length of a:

        s₀ = 0, sᵢ₊₁ = sᵢ + |aᵢ - bᵢ|, manhattan(a, b) = sₙ

    The absolute differences are added in order, starting from 0: the distance along a
    street grid, across and then up.

    Edge cases:

    - Two empty lists: nothing is printed, and the distance is 0.0.
    - A longer `b`: its extra elements are ignored.
    - A NaN coordinate makes that running sum and every later one NaN.

    >>> import tolvanex
    >>> tolvanex.manhattan([], [])
    0.0

    Compared with other libraries:

    `scipy.spatial.distance.cityblock` computes the same sum (3 for the example) and
    refuses points with different numbers of coordinates; it prints nothing. minkowski
    with `p = 1` gives the same distance.

    In the lessons:

    - Lesson 4, "Four distances between two points": from (1, 1) to (4, 5.5) along a
      street grid, 3 + 4.5.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.manhattan([1, 2, 3], [2, 0, 3])
    1
    3
    3
    3.0

    The absolute differences are 1, 2 and 0: the running sums 1, 1 + 2 = 3 and 3 + 0 =
    3.
    """
def max(values: Sequence[float] | ArrayLike, /) -> int:
    """The greatest element of a list, cut to a whole number (truncated toward zero) and returned as an int.

    It prints a result label.

    Parameters
    ----------
    values : list of float
        The numbers, at least one.

    Returns
    -------
    int
        The greatest element with its fractional part cut off.

    Raises
    ------
    ValueError
        When the list is empty: "max: the list is empty". When the first element is NaN:
        "max: NaN has no integer value".

    OverflowError
        When an element that becomes the running maximum has no int value, being
        infinite or 2147483648 or more (or -2147483649 or less, as a first element):
        "max: value 3000000000.0 does not fit a 32-bit int",
        "max: value inf does not fit a 32-bit int", with the element's value written as
        Python writes the float.

    TypeError
        When `values` is not a sequence of numbers, when the call has a wrong number of
        arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Nothing is printed when the call raises.


    python


    >>> import tolvanex


    >>> tolvanex.max([])


    Traceback (most recent call last):


    ...


    ValueError: max: the list is empty





    Notes
    -----
    The trace:

    1. `"The max value is: "`, once, after the work is done. It is a result label: it is
       written alone, without the value and without an end of line, so the next output
       continues its line. At the prompt that next output is the echoed result, which
       completes the line.

    See reading a trace (docs/guides/reading-a-trace.md).

    How it is computed:

        m₀ = trunc(v₀), mᵢ₊₁ =
          trunc(vᵢ), if vᵢ > mᵢ
          mᵢ, otherwise
            (i = 0, …, n-1), max(v) = mₙ = trunc(maxᵢ vᵢ)

    The running maximum is a whole number from the start: it begins as the first element
    truncated, and each element greater than it replaces it, truncated. Truncation drops
    the fractional part, so it moves toward zero: 2.7 becomes 2 and -2.5 becomes -2. It
    never rounds.

    Edge cases:

    - A NaN after the first element is never greater than the running maximum, so it is
      passed over.
    - A huge element that never becomes the running maximum does no harm:
      `max([5, -3e9])` is 5.
    - An element between -1 and 1 gives 0: `max([-0.5])` is 0.

    >>> import tolvanex
    >>> tolvanex.max([1, float("nan")])
    The max value is: 1
    >>> tolvanex.max([5, -3e9])
    The max value is: 5
    >>> tolvanex.max([-0.5])
    The max value is: 0

    Compared with other libraries:

    Python's built-in `max` and `numpy.max` return the greatest element itself: 2.7 for
    the list above, where this function returns 2. They also make no int of it and do
    not refuse infinities. `from tolvanex import *` would replace the built-in `max`
    with this one; import the module under its name instead.

    >>> import tolvanex
    >>> max([1.9, 2.7, -3])
    2.7
    >>> int(max([1.9, 2.7, -3]))
    2

    In the lessons:

    - Lesson 1, "Highest, lowest and range: whole numbers only": the best score of the
      class, 95.5, reported as 95.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.max([1.9, 2.7, -3])
    The max value is: 2
    >>> tolvanex.max([-2.5, -7])
    The max value is: -2

    The greatest of 1.9, 2.7 and -3 is 2.7, which is cut to 2. The greater of -2.5 and
    -7 is -2.5, which is cut toward zero to -2.

    The label is written while the function runs, before `print` writes anything, so
    whatever you print with the result comes after the label on the same line:

    >>> import tolvanex
    >>> print("result:", tolvanex.max([7, 9, 8]))
    The max value is: result: 9
    """
def median(values: Sequence[float] | ArrayLike, /) -> float:
    """The middle value of a list once it is sorted; for an even length, halfway between the two middle values.

    It prints every sorted value and a result label.

    Parameters
    ----------
    values : list of float
        The numbers, at least one, in any order.

    Returns
    -------
    float
        The median.

    Raises
    ------
    ValueError
        When the list is empty: "median: the list is empty". Nothing is printed then.

    TypeError
        When `values` is not a sequence of numbers, when the call has a wrong number of
        arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. `"The sorted values are: "` followed by one value of the sorted list: once per
       element, in ascending order.
    2. For an even length only: after every `"The sorted values are: "` line, two lines
       `"Prev Index: "`, the first followed by the upper middle value w_(n/2), the
       second by the lower middle value w_(n/2-1). The pair is the same each time, so a
       list of 4 values prints it 4 times.
    3. `"The median value is: "`, once, at the end. It is a result label: it is written
       alone, without the value and without an end of line, so the next output continues
       its line. At the prompt that next output is the echoed result, which completes
       the line.

    Values are printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With w₀ ≤ w₁ ≤ … ≤ wₙ₋₁ the values sorted in ascending order (positions counted from
    0, NaN placed last) and ⌊ n/2 ⌋ the whole-number part of n/2:

        median(v) =
          w_(⌊ n/2 ⌋), if n odd
          (w_(n/2) + w_(n/2-1)) · 0.5, if n even

    A copy of the list is sorted; the list you pass is not changed. For an even length
    the two middle values are added, the upper one first, and the sum is multiplied by
    0.5.

    Edge cases:

    - One element: one sorted line, and that element is the median.
    - NaN is sorted after every number, so it counts as the largest value: the median of
      `[nan, 2, 1, 3]` is that of 1, 2, 3, NaN, which is 2.5; a NaN in the middle makes
      the median NaN.
    - The sum of the two middle values can overflow: the median of `[1e308, 1e308]` is
      `inf`.
    - Printed values are rounded to six digits, the returned median is not.

    >>> import tolvanex
    >>> tolvanex.median([7])
    The sorted values are: 7
    The median value is: 7.0
    >>> tolvanex.median([float("nan"), 3, 1])
    The sorted values are: 1
    The sorted values are: 3
    The sorted values are: nan
    The median value is: 3.0

    Compared with other libraries:

    - Python's `statistics.median` gives the same value for lists of numbers and refuses
      an empty list (`StatisticsError`). For a list holding NaN its answer depends on
      the Python version: for `[nan, 2, 1, 3]` it is 1.5 up to Python 3.12 and NaN from
      3.13 on, where this function gives 2.5.
    - `numpy.median` returns NaN as soon as the list holds a NaN.

    >>> import statistics
    >>> statistics.median([4, 1, 3, 2])
    2.5

    In the lessons:

    - Lesson 1, "The median": the middle score of 25 students, and the `Prev Index: `
      pairs of a list of four.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.median([3, 1, 2])
    The sorted values are: 1
    The sorted values are: 2
    The sorted values are: 3
    The median value is: 2.0
    >>> tolvanex.median([4, 1, 3, 2])
    The sorted values are: 1
    Prev Index: 3
    Prev Index: 2
    The sorted values are: 2
    Prev Index: 3
    Prev Index: 2
    The sorted values are: 3
    Prev Index: 3
    Prev Index: 2
    The sorted values are: 4
    Prev Index: 3
    Prev Index: 2
    The median value is: 2.5

    Sorted, [3, 1, 2] is 1, 2, 3, and the middle one is 2. Sorted, [4, 1, 3, 2] is 1, 2,
    3, 4; the two middle values are 3 (position 2) and 2 (position 1), and (3 + 2) × 0.5
    = 2.5.
    """
def min(values: Sequence[float] | ArrayLike, /) -> float:
    """The smallest element of a list, cut to a whole number (truncated toward zero) and returned as a float.

    It prints a result label.

    Parameters
    ----------
    values : list of float
        The numbers, at least one.

    Returns
    -------
    float
        The smallest element with its fractional part cut off, always a whole number.

    Raises
    ------
    ValueError
        When the list is empty: "min: the list is empty". When the first element is NaN:
        "min: NaN has no integer value".

    OverflowError
        When an element that becomes the running minimum has no int value, being
        infinite or -2147483649 or less (or 2147483648 or more, as a first element):
        "min: value -3000000000.0 does not fit a 32-bit int", with the element's value
        written as Python writes the float.

    TypeError
        When `values` is not a sequence of numbers, when the call has a wrong number of
        arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Nothing is printed when the call raises.


    python


    >>> import tolvanex


    >>> tolvanex.min([])


    Traceback (most recent call last):


    ...


    ValueError: min: the list is empty





    Notes
    -----
    The trace:

    1. `"The min value: "` (without "is"), once, after the work is done. It is a result
       label: it is written alone, without the value and without an end of line, so the
       next output continues its line. At the prompt that next output is the echoed
       result, which completes the line.

    See reading a trace (docs/guides/reading-a-trace.md).

    How it is computed:

        m₀ = trunc(v₀), mᵢ₊₁ =
          trunc(vᵢ), if mᵢ > vᵢ
          mᵢ, otherwise
            (i = 0, …, n-1), min(v) = mₙ = trunc(minᵢ vᵢ)

    The running minimum is a whole number from the start: it begins as the first element
    truncated, and each element smaller than it replaces it, truncated. Truncation drops
    the fractional part, so it moves toward zero: 1.2 becomes 1, and -1.5 becomes -1,
    which is more than -1.5. The whole number is returned as a float (`1.0`).

    Edge cases:

    - A NaN after the first element is never smaller than the running minimum, so it is
      passed over.
    - A huge element that never becomes the running minimum does no harm:
      `min([5, 3e9])` is 5.0.
    - An element between -1 and 1 gives 0.0: `min([-0.5])` is `0.0`.

    >>> import tolvanex
    >>> tolvanex.min([1, float("nan")])
    The min value: 1.0
    >>> tolvanex.min([5, 3e9])
    The min value: 5.0
    >>> tolvanex.min([-0.5])
    The min value: 0.0

    Compared with other libraries:

    Python's built-in `min` and `numpy.min` return the smallest element itself: -1.5 for
    the second list above, where this function returns -1.0. `math.floor` would round
    down to -2; this function moves toward zero. `from tolvanex import *` would replace
    the built-in `min` with this one; import the module under its name instead.

    >>> import math
    >>> min([-1.5, 2]), math.trunc(-1.5), math.floor(-1.5)
    (-1.5, -1, -2)

    In the lessons:

    - Lesson 1, "Highest, lowest and range: whole numbers only": the lowest score of the
      class, and truncation toward zero for negative numbers.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.min([3.7, 1.2])
    The min value: 1.0
    >>> tolvanex.min([-1.5, 2])
    The min value: -1.0

    The smaller of 3.7 and 1.2 is 1.2, cut to 1. The smaller of -1.5 and 2 is -1.5, cut
    toward zero to -1: more than the true minimum.
    """
def minkowski(
    a: Sequence[float] | ArrayLike, b: Sequence[float] | ArrayLike, p: int | SupportsIndex, /,
) -> float:
    """The Minkowski distance of order p between two points: the p-th root of the sum of the p-th powers of the absolute differences of their coordinates.

    It prints 1/p, every p-th power and their sum.

    Parameters
    ----------
    a : list of float
        The coordinates of the first point.

    b : list of float
        The coordinates of the second point, paired with `a` by position; at least as
        long as `a`. Extra elements at its end are ignored.

    p : int
        The order: 1, 2, 3, ... Zero and negative orders are computed too (see Edge
        cases).

    Returns
    -------
    float
        The distance.

    Raises
    ------
    ValueError
        When `b` is shorter than `a`:
        "minkowski: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths. Nothing is printed then.

    TypeError
        When a list argument is not a sequence of numbers, when `p` is not an int (a
        `float` such as `2.0` is refused) or lies outside the 32-bit range, when the
        call has a wrong number of arguments, or when an argument is given by keyword;
        see errors (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. `"Power Value is: "` followed by r = 1/p (not p itself), once, first.
    2. `"Distance Calculation: "` followed by the term tᵢ: once per coordinate, in
       order.
    3. `"Calculated Sum is: "` followed by the sum s, once, last.

    Values are printed with six significant digits (1/3 as 0.333333); see reading a
    trace (docs/guides/reading-a-trace.md).

    How it is computed:

    With n the length of a:

        r = 1/p, tᵢ = |aᵢ - bᵢ|^p, s = Σᵢ₌₀ⁿ⁻¹ tᵢ, minkowski(a, b, p) = s^r

    The powers are the C library's `pow`; the terms are added in order, starting from 0.
    The root is taken as the power r, the rounded float 1/p: for p = 3 that is 0.333…
    rather than an exact cube root. With p = 1 this is the manhattan distance, with p =
    2 the euclidean one.

    Edge cases:

    - Two empty lists: the sum is 0, and the distance 0.0 for p of 1 or more.
    - p = 0: 1/p is `inf`, every term is 1 (a zero difference too), the sum is n, and
      the result is `inf` for two or more coordinates, 1.0 for one.
    - p below 0: a zero difference gives an infinite term, the sum is `inf`, and the
      result 0.0.

    >>> import tolvanex
    >>> tolvanex.minkowski([], [], 2)
    Power Value is: 0.5
    Calculated Sum is: 0
    0.0
    >>> tolvanex.minkowski([0, 0], [1, 2], 0)
    Power Value is: inf
    Distance Calculation: 1
    Distance Calculation: 1
    Calculated Sum is: 2
    inf

    Compared with other libraries:

    `scipy.spatial.distance.minkowski` gives the same distance for p of 1 or more
    (4.906599465282884 for (1, 1) and (4, 5.5) with p = 3, as here), accepts a
    fractional p, and refuses p of 0 or below (`ValueError: p must be greater than 0`)
    and points with different numbers of coordinates.

    In the lessons:

    - Lesson 4, "Four distances between two points": the order 3 distance from (1, 1) to
      (4, 5.5), and why the first line shows 1/p.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.minkowski([0, 0], [3, 4], 3)
    Power Value is: 0.333333
    Distance Calculation: 27
    Distance Calculation: 64
    Calculated Sum is: 91
    4.497941445275415

    The differences are 3 and 4; their cubes 27 and 64 add up to 91, and 91 to the power
    1/3 is about 4.49794.
    """
def minmax(values: Sequence[float] | ArrayLike, /) -> list[float]:
    """Rescales a list onto the interval from 0 to 1: the smallest element becomes 0, the greatest 1, and the others lie in proportion between them.

    It prints nothing.

    Parameters
    ----------
    values : list of float
        The numbers, at least one.

    Returns
    -------
    list of float
        The rescaled values r₀, …, rₙ₋₁, in the order of the list.

    Raises
    ------
    ValueError
        When the list is empty: "minmax: the list is empty".

    TypeError
        When `values` is not a sequence of numbers, when the call has a wrong number of
        arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    python


    >>> import tolvanex


    >>> tolvanex.minmax([])


    Traceback (most recent call last):


    ...


    ValueError: minmax: the list is empty





    Notes
    -----
    The trace:

    Prints nothing.

    How it is computed:

        ℓ = minᵢ vᵢ, h = maxᵢ vᵢ, rᵢ = (vᵢ - ℓ)/(h - ℓ)

    The true extremes are used, with no truncation (unlike max and min). Each is a
    running extreme that starts at the first element and is replaced by every element
    beyond it. The span h - ℓ is computed once and divides every distance from the
    minimum.

    Edge cases:

    - All elements equal (one element included): the span is 0, and every result is 0 /
      0, NaN.
    - A NaN as the first element becomes both extremes, so every result is NaN; a NaN
      elsewhere is passed over by the extremes and gives NaN in its own place only.
    - An infinite element makes the span infinite.

    >>> import tolvanex
    >>> tolvanex.minmax([2, 2])
    [nan, nan]
    >>> tolvanex.minmax([1, float("nan"), 3])
    [0.0, nan, 1.0]
    >>> tolvanex.minmax([float("nan"), 1, 3])
    [nan, nan, nan]

    Compared with other libraries:

    scikit-learn's `MinMaxScaler` and `minmax_scale` give 0 for every element of a list
    without spread, where this function gives NaN: `minmax_scale([2.0, 2.0])` is
    `[0., 0.]`. They also pass over every NaN when they look for the extremes, the first
    one included.

    In the lessons:

    - Lesson 1, "Rescaling onto 0 to 1": the class's scores on a scale from 0 to 1.
    - Lesson 1, "Rescaling with logarithms": why values spanning several powers of ten
      are better rescaled after a logarithm.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.minmax([1, 2, 3])
    [0.0, 0.5, 1.0]
    >>> tolvanex.minmax([10, 20, 60])
    [0.0, 0.2, 1.0]

    For the second list the span is 60 - 10 = 50, and (20 - 10) / 50 = 0.2.
    """
def mode(values: Sequence[float] | ArrayLike, /) -> None:
    """Prints every element that occurs more than once in a list, with how often it occurs, and returns None.

    The most frequent value is the one printed with the largest count.

    Parameters
    ----------
    values : list of float
        The numbers, in any order; may be empty.

    Returns
    -------
    None
        The answer is the trace.

    Raises
    ------
    TypeError
        When `values` is not a sequence of numbers, when the call has a wrong number of
        arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    For each element whose value occurs more than once, in list order, two lines:

    1. `"Element: "` followed by the element.
    2. `"Mode: "` followed by its count (an int): how many times the value occurs, not
       the value.

    A value that occurs k times prints its pair k times. Values are printed with six
    significant digits; see reading a trace (docs/guides/reading-a-trace.md).

    How it is computed:

    For each position i of the list, in order:

        cᵢ = |{ j : vⱼ = vᵢ }|, and the pair (vᵢ, cᵢ) is printed when cᵢ > 1

    The count cᵢ is how many elements of the whole list equal vᵢ (itself included),
    compared with `==`. There is no grouping: every occurrence of a repeated value
    prints its own pair, where it stands in the list. The function does not choose a
    mode; read it from the largest count.

    Edge cases:

    - An empty list, or one without repeated values, prints nothing.
    - Several values can share the largest count; all are printed and no tie rule
      applies.
    - NaN equals nothing, not even another NaN, so it is never printed.
    - Equality is numeric: `1`, `1.0` and `True` are the same value, and so are `0.0`
      and `-0.0` (printed as `0` and `-0`).

    >>> import tolvanex
    >>> tolvanex.mode([1, 2])
    >>> tolvanex.mode([1, 1, 2, 2])
    Element: 1
    Mode: 2
    Element: 1
    Mode: 2
    Element: 2
    Mode: 2
    Element: 2
    Mode: 2
    >>> tolvanex.mode([float("nan"), float("nan")])
    >>> tolvanex.mode([0.0, -0.0])
    Element: 0
    Mode: 2
    Element: -0
    Mode: 2

    Compared with other libraries:

    Python's `statistics.mode` returns the most common value itself (the first one met,
    on a tie) and prints nothing; `statistics.multimode` returns all the most common
    values, each once. `scipy.stats.mode` returns the smallest most common value and its
    count: for `[1, 1, 2, 2]`, the value 1 with count 2.

    >>> import statistics
    >>> statistics.mode([3, 1, 3, 2])
    3
    >>> statistics.multimode([1, 1, 2, 2])
    [1, 2]

    In the lessons:

    - Lesson 1, "The mode": the most common score of the class, 71, whose pair is
      printed three times.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.mode([3, 1, 3, 2])
    Element: 3
    Mode: 2
    Element: 3
    Mode: 2

    3 occurs twice, so each of the two 3s prints `Element: 3` and `Mode: 2`; 1 and 2
    occur once and print nothing. The mode is 3.
    """
def mse(actual: Sequence[float] | ArrayLike, predicted: Sequence[float] | ArrayLike, /) -> float:
    """The mean squared error between actual and predicted values: the average of the squared misses.

    It prints every squared difference.

    Parameters
    ----------
    actual : list of float
        The actual (observed) values.

    predicted : list of float
        The predicted values, paired with `actual` by position; at least as long as
        `actual`. Extra elements at its end are ignored.

    Returns
    -------
    float
        The mean squared error.

    Raises
    ------
    ValueError
        When `predicted` is shorter than `actual`:
        "mse: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths. Nothing is printed then.

    TypeError
        When an argument is not a sequence of numbers, when the call has a wrong number
        of arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. `"The difference between actual and predicted values: "` followed by the squared
       difference eᵢ (the label is the same as in mae, the value is not): once per pair,
       in order.

    Values are printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With a the actual values, p the predicted ones and n the length of a:

        eᵢ = (aᵢ - pᵢ)², mse(a, p) = 1/n Σᵢ₌₀ⁿ⁻¹ eᵢ

    Each square is the C library's `pow(a_i - p_i, 2.0)`; the squares are added in
    order, starting from 0, and the sum is divided once by n. Squaring makes big misses
    count much more than small ones; the result is in the squared unit of the values.

    Edge cases:

    - Two empty lists: nothing is printed, and the result is 0 / 0, that is NaN.
    - Perfect predictions give 0.0.
    - A longer `predicted`: its extra elements are ignored.

    >>> import tolvanex
    >>> tolvanex.mse([], [])
    nan

    Compared with other libraries:

    scikit-learn's `mean_squared_error` gives the same value (1.6666666666666667 for the
    example), refuses lists of different lengths and empty lists, and prints nothing.

    In the lessons:

    - Lesson 2, "How far does the line miss?": the squared misses of a least-squares
      line.
    - Lesson 3, "The picture: the error as a valley": the mean squared error of a line
      for every slope, computed in plain Python.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.mse([1, 2, 3], [1, 1, 1])
    The difference between actual and predicted values: 0
    The difference between actual and predicted values: 1
    The difference between actual and predicted values: 4
    1.6666666666666667

    The misses are 0, 1 and 2; their squares 0, 1 and 4 add up to 5, and 5 / 3 =
    1.6666666666666667.
    """
def range(values: Sequence[float] | ArrayLike, /) -> int:
    """The difference between the greatest and the smallest element of a list, each first cut to a whole number (truncated toward zero).

    It prints both truncated extremes.

    Parameters
    ----------
    values : list of float
        The numbers, at least one.

    Returns
    -------
    int
        The truncated maximum minus the truncated minimum.

    Raises
    ------
    ValueError
        When the list is empty: "range: the list is empty". When the first element is
        NaN: "range: NaN has no integer value".

    OverflowError
        When an element that becomes a running extreme has no int value (infinite, or
        outside -2147483648 to 2147483647 once truncated):
        "range: value 3000000000.0 does not fit a 32-bit int", with the element's value
        written as Python writes the float. When the difference itself does not fit an
        int: "range: the difference of the extremes does not fit a 32-bit int".

    TypeError
        When `values` is not a sequence of numbers, when the call has a wrong number of
        arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Nothing is printed when the call raises.


    python


    >>> import tolvanex


    >>> tolvanex.range([-2147483648, 1])


    Traceback (most recent call last):


    ...


    OverflowError: range: the difference of the extremes does not fit a 32-bit int





    Notes
    -----
    The trace:

    1. `"The max value is: "` followed by the truncated maximum (an int), once.
    2. `"The min value is: "` followed by the truncated minimum (an int), once.

    Both are whole lines ending with the value; the result itself is not printed. (`max`
    and `min` print a label alone instead, and the label of `min` has no "is".) See
    reading a trace (docs/guides/reading-a-trace.md).

    How it is computed:

        range(v) = trunc(maxᵢ vᵢ) - trunc(minᵢ vᵢ)

    Both extremes are found as max and min find them: each starts as the first element
    truncated, and every element beyond it replaces it, truncated. The minimum is found
    first, then the maximum, and the result is their difference, an int. It can be
    almost 1 more or almost 2 less than the true range: for 0.9 and 3.1 the true range
    is 2.2 and this function gives 3 - 0 = 3; for -0.9 and 0.9 the true range is 1.8 and
    it gives 0 - 0 = 0.

    Edge cases:

    - One element: both lines show it, and the range is 0.
    - A NaN after the first element is passed over.
    - Negative values truncate toward zero: `range([-1.5, 2.5])` is 2 - (-1) = 3, where
      the true range is 4.

    >>> import tolvanex
    >>> tolvanex.range([5])
    The max value is: 5
    The min value is: 5
    0
    >>> tolvanex.range([1, float("nan")])
    The max value is: 1
    The min value is: 1
    0
    >>> tolvanex.range([-1.5, 2.5])
    The max value is: 2
    The min value is: -1
    3

    Compared with other libraries:

    `numpy.ptp` ("peak to peak") returns the true range, `max - min` of the elements
    themselves: `numpy.ptp([0.9, 3.1])` is 2.2 (up to rounding), where this function
    returns 3. `from tolvanex import *` would replace Python's built-in `range` (the
    sequence of whole numbers used in `for` loops) with this function; import the module
    under its name instead. For a sequence, see vrange.

    >>> max([0.9, 3.1]) - min([0.9, 3.1])
    2.2

    In the lessons:

    - Lesson 1, "Highest, lowest and range: whole numbers only": the range of the
      class's scores, 48 where the true range is 48.5.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.range([10, 1, 2])
    The max value is: 10
    The min value is: 1
    9
    >>> tolvanex.range([0.9, 3.1])
    The max value is: 3
    The min value is: 0
    3
    """
def rmse(actual: Sequence[float] | ArrayLike, predicted: Sequence[float] | ArrayLike, /) -> float:
    """The root mean squared error between actual and predicted values: the square root of the mean squared error, back in the unit of the values.

    It prints every squared difference.

    Parameters
    ----------
    actual : list of float
        The actual (observed) values.

    predicted : list of float
        The predicted values, paired with `actual` by position; at least as long as
        `actual`. Extra elements at its end are ignored.

    Returns
    -------
    float
        The root mean squared error.

    Raises
    ------
    ValueError
        When `predicted` is shorter than `actual`:
        "rmse: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths. Nothing is printed then.

    TypeError
        When an argument is not a sequence of numbers, when the call has a wrong number
        of arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. `"The difference between actual and predicted values: "` followed by the squared
       difference eᵢ: once per pair, in order. These are the lines of mse.

    Values are printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With a the actual values, p the predicted ones and n the length of a:

        eᵢ = (aᵢ - pᵢ)², rmse(a, p) = √(1/n Σᵢ₌₀ⁿ⁻¹ eᵢ)

    Each square is the C library's `pow(a_i - p_i, 2.0)`; the squares are added in
    order, starting from 0, the sum is divided once by n, and the square root of that is
    the result: the square root of mse.

    Edge cases:

    - Two empty lists: nothing is printed, and the result is the square root of 0 / 0,
      that is NaN.
    - Perfect predictions give 0.0.
    - A longer `predicted`: its extra elements are ignored.

    >>> import tolvanex
    >>> tolvanex.rmse([], [])
    nan

    Compared with other libraries:

    scikit-learn's `root_mean_squared_error` gives the same value (1.2909944487358056
    for the example), refuses lists of different lengths and empty lists, and prints
    nothing.

    In the lessons:

    - Lesson 2, "How far does the line miss?": a typical miss of a least-squares line,
      in points.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.rmse([1, 2, 3], [1, 1, 1])
    The difference between actual and predicted values: 0
    The difference between actual and predicted values: 1
    The difference between actual and predicted values: 4
    1.2909944487358056

    The squares 0, 1 and 4 add up to 5; 5 / 3 ≈ 1.66667, and its square root is about
    1.29099.
    """
def rsquare(
    actual: Sequence[float] | ArrayLike, predicted: Sequence[float] | ArrayLike, /,
) -> float:
    """The coefficient of determination R² of predictions: the share of the spread of the actual values around their mean that the predictions account for.

    It prints every term of the total sum of squares, then every term of the residual
    sum of squares.

    Parameters
    ----------
    actual : list of float
        The actual (observed) values.

    predicted : list of float
        The predicted values, paired with `actual` by position; at least as long as
        `actual`. Extra elements at its end are ignored.

    Returns
    -------
    float
        R², at most 1.

    Raises
    ------
    ValueError
        When `predicted` is shorter than `actual`:
        "rsquare: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths. Nothing is printed then.

    TypeError
        When an argument is not a sequence of numbers, when the call has a wrong number
        of arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. `"The total sum of squares: "` followed by one term (aᵢ - m)² of T, not the
       total: once per actual value, in order.
    2. `"The sum of squared residuals: "` followed by one term (aᵢ - pᵢ)² of R: once per
       pair, in order, after all the lines of the first kind.

    Values are printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With a the actual values, p the predicted ones and n the length of a:

        m = Σᵢ₌₀ⁿ⁻¹ aᵢ/n, T = Σᵢ₌₀ⁿ⁻¹ (aᵢ - m)², R = Σᵢ₌₀ⁿ⁻¹ (aᵢ - pᵢ)², rsquare(a, p) = 1 - R/T

    The mean m of the actual values is a sum of quotients: each value is divided by n
    first, and the quotients are added in order. The squares are the C library's
    `pow(x, 2.0)`, added in order from 0. 1 means perfect predictions; 0 means
    predictions no better than the mean; a negative value, worse.

    Edge cases:

    - Actual values without spread make T = 0: the result is `-inf` when some prediction
      misses, and NaN (1 - 0/0) when all are exact.
    - Two empty lists: nothing is printed, and the result is NaN.
    - The order of the arguments matters: the mean and T come from the first list.

    >>> import tolvanex
    >>> tolvanex.rsquare([2, 2], [2, 3])
    The total sum of squares: 0
    The total sum of squares: 0
    The sum of squared residuals: 0
    The sum of squared residuals: 1
    -inf

    Compared with other libraries:

    scikit-learn's `r2_score` gives the same value for actual values with spread (0.5
    for the example). For actual values without spread it returns 0.0 (some prediction
    misses) or 1.0 (all exact) instead of `-inf` and NaN.

    In the lessons:

    - Lesson 2, "How far does the line miss?": the share of the spread in scores that a
      least-squares line explains, equal to the correlation squared.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.rsquare([1, 2, 3], [1, 2, 4])
    The total sum of squares: 1
    The total sum of squares: 0
    The total sum of squares: 1
    The sum of squared residuals: 0
    The sum of squared residuals: 0
    The sum of squared residuals: 1
    0.5

    The mean of 1, 2, 3 is 2, so T = 1 + 0 + 1 = 2; the misses 0, 0 and 1 give R = 1;
    and 1 - 1/2 = 0.5.
    """
def samplecovar(x: Sequence[float] | ArrayLike, y: Sequence[float] | ArrayLike, /) -> float:
    """The sample covariance of two lists: the sum of the products of their paired distances from their means, divided by n - 1.

    It prints both means and the sum of the products.

    Parameters
    ----------
    x : list of float
        The first variable.

    y : list of float
        The second variable, paired with `x` by position; at least as long as `x`. Extra
        elements at its end enter its mean but no product.

    Returns
    -------
    float
        The sample covariance.

    Raises
    ------
    ValueError
        When `y` is shorter than `x`:
        "samplecovar: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths. Nothing is printed then.

    TypeError
        When an argument is not a sequence of numbers, when the call has a wrong number
        of arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. `"X Mean: "` followed by mₓ, once.
    2. `"Y Mean: "` followed by m_y, once.
    3. `"XY Covar Diff: "` followed by the sum of products s, before the division, once.

    The same lines as covariance. Values are printed with six significant digits; see
    reading a trace (docs/guides/reading-a-trace.md).

    How it is computed:

    With nₓ the length of x and n_y that of y:

        mₓ = Σᵢ₌₀^(nₓ-1) xᵢ/nₓ, m_y = Σⱼ₌₀^(n_y-1) yⱼ/n_y, s = Σᵢ₌₀^(nₓ-1) (yᵢ - m_y)(xᵢ - mₓ), samplecovar(x, y) = s/(nₓ - 1)

    The same as covariance but for the divisor: each mean is a sum of quotients (every
    element divided by its own list's length, then added in order), the products run
    over the positions of x and are added in order, and the sum is divided by nₓ - 1.
    Use it when the pairs are a sample from a larger group.

    Edge cases:

    - One pair: 0 / 0, that is NaN.
    - Two empty lists: the divisor is 0 - 1 = -1, so the result is 0.0 / -1.0, that is
      `-0.0`.
    - A longer `y` is accepted: its extra elements count in m_y only.

    >>> import tolvanex
    >>> tolvanex.samplecovar([1], [2])
    X Mean: 1
    Y Mean: 2
    XY Covar Diff: 0
    nan
    >>> tolvanex.samplecovar([], [])
    X Mean: 0
    Y Mean: 0
    XY Covar Diff: 0
    -0.0

    Compared with other libraries:

    Python's `statistics.covariance` and `numpy.cov` compute the same sample covariance,
    but refuse lists of different lengths (and `statistics.covariance` fewer than two
    pairs, with `StatisticsError`); `numpy.cov` returns the whole 2 × 2 matrix, whose
    off-diagonal element is this value.

    >>> import statistics, tolvanex
    >>> tolvanex.samplecovar([1, 2, 3], [1, 3, 2])
    X Mean: 2
    Y Mean: 2
    XY Covar Diff: 1
    0.5
    >>> statistics.covariance([1, 2, 3], [1, 3, 2])
    0.5

    In the lessons:

    - Lesson 2, "Covariance": the same study data divided by 18 - 1 = 17.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.samplecovar([1, 2, 3, 4], [2, 4, 6, 8])
    X Mean: 2.5
    Y Mean: 5
    XY Covar Diff: 10
    3.3333333333333335

    The products of the distances from the means, 4.5, 0.5, 0.5 and 4.5, add up to 10,
    and 10 / (4 - 1) = 3.3333333333333335.
    """
def samplevar(values: Sequence[float] | ArrayLike, /) -> float:
    """The sample variance of a list: the sum of the squared distances from the mean, divided by n - 1.

    It prints a result label.

    Parameters
    ----------
    values : list of float
        The numbers: a sample.

    Returns
    -------
    float
        The sample variance.

    Raises
    ------
    TypeError
        When `values` is not a sequence of numbers, when the call has a wrong number of
        arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. `"The variance is: "`, once, at the end: the same label as variance. It is a
       result label: it is written alone, without the value and without an end of line,
       so the next output continues its line. At the prompt that next output is the
       echoed result, which completes the line.

    See reading a trace (docs/guides/reading-a-trace.md).

    How it is computed:

        m = Σᵢ₌₀ⁿ⁻¹ vᵢ/n, samplevar(v) = 1/(n-1) Σᵢ₌₀ⁿ⁻¹ (vᵢ - m)²

    The mean m is a sum of quotients: each element is divided by n first, and the
    quotients are added in list order. The squares are added in list order, starting
    from 0, and the sum is divided by n - 1. Use it when the list is a sample from a
    larger group: a sample lies closer to its own mean than the whole group does, and
    the smaller divisor makes up for that. The result is variance times n / (n - 1), up
    to rounding.

    Edge cases:

    - One element: 0 / 0, that is NaN.
    - An empty list: 0.0. The divisor n - 1 is formed as an unsigned count, so for n = 0
      it wraps around to a huge number (2 to the power 64, minus 1), and 0 divided by it
      is 0.0.
    - A NaN in the list makes the result NaN.

    >>> import tolvanex
    >>> tolvanex.samplevar([5])
    The variance is: nan
    >>> tolvanex.samplevar([])
    The variance is: 0.0

    Compared with other libraries:

    Python's `statistics.variance` and `numpy.var(values, ddof=1)` compute the same
    quantity but form the mean differently, so they can differ in the last digit: for
    `[1, 2, 2]` (exactly 1/3) both give 0.3333333333333333, and this function
    0.33333333333333337. `statistics.variance` refuses a list of fewer than two elements
    (`StatisticsError`). `numpy.var` without `ddof` is the population variance,
    variance.

    >>> import statistics, tolvanex
    >>> tolvanex.samplevar([1, 2, 2])
    The variance is: 0.33333333333333337
    >>> statistics.variance([1, 2, 2])
    0.3333333333333333

    In the lessons:

    - Lesson 1, "Variance and sample variance": both variances of the class's scores,
      which differ by the factor 25 / 24.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.samplevar([1, 2, 3, 4])
    The variance is: 1.6666666666666667

    The mean is 2.5, the squared distances 2.25, 0.25, 0.25 and 2.25 add up to 5, and 5
    / 3 = 1.6666666666666667.
    """
def softmax(values: Sequence[float] | ArrayLike, /) -> list[float]:
    """Turns a list of scores into shares that add up to 1: e to the power of each score, divided by the sum of all of them.

    It prints nothing.

    Parameters
    ----------
    values : list of float
        The scores.

    Returns
    -------
    list of float
        One share per score, in order; for ordinary scores they add up to 1, up to
        rounding.

    Raises
    ------
    TypeError
        When `values` is not a sequence of numbers, when the call has a wrong number of
        arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    Prints nothing.

    How it is computed:

        eᵢ = e^vᵢ, S = Σⱼ₌₀ⁿ⁻¹ eⱼ, rᵢ = eᵢ/S

    The exponentials are added in order, starting from 0, and divide each exponential.
    The largest score is not subtracted first (the usual guard), so a score above about
    709.78 overflows to `inf` and the shares become NaN, and scores that are all below
    about -745 underflow to 0 and give 0 / 0.

    Edge cases:

    - A large score: its exponential is `inf`, `inf` / `inf` is NaN and every other
      share is 0.0.
    - Very negative scores only: every exponential is 0, and every share 0 / 0, NaN.
    - A NaN score makes every share NaN; an empty list gives `[]`.

    >>> import tolvanex
    >>> tolvanex.softmax([1000, 0])
    [nan, 0.0]
    >>> tolvanex.softmax([-1000, -1000])
    [nan, nan]

    Compared with other libraries:

    `scipy.special.softmax` subtracts the largest score first, so it gives `[1., 0.]`
    for `[1000, 0]` and `[0.5, 0.5]` for `[-1000, -1000]`; for ordinary scores its last
    digit can differ (0.24472847105479764 and 0.6652409557748218 for the example).

    In the lessons:

    - Lesson 3, "Activation functions": the shares of three scores, and NaN for
      `[1000, 0]`.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.softmax([0, 0])
    [0.5, 0.5]
    >>> tolvanex.softmax([1, 2, 3])
    [0.09003057317038046, 0.24472847105479767, 0.6652409557748219]

    For [1, 2, 3]: e¹ ≈ 2.71828, e² ≈ 7.38906 and e³ ≈ 20.0855 add up to about 30.1929,
    and 2.71828 / 30.1929 ≈ 0.0900306.
    """
def stdev(values: Sequence[float] | ArrayLike, /) -> float:
    """The population standard deviation of a list: the square root of its variance with the divisor n.

    It prints nothing.

    Parameters
    ----------
    values : list of float
        The numbers: the whole population you care about.

    Returns
    -------
    float
        The standard deviation.

    Raises
    ------
    TypeError
        When `values` is not a sequence of numbers, when the call has a wrong number of
        arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    Prints nothing.

    How it is computed:

        m = Σᵢ₌₀ⁿ⁻¹ vᵢ/n, stdev(v) = √(1/n Σᵢ₌₀ⁿ⁻¹ (vᵢ - m)²)

    The mean m is a sum of quotients: each element is divided by n first, and the
    quotients are added in list order. The squares are added in list order, the sum is
    divided by n, and the square root of that is the result: the square root of
    variance, in the same unit as the values.

    Edge cases:

    - One element: 0.0.
    - An empty list: the square root of 0 / 0, that is NaN.
    - A NaN in the list makes the result NaN.

    >>> import tolvanex
    >>> tolvanex.stdev([5])
    0.0
    >>> tolvanex.stdev([])
    nan

    Compared with other libraries:

    - Python's `statistics.pstdev` computes the same quantity (it rounds once, from
      exact fractions) and `numpy.std` forms the mean by one division; both can differ
      in the last digit. For `[1, 6, 1]` both give 2.3570226039551585, and this function
      2.357022603955158.
    - `statistics.stdev` and `numpy.std(values, ddof=1)` are the sample standard
      deviation, with the divisor n - 1; this module has no function for it (take the
      square root of samplevar).

    >>> import statistics, tolvanex
    >>> tolvanex.stdev([1, 6, 1])
    2.357022603955158
    >>> statistics.pstdev([1, 6, 1])
    2.3570226039551585
    >>> statistics.stdev([2, 4, 4, 4, 5, 5, 7, 9])
    2.138089935299395

    In the lessons:

    - Lesson 1, "Standard deviation": how far a typical score lies from the class's
      mean.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.stdev([2, 4, 4, 4, 5, 5, 7, 9])
    2.0

    The mean is 5. The squared distances are 9, 1, 1, 1, 0, 0, 4 and 16; their sum is
    32, 32 / 8 = 4, and the square root of 4 is 2.
    """
def variance(values: Sequence[float] | ArrayLike, /) -> float:
    """The population variance of a list: the mean of the squared distances from the mean, with the divisor n.

    It prints a result label.

    Parameters
    ----------
    values : list of float
        The numbers: the whole population you care about (for a sample, see samplevar).

    Returns
    -------
    float
        The variance, in the squared unit of the values.

    Raises
    ------
    TypeError
        When `values` is not a sequence of numbers, when the call has a wrong number of
        arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. `"The variance is: "`, once, at the end. It is a result label: it is written
       alone, without the value and without an end of line, so the next output continues
       its line. At the prompt that next output is the echoed result, which completes
       the line. samplevar prints the same label.

    See reading a trace (docs/guides/reading-a-trace.md).

    How it is computed:

        m = Σᵢ₌₀ⁿ⁻¹ vᵢ/n, variance(v) = 1/n Σᵢ₌₀ⁿ⁻¹ (vᵢ - m)²

    The mean m is a sum of quotients: each element is divided by n first, and the
    quotients are added in list order. This can differ in the last digit from dividing
    the sum once (mean does that). The squares are added in list order, starting from 0,
    and the sum is divided by n. Each square is exactly what the C library's
    `pow(d, 2.0)` returns.

    Edge cases:

    - One element: the variance is 0.0.
    - An empty list: 0 / 0, that is NaN (the label is still printed).
    - A NaN in the list makes the variance NaN; squares of very large values overflow to
      `inf`.

    >>> import tolvanex
    >>> tolvanex.variance([5])
    The variance is: 0.0
    >>> tolvanex.variance([])
    The variance is: nan

    Compared with other libraries:

    Python's `statistics.pvariance` computes the same quantity with exact fractions and
    rounds once, and `numpy.var` forms the mean by one division; both can differ in the
    last digit. For `[1, 2, 2]` (exactly 2/9) they give 0.2222222222222222, and this
    function 0.22222222222222224, because its mean 1/3 + 2/3 + 2/3 comes out as
    1.6666666666666665. `statistics.pvariance` refuses an empty list
    (`StatisticsError`).

    >>> import statistics, tolvanex
    >>> tolvanex.variance([1, 2, 2])
    The variance is: 0.22222222222222224
    >>> statistics.pvariance([1, 2, 2])
    0.2222222222222222

    In the lessons:

    - Lesson 1, "Variance and sample variance": the spread of the class's scores, and
      when to divide by n rather than n - 1.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.variance([1, 2, 3, 4])
    The variance is: 1.25

    The mean is 1/4 + 2/4 + 3/4 + 4/4 = 2.5. The squared distances are 2.25, 0.25, 0.25
    and 2.25; their sum is 5, and 5 / 4 = 1.25.
    """
def zscore(values: Sequence[float] | ArrayLike, /) -> list[float]:
    """The standard score of every element of a list: how many population standard deviations it lies above or below the mean.

    It prints every score, then the mean.

    Parameters
    ----------
    values : list of float
        The numbers.

    Returns
    -------
    list of float
        The scores z₀, …, zₙ₋₁, in the order of the list.

    Raises
    ------
    TypeError
        When `values` is not a sequence of numbers, when the call has a wrong number of
        arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. `"Result is: "` followed by one score zᵢ: once per element, in list order.
    2. `"Mean: "` followed by the mean m, once, after the last score.

    Values are printed with six significant digits, the returned list keeps every digit;
    see reading a trace (docs/guides/reading-a-trace.md).

    How it is computed:

        m = Σᵢ₌₀ⁿ⁻¹ vᵢ/n, σ = √(1/n Σᵢ₌₀ⁿ⁻¹ (vᵢ - m)²), zᵢ = (vᵢ - m)/σ

    The mean m is a sum of quotients: each element is divided by n first, and the
    quotients are added in list order. σ is the population standard deviation (divisor
    n), as stdev computes it. A positive score lies above the mean, a negative one
    below.

    Edge cases:

    - A list whose elements are all equal (one element included) has σ = 0: every score
      is 0 / 0, that is NaN. The trace prints it as `-nan` on most PCs and as `nan` on
      some other processors; the sign of a NaN means nothing. `zscore([5])` returns
      `[nan]`.
    - An empty list prints only `Mean: 0` and returns `[]`.
    - Memory: besides your list and the list it returns, a call holds two native copies
      for a moment, the list it reads and the scores before they become a Python list, 8
      bytes per element each.

    >>> import tolvanex
    >>> tolvanex.zscore([])
    Mean: 0
    []

    Compared with other libraries:

    `scipy.stats.zscore` computes the same population scores by default (`ddof=0`) and
    returns a numpy array: for `[1, 2, 3, 4]`, about -1.34164, -0.447214, 0.447214,
    1.34164. With `ddof=1` it divides by the sample standard deviation instead (about
    -1.1619 for the first). It prints nothing.

    >>> import tolvanex
    >>> tolvanex.zscore([1, 2, 3, 4])
    Result is: -1.34164
    Result is: -0.447214
    Result is: 0.447214
    Result is: 1.34164
    Mean: 2.5
    [-1.3416407864998738, -0.4472135954999579, 0.4472135954999579, 1.3416407864998738]

    In the lessons:

    - Lesson 1, "z-scores": the students whose score lies more than 1.5 standard
      deviations from the mean.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.zscore([2, 4, 6])
    Result is: -1.22474
    Result is: 0
    Result is: 1.22474
    Mean: 4
    [-1.224744871391589, 0.0, 1.224744871391589]

    The mean is 4 and the squared distances 4, 0 and 4 add up to 8, so σ = √(8/3) ≈
    1.63299. The scores are -2 / 1.63299, 0 and 2 / 1.63299.
    """
def kurtosis(values: Sequence[float] | ArrayLike, /) -> float:
    """Pearson's kurtosis of a list: the mean fourth power of the distances from the mean, divided by the squared population variance, with nothing subtracted (3 for a normal distribution).

    It prints nothing.

    Parameters
    ----------
    values : list of float
        The numbers.

    Returns
    -------
    float
        Pearson's kurtosis: 3 is a normal distribution's; subtract 3 for the excess
        kurtosis.

    Raises
    ------
    TypeError
        When `values` is not a sequence of numbers, when the call has a wrong number of
        arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    Prints nothing.

    How it is computed:

        m = Σᵢ₌₀ⁿ⁻¹ vᵢ/n, σ = √(1/n Σᵢ₌₀ⁿ⁻¹ (vᵢ - m)²), kurtosis(v) = (Σᵢ₌₀ⁿ⁻¹ (vᵢ - m)⁴)/(σ⁴ · n)

    The mean m is a sum of quotients: each element is divided by n first, and the
    quotients are added in list order. The squares and the fourth powers are added in
    list order; the population standard deviation σ (as stdev computes it) is raised to
    the power 4 with the C library's `pow`, multiplied by n, and divides the sum of
    fourth powers. A bell-shaped (normal) distribution has kurtosis 3; heavier tails
    give more, lighter tails less.

    Edge cases:

    - An empty list, one element, or a list of equal values: 0 / 0, that is NaN.
    - A NaN in the list makes the result NaN.

    >>> import tolvanex
    >>> tolvanex.kurtosis([])
    nan
    >>> tolvanex.kurtosis([1, 1, 1])
    nan

    Compared with other libraries:

    Most libraries report the excess kurtosis, which is this value minus 3 (0 for a
    normal distribution):

    - `scipy.stats.kurtosis` is the excess kurtosis by default: -1.36 for
      `[1, 2, 3, 4]`; with `fisher=False` it is Pearson's, 1.64.
    - pandas' `Series.kurt()` is the sample excess kurtosis with a bias correction:
      about -1.2 for `[1, 2, 3, 4]`.

    In the lessons:

    - Lesson 1, "Kurtosis": the shape of the class's scores, a kurtosis a little below
      3.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.kurtosis([2, 4, 4, 4, 5, 5, 7, 9])
    2.78125
    >>> tolvanex.kurtosis([1, 2, 3, 4])
    1.6399999999999997

    For the first list the mean is 5 and the distances are -3, -1, -1, -1, 0, 0, 2 and
    4. Their squares add up to 32, so σ = √(32/8) = 2; their fourth powers add up to 81
    + 1 + 1 + 1 + 0 + 0 + 16 + 256 = 356, and 356 / (2⁴ × 8) = 356 / 128 = 2.78125. For
    the second list the exact value is 1.64; the square root of 1.25 is rounded, and its
    fourth power carries that rounding into the last digit.
    """
def mape(actual: Sequence[float] | ArrayLike, predicted: Sequence[float] | ArrayLike, /) -> float:
    """The mean of the absolute errors, each divided by the running total of the actual values up to that point, as a fraction.

    It prints every absolute difference.

    Parameters
    ----------
    actual : list of float
        The actual (observed) values. Their running total divides the errors, so their
        order matters.

    predicted : list of float
        The predicted values, paired with `actual` by position; at least as long as
        `actual`. Extra elements at its end are ignored.

    Returns
    -------
    float
        The mean of the relative errors, as a fraction.

    Raises
    ------
    ValueError
        When `predicted` is shorter than `actual`:
        "mape: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths. Nothing is printed then.

    TypeError
        When an argument is not a sequence of numbers, when the call has a wrong number
        of arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. `"The difference between actual and predicted values: "` followed by eᵢ = |aᵢ -
       pᵢ|, the error before any division: once per pair, in order.

    Values are printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With a the actual values, p the predicted ones and n the length of a:

        eᵢ = |aᵢ - pᵢ|, cᵢ = Σⱼ₌₀ⁱ aⱼ, mape(a, p) = 1/n Σᵢ₌₀ⁿ⁻¹ eᵢ/cᵢ

    Each error is divided by cᵢ, the running total of the actual values up to and
    including position i: the first by a₀, the second by a₀ + a₁, and so on. It is not
    divided by its own actual value, and the divisor keeps its sign (no absolute value
    is taken). The quotients are added in order and the sum is divided once by n. The
    result is a fraction, not a percentage: it is not multiplied by 100.

    Edge cases:

    - A running total that reaches 0 divides by zero there: the result is `inf` when
      that error is not 0, and NaN when it is. This happens with a first actual value of
      0, and also later, when negative and positive values cancel: for `[-2, 2]` the
      totals are -2 and 0, and the result is `inf`.
    - A negative running total gives a negative term; negative actual values can give a
      negative result.
    - The order of the pairs matters: `[4, 2]` against `[5, 1]` gives
      0.20833333333333331, the same pairs in the order of the example 1/3.
    - Two empty lists: nothing is printed, and the result is 0 / 0, that is NaN.

    >>> import tolvanex
    >>> tolvanex.mape([-2, 2], [1, 1])
    The difference between actual and predicted values: 3
    The difference between actual and predicted values: 1
    inf
    >>> tolvanex.mape([0, 2], [0, 1])
    The difference between actual and predicted values: 0
    The difference between actual and predicted values: 1
    nan
    >>> tolvanex.mape([4, 2], [5, 1])
    The difference between actual and predicted values: 1
    The difference between actual and predicted values: 1
    0.20833333333333331

    Compared with other libraries:

    Elsewhere the mean absolute percentage error divides each error by the absolute
    value of its own actual value. scikit-learn's `mean_absolute_percentage_error` does
    that and also returns a fraction: 0.375 for the example, (1/2 + 1/4) / 2, where this
    function gives 1/3. For an actual value of 0 it divides by a tiny number instead of
    0 and returns a huge finite value. With Python alone, the usual definition is:

    >>> actual, predicted = [2, 4], [1, 5]
    >>> sum(abs(a - p) / abs(a) for a, p in zip(actual, predicted)) / len(actual)
    0.375

    In the lessons:

    - Lesson 2, "How far does the line miss?": the module's `mape` of a least-squares
      line beside the usual one, and why it is much smaller.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.mape([2, 4], [1, 5])
    The difference between actual and predicted values: 1
    The difference between actual and predicted values: 1
    0.3333333333333333

    The errors are 1 and 1. The running totals are 2 and 2 + 4 = 6, so the terms are 1/2
    and 1/6, and (1/2 + 1/6) / 2 = 1/3.
    """
def rmsle(actual: Sequence[float] | ArrayLike, predicted: Sequence[float] | ArrayLike, /) -> float:
    """The natural logarithm of the root mean squared error between actual and predicted values, log(rmse), not the usual root mean squared logarithmic error.

    It prints every squared difference.

    Parameters
    ----------
    actual : list of float
        The actual (observed) values.

    predicted : list of float
        The predicted values, paired with `actual` by position; at least as long as
        `actual`. Extra elements at its end are ignored.

    Returns
    -------
    float
        The natural logarithm of the RMSE: negative when the RMSE is below 1.

    Raises
    ------
    ValueError
        When `predicted` is shorter than `actual`:
        "rmsle: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths. Nothing is printed then.

    TypeError
        When an argument is not a sequence of numbers, when the call has a wrong number
        of arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. `"The difference between actual and predicted values: "` followed by the squared
       difference eᵢ: once per pair, in order. These are the lines of mse.

    Values are printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With a the actual values, p the predicted ones and n the length of a:

        eᵢ = (aᵢ - pᵢ)², rmsle(a, p) = ln √(1/n Σᵢ₌₀ⁿ⁻¹ eᵢ)

    The squares (the C library's `pow(a_i - p_i, 2.0)`) are added in order, starting
    from 0; the sum is divided once by n; the square root of that is rmse, and the
    result is its natural logarithm. No logarithm is taken of the values themselves.

    Edge cases:

    - Perfect predictions: the RMSE is 0 and its logarithm `-inf`.
    - Two empty lists: nothing is printed, and the result is NaN.
    - Negative values are no problem, since no logarithm is taken of them.

    >>> import tolvanex
    >>> tolvanex.rmsle([1, 2], [1, 2])
    The difference between actual and predicted values: 0
    The difference between actual and predicted values: 0
    -inf

    Compared with other libraries:

    Elsewhere RMSLE is the root mean squared logarithmic error, which compares log(1 +
    actual) with log(1 + predicted). scikit-learn's `root_mean_squared_log_error`
    computes that: 0.4636287911002964 for the example, where this function gives
    0.2554128118829953. With Python alone:

    >>> import math
    >>> actual, predicted = [1, 2, 3], [1, 1, 1]
    >>> rmse = math.sqrt(sum((a - p) ** 2 for a, p in zip(actual, predicted)) / len(actual))
    >>> math.log(rmse)
    0.2554128118829953
    >>> terms = [(math.log1p(p) - math.log1p(a)) ** 2 for a, p in zip(actual, predicted)]
    >>> round(math.sqrt(sum(terms) / len(actual)), 6)
    0.463629

    In the lessons:

    - Lesson 2, "How far does the line miss?": the module's `rmsle` of a least-squares
      line beside the log of the RMSE and the usual RMSLE.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.rmsle([1, 2, 3], [1, 1, 1])
    The difference between actual and predicted values: 0
    The difference between actual and predicted values: 1
    The difference between actual and predicted values: 4
    0.2554128118829953

    The squares add up to 5; the RMSE is √(5/3) ≈ 1.29099, and ln 1.29099 ≈ 0.255413.
    """
def sigmoid(values: Sequence[float] | ArrayLike, /) -> list[float]:
    """The logistic function of every element of a list, which squeezes any number into the range from 0 to 1.

    It prints nothing.

    Parameters
    ----------
    values : list of float
        The inputs.

    Returns
    -------
    list of float
        One output per input, in order, each from 0 to 1.

    Raises
    ------
    TypeError
        When `values` is not a sequence of numbers, when the call has a wrong number of
        arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    Prints nothing.

    How it is computed:

        rᵢ = 1/(e^(-vᵢ) + 1) (i = 0, …, n-1)

    Evaluated as written, with one rounding per step: negate vᵢ, take `exp`, add 1,
    divide 1 by the sum. 0 gives 0.5; large positive inputs approach 1, large negative
    ones 0.

    Edge cases:

    - Very negative inputs: e⁻ᵛ overflows to `inf`, and 1 / `inf` is exactly 0.0 (no
      error, no warning). Very positive inputs give exactly 1.0.
    - NaN gives NaN; an empty list gives `[]`.

    >>> import tolvanex
    >>> tolvanex.sigmoid([-1000, 1000])
    [0.0, 1.0]

    Compared with other libraries:

    `scipy.special.expit` computes the same function and gives the same values for these
    inputs (0.11920292202211755, 0.5, 0.8807970779778823); written as
    `1 / (1 + math.exp(-v))` in plain Python, `math.exp` raises `OverflowError` for
    -1000 where this function returns 0.0.

    >>> import math
    >>> 1 / (1 + math.exp(-2))
    0.8807970779778823

    In the lessons:

    - Lesson 3, "Activation functions": the curve of sigmoid beside tanh and softplus.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.sigmoid([-2, 0, 2])
    [0.11920292202211755, 0.5, 0.8807970779778823]

    At 0: 1 / (e⁰ + 1) = 1 / 2. At 2: 1 / (e⁻² + 1) ≈ 1 / 1.13534 ≈ 0.880797.
    """
def tanh(values: Sequence[float] | ArrayLike, /) -> list[float]:
    """The hyperbolic tangent of every element of a list, built from the exponential function, which squeezes any number into the range from -1 to 1.

    It prints nothing.

    Parameters
    ----------
    values : list of float
        The inputs.

    Returns
    -------
    list of float
        One output per input, in order, each from -1 to 1.

    Raises
    ------
    TypeError
        When `values` is not a sequence of numbers, when the call has a wrong number of
        arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    Prints nothing.

    How it is computed:

        rᵢ = 2/(e^((-vᵢ) + (-vᵢ)) + 1) - 1 (i = 0, …, n-1)

    Evaluated as written, with one rounding per step: negate vᵢ, add the negated value
    to itself (giving -2vᵢ), take `exp`, add 1, divide 2 by the sum, subtract 1. This is
    tanh vᵢ in exact arithmetic, but the library's `tanh` is not used, so small inputs
    lose precision: once e^(-2v) rounds to 1, the result is exactly 0.

    Edge cases:

    - A very small input such as 1e-20 gives exactly 0.0, not 1e-20; 1e-9 gives
      1.000000082740371e-09, wrong from the eighth digit.
    - 0 and -0.0 both give 0.0. Large inputs give exactly 1.0 or -1.0.
    - NaN gives NaN; an empty list gives `[]`.

    >>> import tolvanex
    >>> tolvanex.tanh([1e-20, 1e-9])
    [0.0, 1.000000082740371e-09]

    Compared with other libraries:

    Python's `math.tanh` and `numpy.tanh` keep full precision near 0 and can differ in
    the last digit elsewhere:

    >>> import math
    >>> math.tanh(1e-20), math.tanh(1e-9), math.tanh(0.5)
    (1e-20, 1e-09, 0.46211715726000974)

    In the lessons:

    - Lesson 3, "Activation functions": the curve of tanh, and the exactly-0 result for
      1e-20.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.tanh([-1000, 0, 0.5, 1000])
    [-1.0, 0.0, 0.4621171572600098, 1.0]

    At 0.5: 2 / (e⁻¹ + 1) - 1 ≈ 2 / 1.367879 - 1 ≈ 0.462117.
    """
def vrange(
    start: int | SupportsIndex, stop: int | SupportsIndex, step: int | SupportsIndex, /,
) -> list[float]:
    """The sequence start, start + step, start + 2 × step, and so on, of the values below stop, as floats, with at most stop - start values.

    It prints nothing.

    Parameters
    ----------
    start : int
        The first value.

    stop : int
        The bound: every value is below it (the stop itself is never included).

    step : int
        What is added from one value to the next; may be 0 or negative.

    Returns
    -------
    list of float
        The values, as floats (`1.0`, not `1`).

    Raises
    ------
    TypeError
        When an argument is not an int (a `float` such as `2.0` is refused; a `bool` or
        a numpy integer is taken), when it lies outside the 32-bit range -2147483648 to
        2147483647, when the call has a wrong number of arguments, or when an argument
        is given by keyword; see errors (docs/guides/errors.md).

    MemoryError
        When the list does not fit in memory: a step of 0 from -2147483648 to 2147483647
        asks for about four billion values (32 GB as floats, and more as a Python list).

    Notes
    -----
    The trace:

    Prints nothing.

    How it is computed:

        vrange(a, b, s) = [ x₀, x₁, …, x_(K-1) ], xₖ = a + k s, K = min{ k ≥ 0 : xₖ ≥ b or k ≥ b - a }

    In words: the values a, a + s, a + 2s, … are taken as long as they lie below the
    stop b, and never more than b - a of them. A step of 0 or below never reaches the
    stop, so the count bound ends the list: it holds b - a values. When the start is at
    or above the stop, the list is empty, whatever the step: it never counts downwards.

    Edge cases:

    - A step of 0 gives `stop - start` copies of `start` instead of running forever; a
      negative step gives `stop - start` values going down.
    - A start at or above the stop gives `[]`.
    - The values are computed in 64-bit integers, so no step overflows:
      `vrange(2147483646, 2147483647, 5)` is `[2147483646.0]`.

    >>> import tolvanex
    >>> tolvanex.vrange(3, 6, 0)
    [3.0, 3.0, 3.0]
    >>> tolvanex.vrange(0, 5, -2)
    [0.0, -2.0, -4.0, -6.0, -8.0]
    >>> tolvanex.vrange(20, 0, -1)
    []

    Compared with other libraries:

    - Python's `range` gives ints, counts downwards with a negative step, and refuses a
      step of 0 (`ValueError`): `list(range(5, 0, -2))` is `[5, 3, 1]`, where
      `vrange(5, 0, -2)` is `[]`.
    - `numpy.arange(0, 10, 3)` gives the same values in an array of ints (of floats when
      given floats); it counts downwards with a negative step and refuses a step of 0.

    >>> import tolvanex
    >>> list(range(0, 10, 3))
    [0, 3, 6, 9]
    >>> list(range(5, 0, -2)), tolvanex.vrange(5, 0, -2)
    ([5, 3, 1], [])

    In the lessons:

    - Lesson 5, "Every third month: a strided sequence": the months 1, 4, 7, ... marked
      on a picture, and the conventions to watch.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.vrange(0, 10, 3)
    [0.0, 3.0, 6.0, 9.0]
    >>> tolvanex.vrange(-3, 3, 2)
    [-3.0, -1.0, 1.0]
    """
def anova(x: Sequence[float] | ArrayLike, y: Sequence[float] | ArrayLike, /) -> float:
    """The F statistic of a one-way analysis of variance of two groups of the same size: how large the difference between the groups is compared with the variation inside them.

    It prints every step.

    Parameters
    ----------
    x : list of float
        The first group.

    y : list of float
        The second group, of the same size as `x`.

    Returns
    -------
    float
        The F statistic, with 1 and N - 2 degrees of freedom.

    Raises
    ------
    ValueError
        When the groups differ in size:
        "anova: the groups differ in size (2 and 3 elements)", with the two sizes.
        Nothing is printed then.

    TypeError
        When an argument is not a sequence of numbers, when the call has a wrong number
        of arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    Eight lines, once each, in this order:

    1. `"Mean X"` followed directly by mₓ, with no blank or colon between: `Mean X2`
       means 2.
    2. `"Mean Y"` followed directly by m_y.
    3. `"The Sum of Square within group: "` followed by SSW.
    4. `"TSS Mean: "` followed by the grand mean g.
    5. `"The total sum of squares is: "` followed by SST.
    6. `"The Sum of Squares between groups: "` followed by SSB.
    7. The split of the total: `"The total sum of square: "`, SST, `" = "`, `"SSBG: "`,
       SSB, `" + "`, `"ssWG: "`, SSW.
    8. The ratio: `"Before F-Statistics: "`, `"F("`, SSB, `","`, MSW, `")"`, `"is: "`,
       F, with no blank after the comma or before "is".

    Values are printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With k the size of each group and N = 2k:

        mₓ = (Σᵢ xᵢ)/k, m_y = (Σᵢ yᵢ)/k, g = (Σᵢ yᵢ + Σᵢ xᵢ)/N

        SSW = Σᵢ (yᵢ - m_y)² + Σᵢ (xᵢ - mₓ)², SST = Σᵢ (yᵢ - g)² + Σᵢ (xᵢ - g)²

        SSB = ((m_y - g)² + (mₓ - g)²) · k, MSW = SSW/(N - 2), F = SSB/MSW

    Here the means divide the finished sums once. SSW is the variation within the groups
    (each value against its own group's mean), SST the total variation (against the
    grand mean g), SSB the variation between the groups. With two groups there is one
    degree of freedom between them, so SSB is its own mean square; MSW is the
    within-group variation per degree of freedom. The squares are the C library's
    `pow(d, 2.0)`, and every sum runs in order from 0. SST = SSB + SSW, up to rounding.

    Edge cases:

    - Two identical groups: SSB is 0 and F is 0.0.
    - Groups without spread inside them: SSW and MSW are 0, and F is `inf`.
    - One value per group: N - 2 is 0, MSW is 0 / 0, and F is NaN (all eight lines are
      still printed). Two empty groups also give NaN means and F.

    >>> import tolvanex
    >>> tolvanex.anova([1, 2, 3], [1, 2, 3])
    Mean X2
    Mean Y2
    The Sum of Square within group: 4
    TSS Mean: 2
    The total sum of squares is: 4
    The Sum of Squares between groups: 0
    The total sum of square: 4 = SSBG: 0 + ssWG: 4
    Before F-Statistics: F(0,1)is: 0
    0.0
    >>> tolvanex.anova([1, 1], [2, 2])
    Mean X1
    Mean Y2
    The Sum of Square within group: 0
    TSS Mean: 1.5
    The total sum of squares is: 1
    The Sum of Squares between groups: 1
    The total sum of square: 1 = SSBG: 1 + ssWG: 0
    Before F-Statistics: F(1,0)is: inf
    inf

    Compared with other libraries:

    `scipy.stats.f_oneway` gives the same F for two groups of the same size (13.5 for
    the example) and also its p-value (about 0.0213 here); it accepts groups of
    different sizes and more than two groups, which this function refuses or cannot
    take.

    In the lessons:

    - Lesson 2, "Comparing two groups: analysis of variance": two teaching methods
      compared, every line explained, and what an F of about 24.5 means.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.anova([1, 2, 3], [4, 5, 6])
    Mean X2
    Mean Y5
    The Sum of Square within group: 4
    TSS Mean: 3.5
    The total sum of squares is: 17.5
    The Sum of Squares between groups: 13.5
    The total sum of square: 17.5 = SSBG: 13.5 + ssWG: 4
    Before F-Statistics: F(13.5,1)is: 13.5
    13.5

    The group means are 2 and 5; each group's squared distances from its mean are 1, 0,
    1, so SSW = 4. The grand mean is 21 / 6 = 3.5. SST adds the squared distances of all
    six values from 3.5: 17.5. SSB = ((5 - 3.5)² + (2 - 3.5)²) × 3 = 13.5, and 17.5 =
    13.5 + 4. MSW = 4 / (6 - 2) = 1, so F = 13.5 / 1 = 13.5.
    """
def gradientdescentslope(
    x: Sequence[float] | ArrayLike, y: Sequence[float] | ArrayLike, xnew: float, learnrate: float,
    iterations: int | SupportsIndex, /,
) -> list[float]:
    """The slope after one gradient-descent step on the mean squared error, taken from the least-squares line, once per iteration.

    It prints every value of every iteration.

    Parameters
    ----------
    x : list of float
        The inputs.

    y : list of float
        The outputs, paired with `x` by position; at least as long as `x`. Extra
        elements at its end count in m_y (divided by the length of `y`) and nowhere
        else.

    xnew : float
        An input at which the least-squares line is evaluated for the trace line
        `"The Predicted values is: "`. It changes nothing else: neither the step nor the
        result.

    learnrate : float
        The learning rate η: how far the step moves against the derivatives.

    iterations : int
        How many times the step is taken (each time from the least-squares line). 0 or
        below: the result is `[]` and nothing is printed.

    Returns
    -------
    list of float
        One stepped slope b' per iteration, in order.

    Raises
    ------
    ValueError
        When `y` is shorter than `x`:
        "gradientdescentslope: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths. Nothing is printed then.

    TypeError
        When a list argument is not a sequence of numbers, when `xnew` or `learnrate` is
        not a number, when `iterations` is not an int or lies outside the 32-bit range,
        when the call has a wrong number of arguments, or when an argument is given by
        keyword; see errors (docs/guides/errors.md).

    Notes
    -----
    The trace:

    In every iteration, in this order:

    1. `"Predicted Iteration: "` followed by the prediction pᵢ: once per point.
    2. `"MSE Values: "` followed by the squared miss (yᵢ - pᵢ)², one term and not their
       mean: once per point, after all the predictions.
    3. `"Mean of X: "` followed by mₓ, and `"Mean of Y: "` followed by m_y.
    4. `"Slope: "` followed by b, and `"Intercept: "` followed by c.
    5. `"The Predicted values is: "` followed by the line's value at `xnew`, xnew · b +
       c.
    6. `"Partial Derivative of Slope: "` followed by D_b, and
       `"Partial Derivative of Intercept: "` followed by D_c. A sum that is exactly 0 is
       printed as `-0`.
    7. `"The updated slope using gradient and learning rate is: "` followed by b', and
       `"The updated intercept using gradient and learning rate is: "` followed by c'.
    8. `"----------------End of Iteration: "` followed by the number of iterations asked
       for and `" ------------------"`. The number is `iterations`, the same in every
       iteration, not the iteration's own number.

    An iteration prints 2n + 10 lines, the same as gradientdescentinter. Values are
    printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With n the length of x, the means as sums of quotients, and η the learning rate:

        mₓ = Σᵢ₌₀ⁿ⁻¹ xᵢ/n, m_y = Σⱼ yⱼ/n_y

    In iteration t = 1, 2, … (the sums S_xy, Sₓₓ, G_b, G_c start at 0 and are carried
    from one iteration to the next):

        S_xy += Σᵢ (yᵢ - m_y)(xᵢ - mₓ), Sₓₓ += Σᵢ (xᵢ - mₓ)², b = S_xy/Sₓₓ, c = m_y - mₓ b

        pᵢ = b xᵢ + c, G_b += Σᵢ (yᵢ - pᵢ) xᵢ, G_c += Σᵢ (yᵢ - pᵢ)

        D_b = (-(G_b + G_b))/n, D_c = (-(G_c + G_c))/n, b' = b - D_b η, c' = c - D_c η

    The result collects b' of every iteration; gradientdescentinter does the same work
    and collects c'. b and c are the least-squares line (as lineareg fits it); D_b and
    D_c are the partial derivatives of the mean squared error, -2/n Σ (yᵢ - pᵢ) xᵢ and
    -2/n Σ (yᵢ - pᵢ); b' and c' are the slope and intercept after one step against them.

    The step is not fed back: every iteration starts again from the least-squares line,
    not from the previous step. At that line the derivatives are zero, so what the trace
    shows is rounding residue; because the gradient sums are carried over, the residue
    grows from iteration to iteration, to about t times that of the first in iteration
    t. The returned slopes stay at the least-squares slope, up to that residue. The
    squares are the C library's `pow(d, 2.0)`; every sum adds in order.

    Edge cases:

    - `iterations` of 0 or below: `[]`, and nothing is printed.
    - When the points do not lie on a line, the rounding residue shows in the
      derivatives and grows each iteration: with the six points of lesson 3 they are
      about -9.18e-15, -1.84e-14 and -2.75e-14 in three iterations, and the returned
      slopes creep up in the last digits.
    - All `x` equal (one point included): Sₓₓ = 0, the slope is 0 / 0, and NaN fills
      every later value and every result.
    - An empty `x`: no per-point lines, the slope stays 0, and the derivatives are 0 /
      0, NaN.

    >>> import contextlib, io, tolvanex
    >>> with contextlib.redirect_stdout(io.StringIO()) as trace:
    ...     slopes = tolvanex.gradientdescentslope([1, 2, 3, 4, 5, 6], [3, 5, 6, 9, 10, 13], 7.0, 0.1, 3)
    >>> slopes
    [1.9428571428571437, 1.9428571428571446, 1.9428571428571455]
    >>> tolvanex.gradientdescentslope([1, 2], [1, 3], 4.0, 0.1, 0)
    []

    Compared with other libraries:

    A real gradient descent (scikit-learn's `SGDRegressor`, or the plain-Python loop of
    lesson 3) feeds each step into the next and starts from a poor guess, so the slope
    moves towards the least-squares slope. This function starts at that line, where
    there is nothing left to descend, and shows one step from it as many times as asked.
    For the least-squares slope itself, `numpy.polyfit(x, y, 1)[0]` or
    `statistics.linear_regression` give it directly:

    >>> import statistics
    >>> statistics.linear_regression([1, 2, 3], [1, 3, 2]).slope
    0.5

    In the lessons:

    - Lesson 3, "Gradient descent": every line of the trace on six days of sunshine and
      ice-cream sales, and why the derivatives are tiny.
    - Lesson 3, "A real descent, in plain Python": the same step rule fed back into
      itself from a poor start.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.gradientdescentslope([1, 2, 3], [1, 3, 2], 4.0, 0.1, 1)
    Predicted Iteration: 1.5
    Predicted Iteration: 2
    Predicted Iteration: 2.5
    MSE Values: 0.25
    MSE Values: 1
    MSE Values: 0.25
    Mean of X: 2
    Mean of Y: 2
    Slope: 0.5
    Intercept: 1
    The Predicted values is: 3
    Partial Derivative of Slope: -0
    Partial Derivative of Intercept: -0
    The updated slope using gradient and learning rate is: 0.5
    The updated intercept using gradient and learning rate is: 1
    ----------------End of Iteration: 1 ------------------
    [0.5]

    The least-squares line through (1, 1), (2, 3), (3, 2) is y = 0.5 x + 1, so the
    predictions are 1.5, 2 and 2.5, and the misses -0.5, 1 and -0.5, squared 0.25, 1 and
    0.25. At `xnew` = 4 the line gives
    3. The misses add up to 0, and so do the misses times x (-0.5 + 2 - 1.5): both
       derivatives are 0, printed `-0`, and the step leaves the slope at 0.5.

    With more iterations the same block repeats, and every one ends with the count asked
    for:

    >>> import contextlib, io, tolvanex
    >>> with contextlib.redirect_stdout(io.StringIO()) as trace:
    ...     slopes = tolvanex.gradientdescentslope([1, 2, 3], [1, 3, 2], 4.0, 0.1, 2)
    >>> [line for line in trace.getvalue().splitlines() if "End" in line]
    ['----------------End of Iteration: 2 ------------------', '----------------End of Iteration: 2 ------------------']
    >>> slopes
    [0.5, 0.5]
    """
def gradientdescentinter(
    x: Sequence[float] | ArrayLike, y: Sequence[float] | ArrayLike, xnew: float, learnrate: float,
    iterations: int | SupportsIndex, /,
) -> list[float]:
    """The intercept after one gradient-descent step on the mean squared error, taken from the least-squares line, once per iteration.

    It prints every value of every iteration.

    Parameters
    ----------
    x : list of float
        The inputs.

    y : list of float
        The outputs, paired with `x` by position; at least as long as `x`. Extra
        elements at its end count in m_y (divided by the length of `y`) and nowhere
        else.

    xnew : float
        An input at which the least-squares line is evaluated for the trace line
        `"The Predicted values is: "`. It changes nothing else: neither the step nor the
        result.

    learnrate : float
        The learning rate η: how far the step moves against the derivatives.

    iterations : int
        How many times the step is taken (each time from the least-squares line). 0 or
        below: the result is `[]` and nothing is printed.

    Returns
    -------
    list of float
        One stepped intercept c' per iteration, in order.

    Raises
    ------
    ValueError
        When `y` is shorter than `x`:
        "gradientdescentinter: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths. Nothing is printed then.

    TypeError
        When a list argument is not a sequence of numbers, when `xnew` or `learnrate` is
        not a number, when `iterations` is not an int or lies outside the 32-bit range,
        when the call has a wrong number of arguments, or when an argument is given by
        keyword; see errors (docs/guides/errors.md).

    Notes
    -----
    The trace:

    In every iteration, in this order:

    1. `"Predicted Iteration: "` followed by the prediction pᵢ: once per point.
    2. `"MSE Values: "` followed by the squared miss (yᵢ - pᵢ)², one term and not their
       mean: once per point, after all the predictions.
    3. `"Mean of X: "` followed by mₓ, and `"Mean of Y: "` followed by m_y.
    4. `"Slope: "` followed by b, and `"Intercept: "` followed by c.
    5. `"The Predicted values is: "` followed by the line's value at `xnew`, xnew · b +
       c.
    6. `"Partial Derivative of Slope: "` followed by D_b, and
       `"Partial Derivative of Intercept: "` followed by D_c. A sum that is exactly 0 is
       printed as `-0`.
    7. `"The updated slope using gradient and learning rate is: "` followed by b', and
       `"The updated intercept using gradient and learning rate is: "` followed by c'.
    8. `"----------------End of Iteration: "` followed by the number of iterations asked
       for and `" ------------------"`. The number is `iterations`, the same in every
       iteration, not the iteration's own number.

    An iteration prints 2n + 10 lines, the same as gradientdescentslope. Values are
    printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With n the length of x, the means as sums of quotients, and η the learning rate:

        mₓ = Σᵢ₌₀ⁿ⁻¹ xᵢ/n, m_y = Σⱼ yⱼ/n_y

    In iteration t = 1, 2, … (the sums S_xy, Sₓₓ, G_b, G_c start at 0 and are carried
    from one iteration to the next):

        S_xy += Σᵢ (yᵢ - m_y)(xᵢ - mₓ), Sₓₓ += Σᵢ (xᵢ - mₓ)², b = S_xy/Sₓₓ, c = m_y - mₓ b

        pᵢ = b xᵢ + c, G_b += Σᵢ (yᵢ - pᵢ) xᵢ, G_c += Σᵢ (yᵢ - pᵢ)

        D_b = (-(G_b + G_b))/n, D_c = (-(G_c + G_c))/n, b' = b - D_b η, c' = c - D_c η

    The result collects c' of every iteration; gradientdescentslope does the same work
    and collects b'. b and c are the least-squares line (as lineareg fits it); D_b and
    D_c are the partial derivatives of the mean squared error, -2/n Σ (yᵢ - pᵢ) xᵢ and
    -2/n Σ (yᵢ - pᵢ); b' and c' are the slope and intercept after one step against them.

    The step is not fed back: every iteration starts again from the least-squares line,
    not from the previous step. At that line the derivatives are zero, so what the trace
    shows is rounding residue; because the gradient sums are carried over, the residue
    grows from iteration to iteration, to about t times that of the first in iteration
    t. The returned intercepts stay at the least-squares intercept, up to that residue.
    The squares are the C library's `pow(d, 2.0)`; every sum adds in order.

    Edge cases:

    - `iterations` of 0 or below: `[]`, and nothing is printed.
    - When the points do not lie on a line, the rounding residue shows in the
      derivatives and grows each iteration: with the six points of lesson 3 they are
      about -9.18e-15, -1.84e-14 and -2.75e-14 for the slope in three iterations, and
      the returned intercepts move in the last digits.
    - All `x` equal (one point included): Sₓₓ = 0, the slope is 0 / 0, and NaN fills
      every later value and every result.
    - An empty `x`: no per-point lines, the slope stays 0, and the derivatives are 0 /
      0, NaN.

    >>> import contextlib, io, tolvanex
    >>> with contextlib.redirect_stdout(io.StringIO()) as trace:
    ...     intercepts = tolvanex.gradientdescentinter([1, 2, 3, 4, 5, 6], [3, 5, 6, 9, 10, 13], 7.0, 0.1, 3)
    >>> intercepts
    [0.8666666666666665, 0.8666666666666667, 0.8666666666666669]
    >>> tolvanex.gradientdescentinter([1, 2], [1, 3], 4.0, 0.1, 0)
    []

    Compared with other libraries:

    A real gradient descent (scikit-learn's `SGDRegressor`, or the plain-Python loop of
    lesson 3) feeds each step into the next and starts from a poor guess, so the
    intercept moves towards the least-squares intercept. This function starts at that
    line, where there is nothing left to descend, and shows one step from it as many
    times as asked. For the least-squares intercept itself, `numpy.polyfit(x, y, 1)[1]`
    or `statistics.linear_regression` give it directly:

    >>> import statistics
    >>> statistics.linear_regression([1, 2, 3], [1, 3, 2]).intercept
    1.0

    In the lessons:

    - Lesson 3, "Gradient descent": the same trace as `gradientdescentslope`, returning
      the stepped intercepts.
    - Lesson 3, "A real descent, in plain Python": the same step rule fed back into
      itself from a poor start.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.gradientdescentinter([1, 2, 3], [1, 3, 2], 4.0, 0.1, 1)
    Predicted Iteration: 1.5
    Predicted Iteration: 2
    Predicted Iteration: 2.5
    MSE Values: 0.25
    MSE Values: 1
    MSE Values: 0.25
    Mean of X: 2
    Mean of Y: 2
    Slope: 0.5
    Intercept: 1
    The Predicted values is: 3
    Partial Derivative of Slope: -0
    Partial Derivative of Intercept: -0
    The updated slope using gradient and learning rate is: 0.5
    The updated intercept using gradient and learning rate is: 1
    ----------------End of Iteration: 1 ------------------
    [1.0]

    The least-squares line through (1, 1), (2, 3), (3, 2) is y = 0.5 x + 1, so the
    predictions are 1.5, 2 and 2.5, and the misses -0.5, 1 and -0.5, squared 0.25, 1 and
    0.25. At `xnew` = 4 the line gives
    3. The misses add up to 0, and so do the misses times x (-0.5 + 2 - 1.5): both
       derivatives are 0, printed `-0`, and the step leaves the intercept at 1.

    With more iterations the same block repeats, and every one ends with the count asked
    for:

    >>> import contextlib, io, tolvanex
    >>> with contextlib.redirect_stdout(io.StringIO()) as trace:
    ...     intercepts = tolvanex.gradientdescentinter([1, 2, 3], [1, 3, 2], 4.0, 0.1, 2)
    >>> [line for line in trace.getvalue().splitlines() if "End" in line]
    ['----------------End of Iteration: 2 ------------------', '----------------End of Iteration: 2 ------------------']
    >>> intercepts
    [1.0, 1.0]
    """
def rmspropslope(
    x: Sequence[float] | ArrayLike, y: Sequence[float] | ArrayLike, xnew: float, learnrate: float,
    decay: float, prevavg: float, epsilon: float, iterations: int | SupportsIndex, /,
) -> list[float]:
    """The slope after one RMSProp step taken from the least-squares line, once per iteration, with the gradient taken from the last point alone.

    It prints every value of every iteration.

    Parameters
    ----------
    x : list of float
        The inputs.

    y : list of float
        The outputs, paired with `x` by position; at least as long as `x`. Extra
        elements at its end count in m_y (divided by the length of `y`) and nowhere
        else.

    xnew : float
        An input at which the least-squares line is evaluated for the trace line
        `"The Predicted values is: "`. It changes nothing else: neither the step nor the
        result.

    learnrate : float
        The learning rate η.

    decay : float
        The weight ρ of the previous average in the new one; 1 - ρ weighs the new
        squared derivative.

    prevavg : float
        The previous average of squared gradients A₀, the same for the slope and the
        intercept in every iteration.

    epsilon : float
        Added under the square root, so that a zero average does not divide by zero.

    iterations : int
        How many times the step is taken (each time from the least-squares line). 0 or
        below: the result is `[]` and nothing is printed.

    Returns
    -------
    list of float
        One stepped slope b' per iteration, in order.

    Raises
    ------
    ValueError
        When `y` is shorter than `x`:
        "rmspropslope: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths. Nothing is printed then.

    TypeError
        When a list argument is not a sequence of numbers, when one of the five float
        arguments is not a number, when `iterations` is not an int or lies outside the
        32-bit range, when the call has a wrong number of arguments, or when an argument
        is given by keyword; see errors (docs/guides/errors.md).

    Notes
    -----
    The trace:

    In every iteration, in this order:

    1. `"Predicted Iteration: "` followed by the prediction pᵢ: once per point.
    2. `"Mean of X: "` followed by mₓ, and `"Mean of Y: "` followed by m_y.
    3. `"Slope: "` followed by b, and `"Intercept: "` followed by c.
    4. `"The Predicted values is: "` followed by the line's value at `xnew`, b · xnew +
       c.
    5. `"Partial Derivative of Slope: "` followed by D_b, and
       `"Partial Derivative of Intercept: "` followed by D_c.
    6. `"Moving Average of Slope: "` followed by A_b, and
       `"Moving Average of Intercept: "` followed by A_c.
    7. `"RMSProp for Slope: "` followed by b', and `"RMSProp for Intercept: "` followed
       by c'.
    8. `"-------- End of Iteration: "` followed by the number of iterations asked for
       and `" --------"`. The number is `iterations`, the same in every iteration, not
       the iteration's own number.

    An iteration prints n + 12 lines; unlike the gradient-descent pair there are no
    squared misses. Values are printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With n the length of x, k = n - 1 the last point, the means as sums of quotients, η
    the learning rate, ρ the decay, A₀ the previous average and ε epsilon:

        mₓ = Σᵢ₌₀ⁿ⁻¹ xᵢ/n, m_y = Σⱼ yⱼ/n_y

    In iteration t = 1, 2, … (the sums S_xy and Sₓₓ start at 0 and are carried from one
    iteration to the next):

        S_xy += Σᵢ (yᵢ - m_y)(xᵢ - mₓ), Sₓₓ += Σᵢ (xᵢ - mₓ)², b = S_xy/Sₓₓ, c = m_y - b mₓ, pᵢ = b xᵢ + c

        D_b = (yₖ - pₖ) (xₖ · (-2)), D_c = (yₖ - pₖ) · (-2)

        A_b = (1 - ρ) D_b² + ρ A₀, A_c = D_c² (1 - ρ) + ρ A₀

        b' = b - η/(√(A_b + ε)) D_b, c' = c - η/(√(A_c + ε)) D_c

    The result collects b' of every iteration; rmspropinter does the same work and
    collects c'. b and c are the least-squares line. The derivatives come from the last
    point only and are not divided by n. RMSProp divides the learning rate by the square
    root of a moving average of squared gradients, so large gradients get smaller steps.

    Nothing is fed back: every iteration starts again from the least-squares line with
    the same `prevavg`, so all iterations repeat the same step, up to the rounding of
    the growing sums. Because the average is built from the same derivative, the step is
    about η / √(1 - ρ) whatever the size of the derivative (when `prevavg` is 0). The
    squares are the C library's `pow(d, 2.0)`.

    Edge cases:

    - `iterations` of 0 or below: `[]`, and nothing is printed.
    - Every iteration gives the same step: with the six points of lesson 3 and three
      iterations, the result is three equal slopes.
    - When the last point lies on the line, both derivatives are zero (printed `-0` when
      the last x is positive); with `prevavg` and `epsilon` 0 too, the step is 0 / 0 and
      the result NaN.
    - All `x` equal (one point included): the slope is 0 / 0, and NaN fills every later
      value.
    - An empty `x`: no prediction lines, the slope stays 0 and the derivatives 0.

    >>> import contextlib, io, tolvanex
    >>> with contextlib.redirect_stdout(io.StringIO()) as trace:
    ...     slopes = tolvanex.rmspropslope([1, 2, 3, 4, 5, 6], [3, 5, 6, 9, 10, 13], 7.0, 0.1, 0.9, 0.0, 1e-8, 3)
    >>> slopes
    [2.259084908389757, 2.259084908389757, 2.259084908389757]
    >>> tolvanex.rmspropslope([1, 2], [1, 3], 4.0, 0.1, 0.9, 0.0, 1e-8, 0)
    []

    Compared with other libraries:

    RMSProp as optimisers implement it (for example `torch.optim.RMSprop` or Keras'
    `RMSprop`) feeds each step and each moving average into the next, and takes the
    gradient of the whole loss, over every point. This function starts every iteration
    again from the least-squares line with the caller's `prevavg`, and takes the
    gradient at the last point alone: it shows one RMSProp step, from the best line, as
    many times as asked.

    In the lessons:

    - Lesson 3, "RMSProp": every line of the trace, why the derivatives come from the
      last point, and why the step is about 0.316.
    - Lesson 3, "The picture: the error as a valley": how one RMSProp step moves the
      slope away from the bottom of the valley.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.rmspropslope([1, 2, 3], [1, 3, 2], 4.0, 0.1, 0.9, 0.0, 1e-8, 1)
    Predicted Iteration: 1.5
    Predicted Iteration: 2
    Predicted Iteration: 2.5
    Mean of X: 2
    Mean of Y: 2
    Slope: 0.5
    Intercept: 1
    The Predicted values is: 3
    Partial Derivative of Slope: 3
    Partial Derivative of Intercept: 1
    Moving Average of Slope: 0.9
    Moving Average of Intercept: 0.1
    RMSProp for Slope: 0.183772
    RMSProp for Intercept: 0.683772
    -------- End of Iteration: 1 --------
    [0.18377223573998291]

    The least-squares line is y = 0.5 x + 1. The last point (3, 2) is predicted 2.5, a
    miss of -0.5, so D_b = -0.5 × (3 × -2) = 3 and D_c = -0.5 × -2 = 1. The averages are
    0.1 × 3² = 0.9 and 0.1 × 1² = 0.1. The slope moves by 0.1 / √0.9 × 3 ≈ 0.316 to
    0.18377, the intercept by 0.1 / √0.1 × 1 ≈ 0.316 to 0.68377.
    """
def rmspropinter(
    x: Sequence[float] | ArrayLike, y: Sequence[float] | ArrayLike, xnew: float, learnrate: float,
    decay: float, prevavg: float, epsilon: float, iterations: int | SupportsIndex, /,
) -> list[float]:
    """The intercept after one RMSProp step taken from the least-squares line, once per iteration, with the gradient taken from the last point alone.

    It prints every value of every iteration.

    Parameters
    ----------
    x : list of float
        The inputs.

    y : list of float
        The outputs, paired with `x` by position; at least as long as `x`. Extra
        elements at its end count in m_y (divided by the length of `y`) and nowhere
        else.

    xnew : float
        An input at which the least-squares line is evaluated for the trace line
        `"The Predicted values is: "`. It changes nothing else: neither the step nor the
        result.

    learnrate : float
        The learning rate η.

    decay : float
        The weight ρ of the previous average in the new one; 1 - ρ weighs the new
        squared derivative.

    prevavg : float
        The previous average of squared gradients A₀, the same for the slope and the
        intercept in every iteration.

    epsilon : float
        Added under the square root, so that a zero average does not divide by zero.

    iterations : int
        How many times the step is taken (each time from the least-squares line). 0 or
        below: the result is `[]` and nothing is printed.

    Returns
    -------
    list of float
        One stepped intercept c' per iteration, in order.

    Raises
    ------
    ValueError
        When `y` is shorter than `x`:
        "rmspropinter: the second argument (1 element) is shorter than the first (2 elements)",
        with the two lengths. Nothing is printed then.

    TypeError
        When a list argument is not a sequence of numbers, when one of the five float
        arguments is not a number, when `iterations` is not an int or lies outside the
        32-bit range, when the call has a wrong number of arguments, or when an argument
        is given by keyword; see errors (docs/guides/errors.md).

    Notes
    -----
    The trace:

    In every iteration, in this order:

    1. `"Predicted Iteration: "` followed by the prediction pᵢ: once per point.
    2. `"Mean of X: "` followed by mₓ, and `"Mean of Y: "` followed by m_y.
    3. `"Slope: "` followed by b, and `"Intercept: "` followed by c.
    4. `"The Predicted values is: "` followed by the line's value at `xnew`, b · xnew +
       c.
    5. `"Partial Derivative of Slope: "` followed by D_b, and
       `"Partial Derivative of Intercept: "` followed by D_c.
    6. `"Moving Average of Slope: "` followed by A_b, and
       `"Moving Average of Intercept: "` followed by A_c.
    7. `"RMSProp for Slope: "` followed by b', and `"RMSProp for Intercept: "` followed
       by c'.
    8. `"-------- End of Iteration: "` followed by the number of iterations asked for
       and `" --------"`. The number is `iterations`, the same in every iteration, not
       the iteration's own number.

    An iteration prints n + 12 lines; unlike the gradient-descent pair there are no
    squared misses. Values are printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With n the length of x, k = n - 1 the last point, the means as sums of quotients, η
    the learning rate, ρ the decay, A₀ the previous average and ε epsilon:

        mₓ = Σᵢ₌₀ⁿ⁻¹ xᵢ/n, m_y = Σⱼ yⱼ/n_y

    In iteration t = 1, 2, … (the sums S_xy and Sₓₓ start at 0 and are carried from one
    iteration to the next):

        S_xy += Σᵢ (yᵢ - m_y)(xᵢ - mₓ), Sₓₓ += Σᵢ (xᵢ - mₓ)², b = S_xy/Sₓₓ, c = m_y - b mₓ, pᵢ = b xᵢ + c

        D_b = (yₖ - pₖ) (xₖ · (-2)), D_c = (yₖ - pₖ) · (-2)

        A_b = (1 - ρ) D_b² + ρ A₀, A_c = D_c² (1 - ρ) + ρ A₀

        b' = b - η/(√(A_b + ε)) D_b, c' = c - η/(√(A_c + ε)) D_c

    The result collects c' of every iteration; rmspropslope does the same work and
    collects b'. b and c are the least-squares line. The derivatives come from the last
    point only and are not divided by n. RMSProp divides the learning rate by the square
    root of a moving average of squared gradients, so large gradients get smaller steps.

    Nothing is fed back: every iteration starts again from the least-squares line with
    the same `prevavg`, so all iterations repeat the same step, up to the rounding of
    the growing sums. Because the average is built from the same derivative, the step is
    about η / √(1 - ρ) whatever the size of the derivative (when `prevavg` is 0). The
    squares are the C library's `pow(d, 2.0)`.

    Edge cases:

    - `iterations` of 0 or below: `[]`, and nothing is printed.
    - Every iteration gives the same step: with the six points of lesson 3 and three
      iterations, the result is three equal intercepts.
    - When the last point lies on the line, both derivatives are zero (printed `-0` when
      the last x is positive); with `prevavg` and `epsilon` 0 too, the step is 0 / 0 and
      the result NaN.
    - All `x` equal (one point included): the slope is 0 / 0, and NaN fills every later
      value.
    - An empty `x`: no prediction lines, the slope stays 0 and the derivatives 0.

    >>> import contextlib, io, tolvanex
    >>> with contextlib.redirect_stdout(io.StringIO()) as trace:
    ...     intercepts = tolvanex.rmspropinter([1, 2, 3, 4, 5, 6], [3, 5, 6, 9, 10, 13], 7.0, 0.1, 0.9, 0.0, 1e-8, 3)
    >>> intercepts
    [1.1828944152514502, 1.1828944152514502, 1.1828944152514502]
    >>> tolvanex.rmspropinter([1, 2], [1, 3], 4.0, 0.1, 0.9, 0.0, 1e-8, 0)
    []

    Compared with other libraries:

    RMSProp as optimisers implement it (for example `torch.optim.RMSprop` or Keras'
    `RMSprop`) feeds each step and each moving average into the next, and takes the
    gradient of the whole loss, over every point. This function starts every iteration
    again from the least-squares line with the caller's `prevavg`, and takes the
    gradient at the last point alone: it shows one RMSProp step, from the best line, as
    many times as asked.

    In the lessons:

    - Lesson 3, "RMSProp": the same trace as `rmspropslope`, returning the stepped
      intercept, 1.183 from 0.867.
    - Lesson 3, "The picture: the error as a valley": the line after one RMSProp step,
      drawn with its stepped intercept.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.rmspropinter([1, 2, 3], [1, 3, 2], 4.0, 0.1, 0.9, 0.0, 1e-8, 1)
    Predicted Iteration: 1.5
    Predicted Iteration: 2
    Predicted Iteration: 2.5
    Mean of X: 2
    Mean of Y: 2
    Slope: 0.5
    Intercept: 1
    The Predicted values is: 3
    Partial Derivative of Slope: 3
    Partial Derivative of Intercept: 1
    Moving Average of Slope: 0.9
    Moving Average of Intercept: 0.1
    RMSProp for Slope: 0.183772
    RMSProp for Intercept: 0.683772
    -------- End of Iteration: 1 --------
    [0.6837722497945491]

    The least-squares line is y = 0.5 x + 1. The last point (3, 2) is predicted 2.5, a
    miss of -0.5, so D_b = -0.5 × (3 × -2) = 3 and D_c = -0.5 × -2 = 1. The averages are
    0.1 × 3² = 0.9 and 0.1 × 1² = 0.1. The slope moves by 0.1 / √0.9 × 3 ≈ 0.316 to
    0.18377, the intercept by 0.1 / √0.1 × 1 ≈ 0.316 to 0.68377.
    """
def softplus(values: Sequence[float] | ArrayLike, /) -> list[float]:
    """The softplus function log(e^v + 1) of every element of a list, a smooth version of "negative becomes 0".

    It prints nothing.

    Parameters
    ----------
    values : list of float
        The inputs.

    Returns
    -------
    list of float
        One output per input, in order, each 0 or more.

    Raises
    ------
    TypeError
        When `values` is not a sequence of numbers, when the call has a wrong number of
        arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    Prints nothing.

    How it is computed:

        rᵢ = ln(e^vᵢ + 1) (i = 0, …, n-1)

    Evaluated as written, with one rounding per step: take `exp` of vᵢ, add 1, take the
    natural logarithm. There is no guard against overflow and no special function for
    small values: once e^v overflows (above about 709.78) the result is `inf`, and once
    e^v + 1 rounds to 1 (below about -36.74) it is exactly 0.

    Edge cases:

    - A large input gives `inf`, not the input itself: softplus of 1000 is `inf`.
    - A very negative input gives exactly 0.0: softplus of -40 is 0.0, not 4.25e-18.
    - NaN gives NaN; an empty list gives `[]`.

    >>> import tolvanex
    >>> tolvanex.softplus([1000, -40])
    [inf, 0.0]

    Compared with other libraries:

    `numpy.logaddexp(0, v)` computes the same function without overflow: 1000.0 for 1000
    and 4.248354255291589e-18 for -40. Python's `math.log1p(math.exp(v))` keeps the
    small values but raises `OverflowError` for 1000.

    >>> import math
    >>> math.log1p(math.exp(-40))
    4.248354255291589e-18

    In the lessons:

    - Lesson 3, "Activation functions": the curve of softplus, and `inf` for 1000.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.softplus([0, 1])
    [0.6931471805599453, 1.3132616875182228]

    At 0: ln(1 + 1) = ln 2 ≈ 0.693147. At 1: ln(e + 1) ≈ ln 3.718282 ≈ 1.313262.
    """
def maxpool1D(
    values: Sequence[float] | ArrayLike, unused: int | SupportsIndex, stride: int | SupportsIndex,
    rule: str | bytes | bytearray, /,
) -> list[float]:
    """Picks elements of a list by their position, under the rule "accept" (every element from index stride on) or "equal" (the last element of every run of stride elements).

    It compares no values and prints nothing.

    Parameters
    ----------
    values : list of float
        The elements to pick from.

    unused : int
        Ignored. It must still be an int.

    stride : int
        For "accept" the first index kept; for "equal" the length of each run, at least
        1.

    rule : str, bytes or bytearray
        `"accept"` or `"equal"`, matched exactly: `"Equal"`, `"equal "` or any other
        text selects nothing.

    Returns
    -------
    list of float
        The elements picked, in their order in the list.

    Raises
    ------
    ValueError
        When the rule is "equal" and `stride` is below 1:
        "maxpool1D: the stride of rule "equal" must be at least 1".

    TypeError
        When `values` is not a sequence of numbers, when `unused` or `stride` is not an
        int (or lies outside the 32-bit range), when `rule` is not a text (`None` too),
        when the call has a wrong number of arguments, or when an argument is given by
        keyword; see errors (docs/guides/errors.md).

    python


    >>> import tolvanex


    >>> tolvanex.maxpool1D([1, 5, 2], 0, 0, "equal")


    Traceback (most recent call last):


    ...


    ValueError: maxpool1D: the stride of rule "equal" must be at least 1





    Notes
    -----
    The trace:

    Prints nothing.

    How it is computed:

    With n the length of the list and s the stride:

        "accept": [ vₛ, vₛ₊₁, …, vₙ₋₁ ], "equal": [ vₛ₋₁, v₂ₛ₋₁, v₃ₛ₋₁, … ] = [ vₖₛ₋₁ : 1 ≤ k ≤ ⌊ n/s ⌋ ]

    Under "accept" the first s elements are dropped (nothing is kept when s is negative
    or n or more). Under "equal" the list is cut into runs of s elements and the last
    element of each run is kept, whatever its size; the n mod s elements left over at
    the end are dropped. Any other rule gives `[]`. Despite the name, no maximum is
    taken: every output element is a copy of one input element, chosen by position
    alone.

    Edge cases:

    - "equal" with a stride of 1 keeps the whole list; with a stride above the length,
      nothing.
    - "accept" with a stride of 0 keeps the whole list; with a negative stride, or one
      of the length or more, nothing.
    - The second argument never changes the result.
    - An empty list gives `[]` under every rule.

    >>> import tolvanex
    >>> tolvanex.maxpool1D([1, 5, 2], 0, 2, "Equal")
    []
    >>> tolvanex.maxpool1D([1, 5, 2], 0, -1, "accept")
    []
    >>> tolvanex.maxpool1D([1, 5, 2], 99, 1, "equal")
    [1.0, 5.0, 2.0]

    Compared with other libraries:

    A real max pooling keeps the greatest value of each window, as `torch.nn.MaxPool1d`
    or a plain loop does. For windows of 2 over the list of the example that is 5, 8 and
    9 by coincidence; for `[0.2, 0.9, 0.7, 0.1]` it is 0.9 and 0.7, where "equal" keeps
    0.9 and 0.1:

    >>> import tolvanex
    >>> values = [0.2, 0.9, 0.7, 0.1]
    >>> [max(values[i:i + 2]) for i in range(0, len(values) - 1, 2)]
    [0.9, 0.7]
    >>> tolvanex.maxpool1D(values, 0, 2, "equal")
    [0.9, 0.1]

    In the lessons:

    - Lesson 3, "Pooling: picking elements by position": both rules on a list of
      activations, beside a real max pooling.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.maxpool1D([1, 5, 2, 8, 3, 9, 4], 0, 2, "equal")
    [5.0, 8.0, 9.0]
    >>> tolvanex.maxpool1D([1, 5, 2, 8, 3, 9, 4], 0, 2, "accept")
    [2.0, 8.0, 3.0, 9.0, 4.0]

    In runs of 2, the list is (1, 5), (2, 8), (3, 9) and a leftover 4: "equal" keeps the
    second of each run, 5, 8 and 9, and drops the 4. "accept" drops the elements at
    positions 0 and 1.
    """
def movingavg(x: Sequence[float] | ArrayLike, w: int | SupportsIndex, /) -> list[float]:
    """The trailing moving average of a series: the average of every window of w consecutive values, from the first full window on.

    It prints one line for every value added.

    Parameters
    ----------
    x : list of float
        The series.

    w : int
        The window: how many consecutive values each average takes.

    Returns
    -------
    list of float
        The averages, one per full window, the first for x₀, …, x_(w-1).

    Raises
    ------
    TypeError
        When `x` is not a sequence of numbers, when `w` is not an int (a `float` such as
        `3.0` is refused) or lies outside the 32-bit range, when the call has a wrong
        number of arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. For every window, one line per value added (w lines): `"MV cacl: "`, the window's
       newest value xⱼ, a blank `" "`, `" - "`, and xₖ for k = 0, 1, …, w-1. So the line
       reads `MV cacl: 3 - 1` (two blanks before the dash) for xⱼ = 3 and xₖ = 1.

    The second number is the k-th value of the whole series, counted from its start, not
    of the window: in the first window these are the values being averaged, in later
    windows they only count the lines. The value actually added, xⱼ₋ₖ, is not shown, nor
    is the average. A call prints (n - w + 1) × w lines: at most about n²/4, for a
    window of half the series. See reading a trace (docs/guides/reading-a-trace.md).

    How it is computed:

    With n the length of the series, for every window end j = w-1, w, …, n-1:

        aⱼ = 1/w Σₖ₌₀^(w-1) xⱼ₋ₖ

    Each window's values are added from the newest, xⱼ, back to the oldest, x_(j-w+1),
    starting from 0, and the sum is divided by w. The result has n - w + 1 averages when
    1 ≤ w ≤ n, and none otherwise.

    Edge cases:

    - A window of 0 or below, or longer than the series, gives `[]` and prints nothing;
      so does an empty series.
    - A window of 1 gives a copy of the series; a window of n gives one value, the mean.

    >>> import tolvanex
    >>> tolvanex.movingavg([1, 2], 3)
    []
    >>> tolvanex.movingavg([3, 5], 1)
    MV cacl: 3  - 3
    MV cacl: 5  - 3
    [3.0, 5.0]

    Compared with other libraries:

    pandas' `Series.rolling(w).mean()` gives the same averages but keeps the series'
    length, with NaN for the first w - 1 places: `[nan, nan, 5.0, 6.0]` for the example.
    `numpy.convolve(x, numpy.ones(w) / w, "valid")` gives `[5.0, 6.0]`, up to rounding
    in the last digit. Neither prints.

    In the lessons:

    - Lesson 5, "Moving average": the museum's visitors averaged over three months, and
      what the two numbers of each line are.
    - Lesson 5, "Keeping a long trace out of the way": catching the 54 lines of the
      whole series with `contextlib.redirect_stdout`.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.movingavg([2, 4, 9, 5], 3)
    MV cacl: 9  - 2
    MV cacl: 9  - 4
    MV cacl: 9  - 9
    MV cacl: 5  - 2
    MV cacl: 5  - 4
    MV cacl: 5  - 9
    [5.0, 6.0]

    The first window is 2, 4, 9 (newest 9): (9 + 4 + 2) / 3 = 5. The second is 4, 9, 5
    (newest 5): (5 + 9 + 4) / 3 = 6. Its lines still show 2, 4 and 9, the first three
    values of the series.
    """
def exposmooth(x: Sequence[float] | ArrayLike, alpha: float, /) -> list[float]:
    """Simple exponential smoothing of a series: each smoothed value is alpha times the new observation plus (1 - alpha) times the previous smoothed value.

    It prints both terms of every step.

    Parameters
    ----------
    x : list of float
        The series, at least one value.

    alpha : float
        The smoothing factor, usually from 0 to 1; other values go through the same
        formula.

    Returns
    -------
    list of float
        The smoothed series, as long as `x`, starting with x₀.

    Raises
    ------
    ValueError
        When the series is empty: "exposmooth: the list is empty". Nothing is printed
        then.

    TypeError
        When `x` is not a sequence of numbers, when `alpha` is not a number, when the
        call has a wrong number of arguments, or when an argument is given by keyword;
        see errors (docs/guides/errors.md).

    python


    >>> import tolvanex


    >>> tolvanex.exposmooth([], 0.5)


    Traceback (most recent call last):


    ...


    ValueError: exposmooth: the list is empty





    Notes
    -----
    The trace:

    1. `"AplhaAct: "` (spelled this way), the new-observation term a = α xₜ, `" + "`,
       and the carried term b = (1 - α) sₜ₋₁: once per step, for t = 1, …, n-1. Their
       sum is the new smoothed value, which is not printed itself. The first value, s₀ =
       x₀, prints nothing.

    Values are printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

        s₀ = x₀, sₜ = (1 - α) sₜ₋₁ + α xₜ (t = 1, …, n-1)

    1 - α is computed once. In each step the two terms a = α xₜ and b = (1 - α) sₜ₋₁ are
    formed, and sₜ = b + a. With α near 1 the newest observation counts most; a smaller
    α smooths more.

    Edge cases:

    - One value: it is returned, and nothing is printed.
    - `alpha` = 1 gives a copy of the series; `alpha` = 0 repeats the first value.
    - `alpha` outside 0 to 1 is not refused: with 2, the carried term is negative.

    >>> import tolvanex
    >>> tolvanex.exposmooth([5], 0.3)
    [5.0]
    >>> tolvanex.exposmooth([1, 2, 3], 0.0)
    AplhaAct: 0 + 1
    AplhaAct: 0 + 1
    [1.0, 1.0, 1.0]
    >>> tolvanex.exposmooth([1, 2, 3], 2.0)
    AplhaAct: 4 + -1
    AplhaAct: 6 + -3
    [1.0, 3.0, 3.0]

    Compared with other libraries:

    pandas' `Series.ewm(alpha=a, adjust=False).mean()` computes the same recursion:
    `[4.0, 6.0, 6.0, 4.0]` for the example. Its default, `adjust=True`, weighs the early
    values differently and gives `[4.0, 6.666666666666667, 6.285714285714286, 4.0]`.

    In the lessons:

    - Lesson 5, "Exponential smoothing": the museum's visitors smoothed with alpha 0.5,
      and the two terms of each line.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.exposmooth([4, 8, 6, 2], 0.5)
    AplhaAct: 4 + 2
    AplhaAct: 3 + 3
    AplhaAct: 1 + 3
    [4.0, 6.0, 6.0, 4.0]

    The first smoothed value is 4. Then 0.5 × 8 = 4 plus 0.5 × 4 = 2 gives 6; 0.5 × 6 =
    3 plus 0.5 × 6 = 3 gives 6; 0.5 × 2 = 1 plus 0.5 × 6 = 3 gives 4.
    """
def autoregressive(x: Sequence[float] | ArrayLike, t: float, T: float, /) -> list[float]:
    """The series extended by forecasts of a first-order autoregressive model, next value = phi × this value + c, refitted on the growing series before each forecast.

    It prints nothing.

    Parameters
    ----------
    x : list of float
        The series, at least one value when `T` is above 0.

    t : float
        The position of the first forecast, usually the length of the series. A smaller
        `t` delays the first forecast by the passes in which t is still below the
        length; a `t` past the end is refused.

    T : float
        The end position, not included: forecasts are made for the positions below it.
        It is also the number of passes (rounded up), at most 2147483647.

    Returns
    -------
    list of float
        The series, followed by the forecasts.

    Raises
    ------
    ValueError
        When the series is empty and `T` is above 0:
        "autoregressive: the series is empty". When the first position lies past the end
        of the series (`t` at least the length plus 1, and `T` above `t`):
        "autoregressive: the first position 5.0 lies beyond the end of the series (3 elements)",
        with `t` written as Python writes the float and the length of the series.

    OverflowError
        When `T` is above 2147483647:
        "autoregressive: the end position 3000000000.0 exceeds the largest pass count 2147483647",
        with `T` written as Python writes the float.

    TypeError
        When `x` is not a sequence of numbers, when `t` or `T` is not a number, when the
        call has a wrong number of arguments, or when an argument is given by keyword;
        see errors (docs/guides/errors.md).

    python


    >>> import tolvanex


    >>> tolvanex.autoregressive([], 0, 1)


    Traceback (most recent call last):


    ...


    ValueError: autoregressive: the series is empty





    Notes
    -----
    The trace:

    Prints nothing.

    How it is computed:

    Each pass fits the model to the series as it is now, of length n (the given values
    and the forecasts so far):

        m₁ = (Σⱼ₌₁ⁿ⁻¹ xⱼ)/n, m₀ = (Σⱼ₌₀ⁿ⁻² xⱼ)/n, φ = (Σₖ₌₀ⁿ⁻² (xₖ₊₁ - m₁)(xₖ - m₀))/(Σₖ₌₀ⁿ⁻² (xₖ - m₀)²), c = (Σₖ₌₀ⁿ⁻¹ (xₖ - φ xₖ))/n

    and, when t ≥ n and T > t, appends the forecast

        xₙ = φ x_(⌊ t - 1 ⌋) + c ,

    then adds 1 to t. Both means divide by n, the length of the whole series, although
    each sum has n - 1 terms; c is (1 - φ) times the mean of the series. The squares are
    the C library's `pow(d, 2.0)`, and every sum adds in order from 0. The number of
    passes is T rounded up (at least one when T > 0).

    With t equal to the length of the series, the forecasts fill the positions t, t + 1,
    … up to the last whole position below T: T - t forecasts for whole numbers.
    Positions count from 0, so a series of 20 values fills positions 0 to 19 and
    `autoregressive(x, 20, 23)` forecasts three more.

    Edge cases:

    - `T` of 0 or below, or `T` not above `t`: the series comes back unchanged.
    - A one-value series: there is nothing to fit, φ is 0 / 0, and every forecast is
      NaN. So when the first n - 1 values are all 0, as in `[0, 0, 5]`.
    - `T` is rounded up as a pass count: `T = 5.5` with `t = 4` makes 6 passes and
      forecasts positions 4 and 5.
    - A NaN `t` or `T` is not refused; no forecast is made.
    - Cost: every pass reads the whole series, and T passes run however many forecasts
      there are, so a forecast after a long series takes time proportional to its length
      squared.

    >>> import tolvanex
    >>> tolvanex.autoregressive([1, 2, 3, 4], 4, 6)
    [1.0, 2.0, 3.0, 4.0, 4.204545454545455, 4.006198347107438]
    >>> tolvanex.autoregressive([1, 2, 3, 4], 4, 0)
    [1.0, 2.0, 3.0, 4.0]
    >>> tolvanex.autoregressive([3], 1, 2)
    [3.0, nan]

    Compared with other libraries:

    statsmodels' `AutoReg(x, lags=1)` fits each value on the one before it by ordinary
    least squares, with means over the n - 1 pairs, and does not refit on its own
    forecasts. For `[1, 2, 3, 4]` it finds phi = 1 and c = 1 and forecasts 5 and 6,
    where this function forecasts about 4.2045 and 4.0062, pulled back toward the
    series' mean. The same least-squares fit in plain Python:

    >>> import statistics
    >>> x = [1, 2, 3, 4]
    >>> phi, c = statistics.linear_regression(x[:-1], x[1:])
    >>> phi * x[-1] + c
    5.0

    In the lessons:

    - Lesson 5, "Forecasting the next months": three months of museum visitors forecast
      after twenty.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.autoregressive([5, 7], 2, 3)
    [5.0, 7.0, 7.3999999999999995]

    For [5, 7]: m₁ = 7 / 2 = 3.5 and m₀ = 5 / 2 = 2.5; φ = (3.5 × 2.5) / 2.5² = 1.4; c =
    ((5 - 7) + (7 - 9.8)) / 2 = -2.4. The forecast for position 2 is 1.4 × 7 - 2.4 =
    7.4, up to rounding.
    """
def seasondecomp(x: Sequence[float] | ArrayLike, /) -> list[float]:
    """Splits a series into its level (the mean), a season index, a season component and a residual, treating every value as its own season, and returns the series rebuilt from them, which is the series shifted up by its mean.

    It prints all of them.

    Parameters
    ----------
    x : list of float
        The series.

    Returns
    -------
    list of float
        r₀, …, rₙ₋₁: each value plus the mean, up to rounding.

    Raises
    ------
    TypeError
        When `x` is not a sequence of numbers, when the call has a wrong number of
        arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    Everything is computed first, then printed, in this order:

    1. `"Mean Value is: "` followed by the mean μ, once.
    2. `"Season Index: "` followed by Iᵢ: once per value, in order. Above 1 for a value
       above the mean, below 1 for one below.
    3. `"Season Component: "` followed by Sᵢ: once per value, in order.
    4. `"Residual Component: "` followed by Rᵢ: once per value, in order.

    A series of n values prints 3n + 1 lines. Values are printed with six significant
    digits; see reading a trace (docs/guides/reading-a-trace.md).

    How it is computed:

    With n the length of the series:

        μ = (Σᵢ₌₀ⁿ⁻¹ xᵢ)/n, Iᵢ = xᵢ/μ, Sᵢ = μ Iᵢ, Rᵢ = xᵢ - Sᵢ, rᵢ = (μ + Sᵢ) + Rᵢ

    The mean divides the finished sum once. There is no season length: each value's
    season index is its ratio to the mean, so the season component Sᵢ gives back xᵢ (up
    to rounding) and the residual Rᵢ is 0 or a rounding remainder. The result rᵢ adds
    level, season and residual in that order: about xᵢ + μ, not xᵢ.

    Edge cases:

    - A residual can be a rounding remainder: for `[0.1, 0.1, 0.7]` the last is
      -1.11022e-16.
    - A mean of 0: every index is infinite (or NaN for a 0 value), and every component
      and result NaN.
    - An empty series: the mean is 0 / 0, NaN (printed as `-nan` on most PCs, `nan` on
      some other processors), on the only line printed, and the result is `[]`.
    - One value a: index 1, component a, residual 0, result [2a].

    >>> import tolvanex
    >>> tolvanex.seasondecomp([5])
    Mean Value is: 5
    Season Index: 1
    Season Component: 5
    Residual Component: 0
    [10.0]

    Compared with other libraries:

    A seasonal decomposition usually takes a season length (a period, such as 12 months)
    and averages each month over the years: statsmodels'
    `seasonal_decompose(x, period=12)` returns a trend, a seasonal part and a residual
    that add up to the series itself. This function has no period, so each value is its
    own season, and its result is the series plus its mean.

    In the lessons:

    - Lesson 5, "Seasonal decomposition": a year of museum visitors, busier and quieter
      months than the average.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.seasondecomp([2, 4, 6])
    Mean Value is: 4
    Season Index: 0.5
    Season Index: 1
    Season Index: 1.5
    Season Component: 2
    Season Component: 4
    Season Component: 6
    Residual Component: 0
    Residual Component: 0
    Residual Component: 0
    [6.0, 8.0, 10.0]

    The mean is 12 / 3 = 4. The indices are 2/4, 4/4 and 6/4; the components 4 × 0.5 =
    2, 4 and 6; the residuals 0. The result is 4 + 2 + 0 = 6, 8 and 10: each value plus
    4.
    """
def casefold(text: str | bytes | bytearray, /) -> str:
    r"""The text with the capitals A to Z turned into small letters, up to its first NUL character; every other character stays as it is.

    It prints nothing.

    Parameters
    ----------
    text : str, bytes or bytearray
        The text. Bytes must be UTF-8, since the result is decoded as UTF-8.

    Returns
    -------
    str
        The text with `A`-`Z` lowered, cut at its first NUL.

    Raises
    ------
    UnicodeDecodeError
        When `text` is `bytes` or `bytearray` that are not valid UTF-8: the result
        cannot be made into a `str`.

    TypeError
        When `text` is not a `str`, `bytes` or `bytearray` (`None` is refused too), when
        the call has a wrong number of arguments, or when an argument is given by
        keyword; see errors (docs/guides/errors.md).

    Notes
    -----
    The trace:

    Prints nothing.

    How it is computed:

    With t₀ t₁ … the bytes of the text (a `str` in its UTF-8 encoding) up to, not
    including, its first NUL byte:

        rᵢ =
          tᵢ + 32, if tᵢ ∈ {A, …, Z}
          tᵢ, otherwise

    Only the 26 ASCII capitals change, whatever the computer's language settings:
    digits, blanks, punctuation and every letter outside ASCII (Ä, É, Ω, ...) are copied
    unchanged, so the result is always valid text. The text ends at its first NUL
    character (`"\x00"`), as a C string does.

    Edge cases:

    - The text ends at the first NUL: `"AB\x00CD"` gives `'ab'`.
    - An empty text gives `''`; `bytes` give a `str` too.

    >>> import tolvanex
    >>> tolvanex.casefold("AB\x00CD")
    'ab'
    >>> tolvanex.casefold(b"ABC")
    'abc'

    Compared with other libraries:

    Python's `str.lower()` lowers every letter that has a small form, ASCII or not, and
    `str.casefold()` also folds letters for comparison, such as ß to ss; neither stops
    at a NUL.

    >>> "ÄBC".lower(), "Straße".casefold()
    ('äbc', 'strasse')

    In the lessons:

    - Lesson 5, "Text: words, capitals and stop words": lowering a paragraph so that
      "The" and "In" are recognised as stop words.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.casefold("Hello World 123")
    'hello world 123'
    >>> tolvanex.casefold("ÄBC")
    'Äbc'
    """
def pca(
    xs: Sequence[float] | ArrayLike, ys: Sequence[float] | ArrayLike, unused1: int | SupportsIndex,
    unused2: int | SupportsIndex, /,
) -> list[float]:
    """Principal component analysis of two variables: the score of every observation on the direction along which the points spread the most.

    It prints nothing.

    Parameters
    ----------
    xs : list of float
        The first variable, one value per observation.

    ys : list of float
        The second variable, of the same length as `xs`.

    unused1 : int
        Ignored. It must still be an int.

    unused2 : int
        Ignored. It must still be an int.

    Returns
    -------
    list of float
        The scores s₀, …, sₙ₋₁, in the order of the observations.

    Raises
    ------
    ValueError
        When `xs` and `ys` differ in length:
        "pca: xs (2 elements) and ys (1 element) differ in length", with the two
        lengths.

    TypeError
        When `xs` or `ys` is not a sequence of numbers, when `unused1` or `unused2` is
        not an int (or lies outside the 32-bit range), when the call has a wrong number
        of arguments, or when an argument is given by keyword; see errors
        (docs/guides/errors.md).

    Notes
    -----
    The trace:

    Prints nothing.

    How it is computed:

    With n observations (xᵢ, yᵢ) and means that divide the finished sums once, mₓ = Σᵢ
    xᵢ / n and m_y = Σᵢ yᵢ / n, the sample covariance matrix has

        vₓ = (Σᵢ (xᵢ - mₓ)²)/(n - 1), v_y = (Σᵢ (yᵢ - m_y)²)/(n - 1), c = (Σᵢ (xᵢ - mₓ)(yᵢ - m_y))/(n - 1)

    Its eigenvalues, in closed form:

        τ = v_y + vₓ, δ = v_y vₓ - c · c, r = √(τ² - δ · 4), λ₁ = (r + τ) · 0.5, λ₂ = (τ - r) · 0.5

    The eigenvector of the principal component, normalised, and the scores:

        w =
          (-c, vₓ - λ₁), if λ₁ > λ₂
          (-c, v_y - λ₂), otherwise
        u = w/(√(w₀² + w₁²)), sᵢ = (xᵢ - mₓ) u₀ + (yᵢ - m_y) u₁

    The squares are the C library's `pow(d, 2.0)`; the sums add in order from 0. A score
    is how far along the principal direction an observation lies from the centre of the
    cloud: two numbers become one, losing as little of the spread as possible. The
    direction is not flipped to point "up": for variables that rise together u points
    down and to the left, so the largest observations get the most negative scores.

    Edge cases:

    - Variables that do not vary together (c = 0) where the first varies more: λ₁ can
      come out exactly equal to vₓ, w is then (-0, 0), its length 0, and every score
      NaN. Rounding decides it: `[1, 2, 3, 4]` against `[1, 2, 2, 1]` also has c = 0,
      but λ₁ lies just below vₓ and the scores are the centred `ys`.
    - Equal variances and c = 0 give λ₁ = λ₂ and a zero w too: every score NaN.
    - One observation: the divisors n - 1 are 0, and the score is NaN. Empty lists give
      `[]`.
    - Negatively related variables get the direction (1, -1) normalised: the first
      observation of `[1, 2, 3]` against `[3, 2, 1]` scores about -1.41421.

    >>> import tolvanex
    >>> tolvanex.pca([1, 2, 3], [1, 1, 1], 0, 0)
    [nan, nan, nan]
    >>> tolvanex.pca([1, 2, 3, 4], [1, 2, 2, 1], 0, 0)
    [-0.5, 0.5, 0.5, -0.5]
    >>> tolvanex.pca([1, 2, 3], [3, 2, 1], 0, 0)
    [-1.414213562373095, 0.0, 1.414213562373095]

    Compared with other libraries:

    scikit-learn's `PCA(n_components=1).fit_transform` on the pairs finds the same
    direction up to its sign, and chooses the sign by its own rule: for the example it
    gives about `[-1.41421, 0.0, 1.41421]`, the opposite of this function's scores, and
    it differs in the last digits. For variables that do not vary together it does not
    fail: `[1, 2, 3]` against `[1, 1, 1]` gives `[-1.0, 0.0, 1.0]` (up to rounding),
    where this function gives NaN. It divides by n - 1 too, which does not change the
    scores.

    In the lessons:

    - Lesson 4, "Principal component analysis": heights and arm spans of ten students,
      the tallest with the most negative score, checked against numpy.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.pca([1, 2, 3], [1, 2, 3], 0, 0)
    [1.414213562373095, -0.0, -1.414213562373095]

    Both means are 2, and vₓ = v_y = c = 1. So τ = 2, δ = 0, r = 2, λ₁ = 2 and λ₂ = 0.
    The eigenvector is w = (-1, 1 - 2) = (-1, -1), normalised u ≈ (-0.70711, -0.70711):
    down and to the left. The first point, (-1, -1) from the centre, scores 0.70711 +
    0.70711 ≈ 1.41421; the middle point scores 0 × u₀ + 0 × u₁, which is `-0.0` since u
    is negative.
    """
def stopwords(text: str | bytes | bytearray, /) -> list[str]:
    """The words of a text that are not one of 33 common English stop words, compared exactly and case-sensitively.

    It prints every word it keeps.

    Parameters
    ----------
    text : str, bytes or bytearray
        The text. Bytes must be UTF-8, since the words are returned as `str`.

    Returns
    -------
    list of str
        The words that are not stop words, in text order.

    Raises
    ------
    UnicodeDecodeError
        When `text` is `bytes` or `bytearray` that are not valid UTF-8. The trace has
        been printed by then (an invalid byte shows as �).

    TypeError
        When `text` is not a `str`, `bytes` or `bytearray` (`None` is refused too), when
        the call has a wrong number of arguments, or when an argument is given by
        keyword; see errors (docs/guides/errors.md).

    Notes
    -----
    The trace:

    1. `"Stop Words Found: "` followed by a word that is kept: once per kept word, in
       text order. Despite the label, the printed words are the ones that are not stop
       words; stop words print nothing.

    See reading a trace (docs/guides/reading-a-trace.md).

    How it is computed:

    With w₀, w₁, … the words of the text, split as tokenize splits them, and L the stop
    words:

        stopwords(text) = [ wₖ : wₖ ∉ L ]

    where L holds these 33 words: a, an, and, are, as, at, be, but, by, for, if, in,
    into, is, it, no, not, of, on, or, such, that, the, their, then, there, these, they,
    this, to, was, will, with.

    A word is dropped only when it equals a stop word byte for byte: nothing is lowered
    or trimmed first, so "The", "AND" and "the," (with its comma) are kept. The kept
    words stay in text order, repeated words once per occurrence.

    Edge cases:

    - A text of stop words only, an empty text or whitespace only: nothing printed,
      `[]`.
    - Punctuation prevents a match: in "this, that" the word "this," is kept and "that"
      dropped.
    - A word that only contains a stop word is kept: "ant", "intonation".
    - To drop capitalised stop words too, casefold the text first.

    >>> import tolvanex
    >>> tolvanex.stopwords("the and of")
    []
    >>> tolvanex.stopwords("this, that")
    Stop Words Found: this,
    ['this,']
    >>> tolvanex.stopwords(tolvanex.casefold("The cat"))
    Stop Words Found: cat
    ['cat']

    Compared with other libraries:

    Stop-word lists elsewhere are longer and are usually applied to lowered words:
    scikit-learn's `ENGLISH_STOP_WORDS` holds 318 words. In plain Python:

    >>> stop = {"is", "on", "the"}
    >>> [w for w in "The cat is on the mat".lower().split() if w not in stop]
    ['cat', 'mat']

    In the lessons:

    - Lesson 5, "Text: words, capitals and stop words": the words of a paragraph that
      carry meaning, before and after lowering the capitals.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.stopwords("The cat is on the mat")
    Stop Words Found: The
    Stop Words Found: cat
    Stop Words Found: mat
    ['The', 'cat', 'mat']

    "is", "on" and "the" are stop words; "The", with its capital, is not.
    """
def tokenize(text: str | bytes | bytearray, /) -> list[str]:
    r"""The words of a text, split at spaces, tabs and line ends; punctuation stays attached to its word.

    It prints nothing.

    Parameters
    ----------
    text : str, bytes or bytearray
        The text. Bytes must be UTF-8, since the words are returned as `str`.

    Returns
    -------
    list of str
        The words, in text order.

    Raises
    ------
    UnicodeDecodeError
        When `text` is `bytes` or `bytearray` that are not valid UTF-8: a word cannot be
        made into a `str`.

    TypeError
        When `text` is not a `str`, `bytes` or `bytearray` (`None` is refused too), when
        the call has a wrong number of arguments, or when an argument is given by
        keyword; see errors (docs/guides/errors.md).

    Notes
    -----
    The trace:

    Prints nothing.

    How it is computed:

    A word is a longest run of bytes none of which is whitespace, and whitespace is
    exactly the six bytes

        W = { 9, 10, 11, 12, 13, 32 }

    (tab, line feed, vertical tab, form feed, carriage return and space). The result is
    the list of words in text order. Runs of whitespace of any length, at the start,
    between words or at the end, separate words and produce no empty word. No other
    character is whitespace here, whatever the computer's language settings: a
    non-breaking space (U+00A0), any other Unicode space, a NUL, and every punctuation
    mark belong to the word they touch.

    Edge cases:

    - An empty text, or one of whitespace only, gives `[]`.
    - A non-breaking space does not split: `"a\u00a0b c"` gives two words.
    - Capitals are kept; for small letters, casefold the text first.

    >>> import tolvanex
    >>> tolvanex.tokenize(" \t\n")
    []
    >>> tolvanex.tokenize("a\u00a0b c")
    ['a\xa0b', 'c']

    Compared with other libraries:

    Python's `str.split()` with no argument gives the same words for ASCII text, but
    also splits at the Unicode spaces (the non-breaking space, the em space, ...).
    Tokenisers such as NLTK's `word_tokenize` also split punctuation off the words:
    `['Hello', ',', 'world', '!']`.

    >>> "a\u00a0b c".split()
    ['a', 'b', 'c']

    In the lessons:

    - Lesson 5, "Text: words, capitals and stop words": the words of a paragraph about a
      museum, with their punctuation.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.tokenize("Hello, world!")
    ['Hello,', 'world!']
    >>> tolvanex.tokenize("  one\ttwo\nthree  ")
    ['one', 'two', 'three']
    """
def naivebayes(
    unused: Sequence[float] | ArrayLike, x: Sequence[float] | ArrayLike,
    y: Sequence[float] | ArrayLike, unused_words: Sequence[str | bytes | bytearray],
    index: int | SupportsIndex, /,
) -> list[float]:
    """Naive Bayes between two classes for one event: the event's share of each class's frequencies, normalised so that the two add up to 1, with equal class priors.

    It prints every step and the chosen class.

    Parameters
    ----------
    unused : list of float
        Ignored. It must still be a list of numbers (`[]` will do).

    x : list of float
        Class A's frequency of each event, by index.

    y : list of float
        Class B's frequency of each event, by index.

    unused_words : list of str
        Ignored. It must still be a list of texts (`str` or `bytes`); the names of the
        events, say, passed so that the call reads well.

    index : int
        The event to decide on: an index into both `x` and `y`, from 0.

    Returns
    -------
    list of float
        [n_A, n_B], the normalised probabilities of class A and class B.

    Raises
    ------
    IndexError
        When `index` is negative or not below the length of `x` or of `y`:
        "naivebayes: index 2 is outside x (2 elements) or y (2 elements)", with the
        index and both lengths. Nothing is printed then.

    TypeError
        When `unused`, `x` or `y` is not a sequence of numbers, when `unused_words` is
        not a sequence of texts (`None` too), when `index` is not an int, when the call
        has a wrong number of arguments, or when an argument is given by keyword; see
        errors (docs/guides/errors.md).

    Notes
    -----
    The trace:

    In this order:

    1. `"The probability of each Index in X: "`, a frequency xₖ, `" / "`, and X: once
       per element of `x`.
    2. `"The total sum of X classifier: "` followed by X, once.
    3. `"The Probability of each Index in Y: "` (a capital P here), yₖ, `" / "`, and Y:
       once per element of `y`.
    4. `"The total sum of Y classifier: "` followed by Y, once.
    5. A line of 55 hyphens,
       `"-------------------------------------------------------"`.
    6. `"Total Probaility of X: "` (spelled this way), the number of elements of `x`,
       `" / "`, and X; then `"Total Probaility of Y: "`, the number of elements of `y`,
       `" / "`, and Y. These two lines are for information only; nothing uses them.
    7. The line of 55 hyphens again.
    8. `"The Probability Class A with Event: "` followed by p_A, and
       `"The Probability Class B with Event: "` followed by p_B.
    9. `"The Normalized Probability Class A with Event: "` followed by n_A, and
       `"The Normalized Probability Class B with Event: "` followed by n_B.
    10. `"The Total Probability Value is: "` followed by the total, an int: n_B + n_A
        cut to a whole number, normally 1 (-2147483648 when the sum is NaN).
    11. `"The Chosen Event: "`, xᵢ, `" and "`, yᵢ, `" belongs to: "`, and `ClassA` or
        `ClassB`.

    Values are printed with six significant digits; see reading a trace
    (docs/guides/reading-a-trace.md).

    How it is computed:

    With i the index of the event, x the frequencies of class A and y those of class B:

        X = Σₖ xₖ, Y = Σₖ yₖ, p_A = xᵢ/X, p_B = yᵢ/Y, n_A = p_A/(p_B + p_A), n_B = p_B/(p_B + p_A)

        total = trunc(n_B + n_A), chosen =
          A, if n_A > n_B and total = 1
          B, otherwise

    The sums add in order from 0. p_A and p_B are the event's probability within each
    class; normalising them against each other is Bayes' rule with equal priors: how
    common each class is, before the event is seen, is left out. When the classes are
    not equally common, weigh p_A and p_B by the priors yourself. A tie, or a total that
    does not come out as exactly 1, chooses B.

    Edge cases:

    - Equal shares are a tie, which chooses B.
    - The choice also needs the total to be exactly 1: when n_B + n_A rounds to
      0.9999999999999999, the total is 0 and B is chosen, although A has the larger
      share (below: 0.818182 against 0.181818).
    - An event with frequency 0 in both classes: 0 / 0, NaN shares, a total of
      -2147483648, and B.
    - A class whose frequencies add up to 0 gives an infinite or NaN share.

    >>> import contextlib, io, tolvanex
    >>> with contextlib.redirect_stdout(io.StringIO()) as trace:
    ...     shares = tolvanex.naivebayes([], [1, 1], [1, 8], [], 0)
    >>> shares
    [0.8181818181818181, 0.1818181818181818]
    >>> trace.getvalue().splitlines()[-2:]
    ['The Total Probability Value is: 0', 'The Chosen Event: 1 and 1 belongs to: ClassB']

    Compared with other libraries:

    A naive Bayes classifier usually multiplies each class's probability by its prior,
    and decides from several events (words) at once. scikit-learn's
    `MultinomialNB(fit_prior=False)` also takes equal priors; trained on the two
    classes' counts with almost no smoothing (`alpha=1e-10`) it gives the same
    `[0.6, 0.4]` for the example, and with its default smoothing (`alpha=1`) about
    `[0.571, 0.429]`. With a prior of 0.2 for class A and 0.8 for class B:

    >>> p_a, p_b = 3 / 4, 1 / 2
    >>> round(p_a * 0.2 / (p_a * 0.2 + p_b * 0.8), 4)
    0.2727

    In the lessons:

    - Lesson 4, "Naive Bayes on words": is a message with "free" spam? Every line
      explained, and how to add the priors.

    Examples
    --------
    >>> import tolvanex
    >>> tolvanex.naivebayes([], [3, 1], [1, 1], [], 0)
    The probability of each Index in X: 3 / 4
    The probability of each Index in X: 1 / 4
    The total sum of X classifier: 4
    The Probability of each Index in Y: 1 / 2
    The Probability of each Index in Y: 1 / 2
    The total sum of Y classifier: 2
    -------------------------------------------------------
    Total Probaility of X: 2 / 4
    Total Probaility of Y: 2 / 2
    -------------------------------------------------------
    The Probability Class A with Event: 0.75
    The Probability Class B with Event: 0.5
    The Normalized Probability Class A with Event: 0.6
    The Normalized Probability Class B with Event: 0.4
    The Total Probability Value is: 1
    The Chosen Event: 3 and 1 belongs to: ClassA
    [0.6, 0.4]

    Event 0 makes up 3 of class A's 4 and 1 of class B's 2: p_A = 0.75, p_B = 0.5.
    Normalised, 0.75 / 1.25 = 0.6 and 0.5 / 1.25 = 0.4. They add up to 1, and A has the
    larger share.
    """

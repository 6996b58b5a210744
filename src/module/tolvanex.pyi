"""Statistics and elementary machine learning for teaching, with a printed trace.

Most functions write a trace of their intermediate values wherever Python's
print writes: through sys.stdout, so that a notebook cell, an IDE console and
contextlib.redirect_stdout show or capture it like printed text.
"""
from typing import Any, Protocol, Sequence, SupportsIndex

class _Array(Protocol):
    """A numpy array or a pandas Series (anything numpy can view as an array);
    named by shape, so that numpy stays optional."""
    def __len__(self) -> int: ...
    def __array__(self) -> Any: ...

_Numbers = Sequence[float] | _Array
_Text = str | bytes | bytearray
# An int parameter takes anything with __index__: _Int, bool, numpy integer scalars.
_Int = SupportsIndex

def mean(values: _Numbers, /) -> float:
    """Arithmetic mean; writes nothing."""
def euclidean(a: _Numbers, b: _Numbers, /) -> float:
    """Euclidean distance; prints each squared difference."""
def chebyshev(a: _Numbers, b: _Numbers, /) -> int:
    """Greatest absolute difference, truncated to an int; prints each difference and a result label."""
def correlation(x: _Numbers, y: _Numbers, /) -> float:
    """Pearson correlation coefficient; prints a label only when the lengths differ (then returns 0.0)."""
def cosimilarity(a: _Numbers, b: _Numbers, /) -> float:
    """Cosine similarity; prints each elementwise product and a verdict label."""
def covariance(x: _Numbers, y: _Numbers, /) -> float:
    """Population covariance; prints both means and the sum of cross products."""
def entropy(first: _Numbers, second: _Numbers, /) -> float:
    """Two-class entropy in bits from the two class sizes; writes nothing."""
def gini(first: _Numbers, second: _Numbers, /) -> float:
    """Gini impurity from the two class sizes; writes nothing."""
def hamming(s: _Text, t: _Text, /) -> int:
    """Twice the number of differing bytes; prints every matched and differing pair."""
def kmeans(
    xs: _Numbers, ys: _Numbers, x1: float, y1: float, x2: float, y2: float, iterations: _Int, /
) -> None:
    """Two-cluster k-means in the plane; the whole result is the printed trace."""
def lineareg(x: _Numbers, y: _Numbers, v: _Int, /) -> float:
    """Least-squares line evaluated at v; prints a result label."""
def logtransform(values: _Numbers, /) -> list[float]:
    """Natural logarithm of every element; writes nothing."""
def mae(actual: _Numbers, predicted: _Numbers, /) -> float:
    """Mean absolute error; prints each absolute difference."""
def manhattan(a: _Numbers, b: _Numbers, /) -> float:
    """Sum of absolute differences; prints the running total."""
def max(values: _Numbers, /) -> int:
    """Greatest element truncated toward zero; prints a result label."""
def median(values: _Numbers, /) -> float:
    """Middle value of the sorted list; prints the sorted values and a result label."""
def min(values: _Numbers, /) -> float:
    """Smallest element truncated toward zero, as a float; prints a result label."""
def minkowski(a: _Numbers, b: _Numbers, p: _Int, /) -> float:
    """Minkowski distance of order p; prints 1/p, each term and the sum."""
def minmax(values: _Numbers, /) -> list[float]:
    """Rescaling onto 0..1; writes nothing."""
def mode(values: _Numbers, /) -> None:
    """Prints every repeated value with its count; returns None."""
def mse(actual: _Numbers, predicted: _Numbers, /) -> float:
    """Mean squared error; prints each squared difference."""
def range(values: _Numbers, /) -> int:
    """Difference of the truncated extremes; prints both extremes."""
def rmse(actual: _Numbers, predicted: _Numbers, /) -> float:
    """Root mean squared error; prints each squared difference."""
def rsquare(actual: _Numbers, predicted: _Numbers, /) -> float:
    """Coefficient of determination; prints the terms of both sums of squares."""
def samplecovar(x: _Numbers, y: _Numbers, /) -> float:
    """Sample covariance; prints both means and the sum of cross products."""
def samplevar(values: _Numbers, /) -> float:
    """Sample variance; prints a result label."""
def softmax(values: _Numbers, /) -> list[float]:
    """Softmax of the list; writes nothing."""
def stdev(values: _Numbers, /) -> float:
    """Population standard deviation; writes nothing."""
def variance(values: _Numbers, /) -> float:
    """Population variance; prints a result label."""
def zscore(values: _Numbers, /) -> list[float]:
    """Standard scores; prints each score and the mean."""
def kurtosis(values: _Numbers, /) -> float:
    """Pearson's kurtosis; writes nothing."""
def mape(actual: _Numbers, predicted: _Numbers, /) -> float:
    """Mean of errors relative to the running total of actual values; prints each absolute difference."""
def rmsle(actual: _Numbers, predicted: _Numbers, /) -> float:
    """Natural logarithm of the root mean squared error; prints each squared difference."""
def sigmoid(values: _Numbers, /) -> list[float]:
    """Logistic function of every element; writes nothing."""
def tanh(values: _Numbers, /) -> list[float]:
    """Hyperbolic tangent of every element, through exp; writes nothing."""
def vrange(start: _Int, stop: _Int, step: _Int, /) -> list[float]:
    """Arithmetic sequence below stop, at most stop - start elements; writes nothing."""
def anova(x: _Numbers, y: _Numbers, /) -> float:
    """F statistic of a one-way analysis of variance of two groups; prints every step."""
def gradientdescentslope(
    x: _Numbers, y: _Numbers, xnew: float, learnrate: float, iterations: _Int, /
) -> list[float]:
    """Gradient-descent step of the slope, once per iteration; prints every iteration."""
def gradientdescentinter(
    x: _Numbers, y: _Numbers, xnew: float, learnrate: float, iterations: _Int, /
) -> list[float]:
    """Gradient-descent step of the intercept, once per iteration; prints every iteration."""
def rmspropslope(
    x: _Numbers, y: _Numbers, xnew: float, learnrate: float, decay: float,
    prevavg: float, epsilon: float, iterations: _Int, /,
) -> list[float]:
    """RMSProp step of the slope, once per iteration; prints every iteration."""
def rmspropinter(
    x: _Numbers, y: _Numbers, xnew: float, learnrate: float, decay: float,
    prevavg: float, epsilon: float, iterations: _Int, /,
) -> list[float]:
    """RMSProp step of the intercept, once per iteration; prints every iteration."""
def softplus(values: _Numbers, /) -> list[float]:
    """log(exp(v) + 1) of every element; writes nothing."""
def maxpool1D(values: _Numbers, unused: _Int, stride: _Int, rule: _Text, /) -> list[float]:
    """Elements selected by position under the rule "accept" or "equal"; writes nothing."""
def movingavg(x: _Numbers, w: _Int, /) -> list[float]:
    """Trailing moving average over a window of w; prints every step."""
def exposmooth(x: _Numbers, alpha: float, /) -> list[float]:
    """Simple exponential smoothing; prints both terms of every step."""
def autoregressive(x: _Numbers, t: float, T: float, /) -> list[float]:
    """The series extended by first-order autoregressive forecasts; writes nothing."""
def seasondecomp(x: _Numbers, /) -> list[float]:
    """Level, season and residual of the series; prints all of them, returns the series shifted by its mean."""
def casefold(text: _Text, /) -> str:
    """The text with the ASCII capitals lowered, up to the first NUL; writes nothing."""
def pca(xs: _Numbers, ys: _Numbers, unused1: _Int, unused2: _Int, /) -> list[float]:
    """Scores on the principal component of two variables; writes nothing."""
def stopwords(text: _Text, /) -> list[str]:
    """The words that are not English stop words; prints each one kept."""
def tokenize(text: _Text, /) -> list[str]:
    """The whitespace-separated words of the text; writes nothing."""
def naivebayes(
    list1: _Numbers, x: _Numbers, y: _Numbers, words: Sequence[_Text], index: _Int, /
) -> list[float]:
    """Normalised probabilities of classes A and B for one event; prints every step."""

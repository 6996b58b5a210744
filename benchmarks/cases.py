"""What the harness measures: for each function, its arguments at a given size
and the peers that do the same job on the same Python objects, returning the
same Python type (float, int or list).

Categories and their targets (ratio = tolvanex time / best peer time):
  compute      returns a number, no trace:          <= 0.67 (1.25 at n = 10)
  elementwise  returns a list, one value per input: <= 1.0 at n >= 1000
  traced       trace grows with the input:          <= 1.0 at n >= 1000, against
               plain Python writing the same bytes to the same standard output
               (at a terminal: against the Python loop of writes)
  array        a numpy float64 array in, against numpy's own function
  other        everything else: reported, no target
A case's own targets (Case.targets) replace its category's where they are set,
and may name the peer they are measured against. A case's peers may take other
arguments than tolvanex (Case.peer_args): the same function on another layout
of the data, say, where the row compares two ways in.
"""
import math
import random
import statistics
import string
import sys

try:
    import numpy as np
except ImportError:  # the harness says which peers it could not run
    np = None
try:
    import scipy.special
    import scipy.stats
except ImportError:
    scipy = None

SIZES = (10, 1_000, 1_000_000)
SEED = 20240610

# The in-order C loop (floor.cpp), set by the measuring process.
in_order_mean = None


class Data:
    """Inputs of one size, built once and shared by every case."""

    def __init__(self, n):
        rng = random.Random(SEED + n)
        self.n = n
        self.x = [rng.uniform(0.5, 5.0) for _ in range(n)]
        self.y = [2.0 * v + rng.uniform(-1.0, 1.0) for v in self.x]
        self.z = [rng.uniform(0.5, 5.0) for _ in range(n)]
        self.digits = [float(rng.randrange(10)) for _ in range(n)]
        vocabulary = ["The", "cat", "is", "on", "the", "mat", "and", "a", "dog", "with",
                      "no", "hat", "running", "fast", "into", "it", "Garden", "of", "words"]
        self.words = " ".join(rng.choice(vocabulary) for _ in range(n))
        accented = ["café", "naïve", "Größe", "señor", "déjà", "über", "façade", "crème", "résumé", "Ärger"]
        self.mixed_words = " ".join(rng.choice(accented) if rng.random() < 0.1 else rng.choice(vocabulary)
                                    for _ in range(n))
        self.ints = [rng.randrange(1000) for _ in range(n)]  # labels, counts, indices
        letters = string.ascii_letters + "  .,"
        self.chars = "".join(rng.choice(letters) for _ in range(n))
        self.s = "".join(rng.choice("abcd") for _ in range(n))
        self.t = "".join(rng.choice("abcd") for _ in range(n))
        self.array_x = np.asarray(self.x, dtype=np.float64) if np is not None else None


def arr(values):
    return np.asarray(values, dtype=np.float64)


# Plain-Python versions of the formulas ---------------------------------------


def py_pstdev(l):
    n = len(l)
    m = sum(l) / n
    return math.sqrt(sum([(v - m) * (v - m) for v in l]) / n)


def py_pvariance(l):
    n = len(l)
    m = sum(l) / n
    return sum([(v - m) * (v - m) for v in l]) / n


def py_samplevar(l):
    n = len(l)
    m = sum(l) / n
    return sum([(v - m) * (v - m) for v in l]) / (n - 1)


def py_kurtosis(l):
    n = len(l)
    m = sum(l) / n
    s2 = s4 = 0.0
    for v in l:
        d = v - m
        d2 = d * d
        s2 += d2
        s4 += d2 * d2
    return s4 / ((s2 / n) ** 2 * n)


def py_covariance(x, y, ddof):
    n = len(x)
    mx = sum(x) / n
    my = sum(y) / len(y)
    return sum([(a - mx) * (b - my) for a, b in zip(x, y)]) / (n - ddof)


def py_correlation(x, y):
    n = len(x)
    mx = sum(x) / n
    my = sum(y) / n
    dx = [a - mx for a in x]
    dy = [b - my for b in y]
    return sum(map(float.__mul__, dx, dy)) / (
        math.sqrt(sum([d * d for d in dx])) * math.sqrt(sum([d * d for d in dy])))


def py_lineareg(x, y, v):
    n = len(x)
    mx = sum(x) / n
    my = sum(y) / n
    dx = [a - mx for a in x]
    slope = sum(map(float.__mul__, dx, [b - my for b in y])) / sum([d * d for d in dx])
    return v * slope + (my - slope * mx)


def py_anova(x, y):
    mx = sum(x) / len(x)
    my = sum(y) / len(y)
    ssw = sum([(v - mx) ** 2 for v in x]) + sum([(v - my) ** 2 for v in y])
    g = (sum(x) + sum(y)) / (len(x) + len(y))
    ssb = ((mx - g) ** 2 + (my - g) ** 2) * len(x)
    return ssb / (ssw / (len(x) + len(y) - 2))


def py_softmax(l):
    e = [math.exp(v) for v in l]
    s = sum(e)
    return [v / s for v in e]


def py_minmax(l):
    lo = min(l)
    span = max(l) - lo
    return [(v - lo) / span for v in l]


def py_pca(xs, ys):
    n = len(xs)
    mx = sum(xs) / n
    my = sum(ys) / n
    dx = [a - mx for a in xs]
    dy = [b - my for b in ys]
    vx = sum([d * d for d in dx]) / (n - 1)
    vy = sum([d * d for d in dy]) / (n - 1)
    cov = sum(map(float.__mul__, dx, dy)) / (n - 1)
    tr = vx + vy
    root = math.sqrt(tr * tr - 4.0 * (vx * vy - cov * cov))
    l1 = (tr + root) * 0.5
    ux, uy = cov, l1 - vx
    norm = math.hypot(ux, uy)
    ux, uy = ux / norm, uy / norm
    return [a * ux + b * uy for a, b in zip(dx, dy)]


def np_pca(xs, ys):
    data = np.vstack([arr(xs), arr(ys)])
    _, vectors = np.linalg.eigh(np.cov(data))
    return ((data.T - data.mean(axis=1)) @ vectors[:, -1]).tolist()


def py_entropy(a, b):
    na, nb = len(a), len(b)
    c = na + nb
    pa, pb = na / c, nb / c
    return -(math.log2(pa) * pa) - math.log2(pb) * pb


def py_gini(a, b):
    na, nb = len(a), len(b)
    s = na + nb
    return 1.0 - ((nb / s) ** 2 + (na / s) ** 2)


def py_autoregressive(x, t, big_t):
    x = list(map(float, x))
    i = 0
    while True:
        n = len(x)
        m1 = sum(x[1:]) / n
        m0 = sum(x[:-1]) / n
        d1 = [v - m1 for v in x[1:]]
        d0 = [v - m0 for v in x[:-1]]
        phi = sum(map(float.__mul__, d1, d0)) / sum([d * d for d in d0])
        c = (1.0 - phi) * (sum(x) / n)
        if t >= n and big_t > t:
            x.append(phi * x[int(t - 1.0)] + c)
        t += 1.0
        i += 1
        if not big_t > i:
            return x


def np_autoregressive(x, t, big_t):
    a = arr(x)
    i = 0
    while True:
        n = a.size
        d1 = a[1:] - a[1:].sum() / n
        d0 = a[:-1] - a[:-1].sum() / n
        phi = float(d1 @ d0) / float(d0 @ d0)
        c = (1.0 - phi) * float(a.mean())
        if t >= n and big_t > t:
            a = np.append(a, phi * a[int(t - 1.0)] + c)
        t += 1.0
        i += 1
        if not big_t > i:
            return a.tolist()


# The cases ---------------------------------------------------------------------

STOP = {"a", "an", "and", "are", "as", "at", "be", "but", "by", "for", "if", "in", "into",
        "is", "it", "no", "not", "of", "on", "or", "such", "that", "the", "their", "then",
        "there", "these", "they", "this", "to", "was", "will", "with"}


CATEGORY_TARGETS = {"compute": (1.25, 0.67), "elementwise": (None, 1.0), "traced": (None, 1.0)}


class Case:
    def __init__(self, name, category, args, peers=None, sizes=SIZES, note="", target=True,
                 labels=(), targets=None, peer_args=None):
        """targets: n -> (bound, peer name or None for the best peer), replacing
        the category's target at the sizes it names. peer_args: Data -> the
        peers' arguments, when they are not tolvanex's."""
        self.name = name
        self.peer_args = peer_args
        self.targets = targets or {}
        self.labels = labels  # trace labels holding digits, for the floor
        self.category = category
        self.has_target = target and (category in CATEGORY_TARGETS or bool(self.targets))
        self.args = args  # Data -> tuple of arguments
        self.peers = peers or {}  # peer name -> callable taking the same arguments
        self.sizes = sizes
        self.note = note

    def target(self, n):
        """(bound, peer) for size n, or None; peer None means the best peer."""
        if not self.has_target:
            return None
        if n in self.targets:
            return self.targets[n]
        if self.category not in CATEGORY_TARGETS:
            return None
        small, large = CATEGORY_TARGETS[self.category]
        bound = small if n < 1000 else large
        return None if bound is None else (bound, None)


def numpy_peers(table):
    return table if np is not None else {}


def scipy_peers(table):
    return table if scipy is not None else {}


def cases():
    one = lambda d: (d.x,)
    two = lambda d: (d.x, d.y)
    c = []

    # compute: a number from every element, no trace
    c.append(Case("mean", "compute", one, {
        "sum/len": lambda l: sum(l) / len(l),
        "statistics.fmean": statistics.fmean,
        **numpy_peers({"numpy": lambda l: float(arr(l).mean())}),
    }, targets={10: (1.0, "sum/len"), 1_000_000: (0.6, "sum/len")}))
    c.append(Case("stdev", "compute", one, {
        "plain Python": py_pstdev,
        "statistics.pstdev": statistics.pstdev,
        **numpy_peers({"numpy": lambda l: float(arr(l).std())}),
    }))
    c.append(Case("kurtosis", "compute", one, {
        "plain Python": py_kurtosis,
        **numpy_peers({"numpy": lambda l: float(_np_kurtosis(arr(l)))}),
        **scipy_peers({"scipy": lambda l: float(scipy.stats.kurtosis(l, fisher=False))}),
    }))

    # elementwise: a new list, one value per element, no trace
    c.append(Case("sigmoid", "elementwise", one, {
        "plain Python": lambda l: [1.0 / (math.exp(-v) + 1.0) for v in l],
        **numpy_peers({"numpy": lambda l: (1.0 / (np.exp(-arr(l)) + 1.0)).tolist()}),
        **scipy_peers({"scipy": lambda l: scipy.special.expit(arr(l)).tolist()}),
    }))
    c.append(Case("tanh", "elementwise", one, {
        "map(math.tanh)": lambda l: list(map(math.tanh, l)),
        "plain Python": lambda l: [2.0 / (math.exp(-v - v) + 1.0) - 1.0 for v in l],
        **numpy_peers({"numpy": lambda l: np.tanh(arr(l)).tolist()}),
    }))
    c.append(Case("softplus", "elementwise", one, {
        "plain Python": lambda l: [math.log(math.exp(v) + 1.0) for v in l],
        **numpy_peers({"numpy": lambda l: np.logaddexp(0.0, arr(l)).tolist()}),
    }))
    c.append(Case("softmax", "elementwise", one, {
        "plain Python": py_softmax,
        **numpy_peers({"numpy": lambda l: _np_softmax(arr(l)).tolist()}),
        **scipy_peers({"scipy": lambda l: scipy.special.softmax(arr(l)).tolist()}),
    }))
    c.append(Case("logtransform", "elementwise", one, {
        "map(math.log)": lambda l: list(map(math.log, l)),
        **numpy_peers({"numpy": lambda l: np.log(arr(l)).tolist()}),
    }))
    c.append(Case("minmax", "elementwise", one, {
        "plain Python": py_minmax,
        **numpy_peers({"numpy": lambda l: _np_minmax(arr(l)).tolist()}),
    }))
    c.append(Case("pca", "elementwise", lambda d: (d.x, d.y, 0, 0), {
        "plain Python": lambda xs, ys, a, b: py_pca(xs, ys),
        **numpy_peers({"numpy": lambda xs, ys, a, b: np_pca(xs, ys)}),
    }))

    # traced: the trace grows with the input; measured against the C++ floor
    for name in ("euclidean", "manhattan", "chebyshev", "cosimilarity",
                 "mae", "mse", "rmse", "rsquare", "mape", "rmsle"):
        c.append(Case(name, "traced", two))
    c.append(Case("minkowski", "traced", lambda d: (d.x, d.y, 3)))
    c.append(Case("hamming", "traced", lambda d: (d.s, d.t), note="n characters",
                  labels=["Total unique characters:  2"]))
    c.append(Case("zscore", "traced", one))
    c.append(Case("median", "traced", one))
    c.append(Case("mode", "traced", lambda d: (d.digits,), note="values 0 to 9",
                  targets={1_000: (1.2, None), 1_000_000: (1.2, None)}))
    for name in ("gradientdescentslope", "gradientdescentinter"):
        c.append(Case(name, "traced", lambda d: (d.x, d.y, 5.0, 0.01, 1), note="1 iteration"))
    for name in ("rmspropslope", "rmspropinter"):
        c.append(Case(name, "traced", lambda d: (d.x, d.y, 5.0, 0.01, 0.9, 0.0, 1e-8, 1),
                      note="1 iteration"))
    c.append(Case("kmeans", "traced", lambda d: (d.x, d.y, 1.0, 2.0, 4.0, 8.0, 1), note="1 iteration",
                  labels=[f"Centroid {k} values: " for k in (1, 2)]
                  + [f"and it belong to cluster {k}" for k in (1, 2)]
                  + [f"Cluster {k} values: " for k in (1, 2)]
                  + [f"Updated mean for Cluster {k}'s {a}{k}: " for k in (1, 2) for a in "XY"]))
    c.append(Case("movingavg", "traced", lambda d: (d.x, 3), note="window 3"))
    c.append(Case("exposmooth", "traced", lambda d: (d.x, 0.5)))
    c.append(Case("seasondecomp", "traced", one))
    c.append(Case("naivebayes", "traced", lambda d: (d.z, d.x, d.y, [], 1), note="empty word list"))

    # other: reported without a target
    c.append(Case("max", "other", one, {
        "int(max())": lambda l: int(max(l)),
        "int(max()), label printed": _max_with_label,
        **numpy_peers({"numpy": lambda l: int(arr(l).max())}),
    }, note="trace: a result label",
        targets={10: (1.0, "int(max()), label printed")}))
    c.append(Case("min", "other", one, {
        "float(int(min()))": lambda l: float(int(min(l))),
        **numpy_peers({"numpy": lambda l: float(int(arr(l).min()))}),
    }, note="trace: a result label"))
    c.append(Case("range", "other", one, {
        "int(max()) - int(min())": lambda l: int(max(l)) - int(min(l)),
        **numpy_peers({"numpy": lambda l: _np_range(arr(l))}),
    }, note="trace: 2 lines"))
    c.append(Case("variance", "other", one, {
        "plain Python": py_pvariance,
        "statistics.pvariance": statistics.pvariance,
        **numpy_peers({"numpy": lambda l: float(arr(l).var())}),
    }, note="trace: a result label"))
    c.append(Case("samplevar", "other", one, {
        "plain Python": py_samplevar,
        "statistics.variance": statistics.variance,
        **numpy_peers({"numpy": lambda l: float(arr(l).var(ddof=1))}),
    }, note="trace: a result label"))
    c.append(Case("covariance", "other", two, {
        "plain Python": lambda x, y: py_covariance(x, y, 0),
        **numpy_peers({"numpy": lambda x, y: float(np.cov(arr(x), arr(y), bias=True)[0, 1])}),
    }, note="trace: 3 lines"))
    c.append(Case("samplecovar", "other", two, {
        "plain Python": lambda x, y: py_covariance(x, y, 1),
        "statistics.covariance": statistics.covariance,
        **numpy_peers({"numpy": lambda x, y: float(np.cov(arr(x), arr(y))[0, 1])}),
    }, note="trace: 3 lines"))
    c.append(Case("correlation", "other", two, {
        "plain Python": py_correlation,
        "statistics.correlation": statistics.correlation,
        **numpy_peers({"numpy": lambda x, y: float(np.corrcoef(arr(x), arr(y))[0, 1])}),
        **scipy_peers({"scipy": lambda x, y: float(scipy.stats.pearsonr(x, y)[0])}),
    }, note="no trace for equal lengths", targets={1_000_000: (0.6, "numpy")}))
    c.append(Case("lineareg", "other", lambda d: (d.x, d.y, 4), {
        "plain Python": py_lineareg,
        "statistics.linear_regression": lambda x, y, v: _stat_linreg(x, y, v),
        **numpy_peers({"numpy": lambda x, y, v: float(np.polyval(np.polyfit(arr(x), arr(y), 1), v))}),
        **scipy_peers({"scipy": lambda x, y, v: _scipy_linreg(x, y, v)}),
    }, note="trace: a result label"))
    c.append(Case("anova", "other", two, {
        "plain Python": py_anova,
        **scipy_peers({"scipy": lambda x, y: float(scipy.stats.f_oneway(x, y).statistic)}),
    }, note="trace: 8 lines"))
    c.append(Case("entropy", "other", two, {
        "plain Python": py_entropy,
        **scipy_peers({"scipy": lambda a, b: float(scipy.stats.entropy([len(a), len(b)], base=2))}),
    }, note="peers read only the lengths"))
    # Lists of ints (class labels, counts): converted at most 1.5 times the
    # cost of floats, and checked without a copy by the impurity measures.
    big = SIZES[-1:]
    c.append(Case("mean", "other", lambda d: (d.ints,), {"tolvanex mean of floats": tolvanex_mean},
                  sizes=big, note="ints 0 to 999, against floats", peer_args=lambda d: (d.x,),
                  targets={big[0]: (1.5, "tolvanex mean of floats")}))
    c.append(Case("entropy", "other", lambda d: (d.ints, d.ints), {"tolvanex mean(L)": tolvanex_mean},
                  sizes=big, note="entropy(L, L), L ints 0 to 999, against mean(L)",
                  peer_args=lambda d: (d.ints,), targets={big[0]: (1.0, "tolvanex mean(L)")}))
    c.append(Case("gini", "other", two, {"plain Python": py_gini}, note="peers read only the lengths"))
    c.append(Case("maxpool1D", "other", lambda d: (d.x, 0, 2, "equal"), {
        "slice": lambda l, unused, stride, rule: l[stride - 1::stride],
        **numpy_peers({"numpy": lambda l, unused, stride, rule: arr(l)[stride - 1::stride].tolist()}),
    }, note='"equal", stride 2; the slice reuses the element objects'))
    c.append(Case("vrange", "other", lambda d: (0, d.n, 1), {
        "list(map(float, range()))": lambda a, b, s: list(map(float, range(a, b, s))),
        **numpy_peers({"numpy": lambda a, b, s: np.arange(a, b, s, dtype=np.float64).tolist()}),
    }))
    c.append(Case("tokenize", "other", lambda d: (d.words,), {"str.split": str.split}, note="n words",
                  targets={1_000: (1.0, "str.split"), 1_000_000: (1.0, "str.split")}))
    c.append(Case("tokenize", "other", lambda d: (d.mixed_words,), {"str.split": str.split},
                  sizes=SIZES[1:], note="n words, 10% of them not ASCII",
                  targets={1_000: (1.0, "str.split"), 1_000_000: (1.0, "str.split")}))
    c.append(Case("casefold", "other", lambda d: (d.chars,), {"str.lower": str.lower},
                  note="n characters, all ASCII",
                  targets={1_000: (1.2, "str.lower"), 1_000_000: (1.2, "str.lower")}))
    c.append(Case("stopwords", "traced", lambda d: (d.words,), note="n words", target=False))
    c.append(Case("autoregressive", "other", lambda d: (d.x, float(d.n), d.n + 1.0), {
        "plain Python": py_autoregressive,
        **numpy_peers({"numpy": np_autoregressive}),
    }, sizes=SIZES[:2], note="one forecast, n + 1 passes: quadratic, not run at 1,000,000"))

    # array: a numpy float64 array in, against numpy's own function on it
    if np is not None:
        arrays = SIZES[1:]
        c.append(Case("mean", "array", lambda d: (d.array_x,), {
            "numpy.mean": lambda a: float(np.mean(a)),
        }, sizes=arrays, note="numpy float64 array"))
        # Its floor: adding the buffer in index order, as mean must.
        c.append(Case("mean", "array", lambda d: (d.array_x,), {
            "in-order C loop": lambda a: in_order_mean(a),
        }, sizes=big, note="numpy float64 array, against the in-order C loop",
            targets={big[0]: (1.15, "in-order C loop")}))
        # A strided array is read through its stride, no slower than the whole.
        c.append(Case("mean", "array", lambda d: (d.array_x[::2],), {"tolvanex mean(a)": tolvanex_mean},
                      sizes=big, note="numpy float64 a[::2], n / 2 elements, against mean(a)",
                      peer_args=lambda d: (d.array_x,), targets={big[0]: (1.0, "tolvanex mean(a)")}))
        c.append(Case("stdev", "array", lambda d: (d.array_x,), {
            "numpy.std": lambda a: float(np.std(a)),
        }, sizes=arrays, note="numpy float64 array"))
        c.append(Case("sigmoid", "array", lambda d: (d.array_x,), {
            "numpy": lambda a: (1.0 / (np.exp(-a) + 1.0)).tolist(),
        }, sizes=arrays, note="numpy float64 array"))
    return c


def tolvanex_mean(values):
    return sys.modules["tolvanex"].mean(values)


def _max_with_label(l):
    """What a program that prints the label itself does."""
    m = int(max(l))
    print("The max value is: ", end="")
    return m


def _np_kurtosis(a):
    d = a - a.mean()
    d2 = d * d
    return (d2 * d2).sum() / ((d2.sum() / a.size) ** 2 * a.size)


def _np_softmax(a):
    e = np.exp(a)
    return e / e.sum()


def _np_minmax(a):
    lo = a.min()
    return (a - lo) / (a.max() - lo)


def _np_range(a):
    return int(a.max()) - int(a.min())


def _stat_linreg(x, y, v):
    slope, intercept = statistics.linear_regression(x, y)
    return v * slope + intercept


def _scipy_linreg(x, y, v):
    r = scipy.stats.linregress(x, y)
    return float(v * r.slope + r.intercept)

# Type-checked with mypy by the test suite; never run.
import numpy as np
import pandas as pd
import tolvanex as tv

xs: list[float] = [1.0, 2.0, 3.0]
ys: tuple[float, ...] = (2.0, 4.0, 7.0)
f: float
i: int
fl: list[float]
wl: list[str]

f = tv.mean(xs)
f = tv.euclidean(xs, ys)
i = tv.chebyshev(xs, ys)
f = tv.correlation(xs, ys)
f = tv.cosimilarity(xs, ys)
f = tv.covariance(xs, ys)
f = tv.entropy(xs, ys)
f = tv.gini(xs, ys)
i = tv.hamming("abc", b"abd")
tv.kmeans(xs, ys, 1.0, 1, 5.0, 4.0, 2)
f = tv.lineareg(xs, ys, 4)
fl = tv.logtransform(xs)
f = tv.mae(xs, ys)
f = tv.manhattan(xs, ys)
i = tv.max(xs)
f = tv.median(xs)
f = tv.min(xs)
f = tv.minkowski(xs, ys, 3)
fl = tv.minmax(xs)
tv.mode(xs)
f = tv.mse(xs, ys)
i = tv.range(xs)
f = tv.rmse(xs, ys)
f = tv.rsquare(xs, ys)
f = tv.samplecovar(xs, ys)
f = tv.samplevar(xs)
fl = tv.softmax(xs)
f = tv.stdev(xs)
f = tv.variance(xs)
fl = tv.zscore(xs)
f = tv.kurtosis(xs)
f = tv.mape(xs, ys)
f = tv.rmsle(xs, ys)
fl = tv.sigmoid(xs)
fl = tv.tanh(xs)
fl = tv.vrange(0, 10, 3)
f = tv.anova(xs, ys)
fl = tv.gradientdescentslope(xs, ys, 5.0, 0.1, 2)
fl = tv.gradientdescentinter(xs, ys, 5, 0.1, 2)
fl = tv.rmspropslope(xs, ys, 5.0, 0.1, 0.9, 0.0, 1e-8, 2)
fl = tv.rmspropinter(xs, ys, 5.0, 0.1, 0.9, 0.0, 1e-8, 2)
fl = tv.softplus(xs)
fl = tv.maxpool1D(xs, 0, 2, "accept")
fl = tv.movingavg(xs, 2)
fl = tv.exposmooth(xs, 0.5)
fl = tv.autoregressive(xs, 3.0, 5.0)
fl = tv.seasondecomp(xs)
s: str = tv.casefold("Hello")
fl = tv.pca(xs, ys, 0, 0)
wl = tv.stopwords("the cat")
wl = tv.tokenize("the cat")
fl = tv.naivebayes([], xs, ys, ["a", "b"], 1)

# numpy arrays and pandas Series where a number list is expected.
column = pd.DataFrame({"h": [1.5, 1.7]})["h"]
f = tv.mean(np.array(xs, dtype=np.float64))
f = tv.mean(np.arange(3.0))
f = tv.stdev(column)
f = tv.euclidean(np.array(xs), pd.Series(ys))
fl = tv.sigmoid(column[column > 1.6])

# numpy integer scalars where an int is expected, as the module takes them.
count = np.int64(3)
fl = tv.vrange(np.int32(0), np.int64(10), count)
f = tv.lineareg(xs, ys, np.int64(4))
fl = tv.maxpool1D(xs, np.int8(0), np.int64(2), "equal")
fl = tv.movingavg(np.arange(5.0), np.arange(5)[2])
fl = tv.vrange(True, 3, 1)
# A DataFrame column as numpy sees it (pandas-stubs types .values more widely).
f = tv.stdev(column.to_numpy())

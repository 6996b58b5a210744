"""A tour of tolvanex: every function on a small example, with its trace.

The trace comes out in order with print's text; a result label (max, min,
median, ...) is left without an end of line, so the printed result
continues it.
"""
import tolvanex as tv


def heading(title):
    print(f"\n=== {title} ===")


def show(name, *args):
    print(f"\n--- {name}{args!r}".replace(",)", ")"))
    result = getattr(tv, name)(*args)
    print(f"-> {result!r}")


def descriptive_statistics():
    heading("Descriptive statistics")
    show("mean", [1, 2, 3, 4])
    show("max", [1.9, 2.7, -3])
    show("min", [3.7, 1.2])
    show("range", [10, 1, 2])
    show("median", [4, 1, 3, 2])
    show("mode", [1, 2, 2, 3, 3, 3])
    show("variance", [1, 2, 3, 4])
    show("samplevar", [1, 2, 3, 4])
    show("stdev", [2, 4, 4, 4, 5, 5, 7, 9])
    show("kurtosis", [1, 2, 3, 4])
    show("covariance", [1, 2, 3, 4], [2, 4, 6, 8])
    show("samplecovar", [1, 2, 3, 4], [2, 4, 6, 8])
    show("correlation", [1, 2, 3, 4], [1, 3, 2, 4])
    show("correlation", [1, 2, 3], [1, 2])
    show("zscore", [1, 2, 3, 4])
    show("minmax", [1, 2, 3])
    show("logtransform", [1, 2.718281828459045, 0.5])
    show("vrange", 0, 10, 3)


def distances_and_similarity():
    heading("Distances and similarity")
    show("euclidean", [0, 0], [3, 4])
    show("manhattan", [1, 2, 3], [2, 0, 3])
    show("chebyshev", [0, 0], [2.9, -1.5])
    show("minkowski", [0, 0], [3, 4], 3)
    show("cosimilarity", [3, 4], [3, 4])
    show("cosimilarity", [1, 2], [2, 4])
    show("cosimilarity", [1, 0], [0, 1])
    show("hamming", "karolin", "kathrin")


def error_metrics_and_regression():
    heading("Error metrics and regression")
    show("mae", [1, 2, 3], [1, 1, 1])
    show("mse", [1, 2, 3], [1, 1, 1])
    show("rmse", [1, 2, 3], [1, 1, 1])
    show("rsquare", [1, 2, 3], [1, 2, 4])
    show("mape", [2, 4], [1, 5])
    show("rmsle", [1, 2, 3], [1, 1, 1])
    show("lineareg", [1, 2, 3], [2, 4, 6], 4)
    show("lineareg", [1, 2], [1, 2, 3], 5)
    show("anova", [1, 2, 3], [4, 5, 6])


def line_fitting_optimisers():
    heading("Line-fitting optimisers")
    show("gradientdescentslope", [1, 2, 3, 4], [3, 5, 6, 9], 5.0, 0.1, 2)
    show("gradientdescentinter", [1, 2, 3, 4], [3, 5, 7, 9], 5.0, 0.1, 1)
    show("rmspropslope", [1, 2, 3, 4], [3, 5, 6, 9], 5.0, 0.1, 0.9, 0.0, 1e-8, 1)
    show("rmspropinter", [1, 2, 3, 4], [3, 5, 6, 9], 5.0, 0.1, 0.9, 0.0, 1e-8, 1)


def activation_and_selection():
    heading("Activation and selection")
    show("sigmoid", [-1000, 0, 2])
    show("tanh", [0.5, 1e-20, -1000])
    show("softplus", [0, 1, 1000])
    show("softmax", [1, 2, 3])
    show("softmax", [1000, 0])
    show("maxpool1D", [1, 5, 2, 8, 3, 9, 4], 0, 2, "accept")
    show("maxpool1D", [1, 5, 2, 8, 3, 9, 4], 0, 3, "equal")


def time_series():
    heading("Time series")
    show("movingavg", [1, 2, 3, 4], 2)
    show("exposmooth", [1, 2, 3], 0.5)
    show("autoregressive", [1, 2, 3, 4], 4, 6)
    show("seasondecomp", [2, 4, 6])


def learning():
    heading("Clustering, classification and dimension reduction")
    show("kmeans", [1, 2, 4, 5], [1, 1, 3, 4], 1, 1, 5, 4, 1)
    show("naivebayes", [], [2, 3, 5], [1, 1, 2], [], 1)
    show("pca", [2, 4, 6, 8], [1, 3, 2, 6], 0, 0)
    show("entropy", [1, 2, 3], [4])
    show("gini", [1, 2, 3], [4])


def text_processing():
    heading("Text processing")
    show("casefold", "Hello World ÄBC")
    show("tokenize", "  Hello,\tworld!\n")
    show("stopwords", "The cat is on the mat")


def main():
    descriptive_statistics()
    distances_and_similarity()
    error_metrics_and_regression()
    line_fitting_optimisers()
    activation_and_selection()
    time_series()
    learning()
    text_processing()


if __name__ == "__main__":
    main()

"""A tour of tolvanex: every function on a small example, with its trace.

The trace is written by C++ straight to the process's standard output, which
Python's sys.stdout buffers separately; flush both around each call so the
text comes out in order. A result label (max, min, median, ...) is left
without an end of line, so the printed result continues it.
"""
import ctypes
import sys

import tolvanex as tv

_libc = ctypes.CDLL(None)


def heading(title):
    print(f"\n=== {title} ===")


def show(name, *args):
    print(f"\n--- {name}{args!r}".replace(",)", ")"))
    sys.stdout.flush()
    result = getattr(tv, name)(*args)
    _libc.fflush(None)
    print(f"-> {result!r}")
    sys.stdout.flush()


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


def error_metrics_and_regression():
    heading("Error metrics and regression")


def line_fitting_optimisers():
    heading("Line-fitting optimisers")


def activation_and_selection():
    heading("Activation and selection")


def time_series():
    heading("Time series")


def learning():
    heading("Clustering, classification and dimension reduction")


def text_processing():
    heading("Text processing")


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

"""Every function of the module, one row each in registration order, with what
the tests need to know of it. The tests' other lists of functions come from
this table: the signatures and documentation strings, which functions print,
the robustness catalog, and the counts. A new function is a new row here, in
the place of its registration row in src/module/binding/module.cpp.

A row holds the name; the documentation string; the parameter kinds, one
letter each, which also give the parameter types of the signature text (L
number list, I int, D float, T text, W word list); the result type as the
signature text shows it; what it prints; the strategy of argument tuples for
generated calls; the check of a returned value; the rule saying which of
those calls must be refused (none if left out); and a small call that
succeeds (sample). The strategies and checks are in arguments.py.
"""
from hypothesis import strategies as st

from arguments import (
    autoregressive_args,
    autoregressive_refusal,
    autoregressive_result,
    casefold_expected,
    chebyshev_refusal,
    exact,
    extremes_refusal,
    float_result,
    hamming_refusal,
    hamming_result,
    int_result,
    is_float_list,
    kmeans_args,
    kmeans_refusal,
    maxpool_args,
    maxpool_refusal,
    maxpool_result,
    movingavg_args,
    movingavg_result,
    naivebayes_args,
    naivebayes_refusal,
    none_result,
    nonempty_refusal,
    numbers,
    one,
    optimiser_args,
    optimiser_refusal,
    optimiser_result,
    pair,
    pca_args,
    raw_text,
    real,
    same_length_result,
    short_second,
    stopwords_expected,
    text_pair,
    tokenize_expected,
    undecodable,
    unequal_lengths,
    vrange_args,
    vrange_result,
    whole,
    whole_float_result,
)

# How each parameter kind reads in the signature text.
TYPES = {"L": "List[float]", "I": "int", "D": "float", "T": "str", "W": "List[str]"}
FLOATS, WORDS = TYPES["L"], TYPES["W"]

# What a function prints when it succeeds: lines with a label before each
# number, bare numbers only, or nothing at all (not even a result label).
LABELLED, NUMBERS, NOTHING = "labelled lines", "bare numbers", "nothing"


class Fn:
    def __init__(self, name, doc, params, returns, prints, args, result, refusal=None, sample=None):
        self.name = name
        self.doc = doc  # the documentation string, after the signature line
        self.params = params  # parameter kinds, one letter each
        self.returns = returns  # the result type of the signature text
        self.prints = prints
        self.args = args  # strategy of argument tuples
        self.result = result  # check of a returned value
        self.refusal = refusal or (lambda args: None)
        self.sample = sample  # small arguments that succeed

    @property
    def types(self):
        """The parameter types of the signature text."""
        return [TYPES[kind] for kind in self.params]

    @property
    def silent(self):
        """Writes nothing, not even when it succeeds."""
        return self.prints == NOTHING

    def __repr__(self):
        return self.name


S = [1.0, 2.0, 2.0, 4.5]
S2 = [2.0, 1.0, 3.0, 5.0]

TABLE = [
    Fn("mean", "Mean of a list of numbers", "L", "float", NOTHING,
       one(numbers), float_result, sample=(S,)),
    Fn("euclidean", "Euclidean Distance", "LL", "float", NUMBERS,
       pair, float_result, short_second, sample=(S, S2)),
    Fn("chebyshev", "Chebyshev Distance", "LL", "int", LABELLED,
       pair, int_result, chebyshev_refusal, sample=(S, S2)),
    Fn("correlation", "correlation", "LL", "float", LABELLED,
       pair, float_result, sample=(S, S2)),
    Fn("cosimilarity", "cosimilarity", "LL", "float", LABELLED,
       pair, float_result, short_second, sample=(S, S2)),
    Fn("covariance", "covariance", "LL", "float", LABELLED,
       pair, float_result, short_second, sample=(S, S2)),
    Fn("entropy", "entropy", "LL", "float", NOTHING,
       pair, float_result, sample=(S, S2[:2])),
    Fn("gini", "gini", "LL", "float", NOTHING,
       pair, float_result, sample=(S, S2[:2])),
    Fn("hamming", "hamming", "TT", "int", LABELLED,
       text_pair(), hamming_result, hamming_refusal, sample=("karolin", "kathrin")),
    Fn("kmeans", "kmeans", "LLDDDDI", "None", LABELLED,
       kmeans_args(), none_result, kmeans_refusal, sample=(S, S2, 1.0, 1.0, 4.0, 4.0, 2)),
    Fn("lineareg", "lineareg", "LLI", "float", LABELLED,
       st.tuples(pair, whole).map(lambda p: p[0] + (p[1],)), float_result, sample=(S, S2, 3)),
    Fn("logtransform", "logtransform", "L", FLOATS, NOTHING,
       one(numbers), same_length_result, sample=(S,)),
    Fn("mae", "mae", "LL", "float", LABELLED,
       pair, float_result, short_second, sample=(S, S2)),
    Fn("manhattan", "manhattan", "LL", "float", NUMBERS,
       pair, float_result, short_second, sample=(S, S2)),
    Fn("max", "max", "L", "int", LABELLED,
       one(numbers), int_result, extremes_refusal("max"), sample=(S,)),
    Fn("median", "median", "L", "float", LABELLED,
       one(numbers), float_result, nonempty_refusal, sample=(S,)),
    Fn("min", "min", "L", "float", LABELLED,
       one(numbers), whole_float_result, extremes_refusal("min"), sample=(S,)),
    Fn("minkowski", "minkowski", "LLI", "float", LABELLED,
       st.tuples(pair, whole).map(lambda p: p[0] + (p[1],)), float_result, short_second, sample=(S, S2, 3)),
    Fn("minmax", "minmax", "L", FLOATS, NOTHING,
       one(numbers), same_length_result, nonempty_refusal, sample=(S,)),
    Fn("mode", "mode", "L", "None", LABELLED,
       one(numbers), none_result, sample=(S,)),
    Fn("mse", "mse", "LL", "float", LABELLED,
       pair, float_result, short_second, sample=(S, S2)),
    Fn("range", "range", "L", "int", LABELLED,
       one(numbers), int_result, extremes_refusal("range"), sample=(S,)),
    Fn("rmse", "rmse", "LL", "float", LABELLED,
       pair, float_result, short_second, sample=(S, S2)),
    Fn("rsquare", "rsquare", "LL", "float", LABELLED,
       pair, float_result, short_second, sample=(S, S2)),
    Fn("samplecovar", "samplecovar", "LL", "float", LABELLED,
       pair, float_result, short_second, sample=(S, S2)),
    Fn("samplevar", "samplevar", "L", "float", LABELLED,
       one(numbers), float_result, sample=(S,)),
    Fn("softmax", "softmax", "L", FLOATS, NOTHING,
       one(numbers), same_length_result, sample=(S,)),
    Fn("stdev", "stdev", "L", "float", NOTHING,
       one(numbers), float_result, sample=(S,)),
    Fn("variance", "variance", "L", "float", LABELLED,
       one(numbers), float_result, sample=(S,)),
    Fn("zscore", "zscore", "L", FLOATS, LABELLED,
       one(numbers), same_length_result, sample=(S,)),
    Fn("kurtosis", "Kurtosis", "L", "float", NOTHING,
       one(numbers), float_result, sample=(S,)),
    Fn("mape", "MAPE", "LL", "float", LABELLED,
       pair, float_result, short_second, sample=(S, S2)),
    Fn("rmsle", "RMSLE", "LL", "float", LABELLED,
       pair, float_result, short_second, sample=(S, S2)),
    Fn("sigmoid", "Sigmoid", "L", FLOATS, NOTHING,
       one(numbers), same_length_result, sample=(S,)),
    Fn("tanh", "TanH", "L", FLOATS, NOTHING,
       one(numbers), same_length_result, sample=(S,)),
    Fn("vrange", "VRange", "III", FLOATS, NOTHING,
       vrange_args(), vrange_result, sample=(0, 10, 3)),
    Fn("anova", "anova", "LL", "float", LABELLED,
       pair, float_result, unequal_lengths, sample=(S, S2)),
    Fn("gradientdescentslope", "gradientdescentslope", "LLDDI", FLOATS, LABELLED,
       optimiser_args(2), optimiser_result, optimiser_refusal, sample=(S, S2, 5.0, 0.1, 2)),
    Fn("gradientdescentinter", "gradientdescentinter", "LLDDI", FLOATS, LABELLED,
       optimiser_args(2), optimiser_result, optimiser_refusal, sample=(S, S2, 5.0, 0.1, 2)),
    Fn("rmspropslope", "rmspropslope", "LLDDDDDI", FLOATS, LABELLED,
       optimiser_args(5), optimiser_result, optimiser_refusal, sample=(S, S2, 5.0, 0.1, 0.9, 0.0, 1e-8, 2)),
    Fn("rmspropinter", "rmspropinter", "LLDDDDDI", FLOATS, LABELLED,
       optimiser_args(5), optimiser_result, optimiser_refusal, sample=(S, S2, 5.0, 0.1, 0.9, 0.0, 1e-8, 2)),
    Fn("softplus", "softplus", "L", FLOATS, NOTHING,
       one(numbers), same_length_result, sample=(S,)),
    Fn("maxpool1D", "maxpool1D", "LIIT", FLOATS, NOTHING,
       maxpool_args(), maxpool_result, maxpool_refusal, sample=(S, 0, 2, "equal")),
    Fn("movingavg", "movingavg", "LI", FLOATS, LABELLED,
       movingavg_args(), movingavg_result, sample=(S, 2)),
    Fn("exposmooth", "exposmooth", "LD", FLOATS, LABELLED,
       st.tuples(numbers, real), same_length_result, nonempty_refusal, sample=(S, 0.5)),
    Fn("autoregressive", "autoregressive", "LDD", FLOATS, NOTHING,
       autoregressive_args(), autoregressive_result, autoregressive_refusal, sample=(S, 4.0, 6.0)),
    Fn("seasondecomp", "seasondecomp", "L", FLOATS, LABELLED,
       one(numbers), same_length_result, sample=(S,)),
    Fn("casefold", "casefold", "T", "str", NOTHING,
       one(raw_text), exact(casefold_expected), undecodable(casefold_expected), sample=("Hello ÄBC",)),
    Fn("pca", "pca", "LLII", FLOATS, NOTHING,
       pca_args(), same_length_result, unequal_lengths, sample=(S, S2, 0, 0)),
    Fn("stopwords", "stopwords", "T", WORDS, LABELLED,
       one(raw_text), exact(stopwords_expected), undecodable(stopwords_expected), sample=("The cat is on the mat",)),
    Fn("tokenize", "tokenize", "T", WORDS, NOTHING,
       one(raw_text), exact(tokenize_expected), undecodable(tokenize_expected), sample=("  one two\tthree ",)),
    Fn("naivebayes", "naivebayes", "LLLWI", FLOATS, LABELLED,
       naivebayes_args(), lambda a, r: is_float_list(r, 2), naivebayes_refusal, sample=([], S, S2, ["w"], 1)),
]
NAMES = [f.name for f in TABLE]

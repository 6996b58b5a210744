// Entry point and registration table. The order of the rows is the order in
// which the functions become module attributes; keep it.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "number_list_caster.hpp"
#include "text_caster.hpp"

#include "tolvanex.hpp"

namespace tv = tolvanex;

PYBIND11_MODULE(tolvanex, m) {
    m.def("mean", &tv::mean, "Mean of a list of numbers");
    m.def("euclidean", &tv::euclidean, "Euclidean Distance");
    m.def("chebyshev", &tv::chebyshev, "Chebyshev Distance");
    m.def("correlation", &tv::correlation, "correlation");
    m.def("cosimilarity", &tv::cosimilarity, "cosimilarity");
    m.def("covariance", &tv::covariance, "covariance");
    m.def("entropy", &tv::entropy, "entropy");
    m.def("gini", &tv::gini, "gini");
    m.def("hamming", &tv::hamming, "hamming");
    m.def("kmeans", &tv::kmeans, "kmeans");
    m.def("lineareg", &tv::lineareg, "lineareg");
    m.def("logtransform", &tv::logtransform, "logtransform");
    m.def("mae", &tv::mae, "mae");
    m.def("manhattan", &tv::manhattan, "manhattan");
    m.def("max", &tv::max, "max");
    m.def("median", &tv::median, "median");
    m.def("min", &tv::min, "min");
    m.def("minkowski", &tv::minkowski, "minkowski");
    m.def("minmax", &tv::minmax, "minmax");
    m.def("mode", &tv::mode, "mode");
    m.def("mse", &tv::mse, "mse");
    m.def("range", &tv::range, "range");
    m.def("rmse", &tv::rmse, "rmse");
    m.def("rsquare", &tv::rsquare, "rsquare");
    m.def("samplecovar", &tv::samplecovar, "samplecovar");
    m.def("samplevar", &tv::samplevar, "samplevar");
    m.def("softmax", &tv::softmax, "softmax");
    m.def("stdev", &tv::stdev, "stdev");
    m.def("variance", &tv::variance, "variance");
    m.def("zscore", &tv::zscore, "zscore");
    m.def("kurtosis", &tv::kurtosis, "Kurtosis");
    m.def("mape", &tv::mape, "MAPE");
    m.def("rmsle", &tv::rmsle, "RMSLE");
    m.def("sigmoid", &tv::sigmoid, "Sigmoid");
    m.def("tanh", &tv::tanh, "TanH");
    m.def("vrange", &tv::vrange, "VRange");
    m.def("anova", &tv::anova, "anova");
    m.def("gradientdescentslope", &tv::gradientdescentslope, "gradientdescentslope");
    m.def("gradientdescentinter", &tv::gradientdescentinter, "gradientdescentinter");
    m.def("rmspropslope", &tv::rmspropslope, "rmspropslope");
    m.def("rmspropinter", &tv::rmspropinter, "rmspropinter");
    m.def("softplus", &tv::softplus, "softplus");
    m.def("maxpool1D", &tv::maxpool1D, "maxpool1D");
    m.def("movingavg", &tv::movingavg, "movingavg");
    m.def("exposmooth", &tv::exposmooth, "exposmooth");
    m.def("autoregressive", &tv::autoregressive, "autoregressive");
    m.def("seasondecomp", &tv::seasondecomp, "seasondecomp");
    m.def("casefold", &tv::casefold, "casefold");
    m.def("pca", &tv::pca, "pca");
    m.def("stopwords", &tv::stopwords, "stopwords");
    m.def("tokenize", &tv::tokenize, "tokenize");
    m.def("naivebayes", &tv::naivebayes, "naivebayes");
}

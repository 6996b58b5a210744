// Entry point and registration table. The order of the rows is the order in
// which the functions become module attributes; keep it. Every function is
// registered through def<> (dispatch.hpp), which keeps the messages of its
// refused calls short; those that print through printing<>, which delivers
// their trace.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <exception>
#include <type_traits>
#include <utility>

#include "../tolvanex.hpp"
#include "../trace/trace_sink.hpp"
#include "dispatch.hpp"
#include "number_list_caster.hpp"
#include "text_caster.hpp"

namespace tv = tolvanex;

static_assert(pybind11::detail::make_caster<tv::Numbers>::fast_number_list, "fast number lists");

namespace {

// A function that prints, run inside a trace call: same parameters and
// result, so the binding layer converts and documents it as the function
// itself. A write that failed is raised once the function's work is done.
template <auto F>
struct Printing;

template <typename R, typename... A, R (*F)(A...)>
struct Printing<F> {
    static R call(A... args) {
        tv::trace_io::Call call;
        try {
            if constexpr (std::is_void_v<R>) {
                F(std::forward<A>(args)...);
                call.finish();
            } else {
                R result = F(std::forward<A>(args)...);
                call.finish();
                return result;
            }
        } catch (...) {
            // The interpreter ends this thread (a daemon thread at exit) by a
            // forced unwind, an exception foreign to C++ that has no
            // exception_ptr. Caught as (...), since its object is null.
            if (!std::current_exception()) call.abandon();
            throw;
        }
    }
};

template <auto F>
constexpr auto printing = &Printing<F>::call;

}  // namespace

static void register_functions(pybind11::module_& m);

// Single-phase initialisation, as the module always had: one module object,
// no per-interpreter state, and an isolated subinterpreter refuses it.
static PyModuleDef module_def;

PYBIND11_PLUGIN_IMPL(tolvanex) {
    PYBIND11_CHECK_PYTHON_VERSION
    PYBIND11_ENSURE_INTERNALS_READY
    PyObject* made = nullptr;
    try {
        auto m = pybind11::module_::create_extension_module("tolvanex", nullptr, &module_def);
        made = m.ptr();  // the module's own reference; m holds a second one
        register_functions(m);
        return made;
    }
    PYBIND11_CATCH_INIT_EXCEPTIONS
    Py_XDECREF(made);  // the half-built module is released
    return nullptr;
}

static void register_functions(pybind11::module_& m) {
    tv::trace_io::init();
    tv::prepare_for_exhausted_memory();
    tv::def<&tv::mean>(m, "mean", "Mean of a list of numbers");
    tv::def<printing<&tv::euclidean>>(m, "euclidean", "Euclidean Distance");
    tv::def<printing<&tv::chebyshev>>(m, "chebyshev", "Chebyshev Distance");
    tv::def<printing<&tv::correlation>>(m, "correlation", "correlation");
    tv::def<printing<&tv::cosimilarity>>(m, "cosimilarity", "cosimilarity");
    tv::def<printing<&tv::covariance>>(m, "covariance", "covariance");
    tv::def<&tv::entropy>(m, "entropy", "entropy");
    tv::def<&tv::gini>(m, "gini", "gini");
    tv::def<printing<&tv::hamming>>(m, "hamming", "hamming");
    tv::def<printing<&tv::kmeans>>(m, "kmeans", "kmeans");
    tv::def<printing<&tv::lineareg>>(m, "lineareg", "lineareg");
    tv::def<&tv::logtransform>(m, "logtransform", "logtransform");
    tv::def<printing<&tv::mae>>(m, "mae", "mae");
    tv::def<printing<&tv::manhattan>>(m, "manhattan", "manhattan");
    tv::def<printing<&tv::max>>(m, "max", "max");
    tv::def<printing<&tv::median>>(m, "median", "median");
    tv::def<printing<&tv::min>>(m, "min", "min");
    tv::def<printing<&tv::minkowski>>(m, "minkowski", "minkowski");
    tv::def<&tv::minmax>(m, "minmax", "minmax");
    tv::def<printing<&tv::mode>>(m, "mode", "mode");
    tv::def<printing<&tv::mse>>(m, "mse", "mse");
    tv::def<printing<&tv::range>>(m, "range", "range");
    tv::def<printing<&tv::rmse>>(m, "rmse", "rmse");
    tv::def<printing<&tv::rsquare>>(m, "rsquare", "rsquare");
    tv::def<printing<&tv::samplecovar>>(m, "samplecovar", "samplecovar");
    tv::def<printing<&tv::samplevar>>(m, "samplevar", "samplevar");
    tv::def<&tv::softmax>(m, "softmax", "softmax");
    tv::def<&tv::stdev>(m, "stdev", "stdev");
    tv::def<printing<&tv::variance>>(m, "variance", "variance");
    tv::def<printing<&tv::zscore>>(m, "zscore", "zscore");
    tv::def<&tv::kurtosis>(m, "kurtosis", "Kurtosis");
    tv::def<printing<&tv::mape>>(m, "mape", "MAPE");
    tv::def<printing<&tv::rmsle>>(m, "rmsle", "RMSLE");
    tv::def<&tv::sigmoid>(m, "sigmoid", "Sigmoid");
    tv::def<&tv::tanh>(m, "tanh", "TanH");
    tv::def<&tv::vrange>(m, "vrange", "VRange");
    tv::def<printing<&tv::anova>>(m, "anova", "anova");
    tv::def<printing<&tv::gradientdescentslope>>(m, "gradientdescentslope", "gradientdescentslope");
    tv::def<printing<&tv::gradientdescentinter>>(m, "gradientdescentinter", "gradientdescentinter");
    tv::def<printing<&tv::rmspropslope>>(m, "rmspropslope", "rmspropslope");
    tv::def<printing<&tv::rmspropinter>>(m, "rmspropinter", "rmspropinter");
    tv::def<&tv::softplus>(m, "softplus", "softplus");
    tv::def<&tv::maxpool1D>(m, "maxpool1D", "maxpool1D");
    tv::def<printing<&tv::movingavg>>(m, "movingavg", "movingavg");
    tv::def<printing<&tv::exposmooth>>(m, "exposmooth", "exposmooth");
    tv::def<&tv::autoregressive>(m, "autoregressive", "autoregressive");
    tv::def<printing<&tv::seasondecomp>>(m, "seasondecomp", "seasondecomp");
    tv::def<&tv::casefold>(m, "casefold", "casefold");
    tv::def<&tv::pca>(m, "pca", "pca");
    tv::def<printing<&tv::stopwords>>(m, "stopwords", "stopwords");
    tv::def<&tv::tokenize>(m, "tokenize", "tokenize");
    tv::def<printing<&tv::naivebayes>>(m, "naivebayes", "naivebayes");
}

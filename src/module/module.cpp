// Entry point and registration table. The order of the rows is the order in
// which the functions become module attributes; keep it. Functions that
// print are registered through printing<>, which delivers their trace.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <type_traits>
#include <utility>

#include "number_list_caster.hpp"
#include "refusals.hpp"
#include "text_caster.hpp"
#include "tolvanex.hpp"
#include "trace_sink.hpp"

namespace tv = tolvanex;

// Only the std::vector<double> specialisation in number_list_caster.hpp defines this member, so if
// that header stops being included here the build fails, instead of the module quietly binding
// lists through the slower standard conversion.
static_assert(pybind11::detail::make_caster<tv::Numbers>::fast_number_list, "fast number lists");

namespace {

// A function that prints, run inside a trace call: same parameters and
// result, so the binding layer converts and documents it as the function
// itself. A write that failed is raised once the function's work is done.
template <auto F>
struct Printing;

// Matching on the pointer's type recovers R and A... exactly as F declares them, references
// included, so call can repeat them unchanged.
template <typename R, typename... A, R (*F)(A...)>
struct Printing<F> {
    static R call(A... args) {
        // Constructed before F runs, so that all F prints falls within its lifetime. If F throws,
        // finish() is skipped and only the destructor runs as the exception passes through.
        tv::trace_io::Call call;
        if constexpr (std::is_void_v<R>) {
            // A comes from F's signature and not from the caller, so forward moves a by-value
            // parameter into F and hands an lvalue reference on as it is.
            F(std::forward<A>(args)...);
            call.finish();
        } else {
            // Held in a local because finish() has to come between F's return and ours. If
            // finish() throws, the result is destroyed and the caller gets the exception instead.
            R result = F(std::forward<A>(args)...);
            call.finish();
            return result;
        }
    }
};

// Each F gives its own instantiation and so its own plain function pointer for m.def. F must name
// a single function, since an auto parameter cannot choose between overloads.
template <auto F>
constexpr auto printing = &Printing<F>::call;

}  // namespace

PYBIND11_MODULE(tolvanex, m) {
    // Comes before the first registration, so no traced call can precede it; an exception here
    // makes the import fail.
    tv::trace_io::init();
    m.def("mean", &tv::mean, "Mean of a list of numbers");
    m.def("euclidean", printing<&tv::euclidean>, "Euclidean Distance");
    m.def("chebyshev", printing<&tv::chebyshev>, "Chebyshev Distance");
    m.def("correlation", printing<&tv::correlation>, "correlation");
    m.def("cosimilarity", printing<&tv::cosimilarity>, "cosimilarity");
    m.def("covariance", printing<&tv::covariance>, "covariance");
    m.def("entropy", &tv::entropy, "entropy");
    m.def("gini", &tv::gini, "gini");
    m.def("hamming", printing<&tv::hamming>, "hamming");
    m.def("kmeans", printing<&tv::kmeans>, "kmeans");
    m.def("lineareg", printing<&tv::lineareg>, "lineareg");
    m.def("logtransform", &tv::logtransform, "logtransform");
    m.def("mae", printing<&tv::mae>, "mae");
    m.def("manhattan", printing<&tv::manhattan>, "manhattan");
    m.def("max", printing<&tv::max>, "max");
    m.def("median", printing<&tv::median>, "median");
    m.def("min", printing<&tv::min>, "min");
    m.def("minkowski", printing<&tv::minkowski>, "minkowski");
    m.def("minmax", &tv::minmax, "minmax");
    m.def("mode", printing<&tv::mode>, "mode");
    m.def("mse", printing<&tv::mse>, "mse");
    m.def("range", printing<&tv::range>, "range");
    m.def("rmse", printing<&tv::rmse>, "rmse");
    m.def("rsquare", printing<&tv::rsquare>, "rsquare");
    m.def("samplecovar", printing<&tv::samplecovar>, "samplecovar");
    m.def("samplevar", printing<&tv::samplevar>, "samplevar");
    m.def("softmax", &tv::softmax, "softmax");
    m.def("stdev", &tv::stdev, "stdev");
    m.def("variance", printing<&tv::variance>, "variance");
    m.def("zscore", printing<&tv::zscore>, "zscore");
    m.def("kurtosis", &tv::kurtosis, "Kurtosis");
    m.def("mape", printing<&tv::mape>, "MAPE");
    m.def("rmsle", printing<&tv::rmsle>, "RMSLE");
    m.def("sigmoid", &tv::sigmoid, "Sigmoid");
    m.def("tanh", &tv::tanh, "TanH");
    m.def("vrange", &tv::vrange, "VRange");
    m.def("anova", printing<&tv::anova>, "anova");
    m.def("gradientdescentslope", printing<&tv::gradientdescentslope>, "gradientdescentslope");
    m.def("gradientdescentinter", printing<&tv::gradientdescentinter>, "gradientdescentinter");
    m.def("rmspropslope", printing<&tv::rmspropslope>, "rmspropslope");
    m.def("rmspropinter", printing<&tv::rmspropinter>, "rmspropinter");
    m.def("softplus", &tv::softplus, "softplus");
    m.def("maxpool1D", &tv::maxpool1D, "maxpool1D");
    m.def("movingavg", printing<&tv::movingavg>, "movingavg");
    m.def("exposmooth", printing<&tv::exposmooth>, "exposmooth");
    m.def("autoregressive", &tv::autoregressive, "autoregressive");
    m.def("seasondecomp", printing<&tv::seasondecomp>, "seasondecomp");
    // The result becomes a str through the Folded caster in text_caster.hpp.
    m.def("casefold", &tv::casefold, "casefold");
    m.def("pca", &tv::pca, "pca");
    m.def("stopwords", printing<&tv::stopwords>, "stopwords");
    // Goes through the Tokens caster: for a word "café", 5 bytes, latin1_length gives 4 and a
    // four-character str is filled directly, while "a" gives 1 and is left to the interpreter's
    // decoder.
    m.def("tokenize", &tv::tokenize, "tokenize");
    m.def("naivebayes", printing<&tv::naivebayes>, "naivebayes");

    // Stays after the last row, when every function above is already an attribute of m.
    tv::shorten_refusals(m);
}

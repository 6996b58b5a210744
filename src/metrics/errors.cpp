// mae, mse, rmse, rsquare, mape, rmsle.
#include <cmath>
#include <cstddef>

#include "../module/shared/contracts.hpp"
#include "../module/shared/means.hpp"
#include "../module/tolvanex.hpp"
#include "../module/trace/trace.hpp"

namespace tolvanex {

namespace {
// One label serves two quantities: mae and mape print the absolute difference under it, the
// squared-error loop prints the square.
const char* const kDifference = "The difference between actual and predicted values: ";

// The loop of mse, rmse and rmsle: every squared difference traced and summed.
double traced_squared_differences(const Numbers& actual, const Numbers& predicted, const char* fn) {
    // The loop runs over actual, so extra predicted values are ignored, while a shorter predicted
    // would be read past its end. fn hands the check the name of the public function.
    require_second_covers_first(actual, predicted, fn);
    double s = 0.0;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const double e = std::pow(actual[i] - predicted[i], 2.0);
        trace(kDifference, e);
        s += e;
    }
    return s;
}
}  // namespace

// For actual {1, 2} and predicted {2, 4} the errors are 1 and 2, and the result is 1.5. Empty
// lists give 0 / 0, that is NaN.
double mae(Numbers actual, Numbers predicted) {
    require_second_covers_first(actual, predicted, "mae");
    double s = 0.0;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const double e = std::fabs(actual[i] - predicted[i]);
        trace(kDifference, e);
        s += e;
    }
    return s / static_cast<double>(actual.size());
}

double mse(Numbers actual, Numbers predicted) {
    const double s = traced_squared_differences(actual, predicted, "mse");
    return s / static_cast<double>(actual.size());
}

// The root is taken after the division: squares 1 and 4 give sqrt(2.5), about 1.58.
double rmse(Numbers actual, Numbers predicted) {
    const double s = traced_squared_differences(actual, predicted, "rmse");
    return std::sqrt(s / static_cast<double>(actual.size()));
}

// Two passes, not one, because the trace lists all the squares about the mean before the first
// residual. When t ends as 0, a positive r gives -inf and a zero r gives NaN.
double rsquare(Numbers actual, Numbers predicted) {
    require_second_covers_first(actual, predicted, "rsquare");
    const double m = mean_of_quotients(actual);
    double t = 0.0;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const double e = std::pow(actual[i] - m, 2.0);
        trace("The total sum of squares: ", e);
        t += e;
    }
    double r = 0.0;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const double e = std::pow(actual[i] - predicted[i], 2.0);
        trace("The sum of squared residuals: ", e);
        r += e;
    }
    return 1.0 - r / t;
}

double mape(Numbers actual, Numbers predicted) {
    require_second_covers_first(actual, predicted, "mape");
    double s = 0.0;
    double c = 0.0;
    // c must grow before the division, so the first error is divided by its own actual value.
    // Actual {2, 3} and predicted {1, 5} give 1/2 + 2/5 = 0.9, and 0.45 after the final division;
    // the result is a fraction, not a percentage.
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const double e = std::fabs(actual[i] - predicted[i]);
        trace(kDifference, e);
        // Each error is taken relative to the running total of the actual values, sign kept.
        c += actual[i];
        s += e / c;
    }
    return s / static_cast<double>(actual.size());
}

double rmsle(Numbers actual, Numbers predicted) {
    const double s = traced_squared_differences(actual, predicted, "rmsle");
    // The logarithm is applied once, to the finished root, so a root below 1 gives a negative
    // result and a root of 0 gives -inf.
    return std::log(std::sqrt(s / static_cast<double>(actual.size())));
}

}  // namespace tolvanex

// lineareg, anova.
#include <cmath>
#include <cstddef>
#include <iostream>
#include <string>

#include "../module/shared/contracts.hpp"
#include "../module/shared/means.hpp"
#include "../module/tolvanex.hpp"
#include "../module/trace/trace.hpp"

namespace tolvanex {

double lineareg(Numbers x, Numbers y, int v) {
    if (x.size() != y.size()) {
        result_label("Features are in different shape: ");
        return 0.0;
    }
    const double mx = mean_of_quotients(x);
    const double my = mean_of_quotients(y);
    Numbers dx, dy;
    dx.reserve(x.size());
    dy.reserve(y.size());
    for (double e : x) dx.push_back(e - mx);
    for (double e : y) dy.push_back(e - my);
    const double sxx = squared_deviations(x, mx);
    double sxy = 0.0;
    for (std::size_t i = 0; i < dx.size(); ++i) sxy += dx[i] * dy[i];
    const double slope = sxy / sxx;
    const double intercept = my - slope * mx;
    const double result = static_cast<double>(v) * slope + intercept;
    text("The Regression value for the input", " ", v, " ", "is: ");
    return result;
}

double anova(Numbers x, Numbers y) {
    if (x.size() != y.size())
        fail_value("anova", "the groups differ in size (" + std::to_string(x.size()) + " and " +
                                std::to_string(y.size()) + " elements)");
    const double nx = static_cast<double>(x.size());
    const double ny = static_cast<double>(y.size());
    const double n = nx + ny;

    double sx = 0.0, sy = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
    }
    const double mx = sx / nx;
    trace("Mean X", mx);
    const double my = sy / ny;
    trace("Mean Y", my);

    const double ssw = squared_deviations(y, my) + squared_deviations(x, mx);
    trace("The Sum of Square within group: ", ssw);

    double gx = 0.0, gy = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        gx += x[i];
        gy += y[i];
    }
    const double g = (gy + gx) / n;
    trace("TSS Mean: ", g);

    const double sst = squared_deviations(y, g) + squared_deviations(x, g);
    trace("The total sum of squares is: ", sst);

    // The size of X stands for both groups.
    const double ssb = (std::pow(my - g, 2.0) + std::pow(mx - g, 2.0)) * nx;
    trace("The Sum of Squares between groups: ", ssb);
    line("The total sum of square: ", sst, " = ", "SSBG: ", ssb, " + ", "ssWG: ", ssw);

    // Two groups: one degree of freedom between them, so SSB is its own mean square.
    // N - 2 is formed in the size type before the conversion: for two empty
    // groups it wraps, and 0 over that huge value is +0 ("F(nan,0)"), not -0.
    const double msw = ssw / static_cast<double>(x.size() + y.size() - 2);
    const double f = ssb / msw;
    line("Before F-Statistics: ", "F(", ssb, ",", msw, ")", "is: ", f);
    return f;
}

}  // namespace tolvanex

// autoregressive: first-order model refitted on the growing series each pass.
#include <cmath>
#include <cstddef>

#include "../module/shared/contracts.hpp"
#include "../module/tolvanex.hpp"
#include "../module/trace/trace.hpp"

namespace tolvanex {

Numbers autoregressive(Numbers x, double t, double T) {
    // A NaN T or t fails every comparison below and goes through unrefused.
    if (T > 0.0 && x.empty()) fail_value("autoregressive", "the series is empty");
    // Forecasts only ever read x[t - 1]; t and the size grow together, so only
    // a first position past the end can reach beyond the series.
    if (t >= static_cast<double>(x.size()) + 1.0 && T > t)
        fail_value("autoregressive", "the first position " + number_text(t) +
                                         " lies beyond the end of the series (" +
                                         elements(x.size()) + ")");
    if (T > 2147483647.0)
        fail_overflow("autoregressive", "the end position " + number_text(T) +
                                            " exceeds the largest pass count 2147483647");

    if (!(T > 0.0)) return x;

    int i = 0;
    do {
        const std::size_t n = x.size();
        const double nd = static_cast<double>(n);

        double s1 = 0.0, s0 = 0.0;
        for (std::size_t j = 1; j < n; ++j) s1 += x[j];
        for (std::size_t j = 0; j + 1 < n; ++j) s0 += x[j];
        const double m1 = s1 / nd;
        const double m0 = s0 / nd;

        Numbers d1, d0;
        d1.reserve(n);
        d0.reserve(n);
        for (std::size_t j = 1; j < n; ++j) d1.push_back(x[j] - m1);
        for (std::size_t j = 0; j + 1 < n; ++j) d0.push_back(x[j] - m0);

        double num = 0.0, den = 0.0;
        for (std::size_t k = 0; k < d0.size(); ++k) num += d1[k] * d0[k];
        for (std::size_t k = 0; k < d0.size(); ++k) den += std::pow(d0[k], 2.0);
        const double phi = num / den;

        Numbers fitted;
        fitted.reserve(n);
        for (std::size_t k = 0; k < n; ++k) fitted.push_back(phi * x[k]);
        double rest = 0.0;
        for (std::size_t k = 0; k < n; ++k) rest += x[k] - fitted[k];
        const double c = rest / nd;

        if (t >= nd && T > t) {
            // Here 1 <= n <= t < T <= 2147483647, so t - 1 is a valid index.
            const std::size_t q = static_cast<std::size_t>(t - 1.0);
            const double forecast = phi * x[q] + c;
            x.push_back(forecast);
        }
        t += 1.0;
        ++i;
        trace_io::poll_elements(n);
    } while (T > static_cast<double>(i));
    return x;
}

}  // namespace tolvanex

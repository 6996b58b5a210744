// sigmoid, tanh, softplus, softmax: each formula evaluated as written, one
// rounding per operation, with no overflow guards (overflow is part of the
// result: inf and NaN come out as they arise).
#include <cmath>
#include <cstddef>

#include "../module/tolvanex.hpp"

namespace tolvanex {

Numbers sigmoid(Numbers values) {
    Numbers out;
    out.reserve(values.size());
    for (double v : values) out.push_back(1.0 / (std::exp(-v) + 1.0));
    return out;
}

// Built from exp rather than the library's tanh, so small inputs lose precision
// and round to exactly 0.
Numbers tanh(Numbers values) {
    Numbers out;
    out.reserve(values.size());
    for (double v : values) {
        const double m = -v;
        out.push_back(2.0 / (std::exp(m + m) + 1.0) - 1.0);
    }
    return out;
}

Numbers softplus(Numbers values) {
    Numbers out;
    out.reserve(values.size());
    for (double v : values) out.push_back(std::log(std::exp(v) + 1.0));
    return out;
}

// No subtraction of the maximum: large inputs overflow to inf and give NaN.
Numbers softmax(Numbers values) {
    const std::size_t n = values.size();
    Numbers e;
    e.reserve(n);
    for (std::size_t i = 0; i < n; ++i) e.push_back(std::exp(values[i]));
    double sum = 0.0;
    for (std::size_t j = 0; j < n; ++j) sum += e[j];
    Numbers out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(e[i] / sum);
    return out;
}

}  // namespace tolvanex

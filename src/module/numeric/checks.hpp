// The checks that turn a broken contract into an exception before anything
// is printed. The binding layer's standard translation raises them as
// ValueError, IndexError and OverflowError.
#pragma once

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvanex {

[[noreturn]] inline void fail_value(const char* fn, const std::string& what) {
    throw std::invalid_argument(std::string(fn) + ": " + what);
}
[[noreturn]] inline void fail_index(const char* fn, const std::string& what) {
    throw std::out_of_range(std::string(fn) + ": " + what);
}
[[noreturn]] inline void fail_overflow(const char* fn, const std::string& what) {
    throw std::overflow_error(std::string(fn) + ": " + what);
}

inline void require_nonempty(const std::vector<double>& v, const char* fn) {
    if (v.empty()) fail_value(fn, "the list is empty");
}

// The second list is read at every index of the first.
template <typename A, typename B>
inline void require_second_covers_first(const A& first, const B& second, const char* fn) {
    if (second.size() < first.size())
        fail_value(fn, "the second argument (" + std::to_string(second.size()) +
                           " elements) is shorter than the first (" + std::to_string(first.size()) +
                           " elements)");
}

// Whether truncation toward zero gives an int (false for NaN and infinities).
inline bool fits_int(double v) { return v > -2147483649.0 && v < 2147483648.0; }

// Truncation toward zero of a value that must become an int: NaN and values
// whose integer part lies outside the int range have no defined conversion.
inline int checked_trunc(double v, const char* fn) {
    if (std::isnan(v)) fail_value(fn, "NaN has no integer value");
    if (!fits_int(v))
        fail_overflow(fn, "value " + std::to_string(v) + " does not fit a 32-bit int");
    return static_cast<int>(v);
}

}  // namespace tolvanex

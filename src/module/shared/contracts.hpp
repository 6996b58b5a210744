// The checks that turn a broken contract into an exception before anything
// is printed. The binding layer's standard translation raises them as
// ValueError, IndexError and OverflowError.
#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <system_error>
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

// "1 element", "3 elements".
inline std::string elements(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " element" : " elements");
}

// A number as Python's repr() writes it: the shortest digits that read back
// as the same double, positional from 1e-4 up to 1e16 with at least one
// decimal ("5.0", "3000000000.0"), in exponent form outside ("1e+16", "1.5e-05").
inline std::string number_text(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
    // d[.ddd]e±XX: the digits and the decimal exponent of the first one.
    const std::string text(buf, end);
    const std::size_t e = text.find('e');
    const bool negative = text[0] == '-';
    std::string digits = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    if (digits.size() > 1) digits.erase(1, 1);  // the point
    const int exponent = std::stoi(text.substr(e + 1));
    std::string out = negative ? "-" : "";
    if (exponent < -4 || exponent >= 16) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int magnitude = exponent < 0 ? -exponent : exponent;
        out += std::string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") +
               std::to_string(magnitude);
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto point = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() < point) digits.append(point - digits.size(), '0');
        out += digits.substr(0, point) + "." + (digits.size() > point ? digits.substr(point) : "0");
    }
    return out;
}

inline void require_nonempty(const std::vector<double>& v, const char* fn) {
    if (v.empty()) fail_value(fn, "the list is empty");
}

// The second list is read at every index of the first.
template <typename A, typename B>
inline void require_second_covers_first(const A& first, const B& second, const char* fn) {
    if (second.size() < first.size())
        fail_value(fn, "the second argument (" + elements(second.size()) +
                           ") is shorter than the first (" + elements(first.size()) + ")");
}

// Whether truncation toward zero gives an int (false for NaN and infinities).
inline bool fits_int(double v) { return v > -2147483649.0 && v < 2147483648.0; }

// Truncation toward zero of a value that must become an int: NaN and values
// whose integer part lies outside the int range have no defined conversion.
inline int trunc_to_int(double v, const char* fn) {
    if (std::isnan(v)) fail_value(fn, "NaN has no integer value");
    if (!fits_int(v)) fail_overflow(fn, "value " + number_text(v) + " does not fit a 32-bit int");
    return static_cast<int>(v);
}

}  // namespace tolvanex

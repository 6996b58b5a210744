// Small helpers shared by the function files: the two ways of forming a mean,
// trace output, and the precondition checks that turn a broken contract into
// a Python exception before anything is printed.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "number_format.hpp"
#include "powers.hpp"
#include "trace_sink.hpp"

namespace tolvanex {

// Mean as a sum of quotients: each element divided by the count, then added.
inline double mean_of_quotients(const std::vector<double>& v) {
    const double n = static_cast<double>(v.size());
    double sum = 0.0;
    for (double e : v) sum += e / n;
    return sum;
}

// Sum of the elements in index order.
inline double sum_in_order(const std::vector<double>& v) {
    double sum = 0.0;
    for (double e : v) sum += e;
    return sum;
}

// Mean as one division of the finished sum.
inline double mean_of_sum(const std::vector<double>& v) {
    return sum_in_order(v) / static_cast<double>(v.size());
}

// Sum of pow(element - m, 2.0) over the list, in order.
inline double squared_deviations(const std::vector<double>& v, double m) {
    return sum_powers<false>(v, m).squares;
}

// Trace output. Everything goes into std::cout's buffer, which during a
// printing call is the sink of trace_sink.hpp; numbers are written as the
// stream's default formatting writes them (number_format.hpp).
namespace out {
inline void put(std::streambuf* sb, const char* s) {
    sb->sputn(s, static_cast<std::streamsize>(std::strlen(s)));
}
inline void put(std::streambuf* sb, const std::string& s) {
    sb->sputn(s.data(), static_cast<std::streamsize>(s.size()));
}
inline void put(std::streambuf* sb, char c) { sb->sputc(c); }
template <typename Number>
inline void put(std::streambuf* sb, const Number& v) {
    char text[numfmt::kMax];
    sb->sputn(text, numfmt::put(text, v) - text);
}
}  // namespace out

// A whole trace line: its pieces, then the end of line, which is where
// std::endl would flush. Every line is also a step of the interrupt check.
template <typename... Pieces>
inline void line(const Pieces&... pieces) {
    std::streambuf* sb = std::cout.rdbuf();
    (out::put(sb, pieces), ...);
    sb->sputc('\n');
    sb->pubsync();
    trace_io::poll();
}

// Text with no end of line: the next output continues its line.
template <typename... Pieces>
inline void text(const Pieces&... pieces) {
    std::streambuf* sb = std::cout.rdbuf();
    (out::put(sb, pieces), ...);
}

// One trace line: label, value, end of line.
template <typename T>
inline void trace(const char* label, const T& value) {
    line(label, value);
}

// A result label: written alone, no end of line.
inline void result_label(const char* label) { text(label); }

// Errors surface as ValueError, IndexError and OverflowError through the
// binding layer's standard translation of these exception types.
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

// Trace output for the function files. Everything goes into std::cout's
// buffer, which during a printing call is the sink of trace_sink.hpp;
// numbers are written as the stream's default formatting writes them
// (number_format.hpp).
#pragma once

#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

#include "number_format.hpp"
#include "trace_sink.hpp"

namespace tolvanex {

namespace out {
inline void append(std::streambuf* sb, const char* s) {
    sb->sputn(s, static_cast<std::streamsize>(std::strlen(s)));
}
inline void append(std::streambuf* sb, const std::string& s) {
    sb->sputn(s.data(), static_cast<std::streamsize>(s.size()));
}
inline void append(std::streambuf* sb, char c) { sb->sputc(c); }
template <typename Number>
inline void append(std::streambuf* sb, const Number& v) {
    char text[numfmt::kMax];
    sb->sputn(text, numfmt::format_number(text, v) - text);
}
}  // namespace out

// A whole trace line: its pieces, then the end of line, which is where
// std::endl would flush. Every line is also a step of the interrupt check.
template <typename... Pieces>
inline void line(const Pieces&... pieces) {
    std::streambuf* sb = std::cout.rdbuf();
    (out::append(sb, pieces), ...);
    sb->sputc('\n');
    sb->pubsync();
    trace_io::poll();
}

// Text with no end of line: the next output continues its line.
template <typename... Pieces>
inline void text(const Pieces&... pieces) {
    std::streambuf* sb = std::cout.rdbuf();
    (out::append(sb, pieces), ...);
}

// One trace line: label, value, end of line.
template <typename T>
inline void trace(const char* label, const T& value) {
    line(label, value);
}

// A result label: written alone, no end of line.
inline void result_label(const char* label) { text(label); }

}  // namespace tolvanex

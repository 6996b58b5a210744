// Trace output for the function files: into std::cout's buffer (during a
// printing call the sink of trace_sink.hpp), numbers as the stream writes them.
#pragma once

#include <cstddef>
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
template <typename Number>
inline void append(std::streambuf* sb, const Number& v) {
    char text[numfmt::kMax];
    sb->sputn(text, numfmt::format_number(text, v) - text);
}

// The same pieces written in place: the most bytes each may take, and the
// writing, which returns where the piece ends.
inline std::size_t most(const char* s) { return std::strlen(s); }
inline std::size_t most(const std::string& s) { return s.size(); }
template <typename Number>
inline std::size_t most(const Number&) {
    return numfmt::kMax;
}
inline char* put(char* p, const char* s) {
    const std::size_t n = std::strlen(s);
    std::memcpy(p, s, n);
    return p + n;
}
inline char* put(char* p, const std::string& s) {
    std::memcpy(p, s.data(), s.size());
    return p + s.size();
}
template <typename Number>
inline char* put(char* p, const Number& v) {
    return numfmt::format_number(p, v);
}

// In place when the sink has room, otherwise through the stream buffer.
template <typename... Pieces>
inline void write(bool line_end, const Pieces&... pieces) {
    std::streambuf* sb = std::cout.rdbuf();
    trace_io::LineArea* area = trace_io::current;
    if (sb == area) {
        if (char* p = area->room((most(pieces) + ... + std::size_t{1}))) {
            ((p = put(p, pieces)), ...);
            if (line_end) *p++ = '\n';
            area->wrote(p, line_end);
            return;
        }
    }
    (append(sb, pieces), ...);
    if (line_end) {
        sb->sputc('\n');
        sb->pubsync();
    }
}
}  // namespace out

// A whole line, ended where std::endl would flush; a step of the interrupt check.
template <typename... Pieces>
inline void line(const Pieces&... pieces) {
    out::write(true, pieces...);
    trace_io::poll();
}

// Text with no end of line: the next output continues its line.
template <typename... Pieces>
inline void text(const Pieces&... pieces) {
    out::write(false, pieces...);
}

// One trace line: label, value, end of line.
template <typename T>
inline void trace(const char* label, const T& value) {
    line(label, value);
}

// A result label: written alone, no end of line.
inline void result_label(const char* label) { text(label); }

}  // namespace tolvanex

// Trace output for the function files: into the block of the printing call
// (trace_sink.hpp), numbers as std::cout writes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <streambuf>
#include <string>
#include <type_traits>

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

// Whether a piece may hold a byte >= 0x80: the texts and bytes of the
// learner's input; labels are ASCII, as the sources are, and so are numbers.
inline bool high(const char*) { return false; }
inline bool high(const std::string& s) {
    const char* p = s.data();
    const std::size_t n = s.size();
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, sizeof w);
        any |= w;
    }
    for (; i < n; ++i) any |= static_cast<unsigned char>(p[i]);
    return (any & 0x8080808080808080u) != 0;
}
template <typename Number>
inline bool high(const Number& v) {
    if constexpr (std::is_same_v<Number, char> || std::is_same_v<Number, signed char> ||
                  std::is_same_v<Number, unsigned char>)
        return static_cast<unsigned char>(v) >= 0x80;
    else
        return false;
}

// In place when the block has room, otherwise through the stream buffer's
// calls, which hand the block over first.
template <typename... Pieces>
inline void write(bool line_end, const Pieces&... pieces) {
    trace_io::LineArea* area = trace_io::current;
    if (area == nullptr) return;  // only printing calls trace
    if (!area->bytes() && (high(pieces) || ...)) area->to_bytes();
    if (char* p = area->room((most(pieces) + ... + std::size_t{1}))) {
        ((p = put(p, pieces)), ...);
        if (line_end) *p++ = '\n';
        area->wrote(p, line_end);
        return;
    }
    (append(area, pieces), ...);
    if (line_end) {
        area->sputc('\n');
        area->pubsync();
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

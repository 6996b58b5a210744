// casefold: lowers the ASCII capitals of a text, up to its first NUL.
#include <cstdint>
#include <cstring>
#include <memory>

#include "../module/text_caster.hpp"
#include "../module/tolvanex.hpp"

namespace tolvanex {

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Eight ASCII bytes at a time: a byte in 'A'..'Z' gets its 0x20 bit set. With
// every byte below 0x80 no addition carries into the next byte.
void lower_ascii(const char* in, char* out, std::size_t n) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, in + i, 8);
        const std::uint64_t at_least_a = x + ones * (0x80 - 'A');
        const std::uint64_t above_z = x + ones * (0x80 - 'Z' - 1);
        const std::uint64_t capital = (at_least_a ^ above_z) & (ones * 0x80);
        x |= capital >> 2;
        std::memcpy(out + i, &x, 8);
    }
    for (; i < n; ++i) out[i] = lower(in[i]);
}

}  // namespace

TextResult casefold(const TextArg& text) {
    // The text ends at its first NUL, as a C string does.
    const void* nul = std::memchr(text.data, '\0', text.size);
    const std::size_t n = nul != nullptr
                              ? static_cast<std::size_t>(static_cast<const char*>(nul) - text.data)
                              : text.size;
    const auto length = static_cast<Py_ssize_t>(n);

    // Only 'A'..'Z' change, whatever the locale, so UTF-8 stays valid UTF-8 and
    // an ASCII text stays ASCII.
    if (text.ascii_str) {
        PyObject* result = PyUnicode_New(length, 127);
        if (result == nullptr) throw pybind11::error_already_set();
        if (n > 0) lower_ascii(text.data, reinterpret_cast<char*>(PyUnicode_1BYTE_DATA(result)), n);
        return {pybind11::reinterpret_steal<pybind11::object>(result)};
    }
    // Bytes that are not UTF-8 fail in the decoding, as they always have.
    std::unique_ptr<char[]> lowered(new char[n + 1]);
    for (std::size_t i = 0; i < n; ++i) lowered[i] = lower(text.data[i]);
    PyObject* result = PyUnicode_DecodeUTF8(lowered.get(), length, nullptr);
    if (result == nullptr) throw pybind11::error_already_set();
    return {pybind11::reinterpret_steal<pybind11::object>(result)};
}

}  // namespace tolvanex

// casefold: lowers the ASCII capitals of a text, up to its first NUL.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "../module/tolvanex.hpp"

namespace tolvanex {

Folded casefold(std::string_view text) {
    // The text ends at its first NUL, as a C string does.
    return {text.substr(0, text.find('\0'))};
}

// Only 'A'..'Z' change, whatever the locale, so UTF-8 stays valid UTF-8.
std::size_t Folded::write(char* out, bool only_ascii) const {
    constexpr std::uint64_t ones = 0x0101010101010101ull, high = ones * 0x80;
    const char* in = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    // Eight ASCII bytes at a time: a byte in 'A'..'Z' gets its 0x20 bit set.
    // With every byte below 0x80 no addition carries into the next byte.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, in + i, 8);
        if ((x & high) != 0) break;
        x |= (((x + ones * (0x80 - 'A')) ^ (x + ones * (0x80 - 'Z' - 1))) & high) >> 2;
        std::memcpy(out + i, &x, 8);
    }
    // From the first block that is not all ASCII, byte by byte.
    for (; i < n; ++i) {
        const char c = in[i];
        if (only_ascii && static_cast<unsigned char>(c) >= 0x80) return i;
        out[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return n;
}

}  // namespace tolvanex

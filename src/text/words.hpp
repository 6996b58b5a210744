// Words of a text: maximal runs of bytes other than the six whitespace bytes
// of the C locale. Shared by tokenize, stopwords and the binding layer, which
// builds tokenize's list of str as it finds the words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tolvanex {
namespace words {

// The whitespace of the C locale, decided here rather than by the stream's
// locale so the split is the same whatever locale the process has set.
inline bool is_c_space(char c) {
    // ' ', or '\t' '\n' '\v' '\f' '\r' (9 to 13), without branches.
    return (c == ' ') | (static_cast<unsigned char>(c - '\t') < 5);
}

#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define TOLVANEX_WORDS_BY_BLOCK 1
constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = kOnes * 0x80, kLow = kOnes * 0x7f;

// 0x80 in each of the eight bytes at text that is whitespace, 0 in the others;
// exact for any byte. The first byte is the lowest.
inline std::uint64_t space_mask(const char* text) {
    std::uint64_t x;
    std::memcpy(&x, text, 8);
    const std::uint64_t blank = x ^ (kOnes * ' ');
    const std::uint64_t is_blank = ~(((blank & kLow) + kLow) | blank) & kHigh;
    const std::uint64_t u = x & kLow;  // no carry between bytes below
    const std::uint64_t is_control =
        ((u + kOnes * (0x80 - 9)) ^ (u + kOnes * (0x80 - 14))) & ~x & kHigh;
    return is_blank | is_control;
}
#endif

// The number of words: the bytes that are not whitespace and follow one that
// is (or start the text), without a branch per byte.
inline std::size_t count_words(const char* text, std::size_t n) {
    std::size_t count = 0;
    std::size_t i = 0;
    bool after_space = true;
#ifdef TOLVANEX_WORDS_BY_BLOCK
    std::uint64_t space_before = 0x80;  // the byte before the text counts as a space
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t space = space_mask(text + i);
        const std::uint64_t starts = ~space & kHigh & ((space << 8) | space_before);
        count += static_cast<std::size_t>(((starts >> 7) * kOnes) >> 56);
        space_before = (space >> 56) & 0x80;
    }
    after_space = space_before != 0;
#endif
    for (; i < n; ++i) {
        const bool space = is_c_space(text[i]);
        count += after_space & !space;
        after_space = space;
    }
    return count;
}

// Calls word(start, length) for each word of text[0, n), in order. Eight
// bytes at a time, visiting only the places where a word starts or ends (a
// byte loop mispredicts at both, for every word).
template <typename F>
void for_each_word(const char* text, std::size_t n, F&& word) {
    std::size_t i = 0, start = 0;
    bool in_word = false;
#ifdef TOLVANEX_WORDS_BY_BLOCK
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t letters = ~space_mask(text + i) & kHigh;
        std::uint64_t changes = letters ^ ((letters << 8) | (in_word ? 0x80 : 0));
        while (changes != 0) {
            const std::size_t at = i + static_cast<std::size_t>(__builtin_ctzll(changes)) / 8;
            if (in_word)
                word(start, at - start);
            else
                start = at;
            in_word = !in_word;
            changes &= changes - 1;
        }
    }
#endif
    for (; i < n; ++i) {
        if (is_c_space(text[i]) == in_word) {
            if (in_word)
                word(start, i - start);
            else
                start = i;
            in_word = !in_word;
        }
    }
    if (in_word) word(start, n - start);
}

// Whether every byte is below 0x80, eight at a time.
inline bool is_ascii(const char* text, std::size_t n) {
    std::uint64_t seen = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, text + i, 8);
        seen |= x;
    }
    for (; i < n; ++i) seen |= static_cast<unsigned char>(text[i]);
    return (seen & 0x8080808080808080ull) == 0;
}

}  // namespace words
}  // namespace tolvanex

// tokenize and stopwords: words are maximal runs of non-whitespace bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "../module/support.hpp"
#include "../module/text_caster.hpp"
#include "../module/tolvanex.hpp"

namespace tolvanex {

namespace {

// The whitespace of the C locale, decided here rather than by the stream's
// locale so the split is the same whatever locale the process has set.
bool is_c_space(char c) {
    // ' ', or '\t' '\n' '\v' '\f' '\r' (9 to 13), without branches.
    return (c == ' ') | (static_cast<unsigned char>(c - '\t') < 5);
}

// The number of words: the bytes that are not whitespace and follow one that
// is (or start the text), eight bytes at a time, without a branch per byte.
std::size_t count_words(const char* text, std::size_t n) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, high = ones * 0x80, low = ones * 0x7f;
    std::size_t count = 0;
    std::uint64_t space_before = 0x80;  // the byte before the text counts as a space
    std::size_t i = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, text + i, 8);
        // Exact per byte, for any byte: 0x80 where the byte is ' ', or 9 to 13.
        const std::uint64_t blank = x ^ (ones * ' ');
        const std::uint64_t is_blank = ~(((blank & low) + low) | blank) & high;
        const std::uint64_t u = x & low;
        const std::uint64_t is_control = ((u + ones * (0x80 - 9)) ^ (u + ones * (0x80 - 14))) & ~x & high;
        const std::uint64_t space = is_blank | is_control;  // byte order: first byte lowest
        const std::uint64_t starts = ~space & high & ((space << 8) | space_before);
        count += static_cast<std::size_t>(((starts >> 7) * ones) >> 56);
        space_before = (space >> 56) & 0x80;
    }
#endif
    bool after_space = space_before != 0;
    for (; i < n; ++i) {
        const bool space = is_c_space(text[i]);
        count += after_space & !space;
        after_space = space;
    }
    return count;
}

// Calls word(start, length) for each word of text[0, n), in order.
template <typename F>
void for_each_word(const char* text, std::size_t n, F&& word) {
    std::size_t i = 0;
    while (i < n) {
        while (i < n && is_c_space(text[i])) ++i;
        const std::size_t start = i;
        while (i < n && !is_c_space(text[i])) ++i;
        if (i > start) word(start, i - start);
    }
}

}  // namespace

WordsResult tokenize(const TextArg& text) {
    const char* data = text.data;
    // Counted first, so the list is allocated once at its final size.
    const std::size_t count = count_words(data, text.size);
    auto list = pybind11::reinterpret_steal<pybind11::object>(PyList_New(static_cast<Py_ssize_t>(count)));
    if (!list) throw pybind11::error_already_set();
    // Items not yet set are NULL, which the list's deallocation skips.
    Py_ssize_t i = 0;
    if (text.ascii_str) {
        for_each_word(data, text.size, [&](std::size_t start, std::size_t length) {
            PyObject* word;
            if (length == text.size && PyUnicode_CheckExact(text.object)) {
                // The whole text is one word: the str itself, as str.split gives.
                word = text.object;
                Py_INCREF(word);
            } else if (length == 1) {
                word = PyUnicode_FromStringAndSize(data + start, 1);  // the interpreter's own
            } else {
                word = PyUnicode_New(static_cast<Py_ssize_t>(length), 127);
                if (word != nullptr) std::memcpy(PyUnicode_1BYTE_DATA(word), data + start, length);
            }
            if (word == nullptr) throw pybind11::error_already_set();
            PyList_SET_ITEM(list.ptr(), i++, word);
        });
    } else {
        // Each word decoded on its own: bytes that are not UTF-8 fail on the
        // first such word, with that word's bytes in the error, as they always have.
        for_each_word(data, text.size, [&](std::size_t start, std::size_t length) {
            PyObject* word = PyUnicode_DecodeUTF8(data + start, static_cast<Py_ssize_t>(length), nullptr);
            if (word == nullptr) throw pybind11::error_already_set();
            PyList_SET_ITEM(list.ptr(), i++, word);
        });
    }
    return {std::move(list)};
}

Words stopwords(std::string text) {
    const Words stop{"a",    "an",   "and",  "are",   "as",   "at",    "be",    "but",  "by",
                     "for",  "if",   "in",   "into",  "is",   "it",    "no",    "not",  "of",
                     "on",   "or",   "such", "that",  "the",  "their", "then",  "there",
                     "these", "they", "this", "to",   "was",  "will",  "with"};
    Words kept;
    for_each_word(text.data(), text.size(), [&](std::size_t start, std::size_t length) {
        const std::string word(text, start, length);
        bool is_stop = false;
        for (const std::string& s : stop)
            if (s == word) {
                is_stop = true;
                break;
            }
        if (is_stop) return;
        trace("Stop Words Found: ", word);
        kept.push_back(word);
    });
    return kept;
}

}  // namespace tolvanex

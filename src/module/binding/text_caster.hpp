// The text functions' results built as Python objects from their
// descriptions (tolvanex.hpp): casefold's str written in place, tokenize's
// words into a list made at its final size. Text arguments are the standard
// std::string_view conversion.
#pragma once

#include <pybind11/pybind11.h>

#include <cstring>
#include <string>

#include "../tolvanex.hpp"
#include "value_checks.hpp"

namespace pybind11 {
namespace detail {

template <>
struct type_caster<tolvanex::Folded> {
    static constexpr auto name = const_name("str");

    // Written into an ASCII str while it is ASCII; a text that is not is
    // lowered into a buffer and decoded from there as UTF-8 (failing as it
    // always has), and the str, never shown, dropped.
    static handle cast(const tolvanex::Folded& folded, return_value_policy, handle) {
        const std::size_t n = folded.text.size();
        auto str = reinterpret_steal<object>(PyUnicode_New(static_cast<Py_ssize_t>(n), 127));
        if (!str) tolvanex::throw_pending();
        if (folded.write(reinterpret_cast<char*>(PyUnicode_1BYTE_DATA(str.ptr())), true) == n)
            return str.release();
        std::string lowered(n, '\0');
        folded.write(lowered.data(), false);
        PyObject* decoded =
            PyUnicode_DecodeUTF8(lowered.data(), static_cast<Py_ssize_t>(n), nullptr);
        if (decoded == nullptr) tolvanex::throw_pending();
        return decoded;
    }
};

// The length of a word whose every character lies below U+0100 (most Western
// European words; lead bytes 0xC2 and 0xC3), which fits a one-byte str, and
// whether all are ASCII; 0 for any other word, which the interpreter's
// decoder takes.
inline std::size_t latin1_length(const char* word, std::size_t length, bool& ascii) {
    std::size_t chars = 0;
    ascii = true;
    for (std::size_t i = 0; i < length; ++chars) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c < 0x80) {
            ++i;
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < length &&
                   (static_cast<unsigned char>(word[i + 1]) & 0xC0) == 0x80) {
            i += 2;
            ascii = false;
        } else {
            ascii = false;
            return 0;
        }
    }
    return chars;
}

inline void latin1_decode(const char* word, std::size_t length, Py_UCS1* out) {
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        *out++ = c < 0x80 ? c
                          : static_cast<Py_UCS1>(((c & 0x1F) << 6) |
                                                 (static_cast<unsigned char>(word[++i]) & 0x3F));
    }
}

template <>
struct type_caster<tolvanex::Tokens> {
    static constexpr auto name = const_name("List[str]");

    // Each word is decoded on its own, so bytes that are not UTF-8 fail with
    // that word's bytes in the error. A one-character word is the
    // interpreter's own str of it.
    static handle cast(const tolvanex::Tokens& tokens, return_value_policy, handle) {
        auto list = reinterpret_steal<object>(PyList_New(static_cast<Py_ssize_t>(tokens.count)));
        if (!list) tolvanex::throw_pending();
        Filling filling{tokens, list.ptr()};
        tokens.each_word(add_word, &filling);
        return list.release();
    }

private:
    struct Filling {
        const tolvanex::Tokens& tokens;
        PyObject* list;
        Py_ssize_t i = 0;
    };

    static void add_word(void* context, std::size_t start, std::size_t length) {
        auto& filling = *static_cast<Filling*>(context);
        const char* word = filling.tokens.text.data() + start;
        PyObject* item;
        bool ascii = filling.tokens.ascii;
        const std::size_t latin1 = ascii || length < 2 ? 0 : latin1_length(word, length, ascii);
        if (length > 1 && ascii) {
            item = PyUnicode_New(static_cast<Py_ssize_t>(length), 127);
            if (item != nullptr) std::memcpy(PyUnicode_1BYTE_DATA(item), word, length);
        } else if (latin1 > 1) {
            item = PyUnicode_New(static_cast<Py_ssize_t>(latin1), 255);
            if (item != nullptr) latin1_decode(word, length, PyUnicode_1BYTE_DATA(item));
        } else {
            item = PyUnicode_DecodeUTF8(word, static_cast<Py_ssize_t>(length),
                                        nullptr);  // one character: the interpreter's own
        }
        if (item == nullptr) tolvanex::throw_pending();
        PyList_SET_ITEM(filling.list, filling.i++, item);
    }
};

}  // namespace detail
}  // namespace pybind11

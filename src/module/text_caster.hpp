// Text arguments read in place and text results built as Python objects
// directly, for the text functions that return what they compute (casefold,
// tokenize): no std::string copy of the argument and no std::string between
// the function and its Python result.
//
// A text argument is accepted exactly as the standard std::string conversion
// accepts it: a str (read as its UTF-8 form; a str that has none, with a lone
// surrogate, is refused), bytes or a bytearray, nothing else (None, numbers,
// other objects are refused with the standard TypeError). The signature names
// stay those of the standard conversions: "str" and "List[str]".
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <utility>

namespace tolvanex {

// A text argument, borrowed for the duration of the call.
struct TextArg {
    const char* data = nullptr;
    std::size_t size = 0;
    PyObject* object = nullptr;  // the argument itself
    bool ascii_str = false;      // a str whose characters are all ASCII
};

// A str the function built; handed to Python as it is.
struct TextResult {
    pybind11::object str;
};

// A list of str the function built; handed to Python as it is.
struct WordsResult {
    pybind11::object list;
};

}  // namespace tolvanex

namespace pybind11 {
namespace detail {

template <>
struct type_caster<tolvanex::TextArg> {
    PYBIND11_TYPE_CASTER(tolvanex::TextArg, const_name("str"));

    bool load(handle src, bool) {
        PyObject* obj = src.ptr();
        if (obj == nullptr) return false;
        Py_ssize_t size = 0;
        if (PyUnicode_Check(obj)) {
            // UTF-8 of an ASCII str is its own storage; any other str keeps its
            // UTF-8 form cached on the object, as the standard conversion does.
            const char* data = PyUnicode_AsUTF8AndSize(obj, &size);
            if (data == nullptr) {
                PyErr_Clear();
                return false;
            }
            value.data = data;
            value.ascii_str = PyUnicode_IS_ASCII(obj);
        } else if (PyBytes_Check(obj)) {
            value.data = PyBytes_AS_STRING(obj);
            size = PyBytes_GET_SIZE(obj);
            value.ascii_str = false;
        } else if (PyByteArray_Check(obj)) {
            value.data = PyByteArray_AS_STRING(obj);
            size = PyByteArray_GET_SIZE(obj);
            value.ascii_str = false;
        } else {
            return false;
        }
        value.size = static_cast<std::size_t>(size);
        value.object = obj;
        return true;
    }

    static handle cast(const tolvanex::TextArg& src, return_value_policy, handle) {
        return handle(src.object).inc_ref();
    }
};

template <>
struct type_caster<tolvanex::TextResult> {
    static constexpr auto name = const_name("str");
    static handle cast(tolvanex::TextResult&& src, return_value_policy, handle) {
        return src.str.release();
    }
};

template <>
struct type_caster<tolvanex::WordsResult> {
    static constexpr auto name = const_name("List[str]");
    static handle cast(tolvanex::WordsResult&& src, return_value_policy, handle) {
        return src.list.release();
    }
};

}  // namespace detail
}  // namespace pybind11

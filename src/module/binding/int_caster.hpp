// Conversion of Python numbers to an int parameter that never truncates.
//
// The binding layer's standard int conversion refuses a float, takes ints and
// objects with __index__ as they are, and for any other number falls back to
// int(x): numpy.float32(2.9), Decimal('2.7') and Fraction(9, 2) silently
// became 2, 2 and 4. Here that fallback keeps only values that int(x) leaves
// unchanged (int(x) == x), so Decimal('2') and Fraction(4, 2) still give 2
// and a fractional value is refused like a float. Everything else, the
// signature text "int" included, is the standard conversion's.
//
// Include this header, through refusals.hpp, in every translation unit that
// binds an int: all of them must see this specialisation.
#pragma once

#include <pybind11/pybind11.h>

namespace pybind11 {
namespace detail {

template <>
class type_caster<int> {
public:
    bool load(handle src, bool convert) {
        if (!src) return false;
        PyObject* obj = src.ptr();
        if (PyFloat_Check(obj) || (!convert && !PyLong_Check(obj) && !PyIndex_Check(obj))) {
            return false;
        }
        // PyLong_AsLong reads an int and anything with __index__.
        const long v = PyLong_AsLong(obj);
        const bool failed = v == -1 && PyErr_Occurred();
        if (failed || v != static_cast<long>(static_cast<int>(v))) {
            PyErr_Clear();
            if (failed && convert && PyNumber_Check(obj) != 0) {
                object whole = reinterpret_steal<object>(PyNumber_Long(obj));
                if (!whole) {
                    PyErr_Clear();
                    return false;
                }
                // A comparison that raises or says "unequal" refuses: only a
                // value shown to be integral is taken.
                const int same = PyObject_RichCompareBool(whole.ptr(), obj, Py_EQ);
                if (same != 1) {
                    PyErr_Clear();
                    return false;
                }
                return load(whole, false);
            }
            return false;
        }
        value = static_cast<int>(v);
        return true;
    }

    static handle cast(int src, return_value_policy /* policy */, handle /* parent */) {
        return PyLong_FromLong(static_cast<long>(src));
    }

    PYBIND11_TYPE_CASTER(int, const_name("int"));
};

}  // namespace detail
}  // namespace pybind11

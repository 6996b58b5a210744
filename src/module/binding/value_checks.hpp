// Checks on Python values that the casters share, and what a caster keeps
// of a value it refused, so the refusal can say what was wrong.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <new>

namespace tolvanex {

// The first element a caster could not take, kept from the conversion
// itself: saying which costs nothing more than the conversion did.
struct Refusal {
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t index = npos;  // npos: the value as a whole
    pybind11::object element;
    // What the caster saw that the value alone does not show.
    enum Found { nothing, complex_values, fraction, out_of_range } found = nothing;

    // Out of line: the loops that call it stay as tight as without it.
    [[gnu::cold, gnu::noinline]] void at(std::size_t i, pybind11::handle e) {
        index = i;
        element = pybind11::reinterpret_borrow<pybind11::object>(e);
    }
};

// Whether obj's type is module.name (or derives from it), without importing
// the module: if it was never imported, obj cannot be one.
inline bool is_type(PyObject* obj, const char* module, const char* name, bool subclasses = false) {
    namespace py = pybind11;
    const auto mod = py::reinterpret_steal<py::object>(PyImport_GetModule(py::str(module).ptr()));
    const auto type =
        py::reinterpret_steal<py::object>(mod ? PyObject_GetAttrString(mod.ptr(), name) : nullptr);
    if (!type) {
        PyErr_Clear();
        return false;
    }
    return reinterpret_cast<PyObject*>(Py_TYPE(obj)) == type.ptr() ||
           (subclasses && PyType_Check(type.ptr()) &&
            PyObject_TypeCheck(obj, reinterpret_cast<PyTypeObject*>(type.ptr())));
}

// A complex number, which a conversion to float would cut to its real part
// (numpy's scalars do it with only a warning).
inline bool complex_number(PyObject* e) {
    return PyComplex_Check(e) || is_type(e, "numpy", "complexfloating", true);
}

// For a single float or int: a complex number, or a numpy array of them
// (a 0-d one converts as its scalar would).
inline bool complex_value(PyObject* obj) {
    if (complex_number(obj)) return true;
    if (!is_type(obj, "numpy", "ndarray", true)) return false;
    namespace py = pybind11;
    const auto dtype = py::reinterpret_steal<py::object>(PyObject_GetAttrString(obj, "dtype"));
    const auto kind = py::reinterpret_steal<py::object>(
        dtype ? PyObject_GetAttrString(dtype.ptr(), "kind") : nullptr);
    if (!kind) {
        PyErr_Clear();
        return false;
    }
    return PyUnicode_Check(kind.ptr()) && PyUnicode_CompareWithASCIIString(kind.ptr(), "c") == 0;
}

// float(obj) as the binding layer converts a float (as 2.13 did: without
// conversion only a float; 3.x also takes an int there).
inline bool to_double(PyObject* obj, bool convert, double& out) {
    if (!convert && !PyFloat_Check(obj)) return false;
    const double v = PyFloat_AsDouble(obj);
    if (v == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        if (!convert || PyNumber_Check(obj) == 0) return false;
        PyObject* as_float = PyNumber_Float(obj);
        PyErr_Clear();
        const bool ok = as_float != nullptr && to_double(as_float, false, out);
        Py_XDECREF(as_float);
        return ok;
    }
    out = v;
    return true;
}

// The pending Python error as a C++ exception. Out of memory that is
// std::bad_alloc, which the binding layer raises as a MemoryError of its own:
// error_already_set allocates, and where that fails too the binding layer
// would chain its MemoryError to the pending one.
[[noreturn, gnu::cold, gnu::noinline]] inline void throw_pending() {
    if (PyErr_ExceptionMatches(PyExc_MemoryError)) {
        PyErr_Clear();
        throw std::bad_alloc();
    }
    throw pybind11::error_already_set();
}

}  // namespace tolvanex

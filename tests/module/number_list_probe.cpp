// Test-only extension module _tolvanex_probe: the same functions bound twice,
// once through the number-list casters that tolvanex uses and once through
// the binding layer's standard list conversion as pybind11 2.13 wrote it (the
// reference the module keeps: 3.x also takes sets and generators, and reads
// through the iterator instead of by index), so a test can call both on the
// same inputs and compare values and exceptions; and the shared powers
// (powers_probe.cpp). It keeps tolvanex's own namespace free of test
// functions.
#include "../../src/module/binding/number_list_caster.hpp"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

// A vector with another allocator type is still converted by the standard
// list conversion (the same list_caster template, element caster double),
// but does not match the specialisation for std::vector<double>.
template <class T>
struct plain_allocator {
    using value_type = T;
    plain_allocator() = default;
    template <class U>
    plain_allocator(const plain_allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
    void deallocate(T* p, std::size_t n) noexcept { std::allocator<T>().deallocate(p, n); }
    friend bool operator==(const plain_allocator&, const plain_allocator&) { return true; }
    friend bool operator!=(const plain_allocator&, const plain_allocator&) { return false; }
};

using FastNumbers = std::vector<double>;
using StandardNumbers = std::vector<double, plain_allocator<double>>;

}  // namespace

namespace pybind11 {
namespace detail {

// pybind11 2.13.6's list_caster<std::vector<double>, double>::load and its
// arithmetic caster's load for double, copied as they were.
struct Float213 {
    double value;
    bool load(handle src, bool convert) {
        if (!src) return false;
        double py_value;
        if (convert || PyFloat_Check(src.ptr()))
            py_value = PyFloat_AsDouble(src.ptr());
        else
            return false;
        const bool py_err = py_value == -1.0 && PyErr_Occurred();
        if (py_err) {
            PyErr_Clear();
            if (convert && PyNumber_Check(src.ptr()) != 0) {
                auto tmp = reinterpret_steal<object>(PyNumber_Float(src.ptr()));
                PyErr_Clear();
                return load(tmp, false);
            }
            return false;
        }
        value = py_value;
        return true;
    }
};

// The standard conversion, under the same signature name as the fast one.
template <>
struct type_caster<StandardNumbers> : named_list_caster<StandardNumbers, double> {
    static constexpr auto name = const_name("List[float]");

    bool load(handle src, bool convert) {
        if (!isinstance<sequence>(src) || isinstance<bytes>(src) || isinstance<str>(src))
            return false;
        auto s = reinterpret_borrow<sequence>(src);
        value.clear();
        value.reserve(s.size());
        for (const auto& it : s) {
            Float213 conv;
            if (!conv.load(it, convert)) return false;
            value.push_back(conv.value);
        }
        return true;
    }
};

}  // namespace detail
}  // namespace pybind11

namespace {

namespace pd = pybind11::detail;
static_assert(pd::make_caster<FastNumbers>::fast_number_list, "fast caster not selected");
static_assert(
    std::is_same<pd::make_caster<StandardNumbers>, pd::type_caster<StandardNumbers>>::value &&
        !std::is_base_of<pd::type_caster<FastNumbers>, pd::make_caster<StandardNumbers>>::value &&
        std::is_base_of<pd::list_caster<StandardNumbers, double>,
                        pd::make_caster<StandardNumbers>>::value,
    "standard list conversion not selected");

}  // namespace

void bind_powers(pybind11::module_& m);

PYBIND11_MODULE(_tolvanex_probe, m) {
    // Same name, signature and documentation in both submodules, so even the
    // text of a TypeError must come out the same.
    auto fast = m.def_submodule("fast");
    auto standard = m.def_submodule("standard");
    fast.def("echo", [](FastNumbers v) { return v; }, "echo");
    standard.def("echo", [](StandardNumbers v) { return v; }, "echo");
    // The values as a view reads them, and as many zeros as a length counts.
    fast.def(
        "view",
        [](const tolvanex::NumberView& v) {
            FastNumbers r;
            v.each([&r](double e) { r.push_back(e); });
            return r;
        },
        "view");
    standard.def("view", [](StandardNumbers v) { return v; }, "view");
    fast.def("length", [](tolvanex::ListLength v) { return FastNumbers(v.size()); }, "length");
    standard.def("length", [](StandardNumbers v) { return StandardNumbers(v.size()); }, "length");
    // No conversion: only what is a float already (tolvanex itself never asks).
    namespace py = pybind11;
    fast.def("strict", [](FastNumbers v) { return v; }, "strict", py::arg().noconvert());
    standard.def("strict", [](StandardNumbers v) { return v; }, "strict", py::arg().noconvert());
    fast.def(
        "pair",
        [](const FastNumbers& a, FastNumbers& b) {
            FastNumbers r(a);
            r.insert(r.end(), b.begin(), b.end());
            return r;
        },
        "pair");
    standard.def(
        "pair",
        [](const StandardNumbers& a, StandardNumbers& b) {
            StandardNumbers r(a);
            r.insert(r.end(), b.begin(), b.end());
            return r;
        },
        "pair");
    bind_powers(m);
}

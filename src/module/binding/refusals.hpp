// Registration with refusals of bounded size. The binding layer's own
// refusal shows every argument's repr() (for 10^7 floats, seconds and a
// hundred megabytes), so each function takes its arguments as they come
// (Arg<T>, documented as T) and converts them itself with the same casters in
// the same order; a second overload takes a wrong number of arguments or
// keywords. Both refuse with the binding layer's message, shortened to 2 KB.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <string>
#include <tuple>
#include <utility>

#include "int_caster.hpp"

namespace tolvanex {

// Raises "name(): incompatible function arguments. ..." for a refused call,
// chained to any error a conversion left set.
[[noreturn]] void refuse(const std::string& name, const std::string& signature,
                         PyObject* const* args, std::size_t nargs, PyObject* kwargs);

// An argument not yet converted.
template <typename T>
struct Arg {
    PyObject* object;
};

template <auto F>
struct Checked;

template <typename R, typename... A, R (*F)(A...)>
struct Checked<F> {
    static inline std::string name, signature;

    static R call(Arg<A>... args) {
        return convert_and_call(std::index_sequence_for<A...>{}, args...);
    }

    template <std::size_t... I>
    static R convert_and_call(std::index_sequence<I...>, Arg<A>... args) {
        namespace detail = pybind11::detail;
        std::tuple<detail::make_caster<A>...> casters;
        // All are converted, in order, before a refusal, as the binding layer does.
        bool converted = true;
        ((converted &= std::get<I>(casters).load(args.object, true)), ...);
        if (!converted) {
            PyObject* const objects[] = {args.object...};
            refuse(name, signature, objects, sizeof...(A), nullptr);
        }
        return F(detail::cast_op<A>(std::move(std::get<I>(casters)))...);
    }

    // A wrong number of arguments, or keywords.
    static void refuse_any(const pybind11::args& args, const pybind11::kwargs& kwargs) {
        refuse(name, signature, PySequence_Fast_ITEMS(args.ptr()), args.size(), kwargs.ptr());
    }
};

// m.def(name, F, doc), with short refusals and F's own __doc__ written out
// (a second overload would add its own).
template <auto F>
void def(pybind11::module_& m, const char* name, const char* doc) {
    using C = Checked<F>;
    const auto full = pybind11::cpp_function(F, pybind11::name(name), doc)
                          .attr("__doc__")
                          .template cast<std::string>();
    C::name = name;
    C::signature = full.substr(C::name.size(), full.find('\n') - C::name.size());
    pybind11::options options;
    options.disable_function_signatures();
    m.def(name, &C::call, full.c_str());
    m.def(name, &C::refuse_any);
}

}  // namespace tolvanex

namespace pybind11 {
namespace detail {

template <typename T>
struct type_caster<tolvanex::Arg<T>> {
    PYBIND11_TYPE_CASTER(tolvanex::Arg<T>, make_caster<T>::name);
    bool load(handle src, bool) {
        value.object = src.ptr();
        return true;
    }
};

}  // namespace detail
}  // namespace pybind11

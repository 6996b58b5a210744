// The dispatcher of every call: def<> registers a function, Dispatch<F>
// converts its arguments and calls it. The binding layer's own refusal shows
// every argument's repr() (for 10^7 floats, seconds and a hundred
// megabytes), so each function takes its arguments as they come (Arg<T>,
// documented as T) and converts them itself with the same casters in the
// same order; a second overload takes a wrong number of arguments or
// keywords. Both refuse with the binding layer's message, shortened to fit
// 2 KB with a sentence after it for each refused argument, worded from what
// its conversion found (refusal_message.cpp).
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "../number_view.hpp"
#include "exhausted_memory.hpp"
#include "scalar_casters.hpp"
#include "value_checks.hpp"

namespace tolvanex {

// What a parameter takes, as the refusal's sentence names it.
enum class Takes : unsigned char { numbers, whole, real, text, words };

template <typename T>
constexpr Takes takes() {
    using U = std::remove_cv_t<std::remove_reference_t<T>>;
    if constexpr (std::is_same_v<U, int>) {
        return Takes::whole;
    } else if constexpr (std::is_same_v<U, double>) {
        return Takes::real;
    } else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) {
        return Takes::text;
    } else if constexpr (std::is_same_v<U, std::vector<std::string>>) {
        return Takes::words;
    } else {
        static_assert(std::is_same_v<U, std::vector<double>> || std::is_same_v<U, NumberView> ||
                          std::is_same_v<U, ListLength>,
                      "a parameter type whose refusal has no sentence (refusal_message.cpp)");
        return Takes::numbers;
    }
}

// An argument its conversion refused.
struct RefusedArgument {
    std::size_t position;
    Takes takes;
    PyObject* value;
    const Refusal* found;  // what the caster noted, if it notes anything
};

// Raises "name(): incompatible function arguments. ..." for a refused call,
// chained to any error a conversion left set, followed by a sentence for
// each refused argument, or for a wrong count of arguments or keywords
// (arity: the count the function takes).
[[noreturn]] void refuse(const std::string& name, const std::string& signature,
                         PyObject* const* args, std::size_t nargs, PyObject* kwargs,
                         std::size_t arity, const RefusedArgument* refused, std::size_t nrefused);

template <typename T>
using caster_for =
    std::conditional_t<std::is_same_v<T, double>, RealCaster, pybind11::detail::make_caster<T>>;

// The caster's notes on what it refused, where it keeps any.
template <typename C, typename = void>
struct keeps_notes : std::false_type {};
template <typename C>
struct keeps_notes<C, std::void_t<decltype(std::declval<const C&>().refused)>> : std::true_type {};

template <typename C>
const Refusal* notes_of(const C& caster) {
    if constexpr (keeps_notes<C>::value) {
        return &caster.refused;
    } else {
        return nullptr;
    }
}

// What a caster converted, as parameter type A takes it (pybind11's cast_op
// for any caster, not only make_caster<A>).
template <typename A, typename C>
decltype(auto) value_of(C& caster) {
    using Op = typename C::template cast_op_type<std::add_rvalue_reference_t<A>>;
    return std::move(caster).operator Op();
}

template <typename A>
constexpr bool reads_as_it_goes = std::is_same_v<std::decay_t<A>, NumberView>;

template <typename A, typename C>
void read_as_it_goes(C& caster) {
    if constexpr (reads_as_it_goes<A>) caster.one_pass = true;
}

template <typename A, typename C>
bool load_anew(C& caster, PyObject* obj) {
    if constexpr (reads_as_it_goes<A>) {
        return caster.load_anew(obj);
    } else {
        return true;
    }
}

// An argument not yet converted.
template <typename T>
struct Arg {
    PyObject* object;
};

template <auto F>
struct Dispatch;

template <typename R, typename... A, R (*F)(A...)>
struct Dispatch<F> {
    static inline std::string name, signature;

    static R call(Arg<A>... args) {
        prepare_this_thread();
        return convert_and_call(std::index_sequence_for<A...>{}, args...);
    }

    template <std::size_t... I>
    static R convert_and_call(std::index_sequence<I...>, Arg<A>... args) {
        std::tuple<caster_for<A>...> casters;
        // A list that a view takes (mean's) is read as the function goes, in
        // one pass; an element that reading cannot take makes the function
        // stop before its result, and the list is converted as any other.
        (read_as_it_goes<A>(std::get<I>(casters)), ...);
        PyObject* const objects[] = {args.object...};
        const bool loaded[] = {load<I>(casters, objects)...};
        refuse_unless(loaded, casters, args...);
        if constexpr ((reads_as_it_goes<A> || ...)) {
            try {
                return F(value_of<A>(std::get<I>(casters))...);
            } catch (const NumberView::Unread&) {
                const bool again[] = {load_anew<A>(std::get<I>(casters), args.object)...};
                refuse_unless(again, casters, args...);
            }
        }
        return F(value_of<A>(std::get<I>(casters))...);
    }

    // entropy(L, L): a list just checked, with no Python code run since, is
    // not checked again.
    template <std::size_t I, typename Casters>
    static bool load(Casters& casters, PyObject* const* objects) {
        auto& caster = std::get<I>(casters);
        if constexpr (I > 0) {
            using This = std::decay_t<std::tuple_element_t<I, std::tuple<A...>>>;
            using Before = std::decay_t<std::tuple_element_t<I - 1, std::tuple<A...>>>;
            if constexpr (std::is_same_v<This, ListLength> && std::is_same_v<Before, ListLength>) {
                return caster.load_after(std::get<I - 1>(casters), objects[I], true);
            }
        }
        return caster.load(objects[I], true);
    }

    // All are converted, in order, before a refusal, as the binding layer does.
    template <typename Casters>
    static void refuse_unless(const bool (&loaded)[sizeof...(A)], const Casters& casters,
                              Arg<A>... args) {
        refuse_unless(loaded, casters, std::index_sequence_for<A...>{}, args...);
    }

    template <typename Casters, std::size_t... I>
    static void refuse_unless(const bool (&loaded)[sizeof...(A)], const Casters& casters,
                              std::index_sequence<I...>, Arg<A>... args) {
        if ((loaded[I] && ...)) return;
        PyObject* const objects[] = {args.object...};
        const RefusedArgument all[] = {
            {I, takes<A>(), args.object, notes_of(std::get<I>(casters))}...};
        RefusedArgument refused[sizeof...(A)];
        std::size_t n = 0;
        for (std::size_t i = 0; i < sizeof...(A); ++i) {
            if (!loaded[i]) refused[n++] = all[i];
        }
        refuse(name, signature, objects, sizeof...(A), nullptr, sizeof...(A), refused, n);
    }

    // A wrong number of arguments, or keywords.
    static void refuse_any(const pybind11::args& args, const pybind11::kwargs& kwargs) {
        prepare_this_thread();
        refuse(name, signature, PySequence_Fast_ITEMS(args.ptr()), args.size(), kwargs.ptr(),
               sizeof...(A), nullptr, 0);
    }
};

// m.def(name, F, doc), with short refusals and F's own __doc__ written out
// (a second overload would add its own); the parameters' names are their
// casters'.
template <auto F>
void def(pybind11::module_& m, const char* name, const char* doc) {
    using C = Dispatch<F>;
    const auto full = pybind11::cpp_function(&C::call, pybind11::name(name), doc)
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
    PYBIND11_TYPE_CASTER(tolvanex::Arg<T>, tolvanex::caster_for<T>::name);
    bool load(handle src, bool) {
        value.object = src.ptr();
        return true;
    }
};

}  // namespace detail
}  // namespace pybind11

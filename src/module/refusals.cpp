// Refusal messages of bounded size.
//
// On a refused call the binding layer's dispatcher builds its TypeError from
// the repr() of every argument: for a list of 10^7 floats that is seconds of
// work and a message of a hundred megabytes. Here each function's conversion
// step (its record's impl) raises that TypeError itself when the arguments
// are refused, in the same form, with each argument's representation limited
// to a share of a 2 KB budget; the dispatcher only passes it on. Calls that
// the dispatcher refuses before any conversion (a wrong number of arguments,
// keywords) are refused the same way just before it. Accepted calls run as
// before.
//
// A representation that fits its share is exactly the repr() the dispatcher
// would show. Lists, tuples, dicts and sets with their own repr are written
// here element by element, so only the elements shown are ever looked at;
// anything else is repr()'d and cut.
#include "refusals.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace tolvanex {
namespace {

using py::detail::function_call;
using py::detail::function_record;

constexpr std::size_t kMessageLimit = 2047;
// At most this many arguments are shown; the rest are counted.
constexpr std::size_t kMostShown = 16;
// Room kept for each count of arguments left out: ", ... (N keyword arguments)".
constexpr std::size_t kCountRoom = 48;
// An element is not started in less room than this.
constexpr std::size_t kLeastRoom = 16;
constexpr std::size_t kLongestKeyword = 100;
// Elements shown of a container cut short.
constexpr Py_ssize_t kFewElements = 8;

// The dispatcher adds this to any message that mentions "std::".
constexpr char kHeaderNote[] =
    "\n\n"
    "Did you forget to `#include <pybind11/stl.h>`? Or <pybind11/complex.h>,\n"
    "<pybind11/functional.h>, <pybind11/chrono.h>, etc. Some automatic\n"
    "conversions are optional and require extra headers to be included\n"
    "when compiling your pybind11 module.";

constexpr char kReprRaised[] = "<repr raised Error>";

enum class Fit { whole, cut, raised };

// Appends the first bytes of s, ending on a character boundary, and "...":
// room bytes at most (room >= 3).
void append_cut(std::string& out, const char* s, std::size_t room) {
    std::size_t keep = room - 3;
    while (keep > 0 && (static_cast<unsigned char>(s[keep]) & 0xC0) == 0x80) --keep;
    out.append(s, keep);
    out += "...";
}

Fit append_text(PyObject* text, std::string& out, std::size_t room) {
    Py_ssize_t size = 0;
    const char* s = PyUnicode_AsUTF8AndSize(text, &size);
    if (s == nullptr) {
        // The dispatcher cannot show a repr that is not valid UTF-8 either.
        PyErr_Clear();
        return Fit::raised;
    }
    if (static_cast<std::size_t>(size) <= room) {
        out.append(s, static_cast<std::size_t>(size));
        return Fit::whole;
    }
    append_cut(out, s, room);
    return Fit::cut;
}

Fit append_repr(PyObject* obj, std::string& out, std::size_t room);

struct ReprLeave {
    PyObject* obj;
    ~ReprLeave() { Py_ReprLeave(obj); }
};

struct RecursionLeave {
    ~RecursionLeave() { Py_LeaveRecursiveCall(); }
};

enum class Kind { other, list, tuple, dict, set, frozenset };

// Containers whose repr is the built-in one (subclasses that keep it show no
// class name).
Kind kind_of(PyObject* obj) {
    const reprfunc repr = Py_TYPE(obj)->tp_repr;
    if (PyList_Check(obj) && repr == PyList_Type.tp_repr) return Kind::list;
    if (PyTuple_Check(obj) && repr == PyTuple_Type.tp_repr) return Kind::tuple;
    if (PyDict_Check(obj) && repr == PyDict_Type.tp_repr) return Kind::dict;
    if (PySet_CheckExact(obj)) return Kind::set;
    if (PyFrozenSet_CheckExact(obj)) return Kind::frozenset;
    return Kind::other;
}

Fit put(std::string& out, const char* text, std::size_t room) {
    const std::string s(text);
    if (s.size() <= room) {
        out += s;
        return Fit::whole;
    }
    append_cut(out, s.c_str(), room);
    return Fit::cut;
}

// The built-in repr of a list, tuple, dict, set or frozenset, element by
// element, as the interpreter writes it (same order of the empty-container
// and recursion checks). When it does not fit, its first few elements and
// its length: "[1.0, 2.0, ... (1000001 elements)]".
Fit append_container(PyObject* obj, Kind kind, std::string& out, std::size_t room) {
    const char* open = "[";
    const char* close = "]";
    const char* empty = "[]";
    const char* again = "[...]";
    const char* noun = " element";
    bool enter_first = false;
    switch (kind) {
        case Kind::tuple:
            open = "(";
            close = ")";
            empty = "()";
            again = "(...)";
            break;
        case Kind::dict:
            open = "{";
            close = "}";
            empty = "{}";
            again = "{...}";
            noun = " item";
            enter_first = true;
            break;
        case Kind::set:
            open = "{";
            close = "}";
            empty = "set()";
            again = "set(...)";
            enter_first = true;
            break;
        case Kind::frozenset:
            open = "frozenset({";
            close = "})";
            empty = "frozenset()";
            again = "frozenset(...)";
            enter_first = true;
            break;
        default: break;
    }
    auto size = [&]() -> Py_ssize_t {
        switch (kind) {
            case Kind::list: return PyList_GET_SIZE(obj);
            case Kind::tuple: return PyTuple_GET_SIZE(obj);
            case Kind::dict: return PyDict_GET_SIZE(obj);
            default: return PySet_GET_SIZE(obj);
        }
    };
    if (!enter_first && size() == 0) return put(out, empty, room);
    const int entered = Py_ReprEnter(obj);
    if (entered < 0) {
        PyErr_Clear();
        return Fit::raised;
    }
    if (entered > 0) return put(out, again, room);
    const ReprLeave leave{obj};
    if (enter_first && size() == 0) return put(out, empty, room);
    if (room < kLeastRoom) {
        out += "...";
        return Fit::cut;
    }
    if (Py_EnterRecursiveCall(" while getting the repr of an object") != 0) {
        PyErr_Clear();
        return Fit::raised;
    }
    const RecursionLeave recursion_leave;

    py::object iterator;
    if (kind == Kind::set || kind == Kind::frozenset) {
        iterator = py::reinterpret_steal<py::object>(PyObject_GetIter(obj));
        if (!iterator) {
            PyErr_Clear();
            return Fit::raised;
        }
    }
    const std::size_t start = out.size();
    // A container cut short shows its first few elements and its length.
    std::size_t after_few = std::string::npos;
    auto cut = [&](std::size_t keep, bool shown) {
        if (after_few != std::string::npos && keep > after_few) keep = after_few, shown = true;
        out.resize(keep);
        const Py_ssize_t n = size();
        const std::string count = std::string(shown ? ", " : "") + "... (" + std::to_string(n) +
                                  noun + (n == 1 ? ")" : "s)") + close;
        if (out.size() - start + count.size() <= room) {
            out += count;
        } else {
            out.resize(start);
            out += "...";
        }
        return Fit::cut;
    };
    out += open;
    Py_ssize_t pos = 0;  // PyDict_Next's position
    for (Py_ssize_t i = 0;; ++i) {
        const Py_ssize_t n = size();  // an element's repr may change the list
        if (i >= n) break;
        const bool last = i + 1 == n;
        const std::string closing = kind == Kind::tuple && n == 1 ? ",)" : close;
        // Room for ", ... (N elements)]" after any element but the last.
        const std::size_t reserve =
            last ? closing.size()
                 : 9 + std::to_string(n).size() + std::strlen(noun) + std::strlen(close);
        const std::size_t before = out.size();
        const std::size_t used = before - start + (i > 0 ? 2 : 0);
        if (used + reserve + kLeastRoom > room) return cut(before, i > 0);
        py::object key, value;
        switch (kind) {
            case Kind::list:
                value = py::reinterpret_borrow<py::object>(PyList_GET_ITEM(obj, i));
                break;
            case Kind::tuple:
                value = py::reinterpret_borrow<py::object>(PyTuple_GET_ITEM(obj, i));
                break;
            case Kind::dict: {
                PyObject* k = nullptr;
                PyObject* v = nullptr;
                if (!PyDict_Next(obj, &pos, &k, &v)) return Fit::raised;  // changed while shown
                key = py::reinterpret_borrow<py::object>(k);
                value = py::reinterpret_borrow<py::object>(v);
                break;
            }
            default:
                value = py::reinterpret_steal<py::object>(PyIter_Next(iterator.ptr()));
                if (!value) {
                    PyErr_Clear();
                    return Fit::raised;
                }
                break;
        }
        if (i > 0) out += ", ";
        const std::size_t element_room = room - used - reserve;
        Fit fit = Fit::whole;
        if (key) {
            // ": ..." must fit after a key that is cut.
            fit = append_repr(key.ptr(), out, element_room - 5);
            if (fit == Fit::whole) {
                out += ": ";
                fit = append_repr(value.ptr(), out, room - (out.size() - start) - reserve);
            } else if (fit == Fit::cut) {
                out += ": ...";
            }
        } else {
            fit = append_repr(value.ptr(), out, element_room);
        }
        if (fit == Fit::raised) return Fit::raised;
        if (fit == Fit::cut) {
            if (!last) return cut(out.size(), true);
            // All elements are shown, the last one shortened.
            out += closing;
            return Fit::cut;
        }
        if (last) {
            out += closing;
            return Fit::whole;
        }
        if (i + 1 == kFewElements) after_few = out.size();
    }
    out += close;  // the container shrank while it was shown
    return Fit::whole;
}

// Appends repr(obj) when it fits in room bytes, else a shorter form of at
// most room bytes (room >= 3).
Fit append_repr(PyObject* obj, std::string& out, std::size_t room) {
    const Kind kind = kind_of(obj);
    if (kind != Kind::other) return append_container(obj, kind, out, room);
    // A text's repr is at least as long as the text: cut before the repr.
    py::object shown;
    if (PyUnicode_CheckExact(obj) &&
        static_cast<std::size_t>(PyUnicode_GET_LENGTH(obj)) + 2 > room) {
        shown = py::reinterpret_steal<py::object>(
            PyUnicode_Substring(obj, 0, static_cast<Py_ssize_t>(room)));
    } else if (PyBytes_CheckExact(obj) &&
               static_cast<std::size_t>(PyBytes_GET_SIZE(obj)) + 3 > room) {
        shown = py::reinterpret_steal<py::object>(
            PyBytes_FromStringAndSize(PyBytes_AS_STRING(obj), static_cast<Py_ssize_t>(room)));
    } else {
        shown = py::reinterpret_borrow<py::object>(obj);
    }
    if (!shown) {
        PyErr_Clear();
        return Fit::raised;
    }
    const auto text = py::reinterpret_steal<py::object>(PyObject_Repr(shown.ptr()));
    if (!text) {
        PyErr_Clear();
        return Fit::raised;
    }
    return append_text(text.ptr(), out, room);
}

void append_argument(PyObject* obj, std::string& out, std::size_t room) {
    const std::size_t start = out.size();
    if (append_repr(obj, out, room) == Fit::raised) {
        out.resize(start);
        out += kReprRaised;
    }
}

// The dispatcher's message for a refused call of a function with a single
// signature, the arguments shown within the budget.
template <typename Item>
std::string refusal_message(const function_record& rec, std::size_t nargs, Item item,
                            PyObject* kwargs) {
    std::string msg = std::string(rec.name) +
                      "(): incompatible function arguments. The following argument types are "
                      "supported:\n";
    int counter = 0;
    for (const function_record* it = &rec; it != nullptr; it = it->next) {
        msg += "    " + std::to_string(++counter) + ". " + it->signature + '\n';
    }
    msg += "\nInvoked with: ";

    const std::size_t fixed = msg.size() + sizeof(kHeaderNote) - 1 + 2 * kCountRoom;
    const std::size_t budget = fixed + 512 < kMessageLimit ? kMessageLimit - fixed : 512;
    const std::size_t nkw =
        kwargs != nullptr ? static_cast<std::size_t>(PyDict_GET_SIZE(kwargs)) : 0;
    const std::size_t shown_args = std::min(nargs, kMostShown);
    const std::size_t shown_kw = std::min(nkw, kMostShown - shown_args);

    struct Shown {
        py::object value;
        std::string name;  // "name=" for a keyword argument
        std::string text;
    };
    std::vector<Shown> shown;
    for (std::size_t i = 0; i < shown_args; ++i) {
        shown.push_back({py::reinterpret_borrow<py::object>(item(i)), {}, {}});
    }
    Py_ssize_t pos = 0;
    PyObject* key = nullptr;
    PyObject* value = nullptr;
    while (shown.size() < shown_args + shown_kw && PyDict_Next(kwargs, &pos, &key, &value)) {
        Shown kw{py::reinterpret_borrow<py::object>(value), {}, {}};
        // Shown as str.format shows it, as the dispatcher does.
        const auto name = py::reinterpret_steal<py::object>(PyObject_Format(key, nullptr));
        if (!name || append_text(name.ptr(), kw.name, kLongestKeyword) == Fit::raised) {
            PyErr_Clear();
            kw.name = "?";
        }
        kw.name += '=';
        shown.push_back(std::move(kw));
    }

    // Every argument in full when all fit; otherwise the longest ones are
    // cut to the length that makes them fit.
    const std::size_t room = budget - 2 * shown.size();
    auto render = [](Shown& s, std::size_t limit) {
        s.text.clear();
        append_argument(s.value.ptr(), s.text,
                        limit > s.name.size() + kLeastRoom ? limit - s.name.size() : kLeastRoom);
    };
    std::size_t total = 0;
    for (Shown& s : shown) {
        render(s, room);
        total += s.name.size() + s.text.size();
    }
    if (total > room) {
        std::vector<std::size_t> lengths;
        for (const Shown& s : shown) lengths.push_back(s.name.size() + s.text.size());
        std::sort(lengths.begin(), lengths.end());
        std::size_t left = room;
        std::size_t count = lengths.size();
        std::size_t cap = left / count;
        for (std::size_t k = 0; k < lengths.size() && lengths[k] <= cap && count > 1; ++k) {
            left -= lengths[k];
            cap = left / --count;
        }
        for (Shown& s : shown) {
            if (s.name.size() + s.text.size() > cap) render(s, cap);
        }
    }

    for (std::size_t i = 0; i < shown_args; ++i) {
        if (i > 0) msg += ", ";
        msg += shown[i].text;
    }
    if (nargs > shown_args) msg += ", ... (" + std::to_string(nargs) + " arguments)";
    if (nkw > 0) {
        if (nargs > 0) msg += "; ";
        msg += "kwargs: ";
        for (std::size_t j = shown_args; j < shown.size(); ++j) {
            if (j > shown_args) msg += ", ";
            msg += shown[j].name + shown[j].text;
        }
        if (nkw > shown_kw) {
            msg += shown_kw > 0 ? ", " : "";
            msg += "... (" + std::to_string(nkw) + " keyword arguments)";
        }
    }
    if (msg.find("std::") != std::string::npos) msg += kHeaderNote;
    return msg;
}

// An error a conversion may have left set, kept aside while the message is
// built and set again before the TypeError is raised from it.
class PendingError {
public:
#if PY_VERSION_HEX >= 0x030C0000
    PendingError() : exc_(PyErr_GetRaisedException()) {}
    ~PendingError() { Py_XDECREF(exc_); }
    explicit operator bool() const { return exc_ != nullptr; }
    void restore() { PyErr_SetRaisedException(std::exchange(exc_, nullptr)); }

private:
    PyObject* exc_;
#else
    PendingError() { PyErr_Fetch(&type_, &value_, &traceback_); }
    ~PendingError() {
        Py_XDECREF(type_);
        Py_XDECREF(value_);
        Py_XDECREF(traceback_);
    }
    explicit operator bool() const { return type_ != nullptr; }
    void restore() {
        PyErr_Restore(type_, value_, traceback_);
        type_ = value_ = traceback_ = nullptr;
    }

private:
    PyObject* type_ = nullptr;
    PyObject* value_ = nullptr;
    PyObject* traceback_ = nullptr;
#endif
    PendingError(const PendingError&) = delete;
    PendingError& operator=(const PendingError&) = delete;
};

// Raises the refusal as the dispatcher would: a TypeError, chained to any
// error a conversion left set.
template <typename Item>
[[noreturn]] void refuse(const function_record& rec, std::size_t nargs, Item item,
                         PyObject* kwargs) {
    PendingError pending;
    const std::string msg = refusal_message(rec, nargs, item, kwargs);
    if (pending) {
        pending.restore();
        py::raise_from(PyExc_TypeError, msg.c_str());
    } else {
        PyErr_SetString(PyExc_TypeError, msg.c_str());
    }
    throw py::error_already_set();
}

using Impl = py::handle (*)(function_call&);
constexpr std::size_t kSlots = 64;
// The original conversion step of each wrapped one, by slot. Functions of the
// same C++ signature share a conversion step, so they share a slot.
std::array<Impl, kSlots> original_impl{};

template <std::size_t I>
py::handle refusing_impl(function_call& call) {
    py::handle result;
    try {
        result = original_impl[I](call);
    } catch (const py::reference_cast_error&) {
        result = PYBIND11_TRY_NEXT_OVERLOAD;
    }
    if (result.ptr() == PYBIND11_TRY_NEXT_OVERLOAD) {
        refuse(
            call.func, call.args.size(), [&](std::size_t i) { return call.args[i].ptr(); },
            nullptr);
    }
    return result;
}

template <std::size_t... I>
constexpr std::array<Impl, sizeof...(I)> make_slots(std::index_sequence<I...>) {
    return {{&refusing_impl<I>...}};
}

constexpr std::array<Impl, kSlots> slots = make_slots(std::make_index_sequence<kSlots>{});

PyCFunctionWithKeywords original_dispatch = nullptr;

const function_record* record_of(PyObject* self) {
    auto* rec = static_cast<const function_record*>(
        PyCapsule_GetPointer(self, py::detail::get_function_record_capsule_name()));
    if (rec == nullptr) PyErr_Clear();
    return rec;
}

PyObject* dispatch(PyObject* self, PyObject* args, PyObject* kwargs) {
    const function_record* rec = record_of(self);
    if (rec != nullptr) {
        const bool keywords = kwargs != nullptr && PyDict_GET_SIZE(kwargs) > 0;
        const auto nargs = static_cast<std::size_t>(PyTuple_GET_SIZE(args));
        // What the dispatcher would refuse before converting anything.
        if (keywords || nargs != rec->nargs) {
            try {
                refuse(
                    *rec, nargs, [&](std::size_t i) { return PyTuple_GET_ITEM(args, i); }, kwargs);
            } catch (py::error_already_set& e) {
                e.restore();
            } catch (const std::bad_alloc&) {
                PyErr_NoMemory();
            }
            return nullptr;
        }
    }
    return original_dispatch(self, args, kwargs);
}

// Positional parameters only, one signature: the dispatcher's message is
// then the one built here.
bool plain(const function_record& rec) {
    return rec.next == nullptr && !rec.is_method && !rec.is_constructor && !rec.is_operator &&
           !rec.has_args && !rec.has_kwargs && rec.args.empty() && rec.impl != nullptr &&
           rec.def != nullptr;
}

}  // namespace

void shorten_refusals(py::module_& m) {
    for (auto entry : py::reinterpret_borrow<py::dict>(m.attr("__dict__"))) {
        PyObject* fn = entry.second.ptr();
        if (!PyCFunction_Check(fn)) continue;
        PyObject* self = PyCFunction_GET_SELF(fn);
        if (self == nullptr || !PyCapsule_CheckExact(self)) continue;
        if (!py::detail::is_function_record_capsule(py::reinterpret_borrow<py::capsule>(self))) {
            continue;
        }
        const function_record* found = record_of(self);
        if (found == nullptr || !plain(*found)) continue;
        auto* rec = const_cast<function_record*>(found);

        const auto meth = reinterpret_cast<PyCFunctionWithKeywords>(
            reinterpret_cast<void (*)()>(rec->def->ml_meth));
        if (original_dispatch == nullptr) original_dispatch = meth;
        if (meth != original_dispatch) continue;

        std::size_t slot = 0;
        while (slot < kSlots && original_impl[slot] != nullptr &&
               original_impl[slot] != rec->impl) {
            ++slot;
        }
        if (slot == kSlots) py::pybind11_fail("shorten_refusals: more signatures than slots");
        original_impl[slot] = rec->impl;
        rec->impl = slots[slot];
        rec->def->ml_meth = reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dispatch));
    }
}

}  // namespace tolvanex

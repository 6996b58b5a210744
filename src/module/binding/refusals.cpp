// Refusal messages in the binding layer's form, at most 2 KB: each argument
// as its repr() when all fit, else the longest cut to a share of the budget.
// Built-in lists, tuples, dicts and sets are written element by element as
// the interpreter writes them, so only the elements shown are looked at.
#include "refusals.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace py = pybind11;

namespace tolvanex {
namespace {

constexpr std::size_t kMessageLimit = 2047;
constexpr std::size_t kMostShown = 16;   // arguments shown; the rest are counted
constexpr std::size_t kCountRoom = 48;   // for each ", ... (N keyword arguments)"
constexpr std::size_t kLeastRoom = 16;   // an element is not started in less room
constexpr std::size_t kFewElements = 8;  // elements shown of a container cut short
constexpr std::size_t kLongestKeyword = 100;

// The binding layer adds this to any message that mentions "std::".
constexpr char kHeaderNote[] =
    "\n\n"
    "Did you forget to `#include <pybind11/stl.h>`? Or <pybind11/complex.h>,\n"
    "<pybind11/functional.h>, <pybind11/chrono.h>, etc. Some automatic\n"
    "conversions are optional and require extra headers to be included\n"
    "when compiling your pybind11 module.";

constexpr char kReprRaised[] = "<repr raised Error>";

// A repr raised, or is not UTF-8: the binding layer shows the whole argument
// as kReprRaised then.
struct Raised {};

py::object checked(PyObject* result) {
    if (result == nullptr) {
        PyErr_Clear();
        throw Raised{};
    }
    return py::reinterpret_steal<py::object>(result);
}

std::string_view utf8(PyObject* text) {
    Py_ssize_t size = 0;
    const char* s = PyUnicode_AsUTF8AndSize(text, &size);
    if (s == nullptr) checked(nullptr);
    return {s, static_cast<std::size_t>(size)};
}

// Appends s, or when it is longer than room (at least 3) its first bytes,
// ending on a character boundary, and "...". Returns whether s went in whole.
bool append(std::string& out, std::string_view s, std::size_t room) {
    if (s.size() <= room) {
        out += s;
        return true;
    }
    std::size_t keep = room - 3;
    while (keep > 0 && (static_cast<unsigned char>(s[keep]) & 0xC0) == 0x80) --keep;
    out.append(s.data(), keep);
    out += "...";
    return false;
}

// The containers whose repr is the built-in one (subclasses that keep it show
// no class name), and how that repr is written.
enum Kind { kList, kTuple, kDict, kSet, kFrozenSet, kOther };

struct Shape {
    const char *open, *close, *empty, *again, *noun;
};

constexpr Shape kShapes[] = {
    {"[", "]", "[]", "[...]", " element"},
    {"(", ")", "()", "(...)", " element"},
    {"{", "}", "{}", "{...}", " item"},
    {"{", "}", "set()", "set(...)", " element"},
    {"frozenset({", "})", "frozenset()", "frozenset(...)", " element"},
};

Kind kind_of(PyObject* obj) {
    const reprfunc repr = Py_TYPE(obj)->tp_repr;
    if (PyList_Check(obj) && repr == PyList_Type.tp_repr) return kList;
    if (PyTuple_Check(obj) && repr == PyTuple_Type.tp_repr) return kTuple;
    if (PyDict_Check(obj) && repr == PyDict_Type.tp_repr) return kDict;
    if (PySet_CheckExact(obj)) return kSet;
    if (PyFrozenSet_CheckExact(obj)) return kFrozenSet;
    return kOther;
}

bool show(PyObject* obj, std::string& out, std::size_t room);

// A container as the interpreter writes it (same order of the checks for
// emptiness and recursion); when it does not fit, its first few elements and
// its length: "[1.0, 2.0, ... (1000001 elements)]".
bool show_container(PyObject* obj, Kind kind, std::string& out, std::size_t room) {
    const Shape& shape = kShapes[kind];
    const auto size = [&] {
        return kind == kDict  ? PyDict_GET_SIZE(obj)
               : kind >= kSet ? PySet_GET_SIZE(obj)
                              : Py_SIZE(obj);
    };
    if (kind <= kTuple && size() == 0) return append(out, shape.empty, room);
    const int entered = Py_ReprEnter(obj);
    if (entered < 0) checked(nullptr);
    if (entered > 0) return append(out, shape.again, room);
    struct Leave {
        PyObject* obj;
        ~Leave() { Py_ReprLeave(obj); }
    } leave{obj};
    if (size() == 0) return append(out, shape.empty, room);
    if (room < kLeastRoom) {
        out += "...";
        return false;
    }
    if (Py_EnterRecursiveCall(" while getting the repr of an object") != 0) checked(nullptr);
    struct Recursion {
        ~Recursion() { Py_LeaveRecursiveCall(); }
    } recursion;

    const py::object iterator = kind >= kSet ? checked(PyObject_GetIter(obj)) : py::object();
    const std::size_t start = out.size();
    std::size_t few = std::string::npos;  // where the first few elements end
    Py_ssize_t pos = 0;                   // PyDict_Next's
    out += shape.open;
    // The size is read again for every element: an element's repr may change it.
    for (Py_ssize_t i = 0, n = size(); i < n; ++i, n = size()) {
        const bool last = i + 1 == n;
        const std::string close = kind == kTuple && n == 1 ? ",)" : shape.close;
        const std::string count = "... (" + std::to_string(n) + shape.noun + (n == 1 ? ")" : "s)");
        // After any element but the last, room for ", " and the count.
        const std::size_t reserve = last ? close.size() : count.size() + 2 + close.size();
        const std::size_t before = out.size();
        if (before - start + (i > 0 ? 2 : 0) + kLeastRoom + reserve <= room) {
            py::object key, value;
            PyObject *k = nullptr, *v = nullptr;
            if (kind == kList || kind == kTuple) {
                v = kind == kList ? PyList_GET_ITEM(obj, i) : PyTuple_GET_ITEM(obj, i);
            } else if (kind == kDict) {
                if (!PyDict_Next(obj, &pos, &k, &v)) throw Raised{};  // changed while shown
                key = py::reinterpret_borrow<py::object>(k);
            } else {
                value = checked(PyIter_Next(iterator.ptr()));
            }
            if (!value) value = py::reinterpret_borrow<py::object>(v);
            if (i > 0) out += ", ";
            bool whole = true;
            if (key) {
                // Room for ": ..." after a key that is cut.
                whole = show(key.ptr(), out, room - (out.size() - start) - reserve - 5);
                out += whole ? ": " : ": ...";
            }
            if (whole) whole = show(value.ptr(), out, room - (out.size() - start) - reserve);
            if (last) {
                out += close;
                return whole;
            }
            if (whole) {
                if (i + 1 == static_cast<Py_ssize_t>(kFewElements)) few = out.size();
                continue;
            }
        }
        // Cut short: the elements shown (the first few at most) and the count.
        out.resize(std::min(out.size(), few));
        const bool shown = out.size() > start + std::strlen(shape.open);
        if (out.size() - start + (shown ? 2 : 0) + count.size() + std::strlen(shape.close) <=
            room) {
            out += (shown ? ", " : "") + count + shape.close;
        } else {
            out.resize(start);
            out += "...";
        }
        return false;
    }
    out += shape.close;  // the container shrank while it was shown
    return true;
}

// Appends repr(obj) when it fits in room bytes (at least 3), else a shorter
// form within room; returns whether it is the whole repr.
bool show(PyObject* obj, std::string& out, std::size_t room) {
    const Kind kind = kind_of(obj);
    if (kind != kOther) return show_container(obj, kind, out, room);
    // A text's repr is at least as long as the text: cut the text first.
    auto shown = py::reinterpret_borrow<py::object>(obj);
    const auto most = static_cast<Py_ssize_t>(room);
    if (PyUnicode_CheckExact(obj) && PyUnicode_GET_LENGTH(obj) + 2 > most) {
        shown = checked(PyUnicode_Substring(obj, 0, most));
    } else if (PyBytes_CheckExact(obj) && PyBytes_GET_SIZE(obj) + 3 > most) {
        shown = checked(PyBytes_FromStringAndSize(PyBytes_AS_STRING(obj), most));
    }
    const py::object text = checked(PyObject_Repr(shown.ptr()));
    return append(out, utf8(text.ptr()), room);
}

}  // namespace

void refuse(const std::string& name, const std::string& signature, PyObject* const* args,
            std::size_t nargs, PyObject* kwargs) {
    std::optional<py::error_already_set> pending;
    if (PyErr_Occurred() != nullptr) pending.emplace();  // kept aside while the reprs run

    std::string msg = name +
                      "(): incompatible function arguments. The following argument types are "
                      "supported:\n    1. " +
                      signature + "\n\nInvoked with: ";
    const std::size_t fixed = msg.size() + sizeof(kHeaderNote) - 1 + 2 * kCountRoom;
    const std::size_t budget = fixed + 512 < kMessageLimit ? kMessageLimit - fixed : 512;

    struct Shown {
        PyObject* value;
        std::string name;  // "name=" for a keyword argument
        std::string text;
    };
    std::vector<Shown> shown;
    for (std::size_t i = 0; i < nargs && shown.size() < kMostShown; ++i)
        shown.push_back({args[i], {}, {}});
    const std::size_t shown_args = shown.size();
    const std::size_t nkw =
        kwargs != nullptr ? static_cast<std::size_t>(PyDict_GET_SIZE(kwargs)) : 0;
    Py_ssize_t pos = 0;
    PyObject *key = nullptr, *value = nullptr;
    while (shown.size() < kMostShown && nkw > 0 && PyDict_Next(kwargs, &pos, &key, &value)) {
        std::string shown_key;
        try {
            append(shown_key, utf8(key), kLongestKeyword);
        } catch (const Raised&) {
            shown_key = "?";
        }
        shown.push_back({value, shown_key + "=", {}});
    }

    // Every argument in full when all fit; otherwise the longest ones are
    // cut to the length that makes them fit.
    const std::size_t room = budget - 2 * shown.size();
    const auto render = [](Shown& s, std::size_t limit) {
        s.text.clear();
        try {
            show(s.value, s.text,
                 limit > s.name.size() + kLeastRoom ? limit - s.name.size() : kLeastRoom);
        } catch (const Raised&) {
            s.text = kReprRaised;
        }
        return s.name.size() + s.text.size();
    };
    std::vector<std::size_t> lengths;
    std::size_t total = 0;
    for (Shown& s : shown) total += lengths.emplace_back(render(s, room));
    if (total > room) {
        std::sort(lengths.begin(), lengths.end());
        std::size_t left = room, count = lengths.size(), cap = left / count;
        for (std::size_t k = 0; k < lengths.size() && lengths[k] <= cap && count > 1; ++k) {
            left -= lengths[k];
            cap = left / --count;
        }
        for (Shown& s : shown) {
            if (s.name.size() + s.text.size() > cap) render(s, cap);
        }
    }

    for (std::size_t i = 0; i < shown_args; ++i) msg += (i > 0 ? ", " : "") + shown[i].text;
    if (nargs > shown_args) msg += ", ... (" + std::to_string(nargs) + " arguments)";
    if (nkw > 0) {
        msg += nargs > 0 ? "; kwargs: " : "kwargs: ";
        for (std::size_t j = shown_args; j < shown.size(); ++j) {
            msg += (j > shown_args ? ", " : "") + shown[j].name + shown[j].text;
        }
        if (nkw > shown.size() - shown_args) {
            msg += (shown.size() > shown_args ? ", ... (" : "... (") + std::to_string(nkw) +
                   " keyword arguments)";
        }
    }
    if (msg.find("std::") != std::string::npos) msg += kHeaderNote;

    if (pending) {
        py::raise_from(*pending, PyExc_TypeError, msg.c_str());
    } else {
        PyErr_SetString(PyExc_TypeError, msg.c_str());
    }
    throw py::error_already_set();
}

}  // namespace tolvanex

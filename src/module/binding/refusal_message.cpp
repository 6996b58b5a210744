// Refusal messages in the binding layer's form, at most 2 KB: each argument
// as its repr() when all fit, else the longest cut to a share of the budget.
// Built-in lists, tuples, dicts and sets are written element by element as
// the interpreter writes them, so only the elements shown are looked at.
#include "dispatch.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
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

py::object owned_or_raise(PyObject* result) {
    if (result == nullptr) {
        PyErr_Clear();
        throw Raised{};
    }
    return py::reinterpret_steal<py::object>(result);
}

std::string_view utf8(PyObject* text) {
    Py_ssize_t size = 0;
    const char* s = PyUnicode_AsUTF8AndSize(text, &size);
    if (s == nullptr) owned_or_raise(nullptr);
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
    if (entered < 0) owned_or_raise(nullptr);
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
    if (Py_EnterRecursiveCall(" while getting the repr of an object") != 0) owned_or_raise(nullptr);
    struct Recursion {
        ~Recursion() { Py_LeaveRecursiveCall(); }
    } recursion;

    const py::object iterator = kind >= kSet ? owned_or_raise(PyObject_GetIter(obj)) : py::object();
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
                value = owned_or_raise(PyIter_Next(iterator.ptr()));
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
        shown = owned_or_raise(PyUnicode_Substring(obj, 0, most));
    } else if (PyBytes_CheckExact(obj) && PyBytes_GET_SIZE(obj) + 3 > most) {
        shown = owned_or_raise(PyBytes_FromStringAndSize(PyBytes_AS_STRING(obj), most));
    }
    const py::object text = owned_or_raise(PyObject_Repr(shown.ptr()));
    return append(out, utf8(text.ptr()), room);
}

// ---------------------------------------------------------------- the sentences

constexpr std::size_t kSentenceRoom = 640;  // all sentences together
constexpr std::size_t kValueRoom = 40;      // a value shown in a sentence
constexpr std::size_t kTypeRoom = 60;       // a type's name
constexpr std::size_t kNamesRoom = 200;     // the keywords named

// "The third argument must be a whole number (int), not a float (2.5)."
// The value and the fix go first when the sentences do not fit their room.
struct Sentence {
    std::string subject, expected, given, value, fix;

    std::string text(bool with_value, bool with_fix) const {
        std::string s = subject + " must be " + expected + ", not " + given;
        if (with_value && !value.empty()) s += " (" + value + ")";
        if (with_fix && !fix.empty()) s += ": " + fix;
        return s + ".";
    }
};

std::string ordinal(std::size_t position) {
    static const char* const words[] = {"first", "second",  "third",  "fourth", "fifth",
                                        "sixth", "seventh", "eighth", "ninth",  "tenth"};
    return position < std::size(words) ? words[position]
                                       : "argument " + std::to_string(position + 1);
}

std::string cut(std::string_view s, std::size_t room) {
    std::string out;
    append(out, s, room);
    return out;
}

std::string attribute_text(PyObject* obj, const char* name) {
    const py::object value = owned_or_raise(PyObject_GetAttrString(obj, name));
    if (!PyUnicode_Check(value.ptr())) throw Raised{};
    return std::string(utf8(value.ptr()));
}

// The type's name as Python code would write it: "float", "numpy.float32",
// "pandas.Series" (by its package where the package exports it).
std::string type_name(PyObject* obj) {
    auto* type = reinterpret_cast<PyObject*>(Py_TYPE(obj));
    std::string name;
    try {
        std::string module = attribute_text(type, "__module__");
        name = attribute_text(type, "__qualname__");
        const std::size_t dot = module.find('.');
        if (dot != std::string::npos) {
            const py::object top = owned_or_raise(PyUnicode_FromStringAndSize(module.data(), dot));
            const auto package = py::reinterpret_steal<py::object>(PyImport_GetModule(top.ptr()));
            const auto exported = py::reinterpret_steal<py::object>(
                package ? PyObject_GetAttrString(package.ptr(), name.c_str()) : nullptr);
            if (!exported) PyErr_Clear();
            if (exported.ptr() == type) module.resize(dot);
        }
        if (module != "builtins" && module != "__main__") name = module + "." + name;
    } catch (const Raised&) {
        name = Py_TYPE(obj)->tp_name;
    }
    return cut(name, kTypeRoom);
}

std::string with_article(const std::string& noun) {
    const bool vowel = !noun.empty() && std::strchr("aeiouAEIOU", noun[0]) != nullptr;
    return (vowel ? "an " : "a ") + noun;
}

// An int's size when its digits would be too many to show: exact up to
// some 30,000 digits (one power of ten to compare with), "about" beyond.
// int's own methods, whatever a subclass defines.
std::optional<std::string> long_int(PyObject* obj) {
    auto* int_type = reinterpret_cast<PyObject*>(&PyLong_Type);
    const py::object bits = owned_or_raise(PyObject_CallMethod(int_type, "bit_length", "O", obj));
    const long long n = PyLong_AsLongLong(bits.ptr());
    if (n <= 1024) return std::nullopt;
    // 2^(n-1) <= |obj| < 2^n: digits or digits - 1 digits.
    auto digits = static_cast<long long>(static_cast<double>(n) * 0.30102999566398120) + 1;
    if (n > 100000) return "an int of about " + std::to_string(digits) + " digits";
    const py::object magnitude = owned_or_raise(PyObject_CallMethod(int_type, "__abs__", "O", obj));
    const py::object ten = owned_or_raise(PyLong_FromLong(10));
    const py::object exponent = owned_or_raise(PyLong_FromLongLong(digits - 1));
    const py::object power = owned_or_raise(PyNumber_Power(ten.ptr(), exponent.ptr(), Py_None));
    const int below = PyObject_RichCompareBool(magnitude.ptr(), power.ptr(), Py_LT);
    if (below < 0) owned_or_raise(nullptr);
    if (below == 1) --digits;
    return "an int of " + std::to_string(digits) + " digits";
}

// Values whose repr is short and comes from the interpreter or a library
// known to write it plainly; anything else is named by its type only.
bool shows_value(PyObject* obj) {
    return PyLong_CheckExact(obj) || PyBool_Check(obj) || PyFloat_CheckExact(obj) ||
           PyComplex_CheckExact(obj) || PyUnicode_CheckExact(obj) || PyBytes_CheckExact(obj) ||
           is_type(obj, "numpy", "generic", true) || is_type(obj, "decimal", "Decimal") ||
           is_type(obj, "fractions", "Fraction");
}

// The given part: "None", "a str" with its value, "an int of about 401 digits".
void given(Sentence& s, PyObject* obj) {
    if (obj == Py_None) {
        s.given = "None";
        return;
    }
    try {
        if (PyLong_Check(obj)) {
            if (auto size = long_int(obj)) {
                s.given = *size;
                return;
            }
        }
        if (shows_value(obj)) show(obj, s.value, kValueRoom);
    } catch (const Raised&) {
        s.value.clear();
    }
    s.given = PyBytes_CheckExact(obj) ? "a bytes object" : with_article(type_name(obj));
}

bool is_text(PyObject* obj) {
    return PyUnicode_Check(obj) || PyBytes_Check(obj) || PyByteArray_Check(obj);
}

constexpr char kComplexFix[] =
    "pass its real part (.real) or its magnitude (abs()), whichever you mean";

// A list parameter given something that is not a list at all.
void not_a_list(Sentence& s, PyObject* obj, Takes takes, const Refusal* found) {
    given(s, obj);
    if (found != nullptr && found->found == Refusal::complex_values) {
        s.expected = "a list of real numbers";
        s.value.clear();
        if (is_type(obj, "numpy", "ndarray") || is_type(obj, "array", "array") ||
            PyMemoryView_Check(obj)) {
            s.given = "a complex array";
        } else {
            s.given += " of complex numbers";
        }
        s.fix = "pass a.real or abs(a), whichever you mean";
    } else if (PyUnicode_Check(obj)) {
        s.fix = takes == Takes::words
                    ? "split it into words, such as text.split()"
                    : "split it into numbers, such as [float(w) for w in text.split()]";
    } else if (PyDict_Check(obj)) {
        s.fix = "pass a list of its values, such as list(d.values())";
    } else if (PyAnySet_Check(obj)) {
        s.fix = "a set has no order; pass a list, such as sorted(s)";
    } else if (PyIter_Check(obj) && !PySequence_Check(obj)) {
        s.fix = s.given + " is not a sequence; pass list(...) of it";
    } else if (takes == Takes::numbers && (PyFloat_Check(obj) || PyLong_Check(obj))) {
        s.fix =
            s.value.empty() ? "put it in a list" : "put it in a list, such as [" + s.value + "]";
    }
}

// An exact numpy array of two or more dimensions, by its shape.
bool many_dimensions(Sentence& s, PyObject* obj) {
    if (!is_type(obj, "numpy", "ndarray")) return false;
    try {
        const py::object shape = owned_or_raise(PyObject_GetAttrString(obj, "shape"));
        if (!PyTuple_Check(shape.ptr()) || PyTuple_GET_SIZE(shape.ptr()) < 2) return false;
        const auto ndim = PyTuple_GET_SIZE(shape.ptr());
        s.given = "a " + std::to_string(ndim) + "-D array";
        s.value = "shape ";
        show(shape.ptr(), s.value, kValueRoom);
        s.fix = ndim == 2 ? "pass one row or column, such as a[0] or a[:, 0]"
                          : "pass a 1-D slice of it";
        return true;
    } catch (const Raised&) {
        return false;
    }
}

void element_of_numbers(Sentence& s, PyObject* e) {
    s.expected = "a number";
    given(s, e);
    if (e == Py_None) {
        s.fix = "drop or fill in the missing values";
    } else if (is_text(e)) {
        s.fix = "convert the text to numbers first, such as [float(x) for x in row]";
    } else if (complex_number(e)) {
        s.expected = "a real number";
        s.fix = kComplexFix;
    } else if (PyLong_Check(e)) {
        s.expected = "a number within a float's range";
    } else if (PySequence_Check(e)) {
        s.fix = "the list is nested; pass one row or column of it";
    }
}

Sentence explain(const RefusedArgument& a) {
    Sentence s;
    s.subject = "The " + ordinal(a.position) + " argument";
    PyObject* obj = a.value;
    const Refusal* found = a.found;
    const bool element = found != nullptr && found->index != Refusal::npos && found->element;
    switch (a.takes) {
        case Takes::numbers:
        case Takes::words:
            s.expected = a.takes == Takes::numbers ? "a list of numbers" : "a list of str";
            if (a.takes == Takes::numbers && many_dimensions(s, obj)) break;
            if (!element) {
                not_a_list(s, obj, a.takes, found);
                break;
            }
            s.subject = "Element " + std::to_string(found->index) + " of the " +
                        ordinal(a.position) + " argument";
            if (a.takes == Takes::numbers) {
                element_of_numbers(s, found->element.ptr());
            } else {
                s.expected =
                    PyUnicode_Check(found->element.ptr()) ? "a str that UTF-8 can encode" : "a str";
                given(s, found->element.ptr());
            }
            break;
        case Takes::whole:
            s.expected = "a whole number (int)";
            if (found != nullptr && found->found == Refusal::out_of_range) {
                s.expected = "a whole number from -2147483648 to 2147483647 (a 32-bit int)";
                given(s, obj);
                if (PyLong_CheckExact(obj) && !s.value.empty()) {
                    s.given = s.value;  // the number says it all
                    s.value.clear();
                }
                break;
            }
            given(s, obj);
            if (PyFloat_Check(obj)) {
                const double d = PyFloat_AS_DOUBLE(obj);
                if (d == std::trunc(d) && d > -2147483649.0 && d < 2147483648.0)
                    s.fix = "write it as " + std::to_string(static_cast<long long>(d));
            } else if (is_text(obj)) {
                s.fix = "convert the text with int() first";
            }
            break;
        case Takes::real:
            s.expected = "a number (float)";
            given(s, obj);
            if (complex_value(obj)) {
                s.expected = "a real number (float)";
                s.fix = kComplexFix;
            } else if (PyLong_Check(obj)) {
                s.expected = "a number within a float's range";
            } else if (is_text(obj)) {
                s.fix = "convert the text with float() first";
            }
            break;
        case Takes::text:
            s.expected = "a str";
            given(s, obj);
            if (PyUnicode_Check(obj)) {
                s.expected = "a str that UTF-8 can encode";
                s.given = "a str with a lone surrogate";
            } else if (PyList_Check(obj) || PyTuple_Check(obj)) {
                s.fix = "join it into one str first, such as ' '.join(words)";
            }
            break;
    }
    return s;
}

// The sentences for the refused arguments, within kSentenceRoom: without
// the values, then without the fixes, then as many as fit.
std::string explain_all(const RefusedArgument* refused, std::size_t n, std::size_t room) {
    std::vector<Sentence> sentences;
    for (std::size_t i = 0; i < n; ++i) sentences.push_back(explain(refused[i]));
    for (int level = 0; level < 3; ++level) {
        std::string out;
        for (const Sentence& s : sentences) {
            out += (out.empty() ? "" : "\n") + s.text(level == 0, level < 2);
        }
        if (out.size() <= room) return out;
    }
    std::string out;
    std::size_t told = 0;
    for (const Sentence& s : sentences) {
        const std::string text = s.text(false, false);
        if (out.size() + text.size() + 64 > room) break;
        out += (out.empty() ? "" : "\n") + text;
        ++told;
    }
    return out + (out.empty() ? "" : "\n") + std::to_string(n - told) +
           " more arguments were refused too.";
}

// A keyword as a name ("values="), which a sentence may write out: one
// that holds a space or a line break is not.
bool plain_name(const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || std::isalnum(u) || c == '_' || c == '=';
    });
}

std::string count_sentence(const std::string& name, std::size_t arity, std::size_t given) {
    return name + "() takes " + std::to_string(arity) +
           (arity == 1 ? " argument, " : " arguments, ") + std::to_string(given) + " given.";
}

}  // namespace

void refuse(const std::string& name, const std::string& signature, PyObject* const* args,
            std::size_t nargs, PyObject* kwargs, std::size_t arity, const RefusedArgument* refused,
            std::size_t nrefused) {
    std::optional<py::error_already_set> pending;
    if (PyErr_Occurred() != nullptr) pending.emplace();  // kept aside while the reprs run

    std::string msg = name +
                      "(): incompatible function arguments. The following argument types are "
                      "supported:\n    1. " +
                      signature + "\n\nInvoked with: ";
    const std::size_t fixed = msg.size() + sizeof(kHeaderNote) - 1 + 2 * kCountRoom;

    struct Shown {
        PyObject* value;
        std::string name;  // "name=" for a keyword argument
        std::string text;
        bool whole;
    };
    std::vector<Shown> shown;
    for (std::size_t i = 0; i < nargs && shown.size() < kMostShown; ++i)
        shown.push_back({args[i], {}, {}, false});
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
        shown.push_back({value, shown_key + "=", {}, false});
    }

    // The sentences come first: the arguments are shortened to leave them room.
    const std::size_t sentence_room = fixed + 512 + 2 < kMessageLimit
                                          ? std::min(kSentenceRoom, kMessageLimit - fixed - 512 - 2)
                                          : 0;
    std::string sentences, keywords;
    if (nrefused > 0) {
        sentences = explain_all(refused, nrefused, sentence_room);
    } else {
        if (nargs + nkw != arity) sentences = count_sentence(name, arity, nargs + nkw);
        if (nkw > 0) {
            std::string names;
            std::size_t listed = 0;
            for (std::size_t j = shown_args; j < shown.size(); ++j) {
                if (!plain_name(shown[j].name)) continue;
                if (names.size() + shown[j].name.size() + 8 > kNamesRoom) break;
                names += (listed++ > 0 ? ", " : "") + shown[j].name;
            }
            if (listed < nkw) names += listed > 0 ? ", ..." : "...";
            keywords =
                name + "() takes its arguments by position only: drop the names (" + names + ").";
            sentences += (sentences.empty() ? "" : "\n") + keywords;
        }
    }
    if (sentences.size() > sentence_room) sentences.clear();
    const std::size_t told = sentences.empty() ? 0 : sentences.size() + 2;
    const std::size_t budget =
        fixed + told + 512 < kMessageLimit ? kMessageLimit - fixed - told : 512;

    // Every argument in full when all fit; otherwise the longest ones are
    // cut to the length that makes them fit.
    const std::size_t room = budget - 2 * shown.size();
    const auto render = [](Shown& s, std::size_t limit) {
        s.text.clear();
        try {
            s.whole = show(s.value, s.text,
                           limit > s.name.size() + kLeastRoom ? limit - s.name.size() : kLeastRoom);
        } catch (const Raised&) {
            s.text = kReprRaised;
            s.whole = false;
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

    // With the right count of arguments all shown whole, the call as it
    // should have been written.
    if (!keywords.empty() && nargs + nkw == arity && shown.size() == arity &&
        std::all_of(shown.begin(), shown.end(),
                    [](const Shown& s) { return s.whole && plain_name(s.name); })) {
        // Keywords named as the signature names the parameters (arg0, ...)
        // go to those places; any others in the order given.
        std::vector<const Shown*> order(arity, nullptr);
        for (std::size_t i = 0; i < shown.size(); ++i) order[i] = &shown[i];
        std::vector<const Shown*> by_name(arity, nullptr);
        bool named = true;
        for (std::size_t j = shown_args; j < shown.size() && named; ++j) {
            const std::string& k = shown[j].name;
            std::size_t at = arity;
            if (k.size() >= 5 && k.compare(0, 3, "arg") == 0 && k.size() <= 6)
                at = static_cast<std::size_t>(std::strtoul(k.c_str() + 3, nullptr, 10));
            named = at >= shown_args && at < arity && k == "arg" + std::to_string(at) + "=" &&
                    by_name[at] == nullptr;
            if (named) by_name[at] = &shown[j];
        }
        if (named) {
            for (std::size_t i = shown_args; i < arity; ++i) order[i] = by_name[i];
        }
        std::string written = name + "(", meant = name + "(";
        for (std::size_t i = 0; i < shown.size(); ++i) {
            written += (i > 0 ? ", " : "") + shown[i].name + shown[i].text;
            meant += (i > 0 ? ", " : "") + order[i]->text;
        }
        const std::string example = name + "() takes its arguments by position only: write " +
                                    meant + "), not " + written + ").";
        const std::size_t at = sentences.rfind(keywords);
        if (msg.size() + told - keywords.size() + example.size() <= kMessageLimit)
            sentences.replace(at, keywords.size(), example);
    }
    if (!sentences.empty()) msg += "\n\n" + sentences;

    if (pending) {
        py::raise_from(*pending, PyExc_TypeError, msg.c_str());
    } else {
        PyErr_SetString(PyExc_TypeError, msg.c_str());
    }
    throw_pending();
}

}  // namespace tolvanex

// The per-call trace sink and the interrupt checks (see trace_sink.hpp).
#include "trace_sink.hpp"

#include <pybind11/pybind11.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace py = pybind11;

namespace tolvanex {
namespace trace_io {

namespace {

// Names looked up on every call, made once.
struct Names {
    PyObject* sys_dict;  // sys.__dict__, where sys.stdout lives
    PyObject* stdout_;
    PyObject* flush;
    PyObject* write;
    PyObject* fileno;
};

// Made on first use, with the interpreter lock held and no Python code run.
const Names& names() {
    static const Names* made = nullptr;
    if (made == nullptr) {
        PyObject* sys = PyImport_AddModule("sys");  // borrowed; always loaded
        PyObject* dict = PyModule_GetDict(sys);
        Py_INCREF(dict);
        made = new Names{dict, PyUnicode_InternFromString("stdout"),
                         PyUnicode_InternFromString("flush"), PyUnicode_InternFromString("write"),
                         PyUnicode_InternFromString("fileno")};
    }
    return *made;
}

constexpr int kPollSteps = 1024;
// One write(2) or one sys.stdout.write per block when the output is not
// line by line: few calls, and memory bounded whatever the trace's length.
constexpr std::size_t kBlock = 64 * 1024;

enum class Route {
    line,    // fd 1, written at every end of line (a terminal, or unbuffered Python)
    block,   // fd 1, written in blocks (a file or a pipe)
    python,  // sys.stdout.write
    drop,    // no sys.stdout
};

}  // namespace

class Sink final : public std::streambuf {
public:
    Sink() : buffer_(new char[kBlock]) {}
    ~Sink() override { delete[] buffer_; }

    void start(Route route, PyObject* out) {
        route_ = route;
        out_ = out;
        started_ = false;
        dead_ = false;
        abort_ = false;
        failure_.reset();
        setp(buffer_, buffer_ + kBlock);
    }

    // Sends out what is pending; at the last drain a split UTF-8 sequence at
    // the end is decoded as it stands.
    void drain(bool last) {
        const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
        std::size_t keep = 0;
        if (!dead_ && (n > 0 || last)) {
            if (route_ == Route::python)
                keep = write_python(n, last);
            else if (route_ != Route::drop && n > 0)
                write_fd(pbase(), n);
        }
        if (keep > 0) std::memmove(buffer_, pptr() - keep, keep);
        setp(buffer_, buffer_ + kBlock);
        pbump(static_cast<int>(keep));
    }

    bool abort_pending() const { return abort_ && failure_.has_value(); }

    // Throws the first failure of the call, if there was one.
    void raise_failure() {
        if (!failure_) return;
        py::error_already_set e = std::move(*failure_);
        failure_.reset();
        throw e;
    }

    void forget_failure() { failure_.reset(); }

protected:
    int_type overflow(int_type c) override {
        drain(false);
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }

    int sync() override {
        if (route_ == Route::line) drain(false);
        return 0;
    }

private:
    // Keeps the Python error just raised; everything after it is dropped.
    // An interrupt (anything that is not an Exception, such as
    // KeyboardInterrupt) also stops the call's work at its next check.
    void fail() {
        dead_ = true;
        failure_.emplace();
        if (!failure_->matches(PyExc_Exception)) {
            abort_ = true;
            poll_countdown = 0;
        }
    }

    void write_fd(const char* p, std::size_t n) {
        if (!started_) {
            started_ = true;
            // What the program printed before this call comes first.
            PyObject* r = PyObject_CallMethodNoArgs(out_, names().flush);
            if (r != nullptr)
                Py_DECREF(r);
            else if (PyErr_ExceptionMatches(PyExc_AttributeError))
                PyErr_Clear();  // nothing to flush
            else
                return fail();
            std::fflush(stdout);
        }
        while (n > 0) {
            // A signal that came while the last write was partly done (or
            // between writes) is seen here, not after a write that may block
            // for good on a pipe nobody reads.
            if (PyErr_CheckSignals() != 0) return fail();
            const ssize_t w = ::write(1, p, n);
            if (w >= 0) {
                p += w;
                n -= static_cast<std::size_t>(w);
            } else if (errno != EINTR) {
                PyErr_SetFromErrno(PyExc_OSError);
                return fail();
            }
        }
    }

    // Returns the number of bytes kept back: the start of a UTF-8 sequence
    // that the next piece completes.
    std::size_t write_python(std::size_t n, bool last) {
        Py_ssize_t used = static_cast<Py_ssize_t>(n);
        PyObject* text = PyUnicode_DecodeUTF8Stateful(pbase(), static_cast<Py_ssize_t>(n),
                                                      "replace", last ? nullptr : &used);
        if (text == nullptr) {
            fail();
            return 0;
        }
        if (PyUnicode_GET_LENGTH(text) > 0) {
            PyObject* r = PyObject_CallMethodOneArg(out_, names().write, text);
            if (r == nullptr) {
                Py_DECREF(text);
                fail();
                return 0;
            }
            Py_DECREF(r);
        }
        Py_DECREF(text);
        return n - static_cast<std::size_t>(used);
    }

    char* buffer_;
    Route route_ = Route::drop;
    PyObject* out_ = nullptr;  // sys.stdout as the call found it (a strong reference held by Call)
    bool started_ = false;     // fd 1 written to in this call
    bool dead_ = false;        // a write failed: drop the rest
    bool abort_ = false;       // ... and stop the call's work
    std::optional<py::error_already_set> failure_;
};

int poll_countdown = kPollSteps;

namespace {

// One printing call at a time across threads; the same thread may nest
// (a sys.stdout.write that calls tolvanex again).
std::recursive_mutex trace_lock;
int depth = 0;
std::thread::id owner;  // the thread inside printing calls
Sink* current = nullptr;
Sink* outermost = nullptr;  // reused by every outermost call

// The decision for the sys.stdout seen last. Its reference keeps the object,
// and so the address compared, alive.
PyObject* decided_for = nullptr;
Route decided = Route::drop;

bool attribute_true(PyObject* obj, const char* name) {
    PyObject* v = PyObject_GetAttrString(obj, name);
    if (v == nullptr) {
        PyErr_Clear();
        return false;
    }
    const int t = PyObject_IsTrue(v);
    Py_DECREF(v);
    if (t < 0) PyErr_Clear();
    return t == 1;
}

// sys.stdout writes to fd 1 when its fileno() says so; it then follows
// Python's own buffering: line by line to a terminal or when unbuffered.
Route route_for(PyObject* out) {
    if (out == nullptr || out == Py_None) return Route::drop;
    if (out == decided_for) return decided;
    Route r = Route::python;
    PyObject* fd = PyObject_CallMethodNoArgs(out, names().fileno);
    if (fd != nullptr) {
        if (PyLong_Check(fd) && PyLong_AsLong(fd) == 1) r = Route::block;
        Py_DECREF(fd);
    }
    PyErr_Clear();
    if (r == Route::block && (isatty(1) == 1 || attribute_true(out, "line_buffering") ||
                              attribute_true(out, "write_through")))
        r = Route::line;
    Py_INCREF(out);
    PyObject* old = decided_for;
    decided_for = out;
    decided = r;
    Py_XDECREF(old);
    return r;
}

}  // namespace

void poll_slow() {
    poll_countdown = kPollSteps;
    // A failed write stops the call that made it, not a call of another
    // thread that happens to check meanwhile.
    if (current != nullptr && owner == std::this_thread::get_id() && current->abort_pending())
        current->raise_failure();
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
}

Call::Call() {
    const Names& n = names();
    if (!trace_lock.try_lock()) {
        Py_BEGIN_ALLOW_THREADS trace_lock.lock();
        Py_END_ALLOW_THREADS
    }
    Sink* sink = outermost;
    if (depth > 0 || sink == nullptr) {
        try {
            sink = new Sink();
        } catch (...) {
            trace_lock.unlock();
            throw;
        }
        if (depth == 0) outermost = sink;
    }
    if (++depth == 1) owner = std::this_thread::get_id();
    sink_ = sink;
    // sys.stdout, held from here on: deciding may run Python code that
    // replaces it. A failed lookup counts as no stdout.
    PyObject* out = PyDict_GetItemWithError(n.sys_dict, n.stdout_);
    if (out == nullptr) PyErr_Clear();
    Py_XINCREF(out);
    out_ = out;
    sink_->start(route_for(out), out);
    outer_ = current;
    current = sink_;
    // Also clears any failed state left on std::cout by code elsewhere.
    previous_ = std::cout.rdbuf(sink_);
}

void Call::finish() {
    finished_ = true;
    sink_->drain(true);
    sink_->raise_failure();
}

Call::~Call() {
    if (!finished_) {
        // Leaving by an exception (an interrupt, a refused argument): what
        // was traced before it still goes out, and the exception stays the
        // one raised.
        sink_->drain(true);
        sink_->forget_failure();
    }
    std::cout.rdbuf(previous_);
    current = outer_;
    Py_XDECREF(out_);
    if (sink_ != outermost) delete sink_;
    if (--depth == 0) owner = std::thread::id();
    trace_lock.unlock();
}

}  // namespace trace_io
}  // namespace tolvanex

// The per-call trace sink and the interrupt checks (see trace_sink.hpp).
#include "trace_sink.hpp"

#include <limits.h>
#include <pthread.h>
#include <pybind11/pybind11.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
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
    PyObject* buffer;  // the name, and TextIOWrapper's descriptor of it
    PyObject* buffer_member;
    PyObject* closed;
    PyObject* raw;
    PyObject* encoding;        // TextIOWrapper's own descriptors of these
    PyObject* line_buffering;  // (read through them, with no lookup by name)
    PyObject* write_through;
    PyTypeObject* text_io;   // io.TextIOWrapper
    PyTypeObject* buffered;  // io.BufferedWriter
    PyTypeObject* file_io;   // io.FileIO
    PyObject* utf8_encoder;  // what the codec registry gives for "utf-8"
};

PyTypeObject* io_type(PyObject* io, const char* name) {
    PyObject* t = PyObject_GetAttrString(io, name);
    if (t == nullptr) throw py::error_already_set();
    return reinterpret_cast<PyTypeObject*>(t);
}

PyObject* descriptor(PyTypeObject* type, const char* name) {
    PyObject* d = PyObject_GetAttrString(reinterpret_cast<PyObject*>(type), name);
    if (d == nullptr) throw py::error_already_set();
    if (Py_TYPE(d)->tp_descr_get == nullptr) {
        Py_DECREF(d);
        throw std::runtime_error(std::string("io.TextIOWrapper.") + name + " is not a descriptor");
    }
    return d;
}

// Made at import, with the interpreter lock held.
const Names* made = nullptr;

void make_names() {
    PyObject* sys = PyImport_AddModule("sys");  // borrowed; always loaded
    PyObject* dict = PyModule_GetDict(sys);
    Py_INCREF(dict);
    py::module_ io = py::module_::import("io");
    PyTypeObject* text_io = io_type(io.ptr(), "TextIOWrapper");
    PyObject* utf8 = PyCodec_Encoder("utf-8");
    if (utf8 == nullptr) throw py::error_already_set();
    made = new Names{dict,
                     PyUnicode_InternFromString("stdout"),
                     PyUnicode_InternFromString("flush"),
                     PyUnicode_InternFromString("write"),
                     PyUnicode_InternFromString("fileno"),
                     PyUnicode_InternFromString("buffer"),
                     descriptor(text_io, "buffer"),
                     PyUnicode_InternFromString("closed"),
                     PyUnicode_InternFromString("raw"),
                     descriptor(text_io, "encoding"),
                     descriptor(text_io, "line_buffering"),
                     descriptor(text_io, "write_through"),
                     text_io,
                     io_type(io.ptr(), "BufferedWriter"),
                     io_type(io.ptr(), "FileIO"),
                     utf8};
}

const Names& names() { return *made; }

// Steps between two looks at Python's signal handlers. A step is a trace
// line (about 90 ns into /dev/null, a few microseconds at a terminal) or
// about 256 elements of an untraced loop (0.3 to 1.5 us); the look costs
// about 11 ns (measured on the 2-core build machine). Every 1024 steps it
// costs at most 0.05% of the work, and Ctrl-C or an alarm is answered within
// a few milliseconds; far fewer steps would cost more than they gain, far
// more would let an interrupt wait past what a person notices (0.1 s).
constexpr int kPollSteps = 1024;
// One write(2) or one sys.stdout.write per block when the output is not
// line by line: few calls, and memory bounded whatever the trace's length.
// Not 64 KiB: a pipe holds 16 pages, and a piece of whole lines (below)
// leaves the rest of its page empty, so 64 KiB in such pieces needs a 17th
// page and waits for the reader at every block (about 4 sleeps a call for
// 300 KB of trace). 60 KiB fits in 16 pieces while lines are under 256 bytes.
constexpr std::size_t kBlock = 60 * 1024;

enum class Route {
    line,    // fd 1, written at every end of line (line buffered Python)
    raw,     // the same, unbuffered (-u): sys.stdout never holds text back
    block,   // fd 1, written in blocks (a file or a pipe)
    python,  // sys.stdout.write
    drop,    // sys.stdout is None
};

// Whether a stream on the raw route (checked: a TextIOWrapper whose buffer
// is a FileIO) is still open; false when it cannot tell.
bool raw_open(PyObject* out);

}  // namespace

class Sink final : public LineArea {
public:
    Sink() : buffer_(new char[kBlock]) {}
    ~Sink() override { delete[] buffer_; }

    void start(Route route, PyObject* out) {
        route_ = route;
        by_line_ = route == Route::line || route == Route::raw;
        out_ = out;
        started_ = false;
        dead_ = false;
        failure_.reset();
        setp(buffer_, buffer_ + kBlock);
    }

    // Sends out what is pending. Before the last drain a block ends at its
    // last end of line, so that processes sharing a pipe or file interleave
    // whole lines; at the last drain a split UTF-8 sequence at the end is
    // decoded as it stands.
    void drain(bool last) {
        const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
        std::size_t keep = 0;
        if (!dead_ && (n > 0 || last)) {
            std::size_t send = n;
            if (!last && !by_line_) {
                const void* nl = memrchr(pbase(), '\n', n);
                if (nl != nullptr)
                    send = static_cast<std::size_t>(static_cast<const char*>(nl) - pbase()) + 1;
            }
            if (route_ == Route::python)
                keep = (n - send) + write_python(send, last);
            else if (route_ != Route::drop && send > 0) {
                write_fd(pbase(), send);
                keep = n - send;
            }
        }
        if (dead_) keep = 0;
        if (keep > 0) std::memmove(buffer_, pptr() - keep, keep);
        setp(buffer_, buffer_ + kBlock);
        pbump(static_cast<int>(keep));
    }

    bool failed() const { return failure_.has_value(); }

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
        if (by_line_) drain(false);
        return 0;
    }

private:
    // Keeps the Python error just raised; everything after it is dropped, and
    // the call's work stops at its next check: the call ends in this error
    // whatever it computes, and an exception from a signal handler (Ctrl-C,
    // a timeout) may be what the write raised.
    [[gnu::cold, gnu::noinline]] void fail() {
        dead_ = true;
        failure_.emplace();
        poll_countdown = 0;
    }

    // The first write and the pieces into a pipe are out of line: at -u
    // every line comes this way, and the rest is one write(2).
    void write_fd(const char* p, std::size_t n) {
        if (!started_) start_fd();
        if (route_ == Route::block && n > PIPE_BUF) return write_block(p, n);
        if (!dead_) write_all(p, n);
    }

    [[gnu::noinline]] void start_fd() {
        started_ = true;
        on_pipe_ = -1;
        // What the program printed before this call comes first. An
        // unbuffered stream that is open holds nothing: its flush (about
        // 0.2 us) would do nothing. Otherwise whether the stream holds text
        // is not to be seen from outside it.
        if (route_ != Route::raw || !raw_open(out_)) {
            PyObject* r = PyObject_CallMethodNoArgs(out_, names().flush);
            if (r == nullptr) return fail();
            Py_DECREF(r);
        }
        std::fflush(stdout);
        me_ = PyThreadState_Get();
        interp_ = PyThreadState_GetInterpreter(me_);
        interpreters_ = PyInterpreterState_Next(PyInterpreterState_Head()) != nullptr;
    }

    // The kernel keeps a write to a pipe whole only up to PIPE_BUF bytes: a
    // larger one may be split wherever the pipe fills, and another process's
    // writes come in between. Into a pipe, a block goes in pieces of whole
    // lines that fit.
    [[gnu::noinline]] void write_block(const char* p, std::size_t n) {
        if (on_pipe_ < 0) {
            struct stat st;
            on_pipe_ = fstat(1, &st) == 0 && S_ISFIFO(st.st_mode) ? 1 : 0;
        }
        while (on_pipe_ == 1 && n > PIPE_BUF && !dead_) {
            std::size_t m = PIPE_BUF;
            if (const void* nl = memrchr(p, '\n', PIPE_BUF))
                m = static_cast<std::size_t>(static_cast<const char*>(nl) - p) + 1;
            else if (const void* end = std::memchr(p + PIPE_BUF, '\n', n - PIPE_BUF))
                m = static_cast<std::size_t>(static_cast<const char*>(end) - p) + 1;
            else
                m = n;
            write_all(p, m);
            p += m;
            n -= m;
        }
        if (!dead_) write_all(p, n);
    }

    // Whether another thread has a Python thread state, and so may wait for
    // the interpreter lock. Thread states are added and removed by threads
    // that hold the lock (a new thread's by the thread that starts it).
    bool other_threads() const {
        return interpreters_ || PyInterpreterState_ThreadHead(interp_) != me_ ||
               PyThreadState_Next(me_) != nullptr;
    }

    // write(2), with the interpreter lock released when another thread may
    // want it: the reader of a full pipe may be a thread of this process that
    // needs it, and no thread waits for the length of a slow write. Alone,
    // releasing it would only cost time (a quarter of a line's cost at -u).
    ssize_t write_fd1(const char* p, std::size_t n) const {
        if (!other_threads()) return ::write(1, p, n);
        ssize_t w;
        int error;
        Py_BEGIN_ALLOW_THREADS w = ::write(1, p, n);
        error = errno;
        Py_END_ALLOW_THREADS errno = error;
        return w;
    }

    void write_all(const char* p, std::size_t n) {
        while (n > 0) {
            // A signal that came while the last write was partly done (or
            // between writes) is seen here, not after a write that may block
            // for good on a pipe nobody reads.
            if (PyErr_CheckSignals() != 0) return fail();
            const ssize_t w = write_fd1(p, n);
            if (w >= 0) {
                p += w;
                n -= static_cast<std::size_t>(w);
            } else if (errno != EINTR) {
                PyErr_SetFromErrno(PyExc_OSError);
                return fail();
            }
        }
    }

    // Writes the first n bytes; returns the number of them kept back: the
    // start of a UTF-8 sequence that the next piece completes.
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
    int on_pipe_ = -1;         // fd 1 is a pipe (-1: not looked at in this call)
    PyThreadState* me_ = nullptr;  // this thread, from the first write to fd 1
    PyInterpreterState* interp_ = nullptr;
    bool interpreters_ = false;  // more than one interpreter
    bool dead_ = false;          // a write failed: drop the rest and stop the work
    std::optional<py::error_already_set> failure_;
};

int poll_countdown = kPollSteps;
LineArea* current = nullptr;

namespace {

// One printing call at a time across threads; the same thread may nest
// (a sys.stdout.write that calls tolvanex again).
std::recursive_mutex trace_lock;
int depth = 0;
std::thread::id owner;               // the thread inside printing calls
Sink* outermost = nullptr;           // reused by every outermost call
std::streambuf* untraced = nullptr;  // std::cout's own buffer, outside printing calls

// What is known of the last io.TextIOWrapper seen as sys.stdout: whether it
// is the interpreter's own kind of standard output on fd 1. A weak reference,
// so a dropped stream is closed and freed as if it had never been seen; its
// buffer and descriptor cannot change while it lives.
PyObject* checked_stream = nullptr;  // a weak reference
bool checked_on_fd1 = false;
bool checked_unbuffered = false;  // ... with the FileIO as its buffer (-u)
// The last encoding seen, and whether it names UTF-8.
PyObject* checked_encoding = nullptr;
bool checked_utf8 = false;

bool refers_to(PyObject* ref, PyObject* obj) {
    if (ref == nullptr) return false;
#if PY_VERSION_HEX >= 0x030D0000
    PyObject* target = nullptr;
    if (PyWeakref_GetRef(ref, &target) != 1) return false;
    Py_DECREF(target);
    return target == obj;
#else
    return PyWeakref_GetObject(ref) == obj;
#endif
}

// A text wrapper over a buffered writer (or, unbuffered, the raw file) over
// a FileIO on fd 1: the exact types, not a subclass that may write elsewhere.
bool wraps_fd1(PyObject* out, bool* unbuffered) {
    const Names& n = names();
    PyObject* buffer = PyObject_GetAttr(out, n.buffer);
    if (buffer == nullptr) return false;
    PyObject* raw = buffer;
    *unbuffered = Py_TYPE(buffer) == n.file_io;
    if (Py_TYPE(buffer) == n.buffered)
        raw = PyObject_GetAttr(buffer, n.raw);
    else
        Py_INCREF(raw);
    Py_DECREF(buffer);
    if (raw == nullptr) return false;
    bool on_fd1 = false;
    if (Py_TYPE(raw) == n.file_io) {
        PyObject* fd = PyObject_CallMethodNoArgs(raw, n.fileno);
        if (fd != nullptr) {
            on_fd1 = PyLong_Check(fd) && PyLong_AsLong(fd) == 1;
            Py_DECREF(fd);
        }
    }
    Py_DECREF(raw);
    return on_fd1;
}

// One of TextIOWrapper's own attributes of sys.stdout (of that exact type,
// where the attribute lookup would find the same descriptor), read through
// the descriptor itself, with no lookup by name: this runs at every call.
PyObject* own_attribute(PyObject* descr, PyObject* out) {
    return Py_TYPE(descr)->tp_descr_get(descr, out, reinterpret_cast<PyObject*>(names().text_io));
}

bool raw_open(PyObject* out) {
    PyObject* raw = own_attribute(names().buffer_member, out);
    bool open = false;
    if (raw != nullptr && Py_TYPE(raw) == names().file_io) {
        PyObject* closed = PyObject_GetAttr(raw, names().closed);
        open = closed == Py_False;
        Py_XDECREF(closed);
    }
    Py_XDECREF(raw);
    PyErr_Clear();
    return open;
}

// Whether the stream's encoding is UTF-8 under any of its names.
bool utf8_encoding(PyObject* out) {
    PyObject* enc = own_attribute(names().encoding, out);
    if (enc == nullptr) return false;
    if (enc != checked_encoding) {
        bool utf8 = false;
        const char* name = PyUnicode_Check(enc) ? PyUnicode_AsUTF8(enc) : nullptr;
        if (name != nullptr) {
            PyObject* encoder = PyCodec_Encoder(name);
            utf8 = encoder == names().utf8_encoder;
            Py_XDECREF(encoder);
        }
        PyErr_Clear();
        Py_XSETREF(checked_encoding, Py_NewRef(enc));
        checked_utf8 = utf8;
    }
    Py_DECREF(enc);
    return checked_utf8;
}

bool attribute_true(PyObject* obj, PyObject* descr) {
    PyObject* v = own_attribute(descr, obj);
    const bool t = v != nullptr && PyObject_IsTrue(v) == 1;
    Py_XDECREF(v);
    return t;
}

// fd 1 is written directly only where that is what sys.stdout.write would do
// with the same text: the interpreter's own kind of standard output, in
// UTF-8. Its buffering is read at every call (reconfigure() may change it):
// line by line when it is line buffered (a terminal) or unbuffered.
// Everything else (wrappers and tees that report fd 1 too, other encodings,
// notebook streams) gets the text through sys.stdout.write.
Route route_for(PyObject* out) {
    if (out == Py_None) return Route::drop;
    const Names& n = names();
    if (Py_TYPE(out) != n.text_io) return Route::python;
    if (!refers_to(checked_stream, out)) {
        PyObject* ref = PyWeakref_NewRef(out, nullptr);
        if (ref == nullptr) {
            PyErr_Clear();
            return Route::python;
        }
        Py_XSETREF(checked_stream, ref);
        checked_on_fd1 = wraps_fd1(out, &checked_unbuffered);
        PyErr_Clear();
    }
    Route r = Route::python;
    if (checked_on_fd1 && utf8_encoding(out)) {
        const bool through = attribute_true(out, n.write_through);
        if (checked_unbuffered && through)
            r = Route::raw;  // every write goes straight to the file
        else
            r = through || attribute_true(out, n.line_buffering) ? Route::line : Route::block;
    }
    PyErr_Clear();
    return r;
}

// In a child forked while another thread was inside a printing call, that
// thread is gone: the lock and the call state are made afresh. A fork from
// inside a printing call (a write method that forks) keeps them: the call
// goes on in the child.
void after_fork_in_child() {
    if (depth > 0 && owner == std::this_thread::get_id()) return;
    new (&trace_lock) std::recursive_mutex();
    if (depth > 0 && untraced != nullptr) std::cout.rdbuf(untraced);
    depth = 0;
    owner = std::thread::id();
    current = nullptr;
    outermost = nullptr;  // it may be the gone call's: left as it is
}

}  // namespace

void init() {
    make_names();
    pthread_atfork(nullptr, nullptr, after_fork_in_child);
}

void poll_slow() {
    poll_countdown = kPollSteps;
    // A failed write stops the call that made it, not a call of another
    // thread that happens to check meanwhile.
    Sink* sink = static_cast<Sink*>(current);
    if (sink != nullptr && owner == std::this_thread::get_id() && sink->failed())
        sink->raise_failure();
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
}

Call::Call() {
    const Names& n = names();
    if (!trace_lock.try_lock()) {
        Py_BEGIN_ALLOW_THREADS trace_lock.lock();
        Py_END_ALLOW_THREADS
    }
    // sys.stdout, held from here on: deciding may run Python code that
    // replaces it. Without one, the call is refused as print refuses.
    PyObject* out = PyDict_GetItemWithError(n.sys_dict, n.stdout_);
    if (out == nullptr) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_RuntimeError, "lost sys.stdout");
        trace_lock.unlock();
        throw py::error_already_set();
    }
    Py_INCREF(out);
    Sink* sink = outermost;
    if (depth > 0 || sink == nullptr) {
        try {
            sink = new Sink();
        } catch (...) {
            Py_DECREF(out);
            trace_lock.unlock();
            throw;
        }
        if (depth == 0) outermost = sink;
    }
    if (++depth == 1) owner = std::this_thread::get_id();
    sink_ = sink;
    out_ = out;
    sink_->start(route_for(out), out);
    outer_ = current;
    current = sink_;
    // Also clears any failed state left on std::cout by code elsewhere.
    previous_ = std::cout.rdbuf(sink_);
    if (depth == 1) untraced = previous_;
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
    Py_DECREF(out_);
    if (sink_ != outermost) delete sink_;
    if (--depth == 0) owner = std::thread::id();
    trace_lock.unlock();
}

}  // namespace trace_io
}  // namespace tolvanex

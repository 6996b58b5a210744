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

PyTypeObject* io_type(const char* name) {
    py::object type = py::module_::import("io").attr(name);
    return reinterpret_cast<PyTypeObject*>(type.release().ptr());
}

// One of TextIOWrapper's own descriptors, read through with no lookup by name.
PyObject* descriptor(PyTypeObject* text_io, const char* name) {
    py::object d = py::handle(reinterpret_cast<PyObject*>(text_io)).attr(name);
    if (Py_TYPE(d.ptr())->tp_descr_get == nullptr)
        throw std::runtime_error(std::string("io.TextIOWrapper.") + name + " is not a descriptor");
    return d.release().ptr();
}

py::object steal(PyObject* o) { return py::reinterpret_steal<py::object>(o); }

PyObject* checked(PyObject* made) {
    if (made == nullptr) throw py::error_already_set();
    return made;
}

// What every call looks up, made once at import with the interpreter lock
// held (never in a static initialiser).
struct Names {
    PyObject* sys_dict = Py_NewRef(PyModule_GetDict(PyImport_AddModule("sys")));
    PyObject* stdout_ = checked(PyUnicode_InternFromString("stdout"));
    PyObject* flush = checked(PyUnicode_InternFromString("flush"));
    PyObject* write = checked(PyUnicode_InternFromString("write"));
    PyObject* fileno = checked(PyUnicode_InternFromString("fileno"));
    PyObject* buffer = checked(PyUnicode_InternFromString("buffer"));
    PyObject* closed = checked(PyUnicode_InternFromString("closed"));
    PyObject* raw = checked(PyUnicode_InternFromString("raw"));
    PyTypeObject* text_io = io_type("TextIOWrapper");
    PyTypeObject* buffered = io_type("BufferedWriter");
    PyTypeObject* file_io = io_type("FileIO");
    PyObject* buffer_member = descriptor(text_io, "buffer");
    PyObject* encoding = descriptor(text_io, "encoding");
    PyObject* line_buffering = descriptor(text_io, "line_buffering");
    PyObject* write_through = descriptor(text_io, "write_through");
    PyObject* utf8_encoder = checked(PyCodec_Encoder("utf-8"));
};

const Names* made = nullptr;
const Names& names() { return *made; }

// Steps between looks at the signal handlers: a look costs about 11 ns, a
// step (a trace line, or some 256 elements of an untraced loop) 90 ns or
// more, so every 1024 steps keeps the looks under 0.05% of the work and
// still answers Ctrl-C within a few milliseconds.
constexpr int kPollSteps = 1024;
// Few writes and bounded memory. 60 KiB, not 64: cut into whole-line pieces
// (write_block) a block must fit a pipe's 16 pages, or every block waits
// for the reader.
constexpr std::size_t kBlock = 60 * 1024;

enum class Route {
    line,    // fd 1, written at every end of line (line buffered Python)
    raw,     // the same, unbuffered (-u): sys.stdout never holds text back
    block,   // fd 1, written in blocks (a file or a pipe)
    python,  // sys.stdout.write
    drop,    // sys.stdout is None
};

// Whether an unbuffered stream is still open; false when it cannot tell.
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

    // Sends what is pending; before the last drain only up to the last end
    // of line, so processes sharing a pipe or file interleave whole lines.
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
    // Keeps the error just raised (it may be a signal handler's); the rest
    // is dropped and the work stops at its next check.
    [[gnu::cold, gnu::noinline]] void fail() {
        dead_ = true;
        failure_.emplace();
        poll_countdown = 0;
    }

    // At -u every line comes this way: the rare parts are out of line.
    void write_fd(const char* p, std::size_t n) {
        if (!started_) start_fd();
        if (route_ == Route::block && n > PIPE_BUF) return write_block(p, n);
        if (!dead_) write_all(p, n);
    }

    [[gnu::noinline]] void start_fd() {
        started_ = true;
        on_pipe_ = -1;
        // What was printed before comes first; an open unbuffered stream
        // holds nothing, and its flush would cost 0.2 us a line.
        if ((route_ != Route::raw || !raw_open(out_)) &&
            !steal(PyObject_CallMethodNoArgs(out_, names().flush)))
            return fail();
        std::fflush(stdout);
        me_ = PyThreadState_Get();
        interp_ = PyThreadState_GetInterpreter(me_);
        interpreters_ = PyInterpreterState_Next(PyInterpreterState_Head()) != nullptr;
    }

    // The kernel keeps a write to a pipe whole only up to PIPE_BUF bytes, so
    // into a pipe a block goes in pieces of whole lines that fit.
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

    // Whether another thread has a thread state, and so may wait for the
    // interpreter lock (a C thread can add one in the middle of a call).
    bool other_threads() const {
        return interpreters_ || PyInterpreterState_ThreadHead(interp_) != me_ ||
               PyThreadState_Next(me_) != nullptr;
    }

    // The reader of a full pipe may be a thread of ours that needs the
    // interpreter lock; alone, releasing it would cost a quarter of a line.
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
            // A signal is seen before a write that may block for good.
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
        const py::object text = steal(PyUnicode_DecodeUTF8Stateful(
            pbase(), static_cast<Py_ssize_t>(n), "replace", last ? nullptr : &used));
        if (!text || (PyUnicode_GET_LENGTH(text.ptr()) > 0 &&
                      !steal(PyObject_CallMethodOneArg(out_, names().write, text.ptr())))) {
            fail();
            return 0;
        }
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

// The last io.TextIOWrapper seen as sys.stdout (weakly: a dropped stream is
// freed as if never seen) and whether it is the interpreter's own kind of
// standard output on fd 1, which cannot change while it lives.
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
    const py::object buffer = steal(PyObject_GetAttr(out, n.buffer));
    if (!buffer) return false;
    *unbuffered = Py_TYPE(buffer.ptr()) == n.file_io;
    const py::object raw =
        Py_TYPE(buffer.ptr()) == n.buffered ? steal(PyObject_GetAttr(buffer.ptr(), n.raw)) : buffer;
    if (!raw || Py_TYPE(raw.ptr()) != n.file_io) return false;
    const py::object fd = steal(PyObject_CallMethodNoArgs(raw.ptr(), n.fileno));
    return fd && PyLong_Check(fd.ptr()) && PyLong_AsLong(fd.ptr()) == 1;
}

// An attribute of sys.stdout (exactly a TextIOWrapper) through the type's
// own descriptor: no lookup by name at every call.
py::object own_attribute(PyObject* descr, PyObject* out) {
    return steal(
        Py_TYPE(descr)->tp_descr_get(descr, out, reinterpret_cast<PyObject*>(names().text_io)));
}

bool raw_open(PyObject* out) {
    const py::object raw = own_attribute(names().buffer_member, out);
    const py::object closed = raw && Py_TYPE(raw.ptr()) == names().file_io
                                  ? steal(PyObject_GetAttr(raw.ptr(), names().closed))
                                  : py::object();
    PyErr_Clear();
    return closed.ptr() == Py_False;
}

// Whether the stream's encoding is UTF-8 under any of its names.
bool utf8_encoding(PyObject* out) {
    const py::object enc = own_attribute(names().encoding, out);
    if (!enc) return false;
    if (enc.ptr() != checked_encoding) {
        const char* name = PyUnicode_Check(enc.ptr()) ? PyUnicode_AsUTF8(enc.ptr()) : nullptr;
        const py::object encoder = steal(name != nullptr ? PyCodec_Encoder(name) : nullptr);
        PyErr_Clear();
        Py_XSETREF(checked_encoding, Py_NewRef(enc.ptr()));
        checked_utf8 = encoder.ptr() == names().utf8_encoder;
    }
    return checked_utf8;
}

bool attribute_true(PyObject* obj, PyObject* descr) {
    const py::object v = own_attribute(descr, obj);
    return v && PyObject_IsTrue(v.ptr()) == 1;
}

// fd 1 only where sys.stdout.write would put the same bytes there: the
// interpreter's own standard output, in UTF-8, its buffering read afresh.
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

// A child forked while another thread was in a printing call makes the lock
// and the call state afresh; a fork from inside the call goes on with them.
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
    made = new Names();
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
    std::unique_lock<std::recursive_mutex> locked(trace_lock, std::adopt_lock);
    PyObject* out = PyDict_GetItemWithError(n.sys_dict, n.stdout_);
    if (out == nullptr) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_RuntimeError, "lost sys.stdout");
        throw py::error_already_set();
    }
    sink_ = depth == 0 && outermost != nullptr ? outermost : new Sink();
    if (depth == 0) outermost = sink_;
    locked.release();
    // Held from here on: deciding may run code that replaces sys.stdout.
    out_ = Py_NewRef(out);
    if (++depth == 1) owner = std::this_thread::get_id();
    sink_->start(route_for(out_), out_);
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
        // Left by an exception: what was traced still goes out, and the
        // exception stays the one raised.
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

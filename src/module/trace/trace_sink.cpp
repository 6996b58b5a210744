// The per-call trace block and the interrupt checks (see trace_sink.hpp).
#include "trace_sink.hpp"

#include <pybind11/pybind11.h>

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace py = pybind11;

namespace tolvanex {
namespace trace_io {

namespace {

PyTypeObject* io_type(const char* name) {
    py::object type = py::module_::import("io").attr(name);
    return reinterpret_cast<PyTypeObject*>(type.release().ptr());
}

// One of TextIOWrapper's own descriptors: read through it, no Python code
// runs, whatever a subclass defines.
PyObject* descriptor(PyTypeObject* text_io, const char* name) {
    py::object d = py::handle(reinterpret_cast<PyObject*>(text_io)).attr(name);
    if (Py_TYPE(d.ptr())->tp_descr_get == nullptr)
        throw std::runtime_error(std::string("io.TextIOWrapper.") + name + " is not a descriptor");
    return d.release().ptr();
}

PyObject* made_or_throw(PyObject* made) {
    if (made == nullptr) throw py::error_already_set();
    return made;
}

// What every call looks up, made at import with the interpreter lock held
// (never in a static initialiser) and forgotten when the interpreter ends.
// Names are plain strings, not interned ones: an interpreter that ends
// takes its interned strings with it.
struct Names {
    // sys.__dict__ of the main interpreter, when the module was made there;
    // any other interpreter finds its own sys.stdout.
    PyObject* main_sys_dict = PyInterpreterState_Get() == PyInterpreterState_Main()
                                  ? PyModule_GetDict(PyImport_AddModule("sys"))
                                  : nullptr;
    PyObject* stdout_ = made_or_throw(PyUnicode_FromString("stdout"));
    PyObject* write = made_or_throw(PyUnicode_FromString("write"));
    PyTypeObject* text_io = io_type("TextIOWrapper");
    PyTypeObject* string_io = io_type("StringIO");
    PyObject* encoding = descriptor(text_io, "encoding");
    PyObject* line_buffering = descriptor(text_io, "line_buffering");
    PyObject* write_through = descriptor(text_io, "write_through");
    PyObject* utf8_encoder = made_or_throw(PyCodec_Encoder("utf-8"));
};

Names* made = nullptr;
const Names& names() { return *made; }

// A block kept for the next call, so a small call allocates nothing.
Sink* spare = nullptr;

// Py_FinalizeEx frees what the names and the spare block's str refer to; a
// later Py_Initialize imports the module afresh and makes them again.
void forget_interpreter() {
    made = nullptr;
    spare = nullptr;
}

// sys.stdout of the calling interpreter (borrowed), or null when there is
// none, as print finds it.
PyObject* find_stdout() {
    const Names& n = names();
    if (n.main_sys_dict != nullptr && PyInterpreterState_Get() == PyInterpreterState_Main()) {
        PyObject* out = PyDict_GetItemWithError(n.main_sys_dict, n.stdout_);
        if (out == nullptr) PyErr_Clear();
        return out;
    }
    return PySys_GetObject("stdout");
}

// Steps between looks at the signal handlers. A look costs about 11 ns and
// the hand-over of the lines traced since the last one (a write call); a
// step (a trace line, or some 256 elements of an untraced loop) 20 ns or
// more: every 16384 steps keeps both near 1% of the work and still answers
// Ctrl-C within about ten milliseconds.
constexpr int kPollSteps = 16384;
// Few writes and bounded memory.
constexpr std::size_t kBlock = 60 * 1024;

// A str of n ASCII bytes, copied as they are.
PyObject* ascii_text(const char* p, std::size_t n) {
    PyObject* text = PyUnicode_New(static_cast<Py_ssize_t>(n), 127);
    if (text != nullptr) std::memcpy(PyUnicode_1BYTE_DATA(text), p, n);
    return text;
}

// Whole lines of at least this many bytes are handed over in the block's
// own str, cut to them; fewer are copied and the block is kept.
constexpr std::size_t kGiveAway = 8 * 1024;

// How much of the block a hand-over takes.
enum class Until {
    lines,  // the whole lines
    full,   // the whole lines, or all of it when it holds no end of line
    all,    // everything: the call ends
};

}  // namespace

class Sink final : public LineArea {
public:
    Sink() : byte_block_(new char[kBlock]) {}
    ~Sink() override {  // with the interpreter lock held
        delete[] byte_block_;
        Py_XDECREF(text_block_);
    }

    void start(PyObject* out) {
        const Names& n = names();
        out_ = out;
        dead_ = false;
        failure_.reset();
        any_text_ = -1;
        text_io_ = PyObject_TypeCheck(out, n.text_io) != 0;
        // print's text goes out at each end of line on a line-buffered
        // stream and at each write on a write-through one (-u): so do lines.
        by_line_ =
            text_io_ && (attribute_true(n.line_buffering) || attribute_true(n.write_through));
        open_block();
    }

    // Hands the block over to sys.stdout.write, as print would have handed
    // over the same lines by then.
    void drain(Until until) {
        const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
        std::size_t send = n;
        if (until != Until::all) {
            const void* nl = memrchr(pbase(), '\n', n);
            if (nl != nullptr)
                send = static_cast<std::size_t>(static_cast<const char*>(nl) - pbase()) + 1;
            else if (until == Until::lines)
                send = 0;
        }
        if (dead_ || out_ == Py_None) return open_block();  // dropped
        if (send == 0) return;
        if (!bytes_) return hand_over_text(send, n - send);
        const std::size_t used = hand_over_bytes(send, until == Until::all);
        const std::size_t keep = dead_ ? 0 : n - used;
        if (keep == 0) return open_block();
        std::memmove(byte_block_, byte_block_ + used, keep);
        setp(byte_block_, byte_block_ + kBlock);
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

    // What is written so far moves to the byte block, and the rest follows it.
    void to_bytes() override {
        const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
        std::memcpy(byte_block_, pbase(), n);
        bytes_ = true;
        setp(byte_block_, byte_block_ + kBlock);
        pbump(static_cast<int>(n));
    }

protected:
    int_type overflow(int_type c) override {
        drain(Until::full);
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }

    int sync() override {
        if (by_line_) drain(Until::lines);
        return 0;
    }

private:
    // The put area on an empty block: the str block when one can be made
    // (made anew after one was handed over), else the byte block.
    void open_block() {
        if (text_block_ == nullptr) {
            text_block_ = PyUnicode_New(kBlock, 127);
            if (text_block_ == nullptr) PyErr_Clear();
        }
        bytes_ = text_block_ == nullptr;
        char* b = bytes_ ? byte_block_ : reinterpret_cast<char*>(PyUnicode_1BYTE_DATA(text_block_));
        setp(b, b + kBlock);
    }

    bool attribute_true(PyObject* descr) const {
        PyObject* v = Py_TYPE(descr)->tp_descr_get(descr, out_, nullptr);
        const int truth = v != nullptr ? PyObject_IsTrue(v) : 0;
        Py_XDECREF(v);
        if (truth != 1) PyErr_Clear();
        return truth == 1;
    }

    // Whether the stream takes any text: a StringIO, or a text wrapper
    // encoding UTF-8 (the trace holds no lone surrogates).
    bool takes_any_text() {
        if (any_text_ < 0) {
            const Names& n = names();
            any_text_ = Py_IS_TYPE(out_, n.string_io) ? 1 : 0;
            PyObject* enc =
                text_io_ ? Py_TYPE(n.encoding)->tp_descr_get(n.encoding, out_, nullptr) : nullptr;
            const char* name =
                enc != nullptr && PyUnicode_Check(enc) ? PyUnicode_AsUTF8(enc) : nullptr;
            PyObject* encoder = name != nullptr ? PyCodec_Encoder(name) : nullptr;
            if (encoder == n.utf8_encoder) any_text_ = 1;
            Py_XDECREF(encoder);
            Py_XDECREF(enc);
            PyErr_Clear();
        }
        return any_text_ == 1;
    }

    // Keeps the error just raised (it may be a signal handler's); the rest
    // is dropped and the work stops at its next check.
    [[gnu::cold, gnu::noinline]] void fail() {
        dead_ = true;
        failure_.emplace();
        poll_countdown = 0;
    }

    // The first send bytes of a str block, keep more after them.
    void hand_over_text(std::size_t send, std::size_t keep) {
        char* const data = pbase();
        if (send < kGiveAway) {
            write(ascii_text(data, send));
            if (keep > 0 && !dead_) std::memmove(data, data + send, keep);
            setp(data, data + kBlock);
            pbump(static_cast<int>(dead_ ? 0 : keep));
            return;
        }
        PyObject* text = std::exchange(text_block_, nullptr);
        std::memcpy(byte_block_, data + send, keep);  // the start of the next block
        if (PyUnicode_Resize(&text, static_cast<Py_ssize_t>(send)) != 0) {
            Py_DECREF(text);
            text = nullptr;
        }
        write(text);
        open_block();
        if (dead_) return;
        if (!bytes_) std::memcpy(pbase(), byte_block_, keep);
        pbump(static_cast<int>(keep));
    }

    // Decodes the first n bytes of the byte block as print's text would be
    // (bytes that are not UTF-8 as U+FFFD; an incomplete sequence at the end
    // of a piece waits for the next one) and writes them. Returns the bytes used.
    std::size_t hand_over_bytes(std::size_t n, bool last) {
        Py_ssize_t used = static_cast<Py_ssize_t>(n);
        PyObject* text =
            PyUnicode_DecodeUTF8Stateful(pbase(), used, "replace", last ? nullptr : &used);
        if (text == nullptr || PyUnicode_IS_ASCII(text) || takes_any_text()) {
            write(text);
            return static_cast<std::size_t>(used);
        }
        // A stream that may refuse a letter: line by line, so that the lines
        // before the refused one are written, as print's are.
        Py_DECREF(text);
        const char* p = pbase();
        const char* const end = p + used;
        while (p < end && !dead_) {
            const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
            const char* stop = nl != nullptr ? static_cast<const char*>(nl) + 1 : end;
            write(PyUnicode_DecodeUTF8(p, stop - p, "replace"));
            p = stop;
        }
        return static_cast<std::size_t>(used);
    }

    // sys.stdout.write(text), text stolen; a null text is the failure just
    // raised. No owning handle in this frame: a daemon thread ended inside
    // write at exit unwinds through it, and must not touch the interpreter.
    void write(PyObject* text) {
        if (text == nullptr) return fail();
        if (PyUnicode_GET_LENGTH(text) > 0) {
            LineArea* const mine = current;
            current = nullptr;  // Python code runs: another thread, or a nested call, may trace
            PyObject* r = PyObject_CallMethodOneArg(out_, names().write, text);
            current = mine;
            if (r == nullptr) fail();
            Py_XDECREF(r);
        }
        Py_DECREF(text);
    }

    char* byte_block_;
    PyObject* text_block_ = nullptr;  // a str of kBlock ASCII characters being written, or null
    PyObject* out_ = nullptr;  // sys.stdout as the call found it (a strong reference held by Call)
    bool text_io_ = false;     // an io.TextIOWrapper
    int any_text_ = -1;        // takes_any_text(), once asked
    bool dead_ = false;        // a write failed: drop the rest and stop the work
    std::optional<py::error_already_set> failure_;
};

int poll_countdown = kPollSteps;
LineArea* current = nullptr;

void init() {
    made = new Names();
    Py_AtExit(forget_interpreter);
}

void poll_slow() {
    poll_countdown = kPollSteps;
    Sink* sink = static_cast<Sink*>(current);
    if (sink != nullptr) {
        // What a signal handler prints comes after the lines traced so far.
        sink->raise_failure();
        sink->drain(Until::lines);
        sink->raise_failure();
    }
    current = nullptr;
    const int raised = PyErr_CheckSignals();
    current = sink;
    if (raised != 0) throw py::error_already_set();
}

Call::Call() {
    sink_ = spare != nullptr ? std::exchange(spare, nullptr) : new Sink();
    PyObject* out = find_stdout();
    if (out == nullptr) {
        spare = sink_;
        PyErr_SetString(PyExc_RuntimeError, "lost sys.stdout");
        throw py::error_already_set();
    }
    out_ = Py_NewRef(out);
    sink_->start(out_);
    current = sink_;
}

void Call::finish() {
    finished_ = true;
    sink_->drain(Until::all);
    current = nullptr;
    sink_->raise_failure();
}

Call::~Call() {
    if (abandoned_) return;
    if (!finished_) {
        // Left by an exception: what was traced still goes out, and the
        // exception stays the one raised.
        sink_->drain(Until::all);
        sink_->forget_failure();
    }
    current = nullptr;
    if (spare == nullptr)
        spare = sink_;
    else
        delete sink_;
    Py_DECREF(out_);  // may run Python code (a redirected file closed)
}

}  // namespace trace_io
}  // namespace tolvanex

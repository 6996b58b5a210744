// Where the trace goes: wherever print would put the same text at the same
// moment. A printing function writes to std::cout as always; for the length
// of the call std::cout's buffer is a sink that follows Python's sys.stdout,
// looked at afresh at every call:
//   - sys.stdout is the interpreter's own kind of standard output on fd 1 (a
//     terminal, a pipe, a file) in UTF-8: the bytes go to fd 1 with write(2),
//     the interpreter lock released, line by line when the stream is line
//     buffered or unbuffered, otherwise in blocks cut at an end of line;
//     sys.stdout is flushed before the first byte, and everything is out when
//     the call returns, so the trace keeps its place among the program's
//     other output;
//   - sys.stdout is anything else (a notebook kernel, redirect_stdout, a tee,
//     a progress bar's wrapper, another encoding): the text goes through
//     sys.stdout.write in bounded pieces, and fd 1 is never touched;
//   - sys.stdout is None: the trace is dropped, as print drops its text; no
//     sys.stdout at all is refused with print's RuntimeError.
// A failed write is kept, stops the call's work at its next check and is
// raised then, as print would raise it; the next call starts afresh.
#pragma once

#include <cstddef>
#include <streambuf>

struct _object;  // PyObject, without the interpreter's headers

namespace tolvanex {
namespace trace_io {

// Interrupt checks: long loops call poll() every step. Every so many steps
// it runs Python's signal handlers and throws what one raised (Ctrl-C, a
// timeout), or the failure of a trace write.
extern int poll_countdown;
[[gnu::cold]] void poll_slow();
inline void poll(int steps = 1) {
    if ((poll_countdown -= steps) <= 0) poll_slow();
}

// The same for a loop that does not step element by element: about one step
// per few hundred elements of work.
inline void poll_elements(std::size_t elements) {
    poll(static_cast<int>(elements < (std::size_t{1} << 20) ? elements : std::size_t{1} << 20) /
             256 +
         1);
}

// The put area of a printing call's sink. trace.hpp writes a line into it
// in place when the line fits: the stream buffer's own path costs a virtual
// call and a copy for every piece of a line.
class LineArea : public std::streambuf {
public:
    // Where n more bytes can go, or nullptr when there is not that room.
    char* room(std::size_t n) {
        return static_cast<std::size_t>(epptr() - pptr()) >= n ? pptr() : nullptr;
    }
    // Text written in place up to end; at an end of line, the line goes out
    // now if lines go out as they end.
    void wrote(char* end, bool line_end) {
        pbump(static_cast<int>(end - pptr()));
        if (line_end && by_line_) sync();
    }

protected:
    bool by_line_ = false;  // each line goes out as it ends
};

// The sink std::cout writes into during a printing call, null outside one.
extern LineArea* current;

class Sink;

// Once, when the module is imported.
void init();

// One printing call: takes the trace lock (other threads wait with the
// interpreter lock released), points std::cout at a sink chosen by
// sys.stdout, and puts everything back when it ends.
class Call {
public:
    Call();
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    // Delivers what is pending; throws the first write failure of the call.
    void finish();

private:
    Sink* sink_;
    LineArea* outer_;  // the sink of the call this one runs inside, if any
    _object* out_;     // sys.stdout, held for the length of the call
    std::streambuf* previous_;
    bool finished_ = false;
};

}  // namespace trace_io
}  // namespace tolvanex

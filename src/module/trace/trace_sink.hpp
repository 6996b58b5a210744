// Where the trace goes: wherever print would put the same text at the same
// moment. For the length of a printing call std::cout's buffer is a sink that
// follows sys.stdout as it is at that call: fd 1 written directly when it is
// the interpreter's own standard output in UTF-8, sys.stdout.write otherwise,
// nothing when it is None. DEVELOPING.md ("How the trace is delivered") has
// the whole rule.
#pragma once

#include <cstddef>
#include <streambuf>

struct _object;  // PyObject, without the interpreter's headers

namespace tolvanex {
namespace trace_io {

// Interrupt checks: long loops call poll() every step; every so many steps
// it throws what a signal handler raised, or the failure of a trace write.
extern int poll_countdown;
[[gnu::cold]] void poll_slow();
inline void poll(int steps = 1) {
    if ((poll_countdown -= steps) <= 0) poll_slow();
}

// For a loop that does not step element by element: a step per 256 elements.
inline void poll_elements(std::size_t elements) {
    poll(static_cast<int>(elements < (std::size_t{1} << 20) ? elements : std::size_t{1} << 20) /
             256 +
         1);
}

// The put area of a printing call's sink: trace.hpp writes a line that fits
// in place, saving a virtual call and a copy per piece.
class LineArea : public std::streambuf {
public:
    // Where n more bytes can go, or nullptr when there is not that room.
    char* room(std::size_t n) {
        return static_cast<std::size_t>(epptr() - pptr()) >= n ? pptr() : nullptr;
    }
    // Written in place up to end; a line goes out now if lines go out as they end.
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

// One printing call: takes the trace lock (waiting with the interpreter lock
// released), points std::cout at a sink, puts everything back at the end.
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

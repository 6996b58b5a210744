// Where the trace goes: wherever print would put the same text at the same
// moment. A printing call collects its trace in a block of its own and hands
// it to sys.stdout.write as print hands its text, so the stream's buffering,
// encoding, errors and newline convention apply as they do to print's.
// DEVELOPING.md ("How the trace is delivered") has the whole rule.
#pragma once

#include <cstddef>
#include <streambuf>

struct _object;  // PyObject, without the interpreter's headers

namespace tolvanex {
namespace trace_io {

// Interrupt checks: long loops call poll() every step; every so many steps
// it hands over the whole lines traced so far, then runs the signal handlers
// and throws what they raised, or the failure of a trace write.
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

// The put area of a printing call's block: trace.hpp writes a line that fits
// in place, saving a virtual call and a copy per piece. While it holds only
// ASCII the block is the str that goes to sys.stdout.write itself; a piece
// that may hold other bytes asks for a byte block first.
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
    // Whether the block is a byte block; if not, to_bytes() makes it one
    // before bytes that are not all ASCII are written.
    bool bytes() const { return bytes_; }
    virtual void to_bytes() = 0;

protected:
    bool by_line_ = false;  // each line goes out as it ends, as print's does
    bool bytes_ = false;    // the block is a byte block
};

// The block of the printing call running on the thread that holds the
// interpreter lock; null whenever Python code runs, and outside calls. The
// interpreter lock is what guards it: every path that runs Python code puts
// it back afterwards.
extern LineArea* current;

class Sink;

// Once per import of the module.
void init();

// One printing call: finds sys.stdout as print does and collects the trace
// for it; the destructor hands over what an exception left behind.
class Call {
public:
    Call();
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    // Hands over what is pending; throws the first write failure of the call.
    void finish();
    // The thread is being ended under the call (a daemon thread at exit):
    // nothing of Python may be touched on the way out.
    void abandon() { abandoned_ = true; }

private:
    Sink* sink_;
    _object* out_;  // sys.stdout, held for the length of the call
    bool finished_ = false;
    bool abandoned_ = false;
};

}  // namespace trace_io
}  // namespace tolvanex

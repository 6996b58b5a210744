// Exhausted memory must reach the caller as a MemoryError, never an abort.
#pragma once

namespace tolvanex {

// At import: makes what the first exception of the process would allocate.
void prepare_for_exhausted_memory();

// At every call: the same for the calling thread, while memory is there.
void prepare_this_thread();

}  // namespace tolvanex

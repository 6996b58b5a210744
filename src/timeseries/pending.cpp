// Placeholders until this subsystem is implemented: each refuses the call.
#include <stdexcept>

#include "../module/tolvanex.hpp"

namespace tolvanex {

Numbers movingavg(Numbers, int) { throw std::logic_error("movingavg: not implemented yet"); }
Numbers exposmooth(Numbers, double) { throw std::logic_error("exposmooth: not implemented yet"); }
Numbers autoregressive(Numbers, double, double) { throw std::logic_error("autoregressive: not implemented yet"); }
Numbers seasondecomp(Numbers) { throw std::logic_error("seasondecomp: not implemented yet"); }

}  // namespace tolvanex

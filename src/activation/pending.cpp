// Placeholders until this subsystem is implemented: each refuses the call.
#include <stdexcept>

#include "../module/tolvanex.hpp"

namespace tolvanex {

Numbers sigmoid(Numbers) { throw std::logic_error("sigmoid: not implemented yet"); }
Numbers tanh(Numbers) { throw std::logic_error("tanh: not implemented yet"); }
Numbers softplus(Numbers) { throw std::logic_error("softplus: not implemented yet"); }
Numbers softmax(Numbers) { throw std::logic_error("softmax: not implemented yet"); }
Numbers maxpool1D(Numbers, int, int, std::string) { throw std::logic_error("maxpool1D: not implemented yet"); }

}  // namespace tolvanex

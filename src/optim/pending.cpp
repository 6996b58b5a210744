// Placeholders until this subsystem is implemented: each refuses the call.
#include <stdexcept>

#include "../module/tolvanex.hpp"

namespace tolvanex {

// Throws before any argument is looked at. The signature equals the one defined in
// gradient_descent.cpp, so a program can link only one of the two definitions; the same holds for
// gradientdescentinter.
Numbers gradientdescentslope(Numbers, Numbers, double, double, int) { throw std::logic_error("gradientdescentslope: not implemented yet"); }
Numbers gradientdescentinter(Numbers, Numbers, double, double, int) { throw std::logic_error("gradientdescentinter: not implemented yet"); }
Numbers rmspropslope(Numbers, Numbers, double, double, double, double, double, int) { throw std::logic_error("rmspropslope: not implemented yet"); }
Numbers rmspropinter(Numbers, Numbers, double, double, double, double, double, int) { throw std::logic_error("rmspropinter: not implemented yet"); }

}  // namespace tolvanex

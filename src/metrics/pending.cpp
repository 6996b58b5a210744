// Placeholders until this subsystem is implemented: each refuses the call.
#include <stdexcept>

#include "../module/tolvanex.hpp"

namespace tolvanex {

// Each function throws std::logic_error with its own name, so a call ends with no trace line and
// no value; errors.cpp and regression.cpp define these same signatures, so they replace this file
// in a build and cannot be linked beside it.
double mae(Numbers, Numbers) { throw std::logic_error("mae: not implemented yet"); }
double mse(Numbers, Numbers) { throw std::logic_error("mse: not implemented yet"); }
double rmse(Numbers, Numbers) { throw std::logic_error("rmse: not implemented yet"); }
double rsquare(Numbers, Numbers) { throw std::logic_error("rsquare: not implemented yet"); }
double mape(Numbers, Numbers) { throw std::logic_error("mape: not implemented yet"); }
double rmsle(Numbers, Numbers) { throw std::logic_error("rmsle: not implemented yet"); }
double lineareg(Numbers, Numbers, int) { throw std::logic_error("lineareg: not implemented yet"); }
double anova(Numbers, Numbers) { throw std::logic_error("anova: not implemented yet"); }

}  // namespace tolvanex

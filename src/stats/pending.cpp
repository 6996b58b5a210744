// Placeholders until this subsystem is implemented: each refuses the call.
#include <stdexcept>

#include "../module/tolvanex.hpp"

namespace tolvanex {

// Throws std::logic_error from every function, with a message that starts with the function's
// name, so a caller gets an exception and no placeholder number. The arguments are unnamed and
// never read, so even an empty list ends in the same throw. Signatures such as zscore(Numbers) are
// also defined in rescale.cpp, and one program can link only one definition of each.
double variance(Numbers) { throw std::logic_error("variance: not implemented yet"); }
double samplevar(Numbers) { throw std::logic_error("samplevar: not implemented yet"); }
double stdev(Numbers) { throw std::logic_error("stdev: not implemented yet"); }
double kurtosis(Numbers) { throw std::logic_error("kurtosis: not implemented yet"); }
double covariance(Numbers, Numbers) { throw std::logic_error("covariance: not implemented yet"); }
double samplecovar(Numbers, Numbers) { throw std::logic_error("samplecovar: not implemented yet"); }
double correlation(Numbers, Numbers) { throw std::logic_error("correlation: not implemented yet"); }
Numbers zscore(Numbers) { throw std::logic_error("zscore: not implemented yet"); }
Numbers minmax(Numbers) { throw std::logic_error("minmax: not implemented yet"); }
Numbers logtransform(Numbers) { throw std::logic_error("logtransform: not implemented yet"); }
Numbers vrange(int, int, int) { throw std::logic_error("vrange: not implemented yet"); }

}  // namespace tolvanex

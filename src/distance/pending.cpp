// Placeholders until this subsystem is implemented: each refuses the call.
#include <stdexcept>

#include "../module/tolvanex.hpp"

namespace tolvanex {

// Each function here throws std::logic_error with its own name before it reads an argument or
// prints anything; vector.cpp and similarity.cpp define the same signatures, so a program can link
// this file or those two, not both.
double euclidean(Numbers, Numbers) { throw std::logic_error("euclidean: not implemented yet"); }
double manhattan(Numbers&, Numbers&) { throw std::logic_error("manhattan: not implemented yet"); }
int chebyshev(Numbers, Numbers) { throw std::logic_error("chebyshev: not implemented yet"); }
double minkowski(Numbers, Numbers, int) { throw std::logic_error("minkowski: not implemented yet"); }
double cosimilarity(Numbers, Numbers) { throw std::logic_error("cosimilarity: not implemented yet"); }
int hamming(std::string, std::string) { throw std::logic_error("hamming: not implemented yet"); }

}  // namespace tolvanex

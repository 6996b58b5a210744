// Placeholders until this subsystem is implemented: each refuses the call.
#include <stdexcept>

#include "../module/tolvanex.hpp"

namespace tolvanex {

// Each function throws std::logic_error with its own name and leaves its arguments unread; kmeans,
// naivebayes and pca have the same signatures as in their own source files, so linking both would
// define them twice.
void kmeans(Numbers&, Numbers&, double, double, double, double, int) { throw std::logic_error("kmeans: not implemented yet"); }
Numbers naivebayes(Numbers, Numbers, Numbers, Words, int) { throw std::logic_error("naivebayes: not implemented yet"); }
Numbers pca(Numbers, Numbers, int, int) { throw std::logic_error("pca: not implemented yet"); }
double entropy(Numbers, Numbers) { throw std::logic_error("entropy: not implemented yet"); }
double gini(Numbers, Numbers) { throw std::logic_error("gini: not implemented yet"); }

}  // namespace tolvanex

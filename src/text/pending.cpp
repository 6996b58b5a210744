// Placeholders until this subsystem is implemented: each refuses the call.
#include <stdexcept>

#include "../module/tolvanex.hpp"

namespace tolvanex {

std::string casefold(char*) { throw std::logic_error("casefold: not implemented yet"); }
Words tokenize(std::string) { throw std::logic_error("tokenize: not implemented yet"); }
Words stopwords(std::string) { throw std::logic_error("stopwords: not implemented yet"); }

}  // namespace tolvanex

// Refused calls: argument conversions that refuse rather than guess, and the
// refusal's TypeError kept short whatever the arguments' size.
#pragma once

#include <pybind11/pybind11.h>

#include "int_caster.hpp"

namespace tolvanex {

// Call once at the end of the module body, after every function is bound.
// From then on a refused call of any of the module's functions raises the
// binding layer's TypeError in its usual form, but with each argument shown
// by a representation of bounded length: the whole message stays under 2 KB
// and takes time independent of the arguments' length. Arguments whose
// representation is short show exactly as before.
void shorten_refusals(pybind11::module_& m);

}  // namespace tolvanex

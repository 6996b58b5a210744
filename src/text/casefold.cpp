// casefold: lowers the ASCII capitals of a C string.
#include <cstring>
#include <string>

#include <pybind11/detail/common.h>

#include "../module/tolvanex.hpp"

namespace tolvanex {

std::string casefold(char* text) {
    // The binding layer hands None over as a null pointer. Refusing it with
    // this error makes the dispatcher raise its standard "incompatible
    // function arguments" TypeError, as for None in any other text parameter.
    if (text == nullptr) throw pybind11::reference_cast_error();

    // Only 'A'..'Z' change, whatever the locale, so UTF-8 stays valid UTF-8.
    std::string result;
    result.reserve(std::strlen(text));
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        result += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return result;
}

}  // namespace tolvanex

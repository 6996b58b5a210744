// maxpool1D: selection by position only; element values are copied, never compared.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../module/shared/contracts.hpp"
#include "../module/tolvanex.hpp"

namespace tolvanex {

Numbers maxpool1D(Numbers values, int /*unused*/, int stride, std::string rule) {
    const std::size_t n = values.size();
    Numbers out;
    // Index arithmetic in 64 bits: stride·k − 1 must not overflow an int.
    const std::int64_t s = stride;
    if (rule == "accept") {
        // A negative start converts to a huge size and so selects nothing.
        const std::size_t start = static_cast<std::size_t>(s);
        if (start < n)
            out.assign(values.begin() + static_cast<std::ptrdiff_t>(start), values.end());
    } else if (rule == "equal") {
        if (s <= 0) fail_value("maxpool1D", "the stride of rule \"equal\" must be at least 1");
        out.reserve(n / static_cast<std::uint64_t>(s));
        for (std::uint64_t i = static_cast<std::uint64_t>(s - 1); i < n;
             i += static_cast<std::uint64_t>(s))
            out.push_back(values[i]);
    }
    return out;
}

}  // namespace tolvanex

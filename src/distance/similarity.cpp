// cosimilarity, hamming.
#include <cmath>
#include <cstddef>
#include <iostream>
#include <string>

#include "../module/support.hpp"
#include "../module/tolvanex.hpp"

namespace tolvanex {

double cosimilarity(Numbers a, Numbers b) {
    require_second_covers_first(a, b, "cosimilarity");
    double dot = 0.0, sa = 0.0, sb = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double p = a[i] * b[i];
        trace("The elementwise product between two features: ", p);
        dot += p;
        sa += std::pow(a[i], 2.0);
        sb += std::pow(b[i], 2.0);
    }
    const double cos = dot / (std::sqrt(sb) * std::sqrt(sa));
    // Exact thresholds: a NaN falls through to the last verdict.
    if (cos == 1.0)
        result_label("Two vectors are identical and points in the same direction: ");
    else if (cos < 1.0 && cos > 0.0)
        result_label("Two vectors are somewhat similar but not identical: ");
    else
        result_label("Two Vectors are not similar: ");
    result_label(" ");
    return cos;
}

// Byte by byte: a multi-byte UTF-8 character is compared and printed one byte at a time.
int hamming(std::string s, std::string t) {
    require_second_covers_first(s, t, "hamming");
    int c = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == t[i]) {
            std::cout << "Matched Characters are: " << s[i] << " " << "and" << " " << t[i] << std::endl;
        } else {
            std::cout << "Unique Characters found: " << s[i] << " " << "and" << " " << t[i] << std::endl;
            std::cout << "Total unique characters: " << " " << 2 << std::endl;
            c += 2;
        }
    }
    return c;
}

}  // namespace tolvanex

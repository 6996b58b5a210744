// cosimilarity, hamming.
#include <cmath>
#include <cstddef>
#include <iostream>
#include <string>

#include "../module/shared/contracts.hpp"
#include "../module/tolvanex.hpp"
#include "../module/trace/trace.hpp"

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
    // Each line is written as one piece and then std::endl: the same bytes and
    // flushes as inserting its seven pieces one by one, with far fewer stream
    // calls (long texts print a line per byte).
    std::string matched = "Matched Characters are: ? and ?";
    std::string unique = "Unique Characters found: ? and ?";
    const std::size_t mi = matched.find('?'), mj = matched.rfind('?');
    const std::size_t ui = unique.find('?'), uj = unique.rfind('?');
    int c = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == t[i]) {
            matched[mi] = s[i];
            matched[mj] = t[i];
            line(matched);
        } else {
            unique[ui] = s[i];
            unique[uj] = t[i];
            line(unique);
            line("Total unique characters:  2");
            c += 2;
        }
    }
    return c;
}

}  // namespace tolvanex

// tokenize and stopwords: words are maximal runs of non-whitespace bytes.
#include <cstddef>
#include <string>

#include "../module/support.hpp"
#include "../module/tolvanex.hpp"

namespace tolvanex {

namespace {

// The whitespace of the C locale, decided here rather than by the stream's
// locale so the split is the same whatever locale the process has set.
bool is_c_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

Words split_words(const std::string& text) {
    Words words;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        while (i < n && is_c_space(text[i])) ++i;
        const std::size_t start = i;
        while (i < n && !is_c_space(text[i])) ++i;
        if (i > start) words.emplace_back(text, start, i - start);
    }
    return words;
}

}  // namespace

Words tokenize(std::string text) { return split_words(text); }

Words stopwords(std::string text) {
    const Words stop{"a",    "an",   "and",  "are",   "as",   "at",    "be",    "but",  "by",
                     "for",  "if",   "in",   "into",  "is",   "it",    "no",    "not",  "of",
                     "on",   "or",   "such", "that",  "the",  "their", "then",  "there",
                     "these", "they", "this", "to",   "was",  "will",  "with"};
    Words kept;
    for (const std::string& word : split_words(text)) {
        bool is_stop = false;
        for (const std::string& s : stop)
            if (s == word) {
                is_stop = true;
                break;
            }
        if (is_stop) continue;
        trace("Stop Words Found: ", word);
        kept.push_back(word);
    }
    return kept;
}

}  // namespace tolvanex

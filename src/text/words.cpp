// tokenize and stopwords: words are maximal runs of non-whitespace bytes.
#include <cstddef>
#include <string>
#include <string_view>

#include "../module/tolvanex.hpp"
#include "../module/trace/trace.hpp"
#include "words.hpp"

namespace tolvanex {

// Stores no list of words: the count and the ASCII flag are worked out up front, and each_word
// splits the text again when the words are needed.
Tokens tokenize(std::string_view text) {
    return {text, words::count_words(text.data(), text.size()),
            words::is_ascii(text.data(), text.size())};
}

// Reports words as byte offsets and byte lengths within text, in order; context is handed through
// to the callback untouched.
void Tokens::each_word(void (*word)(void*, std::size_t, std::size_t), void* context) const {
    words::for_each_word(text.data(), text.size(), [&](std::size_t start, std::size_t length) {
        word(context, start, length);
    });
}

Words stopwords(std::string text) {
    // Words are compared whole and byte for byte, so "The" and "the," are not matched: "the cat in
    // The hat" keeps cat, The and hat.
    const Words stop{"a",    "an",   "and",  "are",  "as",   "at",    "be",   "but",   "by",
                     "for",  "if",   "in",   "into", "is",   "it",    "no",   "not",   "of",
                     "on",   "or",   "such", "that", "the",  "their", "then", "there", "these",
                     "they", "this", "to",   "was",  "will", "with"};
    Words kept;
    words::for_each_word(text.data(), text.size(), [&](std::size_t start, std::size_t length) {
        const std::string word(text, start, length);
        bool is_stop = false;
        for (const std::string& s : stop)
            if (s == word) {
                is_stop = true;
                break;
            }
        // Leaves only the lambda, so the scan goes on with the next word. Repeated words that pass
        // are kept each time.
        if (is_stop) return;
        trace("Stop Words Found: ", word);
        kept.push_back(word);
    });
    return kept;
}

}  // namespace tolvanex

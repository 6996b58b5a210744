// Native declarations of every function the module exposes, with the exact
// parameter types and passing modes the bindings are generated from.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "number_view.hpp"

namespace tolvanex {

using Numbers = std::vector<double>;
using Words = std::vector<std::string>;

// The text functions' results, from which text_caster.hpp builds the str or
// list of str with no copy in between. casefold's: the text up to its first
// NUL, lowered as it is written.
struct Folded {
    std::string_view text;
    // Writes the text with 'A'..'Z' lowered, with only_ascii up to its first
    // byte of 0x80 or more; returns the bytes written.
    std::size_t write(char* out, bool only_ascii) const;
};

// tokenize's: the text, the number of its words and whether it is all
// ASCII. each_word calls word(context, start, length) for each word in
// order, as tokenize splits them (text/words.cpp).
struct Tokens {
    std::string_view text;
    std::size_t count;
    bool ascii;
    void each_word(void (*word)(void* context, std::size_t start, std::size_t length),
                   void* context) const;
};

// Descriptive statistics
double mean(const NumberView& values);
int max(Numbers values);
double min(Numbers values);
int range(Numbers values);
double median(Numbers values);
void mode(Numbers values);
double variance(Numbers values);
double samplevar(Numbers values);
double stdev(Numbers values);
double kurtosis(Numbers values);
double covariance(Numbers x, Numbers y);
double samplecovar(Numbers x, Numbers y);
double correlation(Numbers x, Numbers y);
Numbers zscore(Numbers values);
Numbers minmax(Numbers values);
Numbers logtransform(Numbers values);
Numbers vrange(int start, int stop, int step);

// Distances and similarity
double euclidean(Numbers a, Numbers b);
double manhattan(Numbers& a, Numbers& b);
int chebyshev(Numbers a, Numbers b);
double minkowski(Numbers a, Numbers b, int p);
double cosimilarity(Numbers a, Numbers b);
int hamming(std::string s, std::string t);

// Error metrics, regression, analysis of variance
double mae(Numbers actual, Numbers predicted);
double mse(Numbers actual, Numbers predicted);
double rmse(Numbers actual, Numbers predicted);
double rsquare(Numbers actual, Numbers predicted);
double mape(Numbers actual, Numbers predicted);
double rmsle(Numbers actual, Numbers predicted);
double lineareg(Numbers x, Numbers y, int v);
double anova(Numbers x, Numbers y);

// Line-fitting optimisers
Numbers gradientdescentslope(Numbers x, Numbers y, double xnew, double learnrate, int iterations);
Numbers gradientdescentinter(Numbers x, Numbers y, double xnew, double learnrate, int iterations);
Numbers rmspropslope(Numbers x, Numbers y, double xnew, double learnrate, double decay,
                     double prevavg, double epsilon, int iterations);
Numbers rmspropinter(Numbers x, Numbers y, double xnew, double learnrate, double decay,
                     double prevavg, double epsilon, int iterations);

// Activation and selection
Numbers sigmoid(Numbers values);
Numbers tanh(Numbers values);
Numbers softplus(Numbers values);
Numbers softmax(Numbers values);
Numbers maxpool1D(Numbers values, int unused, int stride, std::string rule);

// Time series
Numbers movingavg(Numbers x, int w);
Numbers exposmooth(Numbers x, double alpha);
Numbers autoregressive(Numbers x, double t, double T);
Numbers seasondecomp(Numbers x);

// Clustering, classification, dimension reduction, impurity
void kmeans(Numbers& xs, Numbers& ys, double x1, double y1, double x2, double y2, int iterations);
Numbers naivebayes(Numbers list1, Numbers x, Numbers y, Words words, int index);
Numbers pca(Numbers xs, Numbers ys, int unused1, int unused2);
double entropy(ListLength first, ListLength second);
double gini(ListLength first, ListLength second);

// Text processing
Folded casefold(std::string_view text);
Tokens tokenize(std::string_view text);
Words stopwords(std::string text);

}  // namespace tolvanex

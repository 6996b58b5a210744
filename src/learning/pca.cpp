// pca: scores on the principal component of two variables.
#include <cmath>
#include <cstddef>
#include <string>

#include "../module/shared/contracts.hpp"
#include "../module/shared/means.hpp"
#include "../module/tolvanex.hpp"

namespace tolvanex {

Numbers pca(Numbers xs, Numbers ys, int /*unused1*/, int /*unused2*/) {
    if (xs.size() != ys.size())
        fail_value("pca", "xs (" + elements(xs.size()) + ") and ys (" + elements(ys.size()) +
                              ") differ in length");

    const std::size_t nx = xs.size();
    const std::size_t ny = ys.size();
    const double mx = mean_of_sum(xs);
    const double my = mean_of_sum(ys);

    const double sxx = squared_deviations(xs, mx);
    double sxy = 0.0;
    for (std::size_t i = 0; i < nx; ++i) sxy += (xs[i] - mx) * (ys[i] - my);
    const double syy = squared_deviations(ys, my);

    // The divisor is the count less one, as for a sample, so a single pair divides by 0.
    const double vx = sxx / (static_cast<double>(nx) - 1.0);
    const double vy = syy / (static_cast<double>(ny) - 1.0);
    const double cov = sxy / (static_cast<double>(ny) - 1.0);  // the divisor of ys

    // The eigenvalues of the matrix {vx, cov; cov, vy} are the roots of l^2 - tr * l + det. With
    // vx = vy = 2 and cov = 1: tr 4, det 3, disc 4, root 2, hence l1 = 3 and l2 = 1.
    const double tr = vy + vx;
    const double det = vy * vx - cov * cov;
    const double disc = std::pow(tr, 2.0) - det * 4;
    const double root = std::sqrt(disc);
    const double l1 = (root + tr) * 0.5;
    const double l2 = (tr - root) * 0.5;

    // The otherwise-case takes vy - l2; no sign is adjusted afterwards.
    const Numbers v = l1 > l2 ? Numbers{-cov, vx - l1} : Numbers{-cov, vy - l2};
    // Scaling to length 1 keeps the scores in the units of the data. The example above gives v =
    // {-1, -1} and u of about {-0.707, -0.707}, so points above both means score negative.
    const double len = std::sqrt(std::pow(v[0], 2.0) + std::pow(v[1], 2.0));
    const Numbers u{v[0] / len, v[1] / len};

    Numbers scores;
    scores.reserve(nx);
    for (std::size_t i = 0; i < nx; ++i)
        scores.push_back((xs[i] - mx) * u[0] + (ys[i] - my) * u[1]);
    return scores;
}

}  // namespace tolvanex

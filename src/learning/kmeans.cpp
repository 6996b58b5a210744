// kmeans: two clusters in the plane; the trace is the whole result.
#include <cmath>
#include <cstddef>
#include <iostream>
#include <string>

#include "../module/shared/contracts.hpp"
#include "../module/tolvanex.hpp"
#include "../module/trace/trace.hpp"

namespace tolvanex {

namespace {

// Prints a cluster's member lines and moves its centroid to their mean; an
// empty cluster keeps its centroid.
void move_centroid(const Numbers& cx, const Numbers& cy, const char* label, double& x, double& y) {
    // Leaving early also avoids 0 / 0: a NaN centroid would make each later distance to it NaN,
    // and so send all the points to cluster 2.
    if (cx.empty()) return;
    double sumx = 0.0, sumy = 0.0;
    // cx and cy are filled in pairs by the caller, so one index serves both; only the x coordinate
    // of a member is printed.
    for (std::size_t k = 0; k < cx.size(); ++k) {
        trace(label, cx[k]);
        sumx += cx[k];
        sumy += cy[k];
    }
    const double n = static_cast<double>(cx.size());
    x = sumx / n;
    y = sumy / n;
}

}  // namespace

// The centroids come by value and are moved in these local copies, so the caller sees the moves
// only in the printed lines.
void kmeans(Numbers& xs, Numbers& ys, double x1, double y1, double x2, double y2, int iterations) {
    // The loops below index both lists with one j, so the lengths must agree before the first line
    // is printed.
    if (xs.size() != ys.size())
        fail_value("kmeans", "xs (" + elements(xs.size()) + ") and ys (" + elements(ys.size()) +
                                 ") differ in length");

    // The count alone ends the loop, even once the centroids stand still; zero or a negative count
    // prints nothing.
    for (int i = 0; i < iterations; ++i) {
        // Membership is rebuilt from nothing in each iteration, so a point can change cluster.
        Numbers dist1, dist2, cluster1x, cluster1y, cluster2x, cluster2y;
        dist1.reserve(xs.size());
        dist2.reserve(ys.size());
        for (std::size_t j = 0; j < xs.size(); ++j)
            dist1.push_back(std::sqrt(std::pow(xs[j] - x1, 2.0) + std::pow(ys[j] - y1, 2.0)));
        for (std::size_t j = 0; j < ys.size(); ++j)
            dist2.push_back(std::sqrt(std::pow(xs[j] - x2, 2.0) + std::pow(ys[j] - y2, 2.0)));

        for (std::size_t j = 0; j < dist1.size(); ++j) {
            trace("Centroid 1 values: ", dist1[j]);
            trace("Centroid 2 values: ", dist2[j]);
            // Ties and NaN distances fall to cluster 2.
            if (dist1[j] < dist2[j]) {
                line("The instance", " ", j, " with min value is", " ", dist1[j], " ",
                     "and it belong to cluster 1");
                cluster1x.push_back(xs[j]);
                cluster1y.push_back(ys[j]);
            } else {
                line("The instance", " ", j, " with min value is", " ", dist2[j], " ",
                     "and it belong to cluster 2");
                cluster2x.push_back(xs[j]);
                cluster2y.push_back(ys[j]);
            }
        }

        // Centroids move only after all points are assigned, so one iteration measures from fixed
        // positions. Points (1,0), (2,0), (9,0) with centroids (1,0) and (9,0) split into the
        // first two and the last, and centroid 1 moves to (1.5,0).
        move_centroid(cluster1x, cluster1y, "Cluster 1 values: ", x1, y1);
        move_centroid(cluster2x, cluster2y, "Cluster 2 values: ", x2, y2);

        trace("Updated mean for Cluster 1's X1: ", x1);
        trace("Updated mean for Cluster 1's Y1: ", y1);
        trace("Updated mean for Cluster 2's X2: ", x2);
        trace("Updated mean for Cluster 2's Y2: ", y2);
        line("-----END OF ITERATION: ", i, " ", "-----");
    }
}

}  // namespace tolvanex

// Rounded outlines sampled to an exact point count keep the first point and every piece end.
#include <gtest/gtest.h>

#include <cmath>

#include "LoopGeometry.h"

namespace {

using coursegen::Corner;
using coursegen::Point;

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(LoopSampling, HitsTheCountFromTheFirstPointKeepingPieceEnds) {
    // A 200-unit square with two rounded corners: 4 straights + 2 arcs, and the first point
    // splits the top straight: 7 piece ends.
    const std::vector<Corner> square = {{0, 0, 0}, {200, 0, 40}, {200, 200, 0}, {0, 200, 40}};
    const std::vector<coursegen::Piece> loop = coursegen::roundedLoop(square);
    ASSERT_EQ(loop.size(), 6u);
    const Point first{100, 0};
    for (int count : {7, 8, 22, 158}) {
        double error = -1;
        std::string problem;
        const std::vector<Point> points = coursegen::sampleLoop(loop, first, count, &error, &problem);
        ASSERT_EQ(static_cast<int>(points.size()), count) << count << ": " << problem;
        EXPECT_EQ(points[0].x, first.x);
        EXPECT_EQ(points[0].y, first.y);
        EXPECT_LT(error, 1e-9);
        for (const coursegen::Piece& piece : loop) {
            double nearest = 1e9;
            for (const Point& p : points) nearest = std::min(nearest, distance(p, piece.b));
            EXPECT_LT(nearest, 1e-9) << count << " points lose a piece end";
        }
        // Every sample lies on the outline.
        for (const Point& p : points) EXPECT_LT(coursegen::project(loop, p).distance, 1e-6);
    }
    std::string problem;
    EXPECT_TRUE(coursegen::sampleLoop(loop, first, 6, nullptr, &problem).empty());
    EXPECT_FALSE(problem.empty());
}

TEST(LoopOffset, RunsParallelToTheRoundedOriginal) {
    // Offsetting a rounded square outwards keeps every point of the result at the offset.
    const std::vector<Corner> square = {{0, 0, 30}, {200, 0, 30}, {200, 200, 0}, {0, 200, 30}};
    const std::vector<coursegen::Piece> inner = coursegen::roundedLoop(square);
    const double outwards = coursegen::signedArea2(square) > 0 ? -7 : 7;
    const std::vector<coursegen::Piece> outer =
        coursegen::roundedLoop(coursegen::offsetCorners(square, outwards, true));
    for (const Point& p : coursegen::densify(outer, 3)) {
        const double d = coursegen::project(inner, p).distance;
        // The sharp corner is mitred, so its tip lies 7 * sqrt(2) out.
        EXPECT_GE(d, 7 - 1e-6);
        EXPECT_LE(d, 7 * std::sqrt(2.0) + 1e-6);
    }
}

TEST(LoopRounding, ReportsARoundingThatDoesNotFit) {
    std::string problem;
    coursegen::roundedLoop({{0, 0, 0}, {50, 0, 80}, {50, 50, 0}, {0, 50, 0}}, &problem);
    EXPECT_NE(problem.find("does not fit"), std::string::npos) << problem;
}

TEST(NumberFormat, FourDecimalsWithoutTrailingZeros) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{-113.0316, "-113.0316"}, {0, "0"}, {-0.00001, "0"}, {12.5, "12.5"}, {168.71426, "168.7143"}};
    for (const auto& c : cases) EXPECT_EQ(coursegen::formatNumber(c.value), c.text) << c.value;
}

}  // namespace

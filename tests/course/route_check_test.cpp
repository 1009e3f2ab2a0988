// The reference drives: the shipped ones keep clear of every edge and line; a drive that turns
// tighter than full lock, crosses a centre line, cuts a kerb or misses its wheel-track strip
// is named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CourseCheck.h"
#include "CourseLayout.h"
#include "RoadEdges.h"
#include "RouteCheck.h"

namespace {

using coursegen::Corner;
using coursegen::DriveRoute;

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

const std::array<std::string, 18>& paths() {
    static const std::array<std::string, 18> p =
        coursegen::roadEdgePaths(coursegen::deriveRoadEdges(coursegen::shippedLayout()));
    return p;
}

TEST(RouteCheck, ShippedDrivesKeepClear) {
    const coursegen::CourseLayout& layout = coursegen::shippedLayout();
    ASSERT_EQ(layout.routes.size(), 2u);
    const std::vector<std::string> problems = coursegen::checkRoutes(layout.routes, paths(), coursegen::tableSensors());
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(RouteCheck, NamesWhatABadDriveDoes) {
    const struct {
        const char* what;
        DriveRoute route;
        const char* expected;
    } cases[] = {
        {"a truck turning at the car's radius",
         {2, {{352, 2640, 0}, {2864, 2640, 120}, {2864, 2300, 0}}, false},
         "the truck's reference drive turns tighter than full lock (radius 120)"},
        {"a car with its left tires on the west road's centre line",
         {1, {{700, 1470, 0}, {1200, 1470, 0}}, false},
         "touches centre line 11.0"},
        {"a car hugging the bottom road's kerb",
         {1, {{400, 2705, 0}, {800, 2705, 0}}, false},
         "touches road edge 18 with its front right tire"},
        {"a car into the truck's winding lane",
         {1, {{2363.715, 600, 0}, {2363.715, 700, 0}}, false},
         "touches the truck's 5.0 (lane entry, truck only)"},
        {"a car driving its wheel-track road off the strip",
         {1, {{2900, 2210, 0}, {2300, 2210, 0}}, false},
         "the car's reference drive misses a check line of its wheel-track strip"},
    };
    for (const auto& c : cases) {
        const std::string problems = joined(coursegen::checkRoutes({c.route}, paths(), coursegen::tableSensors()));
        EXPECT_NE(problems.find(c.expected), std::string::npos) << c.what << ":\n" << problems;
    }
}

}  // namespace

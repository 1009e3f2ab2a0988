// The course picture: 3000 x 3000, asphalt where the vehicles drive, grass on the islands.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "CourseLayout.h"
#include "MapPainter.h"
#include "RoadEdges.h"

namespace {

struct Pixel {
    int r, g, b;
};

Pixel pixelAt(cairo_surface_t* s, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* p = data + y * stride + x * 4;
    return {p[2], p[1], p[0]};
}

bool isGrass(Pixel p) { return p.g > p.r + 30 && p.g > p.b + 30; }
bool isAsphalt(Pixel p) { return std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 12 && p.r > 60 && p.r < 130; }

TEST(CoursePicture, AsphaltOnTheRoadsGrassOnTheIslands) {
    const std::string path = std::string(VORD_COURSE_SCRATCH) + "/simple_map_test.png";
    std::string error;
    const coursegen::CourseLayout& layout = coursegen::shippedLayout();
    ASSERT_TRUE(coursegen::paintCourse(layout, coursegen::deriveRoadEdges(layout), path, false, &error)) << error;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s), 3000);
    EXPECT_EQ(cairo_image_surface_get_height(s), 3000);
    const struct {
        int x, y;
        bool road;
        const char* where;
    } cases[] = {
        {400, 2600, true, "the start on the bottom road"},
        {2845, 1200, true, "the right road"},
        {800, 2000, false, "the parallel-parking block"},
        {2500, 1990, false, "the wheel-track block"},
        {50, 50, false, "outside the course"},
    };
    for (const auto& c : cases) {
        const Pixel p = pixelAt(s, c.x, c.y);
        if (c.road) EXPECT_TRUE(isAsphalt(p)) << c.where << " " << p.r << "," << p.g << "," << p.b;
        else EXPECT_TRUE(isGrass(p)) << c.where << " " << p.r << "," << p.g << "," << p.b;
    }
    cairo_surface_destroy(s);
}

}  // namespace

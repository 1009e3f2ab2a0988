// Builds the course's fixtures on its static body: road-edge loops (solid and sensor), the
// crossroads lines and box, and every test-unit sensor. It owns the fixtures' user-data records
// and lists the road-edge fixtures so that a demonstration can switch them off.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "sim/FixtureUserData.h"

class CourseBuilder {
public:
    /// In demonstration mode the road edges are built with category 0 and mask 0.
    explicit CourseBuilder(bool demonstrationMode = false) : demonstrationMode_(demonstrationMode) {}
    CourseBuilder(const CourseBuilder&) = delete;
    CourseBuilder& operator=(const CourseBuilder&) = delete;

    void setDemonstrationMode(bool on) { demonstrationMode_ = on; }
    bool isDemonstrationMode() const { return demonstrationMode_; }

    /// The whole course in the world-setup order: walls, crossroads, test units, parking,
    /// yellow lines, acceleration zones, finish, turn signals and light approaches.
    void buildCourse(b2Body* body);
    /// The same with the road-edge strings given (nine solid, then nine sensors).
    void buildCourse(b2Body* body, std::span<const char* const> roadEdgePaths);

    /// One sensor segment per path of `kind`; a path's position in the list is its value. A
    /// path that is not a segment ends the list.
    void addSegmentsToTestUnit(const std::vector<std::string>& paths, b2Body* body, int kind);
    /// One sensor polygon (3 to 8 corners) of `kind` with `value`.
    void addSegmentRectangleToTestUnit(const std::string& path, b2Body* body, int kind, int value);
    /// One closed road-edge loop; a sensor one carries a SensorWallFUDR.
    void addSegmentLine(b2Body* body, const std::string& path, bool isSensor);
    void addSegmentWallSensorLine(b2Body* body, const std::string& path) { addSegmentLine(body, path, true); }
    void addSegmentWallLine(b2Body* body, const std::string& path) { addSegmentLine(body, path, false); }

    /// The nine solid then nine sensor road-edge loops from the compiled-in strings.
    void addWallSensors(b2Body* body);
    void addWallSensors(b2Body* body, std::span<const char* const> roadEdgePaths);
    /// The eight crossroads stop lines (value = index) and the box (value -1).
    void addCrossLineSegment(b2Body* body);
    /// Kinds 0 to 6: stop boxes, wheel tracks, winding lanes.
    void addTestUnitLineSegment(b2Body* body);
    /// Kinds 7 and 8.
    void addTestUnitLineSegmentForVerticalParking(b2Body* body);
    /// Kinds 9 and 10.
    void addTestUnitLineSegmentForHorizalParking(b2Body* body);
    /// Kind 11.
    void addTestUnitLineDeadYellowLine(b2Body* body);
    /// The sensors of one kind as the tables list them (segments, then rectangles).
    void addTestUnitKind(b2Body* body, int kind);

    /// Switches every road edge off (category 0, mask 0, group kept).
    void disableWallFixtures();

    /// Every road-edge fixture built, solid and sensor.
    std::vector<b2Fixture*> wallFixtures;

private:
    b2Fixture* addSensorFixture(b2Body* body, const b2Shape& shape, std::uint16_t category,
                                std::unique_ptr<FixtureUserDataR> data);

    bool demonstrationMode_ = false;
    std::vector<std::unique_ptr<FixtureUserDataR>> userData_;
};

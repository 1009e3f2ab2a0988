// A real Box2D world with the course sensors built from the tables and one vehicle that the
// tests glide or place across them. Its contact listener forwards tire contacts to the
// vehicle's rule handlers, and its clock runs the stop watch on virtual time.
#pragma once

#include <memory>
#include <vector>

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "sim/CourseBuilder.h"
#include "sim/PhysicCar.h"

namespace simtest {

/// One call of a rule handler made from a contact. kind -1 = a crossroads line.
struct RuleCall {
    int kind;
    int value;
    bool begin;
    bool front;
    int result;
};

class CourseWorld : public b2ContactListener, public PhysicCarOwner {
public:
    /// vehicleType 1 = car, 2 = truck.
    explicit CourseWorld(int vehicleType, bool demonstration = false);
    ~CourseWorld() override;

    /// Puts the vehicle at a pose with every tire on its anchor, standing still; one step.
    void place(float x, float y, float angle);
    /// Moves the vehicle in a straight line to (x, y) at `speed` points per second, keeping
    /// its heading, one world step per frame.
    void glideTo(float x, float y, float speed = 60.0f);
    /// Drives under its own power: updateWithSteering then a world step, once per frame,
    /// until `until` says stop (checked before each frame) or `maxFrames` have run.
    template <class Until>
    int drive(float steeringDegrees, int controlFlags, Until until, int maxFrames = 3600) {
        int frames = 0;
        while (frames < maxFrames && !until()) {
            vehicle->updateWithSteering(steeringDegrees, controlFlags);
            step();
            ++frames;
        }
        return frames;
    }
    /// Stands still for `seconds`.
    void stand(float seconds);
    /// One frame: world step, then any stop watch that has come due.
    void step();

    /// The calls of `kind` that reported something.
    std::vector<int> resultsOf(int kind) const;
    /// Every non-zero result, in order.
    std::vector<int> results() const;

    // PhysicCarOwner
    bool isDemonstrationMode() const override { return demonstration; }
    void verhicleHasStopTestWithResult(int result) override { stopVerdicts.push_back(result); }
    void scheduleKeepTrackingCarSpeed(float seconds) override { stopWatchDue.push_back(now + seconds); }

    // b2ContactListener
    void BeginContact(b2Contact* contact) override { handle(contact, true); }
    void EndContact(b2Contact* contact) override { handle(contact, false); }

    b2World world{b2Vec2(0.0f, 0.0f)};
    CourseBuilder builder;
    b2Body* courseBody = nullptr;
    std::unique_ptr<PhysicCar> vehicle;
    bool demonstration = false;
    std::vector<int> lightStates{1, 0, 1, 0};
    std::vector<RuleCall> calls;
    std::vector<int> stopVerdicts;
    std::vector<double> stopWatchDue;
    int edgeContactCount = 0;
    double now = 0.0;

private:
    void handle(b2Contact* contact, bool isBegin);
    void setVelocity(b2Vec2 velocity);
};

}  // namespace simtest

// The rule state machines the vehicle keeps between contacts: stop boxes, wheel track,
// winding road, both kinds of parking, acceleration zones and the signalled crossroads.
#include <algorithm>
#include <cmath>

#include "sim/PhysicCar.h"

namespace {

constexpr float kStopWatchInterval = 0.4f;

bool allEqual(const std::vector<int>& lines) {
    return std::adjacent_find(lines.begin(), lines.end(), std::not_equal_to<int>()) == lines.end();
}

/// The vehicle type a parking kind belongs to: 7 and 9 the truck's, 8 and 10 the car's.
int parkingOwnType(int kind) { return (kind == 7 || kind == 9) ? VehicleTruck : VehicleCar; }

}  // namespace

void PhysicCar::resetCrossLineStatus() {
    lastLightIndex = -1;
    crossEntryLines.clear();
    crossExitLines.clear();
}

void PhysicCar::resetTestUnitStopCar() {
    stopBoxArmed = false;
    onStopLine = false;
}

void PhysicCar::resetTestUnitDrivePath() { pathCheckCount = 0; }

void PhysicCar::resetParkingCounter() {
    parkTiresInside = 0;
    parkRearTiresOnEnd = 0;
    parkMaxInside = 0;
    parkComplete = false;
}

int PhysicCar::handleUnitTestStopCar(int value, int /*kind*/, bool isBegin) {
    if (value == 1) {
        onStopLine = isBegin;
        return 0;
    }
    if (value != 0) return 0;
    if (isBegin) {
        if (stopBoxArmed) return 0;
        resetTestUnitStopCar();
        stopBoxArmed = true;
        keepTrackingCarSpeed();
        return 0;
    }
    if (stopBoxArmed) {
        stopBoxArmed = false;
        return 2;
    }
    return getVerhicleSpeed() < 0.0f ? 4 : 0;
}

int PhysicCar::keepTrackingCarSpeed() {
    if (!stopBoxArmed) return 0;
    if (std::abs(getVerhicleSpeed()) < 0.1f) {
        if (!isDemonstration()) {
            const int result = onStopLine ? 1 : 3;
            stopBoxArmed = false;
            if (owner) owner->verhicleHasStopTestWithResult(result);
            return result;
        }
        if (onStopLine) {
            stopBoxArmed = false;
            owner->verhicleHasStopTestWithResult(1);
            return 1;
        }
    }
    if (owner) owner->scheduleKeepTrackingCarSpeed(kStopWatchInterval);
    return 0;
}

int PhysicCar::handleUnitTestDrivePath(int value, int kind, bool /*isBegin*/) {
    switch (value) {
        case 0:
            resetTestUnitDrivePath();
            if (kind == 3 && vehicleType != VehicleTruck) return 1;
            if (kind == 4 && vehicleType != VehicleCar) return 1;
            return 0;
        case 1: return pathCheckCount == 2 ? 0 : 3;
        case 2:
        case 3: pathCheckCount += 1; return 0;
        case 4:
        case 5: return 2;
        case 6: return vehicleType == VehicleTruck ? 1 : 0;
        default: return 0;
    }
}

int PhysicCar::handleUnitTestDriveCurvePath(int value, int kind, bool /*isBegin*/) {
    if (value == 0) {
        if (kind == 5) return vehicleType != VehicleTruck ? 1 : 0;
        if (kind == 6) return vehicleType != VehicleCar ? 1 : 0;
    } else if (value == 1) {
        if (kind == 5) return vehicleType == VehicleTruck ? 1 : 0;
        if (kind == 6) return vehicleType == VehicleCar ? 1 : 0;
    }
    return 0;
}

int PhysicCar::countParkingPlace(bool isBegin) {
    parkTiresInside += isBegin ? 1 : -1;
    parkMaxInside = std::max(parkMaxInside, parkTiresInside);
    if (parkMaxInside == 4) parkComplete = true;
    if (!isBegin && parkTiresInside == 0 && parkMaxInside <= 3) return 5;
    return 0;
}

int PhysicCar::countParkingEndStrip(bool isBegin, bool isFront) {
    if (isFront) return 0;
    parkRearTiresOnEnd += isBegin ? 1 : -1;
    if (parkRearTiresOnEnd == 2 && parkTiresInside == 4) return 4;
    return 0;
}

int PhysicCar::handleUnitTestDriveParkingVertical(int value, int kind, bool isBegin, bool isFront) {
    const bool ownVehicle = vehicleType == parkingOwnType(kind);
    switch (value) {
        case 0:
            if (ownVehicle && isFront && isBegin) resetParkingCounter();
            return 0;
        case 1: return (isFront && isBegin && !ownVehicle) ? 1 : 0;
        case 2: return (ownVehicle && isFront && isBegin && !parkComplete) ? 5 : 0;
        case 3: return countParkingPlace(isBegin);
        case 4: return countParkingEndStrip(isBegin, isFront);
        default: return 0;
    }
}

int PhysicCar::handleUnitTestDriveParkingHorizal(int value, int kind, bool isBegin, bool isFront) {
    const bool ownVehicle = vehicleType == parkingOwnType(kind);
    switch (value) {
        case 0:
            if (ownVehicle && isFront && isBegin) resetParkingCounter();
            return 0;
        case 1: return (ownVehicle && isFront && isBegin && !parkComplete) ? 5 : 0;
        case 2:
            if (isBegin && !ownVehicle) return 1;
            return countParkingPlace(isBegin);
        case 3: return countParkingEndStrip(isBegin, isFront);
        default: return 0;
    }
}

int PhysicCar::handleChangeLimitSpeed(int value, bool isBegin) {
    if (value == 0) {
        inSpeedZoneA = isBegin;
        if (isBegin) return inSpeedZoneB ? 0 : 1;
        return inSpeedZoneB ? 2 : 0;
    }
    if (value == 1) {
        inSpeedZoneB = isBegin;
        if (!isBegin) return inSpeedZoneA ? 0 : 3;
    }
    return 0;
}

int PhysicCar::handleComingCrossLine(int line, bool isBegin, const std::vector<int>& lightStates) {
    if (line >= 0 && line <= 7) {
        if (!isBegin) return 0;
        if (crossEntryLines.size() < 2) {
            crossEntryLines.push_back(line);
            if (crossEntryLines.size() == 2) {
                const int light = line / 2;
                if (light != lastLightIndex) {
                    lastLightIndex = light;
                    // Before the light cycle has run there is no colour to break.
                    if (light < static_cast<int>(lightStates.size()) && lightStates[light] == 0) {
                        return 2;
                    }
                }
            }
        } else {
            crossExitLines.push_back(line);
        }
        return 0;
    }
    if (line != -1 || isBegin) return 0;

    if (crossExitLines.empty()) return 0;
    if (!allEqual(crossExitLines)) {
        resetCrossLineStatus();
        return 1;
    }
    if (crossEntryLines.empty()) return 0;
    if (!allEqual(crossEntryLines)) {
        resetCrossLineStatus();
        return 1;
    }
    const int entry = crossEntryLines.front();
    const int exit = crossExitLines.front();
    for (const b2Vec2& route : crossRoutes) {
        if (static_cast<int>(route.x) == entry) {
            resetCrossLineStatus();
            return static_cast<int>(route.y) == exit ? 0 : 1;
        }
    }
    resetCrossLineStatus();
    return 1;
}

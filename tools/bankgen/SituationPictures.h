// Situation pictures: junctions, a roundabout, lights, crossings and a traffic officer, drawn
// from above with the parts of tools/signs.
#pragma once

#include <string>
#include <vector>

#include "DiagramParts.h"
#include "Picture.h"

namespace bankgen {

/// Where a vehicle comes from: 0 south (bottom), 1 west, 2 north, 3 east; it drives towards
/// the centre on the right-hand side of the road.
struct Approach {
    signs::VehicleKind kind;
    signs::Rgb colour;
    int arm;
    enum Move { Straight, TurnLeft, TurnRight } move = Straight;
};

/// A sign standing at the roadside of an arm, facing the traffic of that arm.
struct ArmSign {
    std::string code;
    int arm;
};

/// A crossroads (or, when `arms` lacks one, a T-junction) with vehicles and signs.
Picture junctionPicture(const std::vector<Approach>& vehicles, signs::JunctionArms arms,
                        const std::vector<ArmSign>& armSigns);
/// A roundabout: `entering` waits at its arm, `circulating` is on the ring just to its left.
Picture roundaboutPicture(const Approach& entering, const Approach& circulating);
/// A vehicle from the south at a signal showing `light`, before or past the stop line.
Picture trafficLightPicture(const Approach& vehicle, signs::LightColour light, bool pastStopLine);
/// A vehicle approaching a zebra crossing with a person on it.
Picture zebraPicture(const Approach& vehicle);
/// A vehicle approaching a level crossing, barrier closed or open.
Picture railwayPicture(const Approach& vehicle, bool barrierClosed);
/// A traffic officer alone, arms as given.
Picture officerPicture(signs::OfficerArms arms);
/// One vehicle behind another on a straight road; the arrow shows it pulling out to pass.
Picture overtakingPicture(const Approach& behind, const Approach& ahead, bool solidCentreLine);

}  // namespace bankgen

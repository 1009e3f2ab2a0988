// Whether the road edges seal the road of the course picture: the simulator's solid edges are
// Box2D chains, which stop a tire only on one side of each edge, and only where they run. A
// tire must meet a solid edge wherever the picture shows grass beside the road.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace coursegen {

/// Every way from the road to the picture's grass that no solid edge closes, one line each:
/// a solid edge whose colliding side faces the grass while its other side is road, and grass
/// (farther than `tolerance` units from the asphalt) that the road reaches from the start pose
/// without crossing a solid edge. `pictureRoad` is the picture's asphalt (3000 x 3000 cells).
std::vector<std::string> checkEdgesSealRoad(const std::vector<std::uint8_t>& pictureRoad,
                                            const std::array<std::string, 18>& paths, double tolerance = 3.0);

}  // namespace coursegen

/*
 * Turns shapes into coloured triangles in node space and keeps them until cleared. Dots and round
 * line ends become fans, lines become two-triangle strips, and polygons are cut up by ear
 * clipping, with borders laid over them as thick segments. Rectangles and rounded rectangles are
 * reduced to lines or polygons first. Drawing transforms and tints a copy of the stored triangles,
 * so moving or fading the node needs no redrawing of its shapes.
 */
#include "platform/scene/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Two steps per unit of radius within limits: radius 3 gives 12, radius 10 gives 20, radius 50
// gives 64.
int circleSteps(float radius) { return std::clamp(static_cast<int>(radius * 2), 12, 64); }

// Shoelace sum over the edges, starting with the closing one. The result is positive for
// counter-clockwise outlines: the unit square (0,0), (1,0), (1,1), (0,1) gives 1.
float signedArea(const std::vector<Vec2>& v) {
    float area = 0;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) area += v[j].cross(v[i]);
    return area / 2;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return (b - a).cross(p - a) >= 0 && (c - b).cross(p - b) >= 0 && (a - c).cross(p - c) >= 0;
}
}  // namespace

// Repeatedly cuts off an ear, a convex corner whose triangle contains no other remaining vertex,
// until three vertices are left. A simple outline of n vertices gives n - 2 triangles, so five
// vertices give nine indices. Fewer than three vertices or zero area give none. The triples come
// out counter-clockwise for clipped ears, whatever the input winding.
std::vector<int> triangulatePolygon(const std::vector<Vec2>& vertices) {
    std::vector<int> result;
    if (vertices.size() < 3) return result;
    const float area = signedArea(vertices);
    if (area == 0) return result;
    std::vector<int> ring(vertices.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    // Only the index ring is turned round, so the results still refer to the caller's vertex
    // order.
    if (area < 0) std::reverse(ring.begin(), ring.end());  // work counter-clockwise

    // An upper bound on passes. Each pass either removes one vertex or returns through the fan
    // below, so the loop ends well before it.
    std::size_t guard = ring.size() * ring.size();
    while (ring.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const int ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
            const Vec2 a = vertices[ia], b = vertices[ib], c = vertices[ic];
            // In a counter-clockwise ring a convex corner turns left, which makes this cross
            // product positive.
            if ((b - a).cross(c - b) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (int k : ring) {
                if (k == ia || k == ib || k == ic) continue;
                if (insideTriangle(vertices[k], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            result.insert(result.end(), {ia, ib, ic});
            // Removing the tip joins its two neighbours; the scan then restarts, since their
            // corners have changed.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // A self-intersecting outline has no ear left: fill the rest as a fan.
        if (!clipped) {
            for (std::size_t i = 1; i + 1 < ring.size(); ++i)
                result.insert(result.end(), {ring[0], ring[i], ring[i + 1]});
            return result;
        }
    }
    if (ring.size() == 3) result.insert(result.end(), {ring[0], ring[1], ring[2]});
    return result;
}

DrawNode* DrawNode::create() { return createRef<DrawNode>(); }

DrawNode::DrawNode() = default;

bool DrawNode::init() { return Node::init(); }

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color) {
    // The texture coordinate is a placeholder, as these triangles are drawn without a texture.
    triangles_.push_back({a, color, Vec2()});
    triangles_.push_back({b, color, Vec2()});
    triangles_.push_back({c, color, Vec2()});
}

// Approximates a pie slice with `steps` triangles around the centre. Angles are in radians, and a
// positive sweep runs counter-clockwise with y pointing up. A full turn ends where it began, which
// closes the circle.
void DrawNode::addFan(const Vec2& center, float radius, float fromAngle, float sweep, int steps, Color4B color) {
    Vec2 previous = center + Vec2(std::cos(fromAngle), std::sin(fromAngle)) * radius;
    for (int i = 1; i <= steps; ++i) {
        const float angle = fromAngle + sweep * i / steps;
        const Vec2 next = center + Vec2(std::cos(angle), std::sin(angle)) * radius;
        addTriangle(center, previous, next, color);
        previous = next;
    }
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
    if (radius <= 0) return;
    addFan(center, radius, 0, 2 * kPi, circleSteps(radius), color.toColor4B());
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (radius <= 0) return;
    const Vec2 along = to - from;
    const float length = along.length();
    // A segment without length has no direction to build a normal from, so it becomes a dot.
    if (length == 0) {
        drawDot(from, radius, color);
        return;
    }
    const Color4B c = color.toColor4B();
    // Perpendicular to the segment and `radius` long: from (0,0) to (10,0) with radius 2 it is
    // (0,2), so the body spans y from -2 to 2.
    const Vec2 normal = Vec2(-along.y, along.x) * (radius / length);
    addTriangle(from + normal, from - normal, to - normal, c);
    addTriangle(from + normal, to - normal, to + normal, c);
    // In that example the angle is 90 degrees: the cap at `from` sweeps from 90 to 270, on the far
    // side from `to`, and the other cap covers the opposite half.
    const float angle = std::atan2(normal.y, normal.x);
    const int steps = std::max(6, circleSteps(radius) / 2);
    addFan(from, radius, angle, kPi, steps, c);      // cap behind `from`
    addFan(to, radius, angle + kPi, kPi, steps, c);  // cap beyond `to`
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    const Vec2 along = to - from;
    const float length = along.length();
    // Unlike drawSegment, a line without length draws nothing, and the ends are flat.
    if (length == 0) return;
    const Color4B c = color.toColor4B();
    const Vec2 normal = Vec2(-along.y, along.x) * (0.5f / length);
    addTriangle(from + normal, from - normal, to - normal, c);
    addTriangle(from + normal, to - normal, to + normal, c);
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!vertices || count < 2) return;
    drawPolygon(std::vector<Vec2>(vertices, vertices + count), fillColor, borderWidth, borderColor);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    // Two points are accepted because they can still carry a border, though they enclose nothing
    // to fill.
    if (vertices.size() < 2) return;
    const Color4B fill = fillColor.toColor4B();
    if (fill.a > 0) {
        const std::vector<int> indices = triangulatePolygon(vertices);
        // The fill is added before the border so that the border lies on top.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            addTriangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], fill);
    }
    if (borderWidth > 0 && borderColor.toColor4B().a > 0) {
        // The modulo closes the outline from the last vertex to the first. A segment takes a
        // radius, hence half the width; its round ends fill the gaps at the corners.
        for (std::size_t i = 0; i < vertices.size(); ++i)
            drawSegment(vertices[i], vertices[(i + 1) % vertices.size()], borderWidth / 2, borderColor);
    }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // The corners may be given in either order, since the triangulation copes with both windings.
    // A border width of 0 leaves the fill alone.
    const std::vector<Vec2> corners = {origin, Vec2(destination.x, origin.y), destination,
                                       Vec2(origin.x, destination.y)};
    drawPolygon(corners, color, 0, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    for (int i = 0; i < 4; ++i) drawLine(corners[i], corners[(i + 1) % 4], color);
}

std::vector<Vec2> DrawNode::roundedRectPoints(const Vec2& origin, const Vec2& destination, float cornerRadius,
                                              unsigned segmentsPerCorner) {
    const float minX = std::min(origin.x, destination.x), maxX = std::max(origin.x, destination.x);
    const float minY = std::min(origin.y, destination.y), maxY = std::max(origin.y, destination.y);
    // For a 100 by 40 rectangle a radius of 30 is cut to 20. A negative radius becomes 0 and gives
    // the four plain corners.
    const float r = std::clamp(cornerRadius, 0.f, std::min(maxX - minX, maxY - minY) / 2);
    if (r <= 0 || segmentsPerCorner == 0)
        return {Vec2(minX, minY), Vec2(maxX, minY), Vec2(maxX, maxY), Vec2(minX, maxY)};
    // Corner centres counter-clockwise from bottom-right, each arc sweeping a quarter turn.
    const Vec2 centres[4] = {Vec2(maxX - r, minY + r), Vec2(maxX - r, maxY - r), Vec2(minX + r, maxY - r),
                             Vec2(minX + r, minY + r)};
    std::vector<Vec2> points;
    // Each arc includes both of its ends, so 4 segments per corner make 5 points and 20 in total.
    points.reserve(4 * (segmentsPerCorner + 1));
    for (int corner = 0; corner < 4; ++corner) {
        // The arcs start at -90, 0, 90 and 180 degrees, matching the order of the centres; the
        // straight sides arise between the end of one arc and the start of the next.
        const float start = -kPi / 2 + corner * kPi / 2;
        for (unsigned i = 0; i <= segmentsPerCorner; ++i) {
            const float angle = start + (kPi / 2) * i / segmentsPerCorner;
            points.push_back(centres[corner] + Vec2(std::cos(angle), std::sin(angle)) * r);
        }
    }
    return points;
}

void DrawNode::drawRoundedRect(const Vec2& origin, const Vec2& destination, float cornerRadius,
                               unsigned segmentsPerCorner, const Color4F& fillColor, float borderWidth,
                               const Color4F& borderColor) {
    drawPolygon(roundedRectPoints(origin, destination, cornerRadius, segmentsPerCorner), fillColor, borderWidth,
                borderColor);
}

void DrawNode::clear() { triangles_.clear(); }

void DrawNode::draw(DrawList& list, const AffineTransform& nodeToWorld) {
    if (triangles_.empty()) return;
    // Works on a copy because the stored triangles must stay in node space with their own colours
    // for the next frame.
    std::vector<DrawVertex> world = triangles_;
    const uint8_t opacity = getDisplayedOpacity();
    const Color3B tint = getDisplayedColor();
    for (DrawVertex& v : world) {
        v.position = nodeToWorld.apply(v.position);
        // Each channel is scaled by tint or opacity over 255 and rounded down: 200 with a tint of
        // 128 gives 100, and 255 leaves it unchanged. The products are computed as int, so they do
        // not overflow a byte.
        v.color =
            Color4B(static_cast<uint8_t>(v.color.r * tint.r / 255), static_cast<uint8_t>(v.color.g * tint.g / 255),
                    static_cast<uint8_t>(v.color.b * tint.b / 255), static_cast<uint8_t>(v.color.a * opacity / 255));
    }
    list.addTriangles(nullptr, std::move(world));
}

}  // namespace platform

// The line drawer: dots, thick segments with round ends, filled polygons with an optional
// border and rounded rectangles, kept as triangles until cleared.
#pragma once

#include <vector>

#include "platform/render/DrawList.h"
#include "platform/scene/Node.h"

namespace platform {

class DrawNode : public Node {
public:
    static DrawNode* create();
    DrawNode();
    bool init() override;
    const char* getClassName() const override { return "DrawNode"; }

    void drawDot(const Vec2& center, float radius, const Color4F& color);
    /// A line `2 × radius` thick with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    /// A line one unit thick.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    /// A filled polygon (convex or not, either winding) with a border `borderWidth` thick
    /// centred on its edges; a transparent fill or a zero border is skipped.
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    /// A rectangle between two corners with rounded corners: each corner an arc of
    /// `segmentsPerCorner` steps (the radius is cut to half the shorter side).
    void drawRoundedRect(const Vec2& origin, const Vec2& destination, float cornerRadius, unsigned segmentsPerCorner,
                         const Color4F& fillColor, float borderWidth, const Color4F& borderColor);
    /// The outline points `drawRoundedRect` fills, counter-clockwise.
    static std::vector<Vec2> roundedRectPoints(const Vec2& origin, const Vec2& destination, float cornerRadius,
                                               unsigned segmentsPerCorner);

    void clear();
    /// What has been drawn, in node space.
    const std::vector<DrawVertex>& getTriangles() const { return triangles_; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color);
    void addFan(const Vec2& center, float radius, float fromAngle, float sweep, int steps, Color4B color);
    std::vector<DrawVertex> triangles_;
};

/// Triangulates a simple polygon (ear clipping); index triples into `vertices`.
std::vector<int> triangulatePolygon(const std::vector<Vec2>& vertices);

}  // namespace platform

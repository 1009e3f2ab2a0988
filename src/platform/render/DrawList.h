// What one frame draws: a flat list of triangle batches and clip changes, in world
// (design-unit, y-up) coordinates, built by walking the node tree. Backends consume it.
#pragma once

#include <vector>

#include "platform/base/Geometry.h"

namespace platform {

class Texture;

struct DrawVertex {
    Vec2 position;  ///< world coordinates
    Color4B color;  ///< multiplied with the texture (or the fill when untextured)
    Vec2 uv;        ///< 0..1 texture coordinates, y down (0 = top row)
};

struct DrawCommand {
    enum class Kind { Triangles, PushClip, PopClip };
    Kind kind = Kind::Triangles;
    /// Not owned; kept alive by the node that drew it until the list is consumed.
    Texture* texture = nullptr;
    /// Every three vertices make one triangle.
    std::vector<DrawVertex> vertices;
    /// For PushClip: the clip rectangle in world coordinates (intersected with the current one).
    Rect clip;
};

class DrawList {
public:
    void addTriangles(Texture* texture, std::vector<DrawVertex> vertices);
    /// A textured or plain quad; corners in order bottom-left, bottom-right, top-right, top-left.
    void addQuad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color4B color);
    void pushClip(const Rect& worldRect);
    void popClip();
    void clear() { commands_.clear(); }
    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace platform

/*
 * Collects a frame's drawing as commands in call order, the order in which a backend reads them
 * back. Quads become two triangles and go through addTriangles, while a clip change adds its own
 * command and so ends the batch before it.
 */
#include "platform/render/DrawList.h"

namespace platform {

void DrawList::addTriangles(Texture* texture, std::vector<DrawVertex> vertices) {
    // Fewer than three vertices make no triangle, so no command is added.
    if (vertices.size() < 3) return;
    // Consecutive batches of the same texture merge, so a frame stays a few commands.
    if (!commands_.empty() && commands_.back().kind == DrawCommand::Kind::Triangles &&
        commands_.back().texture == texture) {
        auto& v = commands_.back().vertices;
        v.insert(v.end(), vertices.begin(), vertices.end());
        return;
    }
    DrawCommand command;
    command.texture = texture;
    command.vertices = std::move(vertices);
    commands_.push_back(std::move(command));
}

void DrawList::addQuad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color4B color) {
    std::vector<DrawVertex> v;
    v.reserve(6);
    // The triangles 0, 1, 2 and 0, 2, 3 share the diagonal from corner 0 to corner 2.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) v.push_back({corners[i], color, uvs[i]});
    addTriangles(texture, std::move(v));
}

void DrawList::pushClip(const Rect& worldRect) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::PushClip;
    command.clip = worldRect;
    commands_.push_back(std::move(command));
}

void DrawList::popClip() {
    DrawCommand command;
    command.kind = DrawCommand::Kind::PopClip;
    commands_.push_back(std::move(command));
}

}  // namespace platform

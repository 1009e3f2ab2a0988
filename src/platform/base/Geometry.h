// Points, sizes, rectangles, colours and 2D affine transforms in design units.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

// A plain pair of floats passed by value; most operators return a new vector, and only the
// compound assignments change this one.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Divides by `s` as given, so `s` must be non-zero for a finite result.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares exactly, with no tolerance: results that differ by rounding are unequal, and a NaN
    // component makes a vector unequal even to itself.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing distances; for (3, 4) this is 25 while `length`
    // gives 5, so compare it with a squared limit.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // The z part of the 3D cross product. Its sign tells which side `o` lies on: (1, 0) with (0,
    // 1) gives 1, the reverse order gives -1, and parallel vectors give 0.
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

// `origin` is the corner with the smallest x and y as long as width and height are not negative;
// the min/max getters and both tests below rely on that.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    /// Edges included.
    constexpr bool containsPoint(Vec2 p) const {
        // Because edges count, neighbours share their border: (0, 0, 10, 10) and (10, 0, 10, 10)
        // both contain the point (10, 5).
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        // Looks for a gap on either axis and negates the result. The comparisons are strict, so
        // rectangles that merely touch at an edge or corner still intersect.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& r) const { return origin == r.origin && size == r.size; }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Color3B o) const { return !(*this == o); }
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Not explicit, so a Color3B can be passed where a Color4B is expected and becomes opaque.
    constexpr Color4B(Color3B c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(Color4B o) const { return !(*this == o); }
    constexpr Color3B rgb() const { return {r, g, b}; }
};

/// Floating-point colour, 0..1 per channel (what the line drawer takes).
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Maps bytes to fractions, so 255 becomes 1 and 51 becomes 0.2.
    constexpr Color4F(Color4B c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    Color4B toColor4B() const {
        // Clamping comes first so that the scaled number fits a byte: 1.5 gives 255 and -0.2 gives
        // 0. Rounding rather than truncating turns 0.5 (127.5) into 128.
        auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
        return {q(r), q(g), q(b), q(a)};
    }
};

/// x' = a·x + c·y + tx ; y' = b·x + d·y + ty
struct AffineTransform {
    // The defaults form the identity. (a, b) is where the x unit vector goes, (c, d) where the y
    // unit vector goes, and (tx, ty) where the origin goes.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr AffineTransform identity() { return {}; }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The transform that applies `inner` first, then this.
    constexpr AffineTransform operator*(const AffineTransform& inner) const {
        // Order matters. With T moving x by 10 and S doubling, T * S takes x = 1 to 12 (double,
        // then move), while S * T takes it to 22 (move, then double).
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    AffineTransform inverse() const {
        // A zero determinant means the transform flattens the plane, so no inverse exists; the
        // identity is returned and the caller gets no other signal.
        float det = a * d - b * c;
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The new translation is the old one sent through the inverted 2x2 part and negated. For
        // scale 2 and tx 10 this gives scale 0.5 and tx -5, which takes 12 back to 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// Axis-aligned bounds of a transformed rectangle.
    Rect applyToRect(const Rect& r) const {
        // All four corners are needed because rotation or skew can make any of them the extreme
        // one. A quarter turn (a 0, b 1, c -1, d 0) takes (0, 0, 2, 1) to (-1, 0, 1, 2).
        Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                     apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
        // Starts from a real corner, not zero, so the bounds are not stretched to include the
        // origin.
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (auto& q : p) {
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

}  // namespace platform

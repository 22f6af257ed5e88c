#pragma once
// An axis-aligned rectangle: x and y are its minimum corner (XMin, YMin) and
// XMax is x + width, whatever the sign of width; a rectangle with a negative
// size therefore contains and overlaps nothing. Contains includes the minimum
// edges and excludes the maximum ones. == is exact.

#include "engine/math/Vector.h"

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect Zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr Vector2 Position() const { return {x, y}; }
    void SetPosition(Vector2 value) {
        x = value.x;
        y = value.y;
    }
    constexpr Vector2 Size() const { return {width, height}; }
    void SetSize(Vector2 value) {
        width = value.x;
        height = value.y;
    }
    constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    void SetCenter(Vector2 value) {
        x = value.x - width / 2.0f;
        y = value.y - height / 2.0f;
    }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr float XMin() const { return x; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMin() const { return y; }
    constexpr float YMax() const { return y + height; }
    // Moving one edge keeps the opposite edge where it is.
    void SetXMin(float value) {
        float oldXMax = x + width;
        x = value;
        width = oldXMax - x;
    }
    void SetXMax(float value) { width = value - x; }
    void SetYMin(float value) {
        float oldYMax = y + height;
        y = value;
        height = oldYMax - y;
    }
    void SetYMax(float value) { height = value - y; }

    constexpr bool Contains(Vector2 point) const {
        return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
    }
    constexpr bool Contains(Vector3 point) const { return Contains(Vector2(point)); }
    // True when the interiors overlap; touching edges do not count.
    constexpr bool Overlaps(const Rect& other) const {
        return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

}  // namespace Engine

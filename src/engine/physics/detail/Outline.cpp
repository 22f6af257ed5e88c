/*
 * Cleans a closed outline and cuts it into convex pieces for the solver: ear clipping into
 * triangles, then greedy merging of neighbours. SplitConvex first turns the outline
 * counter-clockwise, because the helpers read a positive Cross as a left turn and would see a
 * clockwise outline as full of dents. It does not weld, so BuildCollider runs WeldOutline before
 * it. Nothing is shared between calls.
 */
#include "engine/physics/detail/Outline.h"

#include <algorithm>
#include <cmath>

namespace Engine::Detail {

namespace {

// Twice the signed area of o, a, b, above 0 for a left turn: (0,0), (1,0), (0,1) give 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Points on an edge count as inside. Needs a, b, c counter-clockwise.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

bool IsConvex(const std::vector<Vector2>& polygon) {
    size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        if (Cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]) < 0.0f) return false;
    }
    return true;
}

// Drops points that lie on the line through their neighbours.
std::vector<Vector2> DropStraightPoints(std::vector<Vector2> polygon, float minArea) {
    bool changed = true;
    while (changed && polygon.size() > 3) {
        changed = false;
        for (size_t i = 0; i < polygon.size(); ++i) {
            size_t n = polygon.size();
            Vector2 prev = polygon[(i + n - 1) % n];
            Vector2 next = polygon[(i + 1) % n];
            // minArea is held against twice the triangle's area, so slight bends go too. The scan
            // restarts after an erase, since the neighbours have changed.
            if (std::fabs(Cross(prev, polygon[i], next)) <= minArea) {
                polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                break;
            }
        }
    }
    return polygon;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::vector<Vector2>> Triangulate(std::vector<Vector2> polygon, bool& complete) {
    std::vector<std::vector<Vector2>> triangles;
    while (polygon.size() > 3) {
        size_t n = polygon.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            Vector2 a = polygon[(i + n - 1) % n];
            Vector2 b = polygon[i];
            Vector2 c = polygon[(i + 1) % n];
            float turn = Cross(a, b, c);
            if (turn < 0.0f) continue;
            bool blocked = false;
            for (size_t j = 0; j < n && !blocked; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                Vector2 p = polygon[j];
                // An outline that touches itself repeats a corner; such a twin must not block the
                // ear.
                if (p.Equals(a) || p.Equals(b) || p.Equals(c)) continue;
                blocked = InTriangle(p, a, b, c);
            }
            if (blocked) continue;
            // A point with a turn of exactly 0 is taken out without making a triangle.
            if (turn > 0.0f) triangles.push_back({a, b, c});
            polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) {
            // No ear is left; the triangles found so far are still returned.
            complete = false;
            return triangles;
        }
    }
    if (polygon.size() == 3 && Cross(polygon[0], polygon[1], polygon[2]) > 0.0f) triangles.push_back(polygon);
    return triangles;
}

// Joins two counter-clockwise polygons along a shared edge, when they have one.
bool Join(const std::vector<Vector2>& a, const std::vector<Vector2>& b, std::vector<Vector2>& joined) {
    size_t na = a.size();
    size_t nb = b.size();
    for (size_t i = 0; i < na; ++i) {
        Vector2 p = a[i];
        Vector2 q = a[(i + 1) % na];
        for (size_t j = 0; j < nb; ++j) {
            // Both polygons run counter-clockwise, so the shared edge has opposite directions in
            // them.
            if (!(b[j].Equals(q) && b[(j + 1) % nb].Equals(p))) continue;
            joined.clear();
            // a from q round to p, then b after p round to before q.
            for (size_t k = 0; k < na; ++k) joined.push_back(a[(i + 1 + k) % na]);
            // Starts at 2 because q and p are in already: two triangles give 3 + 1 = 4 points.
            for (size_t k = 2; k < nb; ++k) joined.push_back(b[(j + k) % nb]);
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<Vector2> WeldOutline(const std::vector<Vector2>& points, float weld) {
    std::vector<Vector2> kept;
    float weldSquared = weld * weld;
    for (Vector2 point : points) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) return {};
        // Measured from the last kept point, so tiny steps add up: with weld 0.5, x of 0, 0.3, 0.6
        // keeps 0 and 0.6.
        if (!kept.empty() && (point - kept.back()).SqrMagnitude() <= weldSquared) continue;
        kept.push_back(point);
    }
    while (kept.size() > 1 && (kept.back() - kept.front()).SqrMagnitude() <= weldSquared) kept.pop_back();
    return kept;
}

// A counter-clockwise unit square gives 2; fewer than three points give 0.
float TwiceSignedArea(const std::vector<Vector2>& points) {
    float area = 0.0f;
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = points[i];
        Vector2 b = points[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

std::vector<std::vector<Vector2>> SplitConvex(const std::vector<Vector2>& outline, size_t maxVertices, float minArea,
                                              bool& complete) {
    complete = true;
    if (outline.size() < 3) return {};
    std::vector<Vector2> polygon = outline;
    float area = TwiceSignedArea(polygon);
    // The negated test also turns away a NaN area.
    if (!(std::fabs(area) > 2.0f * minArea)) return {};
    if (area < 0.0f) std::reverse(polygon.begin(), polygon.end());
    polygon = DropStraightPoints(std::move(polygon), minArea);
    if (polygon.size() <= maxVertices && IsConvex(polygon)) return {polygon};

    std::vector<std::vector<Vector2>> pieces = Triangulate(polygon, complete);
    // Greedy merging of neighbours while the result stays convex and small.
    bool merged = true;
    std::vector<Vector2> joined;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                // The two shared corners count once: two quads make at most 6 points.
                if (pieces[i].size() + pieces[j].size() - 2 > maxVertices) continue;
                if (!Join(pieces[i], pieces[j], joined)) continue;
                std::vector<Vector2> candidate = DropStraightPoints(joined, minArea);
                if (candidate.size() > maxVertices || !IsConvex(candidate)) continue;
                pieces[i] = std::move(candidate);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
    std::erase_if(pieces,
                  [minArea](const std::vector<Vector2>& piece) { return !(TwiceSignedArea(piece) > 2.0f * minArea); });
    return pieces;
}

}  // namespace Engine::Detail

#pragma once
// Internal: splitting an outline into convex pieces the solver accepts.

#include <cstddef>
#include <vector>

#include "engine/math/Vector.h"

namespace Engine::Detail {

// Drops points closer than `weld` to the previous kept one (the last also
// against the first).
std::vector<Vector2> WeldOutline(const std::vector<Vector2>& points, float weld);

// Twice the signed area (positive counter-clockwise).
float TwiceSignedArea(const std::vector<Vector2>& points);

// Splits a simple closed outline (either winding) into convex
// counter-clockwise pieces of at most `maxVertices` points, each with an area
// above `minArea`. Empty when the outline is degenerate (under three points
// or no area). `complete` turns false when part of it could not be split (an
// outline that crosses itself).
std::vector<std::vector<Vector2>> SplitConvex(const std::vector<Vector2>& outline, size_t maxVertices, float minArea,
                                              bool& complete);

}  // namespace Engine::Detail

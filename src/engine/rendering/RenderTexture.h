#pragma once
// RenderTexture: a texture a camera draws into, as a record the game reads:
// its size in pixels and the bits of its depth buffer. Shared through
// shared_ptr by the camera that targets it and the materials that show it.

#include <cstdint>

namespace Engine {

class RenderTexture {
public:
    RenderTexture(int32_t width, int32_t height, int32_t depth) : m_width(width), m_height(height), m_depth(depth) {}

    int32_t Width() const noexcept { return m_width; }
    int32_t Height() const noexcept { return m_height; }
    int32_t Depth() const noexcept { return m_depth; }

private:
    int32_t m_width;
    int32_t m_height;
    int32_t m_depth;
};

}  // namespace Engine

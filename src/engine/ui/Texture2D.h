#pragma once
// Texture2D: an image as state the game reads: its size in pixels and, when
// someone filled it, its pixels. Nothing is uploaded or drawn. Textures are
// shared through shared_ptr.
//
// Threads: main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

class Texture2D {
public:
    // Both at least 1; anything else throws ArgumentOutOfRangeException. The
    // pixels start clear.
    Texture2D(int32_t width, int32_t height, std::string name = {});

    const std::string& Name() const noexcept { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int32_t Width() const noexcept { return m_width; }
    int32_t Height() const noexcept { return m_height; }

    // Row by row from the bottom-left pixel. Outside the image throws
    // ArgumentOutOfRangeException.
    Color GetPixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, Color color);
    const std::vector<Color>& GetPixels() const noexcept { return m_pixels; }
    // Exactly Width() x Height() colours; another count throws ArgumentException.
    void SetPixels(std::vector<Color> pixels);

private:
    size_t IndexOf(int32_t x, int32_t y) const;

public:
    // Added to the mip level a sampler would pick; state only.
    float MipMapBias() const noexcept { return m_mipMapBias; }
    void SetMipMapBias(float bias) noexcept { m_mipMapBias = bias; }

private:
    float m_mipMapBias = 0.0f;
    std::string m_name;
    int32_t m_width;
    int32_t m_height;
    std::vector<Color> m_pixels;
};

}  // namespace Engine

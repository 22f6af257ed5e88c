/*
 * Stores an image as one flat array of colours, one row after another. Single-pixel access goes
 * through one bounds-checked index calculation, and the array's length stays width times height
 * from construction on.
 */
#include "engine/ui/Texture2D.h"

#include "runtime/Exception.h"

namespace Engine {

Texture2D::Texture2D(int32_t width, int32_t height, std::string name)
    : m_name(std::move(name)), m_width(width), m_height(height) {
    if (width < 1) throw Runtime::ArgumentOutOfRangeException("width", "A texture is at least one pixel wide.");
    if (height < 1) throw Runtime::ArgumentOutOfRangeException("height", "A texture is at least one pixel high.");
    // Runs after both checks, since a negative size would become huge when cast. Each side is
    // widened before multiplying, so the product isn't computed in 32 bits.
    m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color::Clear());
}

size_t Texture2D::IndexOf(int32_t x, int32_t y) const {
    if (x < 0 || x >= m_width) throw Runtime::ArgumentOutOfRangeException("x", "The pixel lies outside the texture.");
    if (y < 0 || y >= m_height) throw Runtime::ArgumentOutOfRangeException("y", "The pixel lies outside the texture.");
    // In a texture 4 wide, pixel (1, 2) is at 2 * 4 + 1 = 9.
    return static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x);
}

Color Texture2D::GetPixel(int32_t x, int32_t y) const { return m_pixels[IndexOf(x, y)]; }

void Texture2D::SetPixel(int32_t x, int32_t y, Color color) { m_pixels[IndexOf(x, y)] = color; }

void Texture2D::SetPixels(std::vector<Color> pixels) {
    // Checked before the move, so a wrong count leaves the old pixels in place.
    if (pixels.size() != m_pixels.size()) {
        throw Runtime::ArgumentException("The number of pixels does not match the texture's size.", "pixels");
    }
    m_pixels = std::move(pixels);
}

}  // namespace Engine

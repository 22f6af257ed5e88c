/*
 * Turns a texture into PNG bytes in two stages: it fills a tightly packed RGBA buffer, reversing
 * the row order, then hands that buffer to libpng's simplified write API, first to learn the size
 * and then to write.
 */
#include "engine/ui/ImageEncoding.h"

#include <png.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Texture2D.h"

namespace Engine {

namespace {

// Clamping comes first so that the rounded result fits a byte; 0.5 gives 127.5, which lround takes
// to 128.
uint8_t Channel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<uint8_t> ImageEncoding::EncodeToPng(const Texture2D& texture) {
    const auto width = static_cast<uint32_t>(texture.Width());
    const auto height = static_cast<uint32_t>(texture.Height());
    std::vector<uint8_t> pixels(size_t{width} * height * 4);
    for (uint32_t y = 0; y < height; ++y) {
        const auto textureY = static_cast<int32_t>(height - 1 - y);
        for (uint32_t x = 0; x < width; ++x) {
            const Color color = texture.GetPixel(static_cast<int32_t>(x), textureY);
            uint8_t* p = pixels.data() + (size_t{y} * width + x) * 4;
            p[0] = Channel(color.r);
            p[1] = Channel(color.g);
            p[2] = Channel(color.b);
            p[3] = Channel(color.a);
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; row stride 0 means rows follow each
    // other without padding.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace Engine

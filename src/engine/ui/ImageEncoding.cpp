#include "engine/ui/ImageEncoding.h"

#include <png.h>

#include <csetjmp>
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Texture2D.h"
#include "runtime/Exception.h"

namespace Engine {

namespace {

struct PngSink {
    std::vector<uint8_t> bytes;
    std::string error;
};

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    sink->bytes.insert(sink->bytes.end(), data, data + length);
}

void OnFlush(png_structp) {}

void OnError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    sink->error = message != nullptr ? message : "unknown error";
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

}  // namespace

std::vector<uint8_t> ImageEncoding::EncodeToPNG(const Texture2D& texture) {
    const auto width = static_cast<uint32_t>(texture.Width());
    const auto height = static_cast<uint32_t>(texture.Height());
    // Texture rows count from the bottom; the file's from the top.
    std::vector<uint8_t> pixels(size_t{width} * height * 4);
    for (uint32_t y = 0; y < height; ++y) {
        const auto textureY = static_cast<int32_t>(height - 1 - y);
        for (uint32_t x = 0; x < width; ++x) {
            const Color32 color(texture.GetPixel(static_cast<int32_t>(x), textureY));
            uint8_t* p = pixels.data() + (size_t{y} * width + x) * 4;
            p[0] = color.r;
            p[1] = color.g;
            p[2] = color.b;
            p[3] = color.a;
        }
    }
    std::vector<png_bytep> rows(height);
    for (uint32_t y = 0; y < height; ++y) rows[y] = pixels.data() + size_t{y} * width * 4;

    PngSink sink;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
    if (png == nullptr) throw Runtime::IOException("PNG encoding failed: out of memory");
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        throw Runtime::IOException("PNG encoding failed: " + sink.error);
    }
    png_set_write_fn(png, &sink, OnWrite, OnFlush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::move(sink.bytes);
}

}  // namespace Engine

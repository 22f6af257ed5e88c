#pragma once
// PNG and JPEG files made in memory for the image tests, written by libpng and libjpeg, and a
// chunk-level view of PNG files for making damaged ones. A file the encoders refuse is a fault of
// the test: it aborts the program.

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>
#include <png.h>
#include <jpeglib.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace ImageTestSupport {

struct PngPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 8;
    int colorType = PNG_COLOR_TYPE_RGBA;
    bool interlaced = false;
    // Packed rows as the file holds them, top row first; 16-bit samples big-endian.
    std::vector<uint8_t> rows;
    std::vector<png_color> palette;
    // The palette's alpha values (tRNS of a palette picture).
    std::vector<uint8_t> paletteAlpha;
    // The transparent colour of a grey or RGB picture (tRNS); grey uses `gray`.
    std::optional<png_color_16> colorKey;
};

[[noreturn]] inline void AbortOnPngError(png_structp, png_const_charp message) {
    std::fprintf(stderr, "the test PNG cannot be written: %s\n", message);
    std::abort();
}

inline void AppendPngBytes(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

inline void FlushNothing(png_structp) {}

inline std::vector<uint8_t> EncodePng(const PngPicture& picture) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, AbortOnPngError, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendPngBytes, FlushNothing);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!picture.palette.empty()) {
        png_set_PLTE(png, info, picture.palette.data(), static_cast<int>(picture.palette.size()));
    }
    if (!picture.paletteAlpha.empty() || picture.colorKey) {
        png_set_tRNS(png, info, picture.paletteAlpha.empty() ? nullptr : picture.paletteAlpha.data(),
                     static_cast<int>(picture.paletteAlpha.size()), picture.colorKey ? &*picture.colorKey : nullptr);
    }
    png_write_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> rows;
    for (uint32_t y = 0; y < picture.height; ++y) {
        rows.push_back(const_cast<png_bytep>(picture.rows.data()) + y * rowBytes);
    }
    if (picture.rows.size() != rowBytes * picture.height) AbortOnPngError(png, "the rows have the wrong size");
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// 8-bit RGBA rows, top row first.
inline std::vector<uint8_t> EncodeRgbaPng(uint32_t width, uint32_t height, std::vector<uint8_t> rgba) {
    return EncodePng({width, height, 8, PNG_COLOR_TYPE_RGBA, false, std::move(rgba), {}, {}, std::nullopt});
}

// A 2 x 2 RGBA picture: top row red, green; bottom row blue, half-transparent white.
inline std::vector<uint8_t> TwoByTwoRgbaPng() {
    return EncodeRgbaPng(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
}

[[noreturn]] inline void AbortOnJpegError(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    std::fprintf(stderr, "the test JPEG cannot be written: %s\n", message);
    std::abort();
}

// Rows of `components` (1: grey, 3: RGB) bytes a pixel, top row first, at the best quality and
// without chroma subsampling, so that flat areas come back within a step or two.
inline std::vector<uint8_t> EncodeJpeg(uint32_t width, uint32_t height, int components,
                                       const std::vector<uint8_t>& pixels, bool progressive = false) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.error_exit = AbortOnJpegError;
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = size_t{width} * static_cast<size_t>(components);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data()) + size_t{info.next_scanline} * rowBytes;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// ---- PNG chunks, for damaged files ------------------------------------------------------------

struct PngChunk {
    std::string type;
    std::vector<uint8_t> data;
    bool badCrc = false;
};

inline uint32_t ReadBigEndian(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

inline void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The chunks of a well-formed file.
inline std::vector<PngChunk> SplitPng(const std::vector<uint8_t>& png) {
    std::vector<PngChunk> chunks;
    for (size_t offset = 8; offset + 12 <= png.size();) {
        const uint32_t length = ReadBigEndian(&png[offset]);
        chunks.push_back({std::string(png.begin() + static_cast<ptrdiff_t>(offset + 4),
                                      png.begin() + static_cast<ptrdiff_t>(offset + 8)),
                          std::vector<uint8_t>(png.begin() + static_cast<ptrdiff_t>(offset + 8),
                                               png.begin() + static_cast<ptrdiff_t>(offset + 8 + length)),
                          false});
        offset += 12 + size_t{length};
    }
    return chunks;
}

inline std::vector<uint8_t> Compress(const std::vector<uint8_t>& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> out(size);
    compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    out.resize(size);
    return out;
}

// The file of the chunks, each with its checksum (spoiled where `badCrc`).
inline std::vector<uint8_t> JoinPng(const std::vector<PngChunk>& chunks) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (const PngChunk& chunk : chunks) {
        PutBigEndian(png, static_cast<uint32_t>(chunk.data.size()));
        std::vector<uint8_t> typed(chunk.type.begin(), chunk.type.end());
        typed.insert(typed.end(), chunk.data.begin(), chunk.data.end());
        png.insert(png.end(), typed.begin(), typed.end());
        const auto crc =
            static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), typed.data(), static_cast<uInt>(typed.size())));
        PutBigEndian(png, chunk.badCrc ? crc ^ 1u : crc);
    }
    return png;
}

inline PngChunk* FindChunk(std::vector<PngChunk>& chunks, const std::string& type) {
    for (PngChunk& chunk : chunks) {
        if (chunk.type == type) return &chunk;
    }
    return nullptr;
}

// The file with its header claiming another size; the image data stays as it was.
inline std::vector<uint8_t> WithClaimedSize(const std::vector<uint8_t>& png, uint32_t width, uint32_t height) {
    std::vector<PngChunk> chunks = SplitPng(png);
    std::vector<uint8_t> size;
    PutBigEndian(size, width);
    PutBigEndian(size, height);
    std::copy(size.begin(), size.end(), FindChunk(chunks, "IHDR")->data.begin());
    return JoinPng(chunks);
}

// The JPEG file with its frame header claiming another size.
inline std::vector<uint8_t> WithClaimedJpegSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height) {
    // Walks the marker segments after the start marker up to the frame header.
    for (size_t i = 2; i + 9 < jpeg.size();) {
        if (jpeg[i] != 0xff) break;
        const uint8_t marker = jpeg[i + 1];
        if (marker == 0xc0 || marker == 0xc2) {
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<uint8_t>(height);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<uint8_t>(width);
            return jpeg;
        }
        i += 2 + ((size_t{jpeg[i + 2]} << 8) | jpeg[i + 3]);
    }
    std::fprintf(stderr, "the test JPEG has no frame header\n");
    std::abort();
}

}  // namespace ImageTestSupport

/*
 * Builds PNG files byte by byte, so that a test can choose the header fields, the row filter and
 * the optional chunks itself. Filter prepares the rows for a PngSpec, and MakePng compresses them
 * and writes the chunks through PutChunk. Nothing is validated on the way: wrong sizes, unknown
 * filters or a missing palette go into the file as given, which the tests with damaged files
 * depend on.
 */
#pragma once
// Small PNG files made in memory for the artwork tests: raw pixel rows, each with the chosen filter
// applied, compressed with zlib into one IDAT chunk.

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace SpriteAssetTestSupport {

// Writes the highest byte first: 20000 (0x4E20) becomes 00 00 4E 20.
inline void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// `type` must have at least four characters. The length field counts the data only, while the CRC
// covers the type and the data.
inline void PutChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    PutBigEndian(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    PutBigEndian(png, static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), typed.data(), static_cast<uInt>(typed.size()))));
}

inline uint8_t PaethOf(uint8_t a, uint8_t b, uint8_t c) {
    // Kept as int because the estimate can leave the byte range: a = 0, b = 0, c = 255 gives -255.
    // Ties go to a first, then b, and a decoder must use the same order.
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Filters the rows (each `rowBytes` long) with `filter` and prefixes each with its filter byte.
inline std::vector<uint8_t> Filter(const std::vector<std::vector<uint8_t>>& rows, uint8_t filter, size_t stride) {
    std::vector<uint8_t> out;
    for (size_t y = 0; y < rows.size(); ++y) {
        out.push_back(filter);
        for (size_t x = 0; x < rows[y].size(); ++x) {
            // `stride` is the distance in bytes to the same channel of the previous pixel, 4 for
            // 8-bit RGBA. Neighbours outside the picture count as 0.
            const uint8_t left = x >= stride ? rows[y][x - stride] : 0;
            // Reads the row above at the same index, so no row may be longer than the one before
            // it.
            const uint8_t up = y > 0 ? rows[y - 1][x] : 0;
            const uint8_t upLeft = (y > 0 && x >= stride) ? rows[y - 1][x - stride] : 0;
            uint8_t predicted = 0;
            switch (filter) {
                case 1: predicted = left; break;
                case 2: predicted = up; break;
                // The sum is formed as int, so 255 + 255 gives an average of 255 instead of
                // overflowing first.
                case 3: predicted = static_cast<uint8_t>((left + up) / 2); break;
                case 4: predicted = PaethOf(left, up, upLeft); break;
                default: break;
            }
            // Wraps modulo 256 on purpose: 0 - 255 is stored as 1, and the decoder's addition
            // wraps back to 0.
            out.push_back(static_cast<uint8_t>(rows[y][x] - predicted));
        }
    }
    return out;
}

inline std::vector<uint8_t> Compress(const std::vector<uint8_t>& raw) {
    // First the upper bound used to size the buffer; compress then replaces it with the real
    // length, to which the buffer is cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> out(size);
    compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    out.resize(size);
    return out;
}

// Tests fill this by position, so changing the order of the fields changes the meaning of their
// initializers.
struct PngSpec {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bitDepth = 8;
    uint8_t colorType = 6;
    uint8_t interlace = 0;
    // The already filtered image data (all passes for an interlaced image).
    std::vector<uint8_t> filtered;
    std::vector<uint8_t> palette;
    // Holds one alpha value for each palette entry, or the 16-bit samples of the transparent
    // colour for RGB images.
    std::vector<uint8_t> transparency;
};

inline std::vector<uint8_t> MakePng(const PngSpec& spec) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, spec.width);
    PutBigEndian(header, spec.height);
    header.insert(header.end(), {spec.bitDepth, spec.colorType, 0, 0, spec.interlace});
    PutChunk(png, "IHDR", header);
    // The palette has to come before the transparency, and both before IDAT. Empty lists write no
    // chunk at all, which is how a test gets a palette image without a palette.
    if (!spec.palette.empty()) PutChunk(png, "PLTE", spec.palette);
    if (!spec.transparency.empty()) PutChunk(png, "tRNS", spec.transparency);
    PutChunk(png, "IDAT", Compress(spec.filtered));
    PutChunk(png, "IEND", {});
    return png;
}

// A 2 x 2 RGBA image: top row red, green; bottom row blue, half-transparent white.
inline std::vector<uint8_t> TwoByTwoRgba(uint8_t filter = 0) {
    return MakePng({2, 2, 8, 6, 0,
                    Filter({{255, 0, 0, 255, 0, 255, 0, 255}, {0, 0, 255, 255, 255, 255, 255, 128}}, filter, 4),
                    {}, {}});
}

}  // namespace SpriteAssetTestSupport

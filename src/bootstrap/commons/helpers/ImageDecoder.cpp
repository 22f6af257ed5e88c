/*
 * Decodes PNG bytes into a texture, with zlib for the compressed part. ReadChunks checks the
 * container and gathers header, palette, transparency and compressed data; Inflate unpacks these
 * to the exact size the header implies; Place undoes the row filters and writes the colours. Each
 * step relies on members filled by the one before, and chunk data accumulates, so a decoder serves
 * one image. A failing step sets `failure` and the result is null.
 */
#include "bootstrap/commons/helpers/ImageDecoder.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "engine/math/Color.h"
#include "engine/ui/Texture2D.h"

namespace Brask::Tezra::Commons::Assets {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kMaxSide = 16384;
// 2^24 pixels, such as 4096 x 4096. Both limits apply: 16384 x 1024 passes, 16384 x 1025 does not.
constexpr uint64_t kMaxPixels = uint64_t{1} << 24;

uint32_t ReadBigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The IHDR fields and the sizes derived from them. Meaningful only once ReadHeader has accepted
// them, as Channels takes any unlisted colour type for RGBA.
struct Header {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bitDepth = 0;
    uint8_t colorType = 0;
    uint8_t interlace = 0;

    uint32_t Channels() const {
        switch (colorType) {
            case 0: return 1;  // grey
            case 2: return 3;  // RGB
            case 3: return 1;  // palette index
            case 4: return 2;  // grey + alpha
            default: return 4;  // RGBA
        }
    }
    uint32_t BitsPerPixel() const { return Channels() * bitDepth; }
    // The filter's byte distance: a whole pixel, at least one byte.
    uint32_t FilterStride() const { return std::max<uint32_t>(1, BitsPerPixel() / 8); }
    // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    uint64_t RowBytes(uint32_t pixels) const { return (uint64_t{pixels} * BitsPerPixel() + 7) / 8; }
};

// Checks the colour type too: one that is not listed has no valid depth.
bool ValidDepth(uint8_t colorType, uint8_t depth) {
    switch (colorType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

// Picks whichever of left (a), up (b) and upper left (c) is nearest to a + b - c; ties go to a,
// then b. For 10, 20, 15 the estimate is 15, the distances are 5, 5, 0, and c wins. The estimate
// can leave 0..255, hence int.
uint8_t Paeth(uint8_t a, uint8_t b, uint8_t c) {
    const int p = int{a} + int{b} - int{c};
    const int pa = std::abs(p - int{a});
    const int pb = std::abs(p - int{b});
    const int pc = std::abs(p - int{c});
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes the filters of one image (a pass) in place: `data` holds `rows` lines of a filter byte and
// `rowBytes` bytes. The filter bytes are left in place.
bool Unfilter(uint8_t* data, uint64_t rows, uint64_t rowBytes, uint32_t stride) {
    // Rows go from top to bottom because each needs the restored row above it; the first row of a
    // pass takes zeros instead.
    const uint8_t* previous = nullptr;
    for (uint64_t y = 0; y < rows; ++y) {
        uint8_t* line = data + y * (rowBytes + 1);
        const uint8_t filter = line[0];
        uint8_t* row = line + 1;
        for (uint64_t x = 0; x < rowBytes; ++x) {
            // Already restored, as the row is rewritten from left to right; neighbours before its
            // start count as zero.
            const uint8_t left = x >= stride ? row[x - stride] : 0;
            const uint8_t up = previous ? previous[x] : 0;
            const uint8_t upLeft = (previous && x >= stride) ? previous[x - stride] : 0;
            switch (filter) {
                case 0: break;
                case 1: row[x] = static_cast<uint8_t>(row[x] + left); break;
                case 2: row[x] = static_cast<uint8_t>(row[x] + up); break;
                // Summed as int, since the sum can exceed a byte: 200 and 100 average to 150.
                case 3: row[x] = static_cast<uint8_t>(row[x] + ((int{left} + int{up}) >> 1)); break;
                case 4: row[x] = static_cast<uint8_t>(row[x] + Paeth(left, up, upLeft)); break;
                default: return false;
            }
        }
        previous = row;
    }
    return true;
}

// The sample `index` of a row at the header's bit depth, as an integer.
uint32_t Sample(const uint8_t* row, uint64_t index, uint8_t depth) {
    switch (depth) {
        case 16: return (uint32_t{row[index * 2]} << 8) | row[index * 2 + 1];
        case 8: return row[index];
        default: {
            // Small samples are packed from the high bits down: index 1 at depth 2 starts at bit
            // 2, so the shift is 8 - 2 - 2 = 4 and the mask 3.
            const uint64_t bit = index * depth;
            const uint32_t shift = 8 - depth - static_cast<uint32_t>(bit % 8);
            return (row[bit / 8] >> shift) & ((1u << depth) - 1);
        }
    }
}

struct Palette {
    std::vector<std::array<uint8_t, 4>> entries;
};

class PngDecoder {
public:
    explicit PngDecoder(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}

    std::shared_ptr<Engine::Texture2D> Decode(std::string name, std::string& failure) {
        if (!ReadChunks(failure)) return nullptr;
        std::vector<uint8_t> raw;
        if (!Inflate(raw, failure)) return nullptr;
        auto texture = std::make_shared<Engine::Texture2D>(static_cast<int32_t>(m_header.width),
                                                           static_cast<int32_t>(m_header.height), std::move(name));
        m_pixels.assign(uint64_t{m_header.width} * m_header.height, Engine::Color(0, 0, 0, 0));
        if (!Place(raw, failure)) return nullptr;
        texture->SetPixels(std::move(m_pixels));
        return texture;
    }

private:
    struct Pass {
        uint32_t x0, y0, dx, dy;
    };

    // The start and step of each pass: one covering everything, or the seven Adam7 passes in
    // stored order. ExpectedSize and Place both walk this list, so their sizes agree.
    std::vector<Pass> Passes() const {
        if (m_header.interlace == 0) return {{0, 0, 1, 1}};
        return {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    }
    // How many of start, start + step, ... lie below size: size 10, start 4, step 8 gives (6 + 7)
    // / 8 = 1. A start at or past the size gives 0, which also keeps the subtraction from
    // wrapping.
    static uint32_t Count(uint32_t size, uint32_t start, uint32_t step) {
        return size > start ? (size - start + step - 1) / step : 0;
    }
    uint64_t ExpectedSize() const {
        uint64_t total = 0;
        for (const Pass& pass : Passes()) {
            const uint32_t w = Count(m_header.width, pass.x0, pass.dx);
            const uint32_t h = Count(m_header.height, pass.y0, pass.dy);
            // Each row has one filter byte in front. An empty pass stores nothing, not even filter
            // bytes.
            if (w != 0 && h != 0) total += h * (m_header.RowBytes(w) + 1);
        }
        return total;
    }

    bool ReadChunks(std::string& failure) {
        if (m_bytes.size() < 8 || std::memcmp(m_bytes.data(), kPngSignature, 8) != 0) {
            failure = "it is not a PNG image";
            return false;
        }
        size_t offset = 8;
        bool haveHeader = false;
        bool ended = false;
        while (!ended) {
            // Length, type and checksum take 4 bytes each, so 12 is the smallest chunk. `offset`
            // never passes the end, so the subtraction cannot wrap.
            if (m_bytes.size() - offset < 12) {
                failure = "the PNG image is cut short";
                return false;
            }
            const uint32_t length = ReadBigEndian32(&m_bytes[offset]);
            // Compared with what is left rather than added to the offset, so a huge length cannot
            // overflow.
            if (length > m_bytes.size() - offset - 12) {
                failure = "the PNG image is cut short";
                return false;
            }
            const uint8_t* type = &m_bytes[offset + 4];
            const uint8_t* data = type + 4;
            const uint32_t crc = ReadBigEndian32(data + length);
            // The checksum covers the type and the data, not the length field.
            if (crc32(crc32(0, nullptr, 0), type, length + 4) != crc) {
                failure = "a PNG chunk is damaged";
                return false;
            }
            const std::string kind(reinterpret_cast<const char*>(type), 4);
            // The header has to come first because the transparency chunk is read according to its
            // colour type.
            if (!haveHeader && kind != "IHDR") {
                failure = "the PNG image has no header";
                return false;
            }
            if (kind == "IHDR") {
                if (haveHeader || length != 13 || !ReadHeader(data, failure)) {
                    // ReadHeader words only the size failure itself; for the rest the text is
                    // still empty here.
                    if (failure.empty()) failure = "the PNG header is malformed";
                    return false;
                }
                haveHeader = true;
            } else if (kind == "PLTE") {
                if (length % 3 != 0 || length / 3 > 256) {
                    failure = "the PNG palette is malformed";
                    return false;
                }
                // Entries start opaque; a transparency chunk may lower their alpha later.
                for (uint32_t i = 0; i < length; i += 3) m_palette.entries.push_back({data[i], data[i + 1], data[i + 2], 255});
            } else if (kind == "tRNS") {
                ReadTransparency(data, length);
            } else if (kind == "IDAT") {
                // One zlib stream may be split across several chunks at any byte, so the pieces
                // are joined before inflating.
                m_compressed.insert(m_compressed.end(), data, data + length);
            } else if (kind == "IEND") {
                ended = true;
            } else if ((type[0] & 0x20) == 0) {
                // A capital first letter (bit 0x20 clear) marks a chunk that decoding depends on;
                // other unknown chunks are skipped.
                failure = "the PNG image needs the unknown chunk " + kind;
                return false;
            }
            offset += size_t{length} + 12;
        }
        if (m_header.colorType == 3 && m_palette.entries.empty()) {
            failure = "the PNG image has no palette";
            return false;
        }
        return true;
    }

    bool ReadHeader(const uint8_t* data, std::string& failure) {
        m_header.width = ReadBigEndian32(data);
        m_header.height = ReadBigEndian32(data + 4);
        m_header.bitDepth = data[8];
        m_header.colorType = data[9];
        m_header.interlace = data[12];
        if (m_header.width == 0 || m_header.height == 0 || m_header.width > kMaxSide || m_header.height > kMaxSide ||
            uint64_t{m_header.width} * m_header.height > kMaxPixels) {
            failure = "the PNG image is empty or too large (" + std::to_string(m_header.width) + " x " +
                      std::to_string(m_header.height) + ")";
            return false;
        }
        // Compression and filter method have to be 0, and interlace 0 or 1.
        return ValidDepth(m_header.colorType, m_header.bitDepth) && data[10] == 0 && data[11] == 0 &&
               m_header.interlace <= 1;
    }

    // Palette images get an alpha per entry, so the palette must be read already; surplus values
    // are ignored. Grey and RGB images get one colour that counts as transparent. For other types,
    // or data too short for a colour, nothing changes.
    void ReadTransparency(const uint8_t* data, uint32_t length) {
        if (m_header.colorType == 3) {
            for (uint32_t i = 0; i < length && i < m_palette.entries.size(); ++i) m_palette.entries[i][3] = data[i];
        } else if (m_header.colorType == 0 && length >= 2) {
            m_colorKey = {(uint32_t{data[0]} << 8) | data[1], 0, 0};
            m_hasColorKey = true;
        } else if (m_header.colorType == 2 && length >= 6) {
            m_colorKey = {(uint32_t{data[0]} << 8) | data[1], (uint32_t{data[2]} << 8) | data[3],
                          (uint32_t{data[4]} << 8) | data[5]};
            m_hasColorKey = true;
        }
    }

    bool Inflate(std::vector<uint8_t>& raw, std::string& failure) {
        const uint64_t expected = ExpectedSize();
        raw.resize(static_cast<size_t>(expected));
        z_stream stream{};
        if (inflateInit(&stream) != Z_OK) {
            failure = "the decompressor could not start";
            return false;
        }
        stream.next_in = m_compressed.data();
        stream.avail_in = static_cast<uInt>(m_compressed.size());
        stream.next_out = raw.data();
        // The header limits keep this small: 2^24 pixels of at most 8 bytes, plus filter bytes,
        // fit a 32-bit count.
        stream.avail_out = static_cast<uInt>(raw.size());
        const int result = inflate(&stream, Z_FINISH);
        const uint64_t produced = stream.total_out;
        inflateEnd(&stream);
        // Both tests matter: a stream may end properly yet fill too little, and one with more data
        // than fits does not reach its end.
        if (result != Z_STREAM_END || produced != expected) {
            failure = "the PNG image data is damaged";
            return false;
        }
        return true;
    }

    Engine::Color ToColor(const uint8_t* row, uint64_t x) const {
        const uint8_t depth = m_header.bitDepth;
        // The largest sample at this depth, which maps to 1.0: at depth 2 it is 3, so sample 1
        // becomes 0.333.
        const float max = static_cast<float>((1u << depth) - 1);
        const uint32_t channels = m_header.Channels();
        if (m_header.colorType == 3) {
            const uint32_t index = Sample(row, x, depth);
            // An index past the palette gives opaque black instead of failing the image.
            if (index >= m_palette.entries.size()) return Engine::Color(0, 0, 0, 1);
            const auto& e = m_palette.entries[index];
            return Engine::Color(e[0] / 255.0f, e[1] / 255.0f, e[2] / 255.0f, e[3] / 255.0f);
        }
        std::array<uint32_t, 4> s{};
        for (uint32_t c = 0; c < channels; ++c) s[c] = Sample(row, x * channels + c, depth);
        switch (m_header.colorType) {
            case 0: {
                // The key is compared with the raw sample, before scaling, so the match is exact
                // at 16 bits too.
                const float alpha = (m_hasColorKey && s[0] == m_colorKey[0]) ? 0.0f : 1.0f;
                return Engine::Color(s[0] / max, s[0] / max, s[0] / max, alpha);
            }
            case 2: {
                const bool keyed = m_hasColorKey && s[0] == m_colorKey[0] && s[1] == m_colorKey[1] &&
                                   s[2] == m_colorKey[2];
                return Engine::Color(s[0] / max, s[1] / max, s[2] / max, keyed ? 0.0f : 1.0f);
            }
            case 4: return Engine::Color(s[0] / max, s[0] / max, s[0] / max, s[1] / max);
            default: return Engine::Color(s[0] / max, s[1] / max, s[2] / max, s[3] / max);
        }
    }

    // Passes lie back to back in `raw`, each laid out as a small image with its own row length, so
    // filters are undone pass by pass.
    bool Place(std::vector<uint8_t>& raw, std::string& failure) {
        uint64_t offset = 0;
        for (const Pass& pass : Passes()) {
            const uint32_t w = Count(m_header.width, pass.x0, pass.dx);
            const uint32_t h = Count(m_header.height, pass.y0, pass.dy);
            if (w == 0 || h == 0) continue;
            const uint64_t rowBytes = m_header.RowBytes(w);
            uint8_t* data = raw.data() + offset;
            if (!Unfilter(data, h, rowBytes, m_header.FilterStride())) {
                failure = "the PNG image uses an unknown filter";
                return false;
            }
            for (uint32_t y = 0; y < h; ++y) {
                // The last + 1 steps over the filter byte, which Unfilter leaves in place.
                const uint8_t* row = data + y * (rowBytes + 1) + 1;
                const uint64_t imageY = pass.y0 + uint64_t{y} * pass.dy;
                // Textures count rows from the bottom; PNG from the top.
                const uint64_t textureRow = m_header.height - 1 - imageY;
                for (uint32_t x = 0; x < w; ++x) {
                    const uint64_t imageX = pass.x0 + uint64_t{x} * pass.dx;
                    // In an image 4 rows high, PNG row 0 goes to texture row 3. Across the passes
                    // each pixel is written once.
                    m_pixels[textureRow * m_header.width + imageX] = ToColor(row, x);
                }
            }
            offset += h * (rowBytes + 1);
        }
        return true;
    }

    // A reference, not a copy: the caller's vector must outlive the decoder.
    const std::vector<uint8_t>& m_bytes;
    Header m_header;
    Palette m_palette;
    std::array<uint32_t, 3> m_colorKey{};
    bool m_hasColorKey = false;
    std::vector<uint8_t> m_compressed;
    std::vector<Engine::Color> m_pixels;
};

}  // namespace

std::shared_ptr<Engine::Texture2D> ImageDecoder::Decode(const std::vector<uint8_t>& bytes, std::string name,
                                                        std::string& failure) {
    // ReadChunks tests whether the text is empty, so a message left from an earlier call must go.
    failure.clear();
    // JPEG is recognised only to give a clearer message; other formats fail the PNG signature
    // check.
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
        failure = "JPEG images cannot be decoded on this client";
        return nullptr;
    }
    return PngDecoder(bytes).Decode(std::move(name), failure);
}

}  // namespace Brask::Tezra::Commons::Assets

#include "engine/ui/ImageDecoding.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>
#include <png.h>
#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Texture2D.h"

// Both libraries report errors by calling back into us from C code, and we leave that C code by
// longjmp to a setjmp in one of the Read* functions below. longjmp runs no destructors, so:
// - every frame it may cross (the libraries' own and our callbacks) and every Read* function holds
//   only plain data: no object with a destructor, no exception;
// - the C++ code that owns buffers, strings and the libraries' state calls the Read* functions and
//   is never crossed itself;
// - locals of a Read* function are not read after its setjmp returns a second time.

namespace Engine {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t kJpegSignature[3] = {0xff, 0xd8, 0xff};
constexpr size_t kMessageLength = 256;
// What libpng may allocate for one ancillary chunk (decompressed text and
// profiles included) and how many such chunks it keeps; pictures need far less.
constexpr png_alloc_size_t kPngChunkMemory = 8u << 20;
constexpr png_uint_32 kPngCachedChunks = 256;

bool StartsWith(std::span<const uint8_t> bytes, const uint8_t* signature, size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), signature, length) == 0;
}

bool WithinLimits(uint32_t width, uint32_t height) {
    return width >= 1 && height >= 1 && width <= ImageDecoding::MaxSide && height <= ImageDecoding::MaxSide &&
           uint64_t{width} * height <= ImageDecoding::MaxPixels;
}

std::string TooLarge(uint32_t width, uint32_t height) {
    return "the image is empty or too large (" + std::to_string(width) + " x " + std::to_string(height) + ")";
}

// Rows of 1 (grey), 3 (RGB) or 4 (RGBA) bytes a pixel, top row first, into a texture, whose rows
// count from the bottom.
std::shared_ptr<Texture2D> MakeTexture(uint32_t width, uint32_t height, uint32_t channels,
                                       const std::vector<uint8_t>& pixels, std::string name) {
    auto texture =
        std::make_shared<Texture2D>(static_cast<int32_t>(width), static_cast<int32_t>(height), std::move(name));
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = pixels.data() + size_t{y} * width * channels;
        const auto textureY = static_cast<int32_t>(height - 1 - y);
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = row + size_t{x} * channels;
            const Color32 color = channels == 4   ? Color32(p[0], p[1], p[2], p[3])
                                  : channels == 3 ? Color32(p[0], p[1], p[2], 255)
                                                  : Color32(p[0], p[0], p[0], 255);
            texture->SetPixel(static_cast<int32_t>(x), textureY, Color(color));
        }
    }
    return texture;
}

// ---- PNG ------------------------------------------------------------------------------------

// The file being read and the last error; libpng's error and read callbacks both get it.
struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t offset;
    char message[kMessageLength];
};

[[noreturn]] void PngFail(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(png, 1);
}

// A warning leaves the picture readable (an unknown or damaged ancillary chunk is skipped).
void PngWarn(png_structp, png_const_charp) {}

void PngReadBytes(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

enum class HeaderResult { Read, Failed, TooLarge };

// Reads the chunks before the image data and, when the size is acceptable, sets the transforms
// that give 8-bit RGBA rows. libpng allocates its row buffers only in png_read_update_info, after
// the size check.
HeaderResult ReadPngHeader(png_structp png, png_infop info, PngSource* source, uint32_t* width, uint32_t* height,
                           int* passes, size_t* rowBytes) {
    if (setjmp(png_jmpbuf(png))) return HeaderResult::Failed;
    png_set_read_fn(png, source, PngReadBytes);
    png_read_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    if (!WithinLimits(*width, *height)) return HeaderResult::TooLarge;

    const png_byte colorType = png_get_color_type(png, info);
    // Palette to RGB, grey below 8 bits to 8 bits, a tRNS chunk to an alpha channel.
    png_set_expand(png);
    if (png_get_bit_depth(png, info) == 16) png_set_scale_16(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(png, info, PNG_INFO_tRNS) == 0) {
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    *passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    *rowBytes = png_get_rowbytes(png, info);
    return HeaderResult::Read;
}

// Every pass over the same rows: libpng places each pass's pixels into them.
bool ReadPngRows(png_structp png, uint8_t* pixels, size_t rowBytes, uint32_t height, int passes) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (int pass = 0; pass < passes; ++pass) {
        for (uint32_t y = 0; y < height; ++y) png_read_row(png, pixels + size_t{y} * rowBytes, nullptr);
    }
    // Checks the rest of the file up to its end chunk.
    png_read_end(png, nullptr);
    return true;
}

// Owns libpng's read state.
class PngReader {
public:
    explicit PngReader(PngSource* source)
        : m_png(png_create_read_struct(PNG_LIBPNG_VER_STRING, source, PngFail, PngWarn)),
          m_info(m_png ? png_create_info_struct(m_png) : nullptr) {}
    ~PngReader() {
        if (m_png) png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr);
    }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    png_structp Png() const { return m_png; }
    png_infop Info() const { return m_info; }

private:
    png_structp m_png;
    png_infop m_info;
};

// Walks the chunk lengths after the signature up to the end chunk: one that
// declares more bytes than the file has left is refused before libpng
// allocates for it. A file that ends early is left to libpng to report.
bool ChunksFitTheFile(std::span<const uint8_t> bytes, std::string& failure) {
    size_t offset = sizeof kPngSignature;
    while (bytes.size() - offset >= 8) {
        const uint8_t* header = bytes.data() + offset;
        const uint32_t length = (uint32_t{header[0]} << 24) | (uint32_t{header[1]} << 16) | (uint32_t{header[2]} << 8) |
                                uint32_t{header[3]};
        const size_t left = bytes.size() - offset - 8;
        if (length > left || left - length < 4) {
            failure = "the PNG image cannot be read: a chunk declares " + std::to_string(length) +
                      " bytes, more than the file holds";
            return false;
        }
        if (std::memcmp(header + 4, "IEND", 4) == 0) break;
        offset += 12 + size_t{length};
    }
    return true;
}

std::shared_ptr<Texture2D> DecodePng(std::span<const uint8_t> bytes, std::string name, std::string& failure) {
    if (!ChunksFitTheFile(bytes, failure)) return nullptr;
    PngSource source{bytes.data(), bytes.size(), 0, {}};
    PngReader reader(&source);
    if (!reader.Png() || !reader.Info()) {
        failure = "the PNG decoder could not start";
        return nullptr;
    }
    png_set_chunk_malloc_max(reader.Png(), kPngChunkMemory);
    png_set_chunk_cache_max(reader.Png(), kPngCachedChunks);
    uint32_t width = 0;
    uint32_t height = 0;
    int passes = 1;
    size_t rowBytes = 0;
    switch (ReadPngHeader(reader.Png(), reader.Info(), &source, &width, &height, &passes, &rowBytes)) {
        case HeaderResult::Failed:
            failure = std::string("the PNG image cannot be read: ") + source.message;
            return nullptr;
        case HeaderResult::TooLarge:
            failure = TooLarge(width, height);
            return nullptr;
        case HeaderResult::Read:
            break;
    }
    if (rowBytes != size_t{width} * 4) {
        failure = "the PNG image did not convert to RGBA";
        return nullptr;
    }
    std::vector<uint8_t> pixels(rowBytes * height);
    if (!ReadPngRows(reader.Png(), pixels.data(), rowBytes, height, passes)) {
        failure = std::string("the PNG image cannot be read: ") + source.message;
        return nullptr;
    }
    return MakeTexture(width, height, 4, pixels, std::move(name));
}

// ---- JPEG -----------------------------------------------------------------------------------

struct JpegErrors {
    jpeg_error_mgr manager;  // first, as libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[kMessageLength];
};
static_assert(kMessageLength >= JMSG_LENGTH_MAX);

[[noreturn]] void JpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings about damaged data are tolerated (many pictures carry a few stray bytes) unless pixels
// are lost: for data that ends early or cannot be decoded libjpeg would make up the rest of the
// picture.
void JpegMessage(j_common_ptr info, int level) {
    if (level >= 0) return;
    switch (info->err->msg_code) {
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_ARITH_BAD_CODE:
        case JWRN_MUST_RESYNC:
            JpegFail(info);
        default:
            break;
    }
}

bool ReadJpegHeader(jpeg_decompress_struct* info, JpegErrors* errors, const uint8_t* data, size_t size) {
    if (setjmp(errors->jump)) return false;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    jpeg_read_header(info, TRUE);
    return true;
}

// The rows of `channels` bytes a pixel, top row first. What follows the last row (normally just
// the end marker) is not read.
bool ReadJpegRows(jpeg_decompress_struct* info, JpegErrors* errors, uint8_t* pixels, uint32_t channels) {
    if (setjmp(errors->jump)) return false;
    jpeg_start_decompress(info);
    if (info->output_width != info->image_width || info->output_height != info->image_height ||
        info->output_components != static_cast<int>(channels)) {
        std::snprintf(errors->message, sizeof errors->message, "it decodes to an unexpected layout");
        return false;
    }
    const size_t rowBytes = size_t{info->output_width} * channels;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = pixels + size_t{info->output_scanline} * rowBytes;
        if (jpeg_read_scanlines(info, &row, 1) != 1) {
            std::snprintf(errors->message, sizeof errors->message, "a row could not be decoded");
            return false;
        }
    }
    return true;
}

// Owns libjpeg's read state. Destroying a state that was never created, or only partly, is safe:
// it is cleared first.
class JpegReader {
public:
    JpegReader() {
        m_info.err = jpeg_std_error(&m_errors.manager);
        m_errors.manager.error_exit = JpegFail;
        m_errors.manager.emit_message = JpegMessage;
    }
    ~JpegReader() { jpeg_destroy_decompress(&m_info); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    jpeg_decompress_struct* Info() { return &m_info; }
    JpegErrors* Errors() { return &m_errors; }

private:
    jpeg_decompress_struct m_info{};
    JpegErrors m_errors{};
};

std::shared_ptr<Texture2D> DecodeJpeg(std::span<const uint8_t> bytes, std::string name, std::string& failure) {
    JpegReader reader;
    jpeg_decompress_struct* info = reader.Info();
    if (!ReadJpegHeader(info, reader.Errors(), bytes.data(), bytes.size())) {
        failure = std::string("the JPEG image cannot be read: ") + reader.Errors()->message;
        return nullptr;
    }
    const uint32_t width = info->image_width;
    const uint32_t height = info->image_height;
    if (!WithinLimits(width, height)) {
        failure = TooLarge(width, height);
        return nullptr;
    }
    // Grey stays grey (libjpeg converts it to RGB only in some builds); colour comes as RGB.
    // Colour spaces libjpeg cannot turn into RGB (CMYK) fail when decoding starts.
    const bool grey = info->jpeg_color_space == JCS_GRAYSCALE;
    info->out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    const uint32_t channels = grey ? 1 : 3;
    std::vector<uint8_t> pixels(size_t{width} * height * channels);
    if (!ReadJpegRows(info, reader.Errors(), pixels.data(), channels)) {
        failure = std::string("the JPEG image cannot be read: ") + reader.Errors()->message;
        return nullptr;
    }
    return MakeTexture(width, height, channels, pixels, std::move(name));
}

}  // namespace

std::shared_ptr<Texture2D> ImageDecoding::Decode(std::span<const uint8_t> bytes, std::string name,
                                                 std::string& failure) {
    failure.clear();
    if (StartsWith(bytes, kPngSignature, sizeof kPngSignature)) return DecodePng(bytes, std::move(name), failure);
    if (StartsWith(bytes, kJpegSignature, sizeof kJpegSignature)) return DecodeJpeg(bytes, std::move(name), failure);
    failure = "it is neither a PNG nor a JPEG image";
    return nullptr;
}

}  // namespace Engine

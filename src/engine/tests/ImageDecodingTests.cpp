/*
 * Encodes small PNG and JPEG pictures in memory, decodes them and compares the resulting pixels,
 * or the reason given for a refusal. Decoding goes through one helper that also checks that a
 * texture and a failure reason never come together. Valid pictures are compared from the top row
 * down, the order in which the test data is written. Damaged files are mostly made from valid
 * ones, by cutting them short, by splitting a PNG into chunks and joining it again after a change,
 * or by rewriting the size in the header.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/tests/ImageTestSupport.h"
#include "engine/ui/ImageDecoding.h"
#include "engine/ui/Texture2D.h"

namespace {

using Engine::ImageDecoding;
using namespace ImageTestSupport;
using Rgba = std::array<int, 4>;

// Decodes under the name "picture" and hands the reason to the caller if one is wanted. The
// texture is null on failure, so callers check it before use.
std::shared_ptr<Engine::Texture2D> Decode(const std::vector<uint8_t>& bytes, std::string* failure = nullptr) {
    // Starts with a stale text, so a successful decode passes the check below only if it clears
    // the reason itself.
    std::string reason = "left from before";
    auto texture = ImageDecoding::Decode(bytes, "picture", reason);
    EXPECT_EQ(texture == nullptr, !reason.empty()) << reason;
    if (failure) *failure = reason;
    return texture;
}

// Every pixel as bytes, top row first as files store them (textures count rows from the bottom).
std::vector<Rgba> PixelsFromTop(const Engine::Texture2D& texture) {
    std::vector<Rgba> pixels;
    // Starts at the highest y, which is the top row, and goes down to 0. For a picture 2 high the
    // rows are read as y = 1, then y = 0.
    for (int32_t y = texture.Height() - 1; y >= 0; --y) {
        for (int32_t x = 0; x < texture.Width(); ++x) {
            const Engine::Color32 c(texture.GetPixel(x, y));
            pixels.push_back({c.r, c.g, c.b, c.a});
        }
    }
    return pixels;
}

// The leading 0 is the palette index, which these keys do not use. Colour pictures are matched by
// red, green and blue, grey ones by the last value alone.
png_color_16 Key(png_uint_16 red, png_uint_16 green, png_uint_16 blue, png_uint_16 gray) {
    return png_color_16{0, red, green, blue, gray};
}

// The picture lists width, height, bit depth, colour type, interlacing, packed row bytes, palette,
// palette alphas and colour key, in that order. The expected pixels run from the top row down.
struct PngCase {
    const char* name;
    PngPicture picture;
    std::vector<Rgba> expected;
};

// One picture of each colour type and the depths that need a conversion, with the transparency
// forms of each.
std::vector<PngCase> PngCases() {
    const std::vector<png_color> threeColours = {{10, 20, 30}, {255, 0, 0}, {0, 0, 255}};
    // Samples below 8 bits are packed from the high bit down and stretched to the full range:
    // 0b10100000 at 1 bit gives 1, 0, 1, so 255, 0, 255, and the nibble 5 of 0x5f becomes 5 * 17 =
    // 85. A 16-bit colour key has to be compared before the samples are reduced: in the last case
    // (1, 2, 3) and (1, 2, 4) both become black, yet only the first is transparent. Another test
    // picks "palette 8" by its index 7, so a case inserted before it shifts that choice.
    return {
        {"rgba 8",
         {2,
          2,
          8,
          PNG_COLOR_TYPE_RGBA,
          false,
          {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128},
          {},
          {},
          {}},
         {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}}},
        {"rgb 8 with a colour key",
         {2, 1, 8, PNG_COLOR_TYPE_RGB, false, {10, 20, 30, 40, 50, 60}, {}, {}, Key(40, 50, 60, 0)},
         {{10, 20, 30, 255}, {40, 50, 60, 0}}},
        {"grey 1",
         {3, 1, 1, PNG_COLOR_TYPE_GRAY, false, {0b10100000}, {}, {}, {}},
         {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}},
        {"grey 4",
         {2, 1, 4, PNG_COLOR_TYPE_GRAY, false, {0x5f}, {}, {}, {}},
         {{85, 85, 85, 255}, {255, 255, 255, 255}}},
        {"grey 8 with a colour key",
         {2, 1, 8, PNG_COLOR_TYPE_GRAY, false, {0, 200}, {}, {}, Key(0, 0, 0, 0)},
         {{0, 0, 0, 0}, {200, 200, 200, 255}}},
        {"grey and alpha 8", {1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, false, {100, 50}, {}, {}, {}}, {{100, 100, 100, 50}}},
        // Indices 1, 0, 2; entry 2 has no alpha value and stays opaque.
        {"palette 2 with alpha",
         {3, 1, 2, PNG_COLOR_TYPE_PALETTE, false, {0b01001000}, threeColours, {0, 128}, {}},
         {{255, 0, 0, 128}, {10, 20, 30, 0}, {0, 0, 255, 255}}},
        {"palette 8",
         {2, 1, 8, PNG_COLOR_TYPE_PALETTE, false, {2, 0}, threeColours, {}, {}},
         {{0, 0, 255, 255}, {10, 20, 30, 255}}},
        // 16-bit samples are rounded to the nearest of 8 bits: 0x8000 is 128, 0x7f7f is 127, 0x00ff is 1.
        {"rgb 16",
         {2,
          1,
          16,
          PNG_COLOR_TYPE_RGB,
          false,
          {0xff, 0xff, 0, 0, 0x80, 0x00, 0x12, 0x34, 0x7f, 0x7f, 0x00, 0xff},
          {},
          {},
          {}},
         {{255, 0, 128, 255}, {18, 127, 1, 255}}},
        {"grey and alpha 16",
         {1, 1, 16, PNG_COLOR_TYPE_GRAY_ALPHA, false, {0x12, 0x34, 0xff, 0xff}, {}, {}, {}},
         {{18, 18, 18, 255}}},
        {"rgb 16 with a colour key",
         {2, 1, 16, PNG_COLOR_TYPE_RGB, false, {0, 1, 0, 2, 0, 3, 0, 1, 0, 2, 0, 4}, {}, {}, Key(1, 2, 3, 0)},
         {{0, 0, 0, 0}, {0, 0, 0, 255}}},
    };
}

TEST(ImageDecoding, PngOfEveryColourTypeBecomesRgba) {
    for (const PngCase& c : PngCases()) {
        SCOPED_TRACE(c.name);
        auto texture = Decode(EncodePng(c.picture));
        // A null texture ends the whole test, so the cases after it are not run.
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Name(), "picture");
        EXPECT_EQ(static_cast<uint32_t>(texture->Width()), c.picture.width);
        EXPECT_EQ(static_cast<uint32_t>(texture->Height()), c.picture.height);
        EXPECT_EQ(PixelsFromTop(*texture), c.expected);
    }
}

TEST(ImageDecoding, InterlacedPngIsPlacedPassByPass) {
    // 10 x 7 pixels reach every one of the seven passes.
    const uint32_t width = 10, height = 7;
    std::vector<uint8_t> rows;
    std::vector<Rgba> expected;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // The third value numbers the pixels from 0 to 69, so no two are alike and a pixel put
            // in the wrong place by any pass shows up. The largest values, 9 * 20 and 6 * 30,
            // still fit a byte.
            const Rgba pixel = {static_cast<int>(x * 20), static_cast<int>(y * 30), static_cast<int>(x + y * width),
                                static_cast<int>(255 - x)};
            for (int v : pixel) rows.push_back(static_cast<uint8_t>(v));
            expected.push_back(pixel);
        }
    }
    auto texture = Decode(EncodePng({width, height, 8, PNG_COLOR_TYPE_RGBA, true, rows, {}, {}, {}}));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(PixelsFromTop(*texture), expected);
}

// 16 x 16 in four flat quadrants: red, green over blue, white.
std::vector<uint8_t> QuadrantRgb() {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The edges at 8 fall on the borders of JPEG's 8 x 8 blocks, so at full resolution
            // each block holds a single colour and loses little when compressed.
            const bool right = x >= 8, bottom = y >= 8;
            const Rgba c = !bottom ? (right ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255})
                                   : (right ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 255, 255});
            rgb.insert(rgb.end(), {static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2])});
        }
    }
    return rgb;
}

// Allows for JPEG's loss in the three colour channels only. Alpha must match exactly, because JPEG
// stores none and the decoder has to supply it.
void ExpectNear(const Rgba& actual, const Rgba& expected, int tolerance) {
    for (size_t i = 0; i < 3; ++i) EXPECT_LE(std::abs(actual[i] - expected[i]), tolerance) << "channel " << i;
    EXPECT_EQ(actual[3], expected[3]);
}

TEST(ImageDecoding, JpegInColourAndGreyIsOpaqueRgba) {
    for (const bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        auto texture = Decode(EncodeJpeg(16, 16, 3, QuadrantRgb(), progressive));
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(texture->Width(), 16);
        ASSERT_EQ(texture->Height(), 16);
        const std::vector<Rgba> pixels = PixelsFromTop(*texture);
        const std::vector<uint8_t> source = QuadrantRgb();
        for (size_t i = 0; i < pixels.size(); ++i) {
            SCOPED_TRACE(i);
            // The source has three bytes per pixel, so pixel i starts at i * 3; pixel 8, the first
            // green one, is read from bytes 24 to 26.
            ExpectNear(pixels[i], {source[i * 3], source[i * 3 + 1], source[i * 3 + 2], 255}, 4);
        }
    }

    auto grey = Decode(EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 77)));
    ASSERT_NE(grey, nullptr);
    for (const Rgba& pixel : PixelsFromTop(*grey)) {
        ExpectNear(pixel, {77, 77, 77, 255}, 2);
        // The tolerance covers the grey level, not a tint: one stored sample feeds all three
        // channels, so they must be identical.
        EXPECT_EQ(pixel[0], pixel[1]);
        EXPECT_EQ(pixel[1], pixel[2]);
    }
}

TEST(ImageDecoding, ADamagedAncillaryPngChunkIsSkipped) {
    std::vector<PngChunk> chunks = SplitPng(TwoByTwoRgbaPng());
    chunks.insert(chunks.begin() + 1, PngChunk{"tEXt", {'k', 0, 'v'}, true});
    // Both chunks go in right behind the header, this one ending up first. The lower-case first
    // letter marks a chunk as ancillary, so a reader may pass over an unknown one like this, and
    // over the text chunk with its wrong checksum.
    chunks.insert(chunks.begin() + 1, PngChunk{"zzZz", {1, 2, 3}, false});
    auto texture = Decode(JoinPng(chunks));
    ASSERT_NE(texture, nullptr);
    // Index 3 is the bottom right pixel, the last one, so the image data after the two extra
    // chunks was read to its end.
    EXPECT_EQ(PixelsFromTop(*texture)[3], (Rgba{255, 255, 255, 128}));
}

TEST(ImageDecoding, APngChunkThatDeclaresMoreThanTheFileHoldsIsRefusedBeforeItIsRead) {
    // A 2 x 1 header, then a palette-suggestion chunk that claims 1,442,840,576 bytes.
    std::vector<PngChunk> header = SplitPng(EncodePng({2, 1, 8, PNG_COLOR_TYPE_GRAY, false, {0, 200}, {}, {}, {}}));
    // Keeps the header chunk only, so the oversized chunk written by hand below follows it
    // directly.
    header.resize(1);
    std::vector<uint8_t> file = JoinPng(header);
    // A chunk starts with its length and then its type. The signature and header take 33 bytes and
    // these two fields 8, so filling up to 87 leaves 46 bytes where over a gigabyte is declared.
    PutBigEndian(file, 1442840576u);
    for (char c : std::string("sPLT")) file.push_back(static_cast<uint8_t>(c));
    while (file.size() < 87) file.push_back(8);
    std::string failure;
    EXPECT_EQ(Decode(file, &failure), nullptr);
    // The message must name the declared length, which tells this refusal apart from a general
    // read error.
    EXPECT_NE(failure.find("a chunk declares 1442840576 bytes, more than the file holds"), std::string::npos)
        << failure;
}

// Keeps the first `keep` bytes, which must not be more than there are: the end iterator would
// otherwise lie outside the vector.
std::vector<uint8_t> Cut(const std::vector<uint8_t>& bytes, size_t keep) {
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(keep));
}

// The 2 x 2 RGBA picture with its image data replaced by `raw`, compressed.
std::vector<uint8_t> WithRawImageData(const std::vector<uint8_t>& raw) {
    std::vector<PngChunk> chunks = SplitPng(TwoByTwoRgbaPng());
    // Changes the chunk in place within `chunks`, so the join below picks up the new data. The raw
    // bytes must include the filter byte that starts each row: 1 + 2 * 4 = 9 bytes a row, 18 in
    // all.
    FindChunk(chunks, "IDAT")->data = Compress(raw);
    return JoinPng(chunks);
}

TEST(ImageDecoding, DamagedAndForeignFilesGiveNothingWithAReason) {
    const std::vector<uint8_t> png = TwoByTwoRgbaPng();
    std::vector<PngChunk> badHeader = SplitPng(png);
    badHeader[0].badCrc = true;
    std::vector<PngChunk> unknownCritical = SplitPng(png);
    // The upper-case first letter makes this unknown chunk critical, so unlike the ancillary one
    // in the earlier test it may not be skipped.
    unknownCritical.insert(unknownCritical.begin() + 1, PngChunk{"ZZZZ", {1}, false});
    // Index 7 is the "palette 8" case. Its pixels are indices, which mean nothing once the palette
    // chunk is removed.
    std::vector<PngChunk> noPalette = SplitPng(EncodePng(PngCases()[7].picture));
    std::erase_if(noPalette, [](const PngChunk& chunk) { return chunk.type == "PLTE"; });
    // Filter byte 9 does not exist.
    const std::vector<uint8_t> badFilter = WithRawImageData({9, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8});
    // Three bytes where two rows need 18: the data decompresses properly but ends within the first
    // row.
    const std::vector<uint8_t> shortData = WithRawImageData({0, 1, 2});
    const std::vector<uint8_t> jpeg = EncodeJpeg(16, 16, 3, QuadrantRgb());
    const std::vector<uint8_t> progressive = EncodeJpeg(16, 16, 3, QuadrantRgb(), true);

    // Each case pairs a file with a part of the reason it must give. Two bytes of a JPEG signature
    // are not enough to be taken for one, while the last case has the third byte, 0xff, and so
    // fails as a JPEG instead. Its frame header declares a length of 2, which covers only the
    // length field itself. Cutting 20 bytes off the PNG removes the 12-byte end chunk and 8 bytes
    // before it.
    const std::vector<std::tuple<const char*, std::vector<uint8_t>, const char*>> cases = {
        {"empty", {}, "neither a PNG nor a JPEG"},
        {"text", {'h', 'i'}, "neither a PNG nor a JPEG"},
        {"another format", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "neither a PNG nor a JPEG"},
        {"half a JPEG signature", {0xff, 0xd8}, "neither a PNG nor a JPEG"},
        {"PNG signature only", Cut(png, 8), "PNG image cannot be read"},
        {"PNG header checksum", JoinPng(badHeader), "PNG image cannot be read"},
        {"PNG cut before its end", Cut(png, png.size() - 20), "PNG image cannot be read"},
        {"PNG cut in its header", Cut(png, 20), "PNG image cannot be read"},
        {"PNG unknown critical chunk", JoinPng(unknownCritical), "PNG image cannot be read"},
        {"PNG palette missing", JoinPng(noPalette), "PNG image cannot be read"},
        {"PNG unknown filter", badFilter, "PNG image cannot be read"},
        {"PNG image data short", shortData, "PNG image cannot be read"},
        {"JPEG cut in half", Cut(jpeg, jpeg.size() / 2), "JPEG image cannot be read"},
        {"progressive JPEG cut in half", Cut(progressive, progressive.size() / 2), "JPEG image cannot be read"},
        {"JPEG cut in its header", Cut(jpeg, 40), "JPEG image cannot be read"},
        // Complete and closed by its end marker, but with the data of a quarter of its pixels.
        {"JPEG data short of its frame", WithClaimedJpegSize(EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 7)), 16, 16),
         "JPEG image cannot be read"},
        {"JPEG frame header malformed", {0xff, 0xd8, 0xff, 0xc0, 0, 2, 0, 0, 0, 0, 0, 0}, "JPEG image cannot be read"},
    };
    for (const auto& [name, bytes, reason] : cases) {
        SCOPED_TRACE(name);
        std::string failure;
        EXPECT_EQ(Decode(bytes, &failure), nullptr);
        EXPECT_NE(failure.find(reason), std::string::npos) << failure;
    }
}

TEST(ImageDecoding, OversizedHeadersAreRefusedBeforeTheirPixelsAreRead) {
    const std::vector<uint8_t> png = EncodePng({1, 1, 8, PNG_COLOR_TYPE_GRAY, false, {7}, {}, {}, {}});
    const std::vector<uint8_t> jpeg = EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 7));
    // Neither outcome gives a texture; `refused` says whether the size has to be the reason.
    struct Claim {
        uint16_t width, height;
        bool refused;
    };
    // Up to 16384 a side and 2^24 pixels in all are read: those files then fail on their too
    // short data instead.
    const std::vector<Claim> claims = {{20000, 20000, true}, {16385, 1, true},  {1, 16385, true},   {4097, 4096, true},
                                       {16384, 1, false},    {1, 16384, false}, {4096, 4096, false}};
    for (const Claim& claim : claims) {
        SCOPED_TRACE(testing::Message() << claim.width << " x " << claim.height);
        for (const auto& file :
             {WithClaimedSize(png, claim.width, claim.height), WithClaimedJpegSize(jpeg, claim.width, claim.height)}) {
            std::string failure;
            EXPECT_EQ(Decode(file, &failure), nullptr);
            // Compares both ways: a size within the limits must fail too, but not as too large, so
            // a limit set too low is noticed as well.
            EXPECT_EQ(failure.find("too large") != std::string::npos, claim.refused) << failure;
        }
    }

    // The claims above only show that the largest side is not refused; this picture really has
    // 16384 pixels in its row and must decode up to the last one.
    auto widest =
        Decode(EncodePng({16384, 1, 8, PNG_COLOR_TYPE_GRAY, false, std::vector<uint8_t>(16384, 9), {}, {}, {}}));
    ASSERT_NE(widest, nullptr);
    EXPECT_EQ(widest->Width(), 16384);
    EXPECT_EQ(PixelsFromTop(*widest)[16383], (Rgba{9, 9, 9, 255}));
}

}  // namespace

/*
 * Feeds small PNG files made in memory to ImageDecoder and compares the resulting pixels, or
 * checks that a bad file yields no texture and a reason. All calls go through Decode, which also
 * checks that exactly one of the two, texture or reason, is given. The same 2 x 2 picture is used
 * for row filters and interlacing, so ExpectTwoByTwo serves both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bootstrap/commons/helpers/ImageDecoder.h"
#include "bootstrap/tests/SpriteAssetTestSupport.h"
#include "engine/ui/Texture2D.h"

namespace {

using Brask::Tezra::Commons::Assets::ImageDecoder;
using namespace SpriteAssetTestSupport;

// Pass `failure` only when the reason itself matters; the check below covers every call either
// way.
std::shared_ptr<Engine::Texture2D> Decode(const std::vector<uint8_t>& bytes, std::string* failure = nullptr) {
    std::string reason;
    auto texture = ImageDecoder::Decode(bytes, "picture", reason);
    if (failure) *failure = reason;
    EXPECT_EQ(texture == nullptr, !reason.empty());
    return texture;
}

void ExpectColor(const Engine::Texture2D& t, int x, int y, float r, float g, float b, float a) {
    SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
    const Engine::Color c = t.GetPixel(x, y);
    // The tolerance of 0.002 is about half of one 8-bit step (1/255 is roughly 0.0039), so a value
    // that is off by one still fails.
    EXPECT_NEAR(c.r, r, 0.002f);
    EXPECT_NEAR(c.g, g, 0.002f);
    EXPECT_NEAR(c.b, b, 0.002f);
    EXPECT_NEAR(c.a, a, 0.002f);
}

// The 2 x 2 RGBA picture, its top row at the texture's top (textures count rows from the bottom).
void ExpectTwoByTwo(const Engine::Texture2D& t) {
    ASSERT_EQ(t.Width(), 2);
    ASSERT_EQ(t.Height(), 2);
    EXPECT_EQ(t.Name(), "picture");
    ExpectColor(t, 0, 1, 1, 0, 0, 1);
    ExpectColor(t, 1, 1, 0, 1, 0, 1);
    ExpectColor(t, 0, 0, 0, 0, 1, 1);
    ExpectColor(t, 1, 0, 1, 1, 1, 128 / 255.0f);
}

TEST(SpriteAssetImageDecoder, EveryRowFilterIsUndone) {
    for (uint8_t filter = 0; filter <= 4; ++filter) {
        SCOPED_TRACE(static_cast<int>(filter));
        // The stored bytes differ from filter to filter, but undoing the filter must lead to the
        // same pixels each time.
        auto texture = Decode(TwoByTwoRgba(filter));
        ASSERT_NE(texture, nullptr);
        ExpectTwoByTwo(*texture);
    }
}

TEST(SpriteAssetImageDecoder, InterlacedImagesArePlacedPassByPass) {
    // A 2 x 2 image has pixels in pass 1 (0,0), pass 6 (1,0) and pass 7 (the bottom row).
    std::vector<uint8_t> data = {0, 255, 0, 0, 255, 0, 0, 255, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255, 128};
    // Each pass carries its own filter byte: 5 bytes for the red pixel, 5 for the green one and 9
    // for the bottom row, 19 in all.
    auto texture = Decode(MakePng({2, 2, 8, 6, 1, data, {}, {}}));
    ASSERT_NE(texture, nullptr);
    ExpectTwoByTwo(*texture);
}

TEST(SpriteAssetImageDecoder, GreyPaletteAndWideFormsKeepTheirValues) {
    // 1-bit grey, 3 pixels in one byte: 1 0 1.
    auto grey = Decode(MakePng({3, 1, 1, 0, 0, {0, 0b10100000}, {}, {}}));
    ASSERT_NE(grey, nullptr);
    // Pixels are taken from the highest bit down, and a 1-bit sample of 1 becomes full white, not
    // 1/255.
    ExpectColor(*grey, 0, 0, 1, 1, 1, 1);
    ExpectColor(*grey, 1, 0, 0, 0, 0, 1);

    // 2-bit palette indices 1, 0 with a transparent entry 0.
    auto palette = Decode(MakePng({2, 1, 2, 3, 0, {0, 0b01000000}, {10, 20, 30, 255, 0, 0}, {0}}));
    ASSERT_NE(palette, nullptr);
    // The top two bits, 01, select entry 1, which is red. The transparency list covers entry 0
    // only, so entry 1 stays opaque.
    ExpectColor(*palette, 0, 0, 1, 0, 0, 1);
    ExpectColor(*palette, 1, 0, 10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 0);

    // 16-bit RGB with the colour key of the second pixel.
    auto wide = Decode(MakePng({2, 1, 16, 2, 0, {0, 0xff, 0xff, 0, 0, 0x80, 0x00, 0, 1, 0, 2, 0, 3},
                                {}, {0, 1, 0, 2, 0, 3}}));
    ASSERT_NE(wide, nullptr);
    ExpectColor(*wide, 0, 0, 1, 0, 0x8000 / 65535.0f, 1);
    // The samples 1, 2, 3 equal the colour key exactly, so this pixel is transparent while the
    // first one stays opaque.
    EXPECT_FLOAT_EQ(wide->GetPixel(1, 0).a, 0.0f);
}

TEST(SpriteAssetImageDecoder, DamagedAndForeignFilesGiveNothing) {
    std::vector<uint8_t> good = TwoByTwoRgba();
    std::vector<uint8_t> badCrc = good;
    // Byte 20 comes after the signature (8), the chunk length (4), the type (4) and the width (4),
    // so it is the first byte of the height. The stored CRC no longer fits.
    badCrc[20] ^= 1;  // inside the header's data
    // Removes the 12-byte IEND chunk and the last 8 bytes of IDAT, which are its CRC and the end
    // of the compressed data.
    std::vector<uint8_t> cut(good.begin(), good.end() - 20);
    // Filter() leaves the pixel bytes alone for the unknown number 9 but still writes it in front
    // of each row.
    std::vector<uint8_t> wrongFilter = MakePng({2, 2, 8, 6, 0, Filter({{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}}, 9, 4), {}, {}});
    // Three bytes of data where the header calls for 18: two rows of one filter byte and 8 pixel
    // bytes.
    std::vector<uint8_t> shortData = MakePng({2, 2, 8, 6, 0, {0, 1, 2}, {}, {}});
    // A header claiming 20000 x 20000 pixels is refused before anything is allocated.
    std::vector<uint8_t> huge = MakePng({20000, 20000, 8, 6, 0, {0}, {}, {}});
    std::vector<uint8_t> paletteless = MakePng({1, 1, 8, 3, 0, {0, 0}, {}, {}});
    std::vector<uint8_t> jpeg = {0xff, 0xd8, 0xff, 0xe0, 0, 0x10};
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"empty", {}}, {"text", {'h', 'i'}}, {"crc", badCrc}, {"cut", cut}, {"filter", wrongFilter},
        {"short data", shortData}, {"huge", huge}, {"no palette", paletteless}, {"jpeg", jpeg}};
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::string failure;
        EXPECT_EQ(Decode(bytes, &failure), nullptr);
        EXPECT_FALSE(failure.empty());
    }
}

}  // namespace

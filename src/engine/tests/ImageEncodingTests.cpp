/*
 * Writes a small texture to PNG in memory and decodes the bytes again, so one test covers
 * clamping, rounding to bytes, alpha and row order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/ImageDecoding.h"
#include "engine/ui/ImageEncoding.h"
#include "engine/ui/Texture2D.h"

namespace {

TEST(ImageEncoding, APngReadsBackToTheSamePixelsAndRowOrder) {
    // Width and height differ, so swapping them would show. Pixels not set here are expected to
    // stay fully clear.
    Engine::Texture2D texture(3, 2, "source");
    texture.SetPixel(0, 0, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));    // bottom left
    texture.SetPixel(2, 1, Engine::Color(0.0f, 0.0f, 1.0f, 0.5f));    // top right
    texture.SetPixel(1, 1, Engine::Color(2.0f, -1.0f, 0.25f, 1.0f));  // clamped
    const auto bytes = Engine::ImageEncoding::EncodeToPNG(texture);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');

    std::string failure;
    auto decoded = Engine::ImageDecoding::Decode(bytes, "copy", failure);
    ASSERT_TRUE(decoded) << failure;
    EXPECT_EQ(decoded->Width(), 3);
    EXPECT_EQ(decoded->Height(), 2);
    // The tolerance is below one 8-bit step (1/255, about 0.0039), so a channel that is one step
    // off fails.
    auto near = [](Engine::Color a, Engine::Color b) {
        return std::abs(a.r - b.r) < 0.003f && std::abs(a.g - b.g) < 0.003f && std::abs(a.b - b.b) < 0.003f &&
               std::abs(a.a - b.a) < 0.003f;
    };
    EXPECT_TRUE(near(decoded->GetPixel(0, 0), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(near(decoded->GetPixel(2, 1), Engine::Color(0.0f, 0.0f, 1.0f, 128.0f / 255.0f)));
    // 2.0 clamps to 1, -1.0 clamps to 0, and 0.25 * 255 = 63.75 rounds to 64.
    EXPECT_TRUE(near(decoded->GetPixel(1, 1), Engine::Color(1.0f, 0.0f, 64.0f / 255.0f, 1.0f)));
    EXPECT_TRUE(near(decoded->GetPixel(1, 0), Engine::Color(0.0f, 0.0f, 0.0f, 0.0f))) << "clear stays clear";
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Texture2D.h"
#include "runtime/Exception.h"
#include "ui/widgets/GUIHelper.h"

namespace {

using Brask::Tezra::UI::GUIHelper;

TEST(GUIHelperFunctions, LongTextsAreCutInWholeCharacters) {
    struct Case {
        std::string text;
        int32_t max;
        bool ellipsis;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"abcdef", 5, true, "ab..."},
        {"abcdef", 5, false, "abcde"},
        {"abcde", 5, true, "abcde"},
        {"", 5, true, ""},
        {"abcdef", 3, true, "..."},
        // "é" is one unit, the emoji two: a cut never splits it.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 3, false, "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"a\xF0\x9F\x90\xA6"
         "bc",
         2, false, "a"},
        {"a\xF0\x9F\x90\xA6"
         "bc",
         3, false, "a\xF0\x9F\x90\xA6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUIHelper::ShortenLongText(c.text, c.max, c.ellipsis), c.expected) << c.text << " " << c.max;
    EXPECT_THROW(GUIHelper::ShortenLongText("abcdef", 2, true), Runtime::ArgumentOutOfRangeException);
}

TEST(GUIHelperFunctions, ByteCountsReadInTheUnitOfTheirReference) {
    constexpr int64_t kMega = int64_t{1} << 20, kGiga = int64_t{1} << 30;
    struct Case {
        int64_t bytes;
        std::optional<int64_t> original;
        bool suffix;
        std::string expected;
    };
    const std::vector<Case> cases{
        {1536, std::nullopt, true, "2 kB"},
        {5 * kMega, 3 * kGiga, true, "1 GB"},
        {5 * kMega, std::nullopt, true, "5 MB"},
        {kMega, std::nullopt, true, "1,024 kB"},  // exactly 2^20 is not above it
        {3 * kGiga, std::nullopt, false, "3"},
        {0, std::nullopt, true, "0.00 B"},
        {10, -1, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUIHelper::FormatBytesToHumanReadable(c.bytes, c.original, c.suffix), c.expected) << c.bytes;
}

TEST(GUIHelperFunctions, ColoursReadAsHexAndFillTextures) {
    EXPECT_EQ(GUIHelper::ToHexString(Engine::Color(1.0f, 0.0f, 0.5f, 1.0f)), "FF0080FF");
    auto texture = GUIHelper::MakeTex(3, 2, Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->GetPixel(2, 1), Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
}

}  // namespace

/*
 * Checks the name helper, the seeded random generator and the JSON helper from the widgets code.
 * Names are taken by index or by seed, and trimming is tried against a table of limits. Two
 * generators with one seed are drawn from in step, so a call made on one has to be matched on the
 * other. A small record goes to text and back, then through a temporary file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "runtime/File.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/JsonRecord.h"
#include "ui/widgets/PlayerNames.h"

namespace {

using Brask::Tezra::UI::Widgets::KXJSON;
using Brask::Tezra::UI::Widgets::KXRandom;
using Brask::Tezra::UI::Widgets::PlayerNameHelper;

struct Saved {
    std::string Name;
    std::vector<int32_t> Scores;
    // One field list serves both directions. Self is deduced, so the same function can bind a
    // const record when writing and a mutable one when reading.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Name", s.Name);
        v("Scores", s.Scores);
    }
};

TEST(PlayerNames, WordsAtIndexesAreClampedIntoTheLists) {
    EXPECT_EQ(PlayerNameHelper::GetFirstName(-5), "Oink");
    EXPECT_EQ(PlayerNameHelper::GetFirstName(1000), "Vaunty");
    // 54 is the last surname index, so 55 clamps back to the same word.
    EXPECT_EQ(PlayerNameHelper::GetSurName(54), "Maverick");
    EXPECT_EQ(PlayerNameHelper::GetSurName(55), "Maverick");
    EXPECT_EQ(PlayerNameHelper::GetPlayerNickName(2, 3), "Porky von Squeek");
}

TEST(PlayerNames, RandomNamesRepeatPerSeedAndNeverDrawTheLastWords) {
    std::set<std::string> firsts;
    std::set<std::string> surs;
    std::vector<int32_t> seeds = {0, 1, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    // The largest product is about 2.09 billion in magnitude, which still fits int32_t. The step
    // of 3 gives 13334 seeds, enough to expect each drawable word to turn up.
    for (int32_t seed = -20000; seed < 20000; seed += 3) seeds.push_back(seed * 104729);
    for (int32_t seed : seeds) {
        const std::string name = PlayerNameHelper::GetRandomName(seed);
        ASSERT_EQ(name, PlayerNameHelper::GetRandomName(seed));
        // The split is at the first space because a surname may hold spaces itself, as in "Porky
        // von Squeek".
        const size_t space = name.find(' ');
        ASSERT_NE(space, std::string::npos);
        firsts.insert(name.substr(0, space));
        surs.insert(name.substr(space + 1));
    }
    EXPECT_EQ(firsts.count("Vaunty"), 0u);
    EXPECT_EQ(surs.count("Maverick"), 0u);
    EXPECT_EQ(firsts.size(), 64u);  // every other first name is drawn
    EXPECT_EQ(surs.size(), 54u);    // and every other surname
    // A negative seed draws as its magnitude, the most negative as the largest.
    EXPECT_EQ(PlayerNameHelper::GetRandomName(-77), PlayerNameHelper::GetRandomName(77));
    EXPECT_EQ(PlayerNameHelper::GetRandomName(std::numeric_limits<int32_t>::min()),
              PlayerNameHelper::GetRandomName(std::numeric_limits<int32_t>::max()));
}

TEST(PlayerNames, TrimmingDropsWordsThenCutsWithinCodePoints) {
    // The limit counts UTF-16 units, not bytes. "Porky von" has 9, so it fits a limit of 10 but
    // not 8, which leaves "Porky". When even the first word is too long, it is cut inside.
    // "Zo\xC3\xAB" counts 3, and a limit of 4 leaves one unit, too few for the emoji.
    const struct {
        std::string name;
        int32_t max;
        std::string trimmed;
    } cases[] = {
        {"Porky von Squeek", 10, "Porky von"},
        {"Porky von Squeek", 8, "Porky"},
        {"Porky von Squeek", 16, "Porky von Squeek"},
        {"BaconBuster", 5, "Bacon"},
        {"Porky von Squeek", 3, "Por"},
        {"Zo\xC3\xAB\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 4, "Zo\xC3\xAB"},  // a pair needs two units
        {"Zo\xC3\xAB\xF0\x9F\x98\x80", 5, "Zo\xC3\xAB\xF0\x9F\x98\x80"},
        {"", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PlayerNameHelper::GetTrimmedName(c.name, c.max), c.trimmed) << c.name;
    EXPECT_THROW(PlayerNameHelper::GetTrimmedName("Porky", -1), Runtime::ArgumentOutOfRangeException);
}

TEST(KXRandomTest, SeededSequencesRepeatAndStayInRange) {
    KXRandom a(42);
    KXRandom b(42);
    for (int i = 0; i < 200; ++i) {
        const int32_t value = a.Next(3, 9);
        EXPECT_EQ(value, b.Next(3, 9));
        EXPECT_GE(value, 3);
        EXPECT_LT(value, 9);
        const double d = a.NextDouble();
        EXPECT_EQ(d, b.NextDouble());
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        EXPECT_GE(a.Next(), 0);
        // The result is dropped, but the draw is needed: without it b would fall one step behind a
        // and the next comparisons would fail.
        b.Next();
        const float f = a.NextFloat();
        b.NextFloat();
        EXPECT_LE(f, 1.0f);
    }
    std::vector<uint8_t> first(7), second(7);
    a.NextBytes(first);
    b.NextBytes(second);
    EXPECT_EQ(first, second);
    EXPECT_THROW(a.Next(-1), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(a.Next(5, 4), Runtime::ArgumentOutOfRangeException);
}

TEST(KXJSONTest, PrettyTextUsesCrLfAndRoundTripsThroughAFile) {
    Saved saved{"Porky", {1, 2}};
    const std::string text = KXJSON::SerializePretty(saved);
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    // Looks past the first line break and requires the next '\n' to follow directly on the next
    // '\r', so the second break is CRLF too.
    EXPECT_EQ(text.find('\n', text.find('\n') + 1) - 1, text.find('\r', text.find('\n') + 1));
    const Saved back = KXJSON::Deserialize<Saved>(text);
    EXPECT_EQ(back.Name, "Porky");
    EXPECT_EQ(back.Scores, saved.Scores);

    const std::string dir = std::filesystem::temp_directory_path() / ("kxjson-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/saved.json";
    // The file already has content, so WriteFile must replace it rather than append to it.
    Runtime::File::WriteAllText(path, "old");
    KXJSON::WriteFile(path, saved);
    EXPECT_EQ(Runtime::File::ReadAllText(path), text);
    EXPECT_EQ(KXJSON::Output(), text);
    EXPECT_EQ(KXJSON::DeserializeStagebind<Saved>(text).Name, "Porky");
    std::filesystem::remove_all(dir);

    // The text is unclosed and also has a number where Name takes a string; it must surface as a
    // JsonException.
    EXPECT_THROW(KXJSON::Deserialize<Saved>("{\"Name\": 3"), Runtime::Json::JsonException);
}

}  // namespace

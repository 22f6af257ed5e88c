/*
 * Checks a text format in which a six-bit value takes one base64 character and a twelve-bit one
 * takes two, without padding. The writer builds up the text and can patch or shorten it; the
 * reader walks through it once from the front and must ask for the same kinds in the same order,
 * as the text carries no type marks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/run/CompactBase64.h"
#include "runtime/Exception.h"

namespace {

namespace CompactBase64 = Brask::Tezra::Run::CompactBase64;

TEST(CompactBase64Tests, WritesAndReadsBackEachKind) {
    CompactBase64::Writer writer;
    writer.WriteInt6(0);
    writer.WriteInt6(63);
    writer.WriteFloat12Clamped(0.5f);
    writer.WriteFloat6Clamped(0.5f);
    // 0 gives "A" and 63 gives "/". The twelve-bit 0.5 is 0.5 * 4095 = 2047.5, cut to 2047 = 31 *
    // 64 + 63, hence "f/"; the six-bit 0.5 is 31.5, cut to 31, hence "f".
    EXPECT_EQ(writer.ToString(), "A/f/f");
    EXPECT_EQ(writer.Length(), 5);

    CompactBase64::Reader reader(writer.ToString());
    EXPECT_EQ(reader.ReadInt6(), 0);
    EXPECT_EQ(reader.ReadInt6(), 63);
    // Cutting off the fraction loses precision, so 0.5 comes back slightly smaller.
    EXPECT_EQ(reader.ReadFloat12(), 2047.0f / 4095.0f);
    EXPECT_TRUE(reader.HasData());
    EXPECT_EQ(reader.ReadFloat6(), 31.0f / 63.0f);
    EXPECT_FALSE(reader.HasData());
    EXPECT_THROW(reader.Read(), Runtime::IndexOutOfRangeException);
}

TEST(CompactBase64Tests, ClampsAndWraps) {
    const float nan = std::nanf("");
    const struct {
        const char* name;
        std::function<void(CompactBase64::Writer&)> write;
        const char* text;
    } cases[] = {
        {"float12 1", [](auto& w) { w.WriteFloat12Clamped(1.0f); }, "//"},
        {"float12 above 1", [](auto& w) { w.WriteFloat12Clamped(7.0f); }, "//"},
        {"float12 below 0", [](auto& w) { w.WriteFloat12Clamped(-0.1f); }, "AA"},
        {"float12 NaN", [nan](auto& w) { w.WriteFloat12Clamped(nan); }, "//"},
        {"float6 -3", [](auto& w) { w.WriteFloat6Clamped(-3.0f); }, "A"},
        {"float6 above 1", [](auto& w) { w.WriteFloat6Clamped(2.0f); }, "/"},
        {"float6 NaN", [nan](auto& w) { w.WriteFloat6Clamped(nan); }, "A"},
        {"int6 64", [](auto& w) { w.WriteInt6(64); }, "A"},
        {"int6 -1", [](auto& w) { w.WriteInt6(-1); }, "/"},
        {"int6 62", [](auto& w) { w.WriteInt6(62); }, "+"},
    };
    // Floats are clamped to 0..1 while integers wrap to their low six bits: 64 becomes 0 and -1
    // becomes 63. NaN ends at the top for twelve bits but at the bottom for six.
    for (const auto& c : cases) {
        CompactBase64::Writer writer;
        c.write(writer);
        EXPECT_EQ(writer.ToString(), c.text) << c.name;
    }
}

TEST(CompactBase64Tests, PatchesOnlyInsideTheTextAndRemovesFromTheEnd) {
    CompactBase64::Writer writer;
    writer.WriteInt6(1);
    writer.WriteFloat6Clamped(1.0f);
    writer.ReplaceFloat6ClampedAt(1, 0.0f);
    // An index equal to the length, or a negative one, is ignored without an error and never
    // extends the text. RemoveFromEnd is stricter and throws, leaving the text as it was.
    writer.ReplaceFloat6ClampedAt(writer.Length(), 0.5f);
    writer.ReplaceFloat6ClampedAt(-1, 0.5f);
    EXPECT_EQ(writer.ToString(), "BA");

    EXPECT_THROW(writer.RemoveFromEnd(3), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(writer.RemoveFromEnd(-1), Runtime::ArgumentOutOfRangeException);
    EXPECT_EQ(writer.ToString(), "BA");
    writer.RemoveFromEnd(1);
    EXPECT_EQ(writer.ToString(), "B");

    writer.Reset();
    EXPECT_EQ(writer.Length(), 0);
    EXPECT_EQ(writer.ToString(), "");
    EXPECT_EQ(CompactBase64::Writer().ToString(), "");
}

TEST(CompactBase64Tests, TheReaderRefusesCharactersOutsideTheAlphabet) {
    // The last text holds a byte beyond ASCII, which is negative where char is signed, so a lookup
    // by character must cope with that too.
    for (const char* text : {"=", "-", "\x80"}) {
        CompactBase64::Reader reader(text);
        EXPECT_THROW(reader.Read(), Runtime::FormatException) << text;
    }
}

}  // namespace

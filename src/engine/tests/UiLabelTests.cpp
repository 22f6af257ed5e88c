#include <memory>
#include <vector>

#include "engine/tests/UiTestSupport.h"
#include "engine/ui/widgets/Font.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "engine/ui/widgets/Localize.h"

using namespace UiTests;
using Engine::Vector2;
using Engine::Widgets::Font;
using Engine::Widgets::Label;
using Engine::Widgets::Localization;
using Engine::Widgets::Overflow;

namespace {

class UiLabel : public UiTest {
protected:
    UiLabel() : font(std::make_shared<Font>("Regular", 20)) {
        // Every glyph is 10 units wide at size 20.
        font->SetAdvance(0.5f);
        // Table and language are static, so without this reset the entries loaded by one test
        // would still answer in the next.
        Localization::SetDictionary({});
        Localization::SetLanguage("");
    }

    // The default rectangle of 100 by 20 holds one line of ten glyphs at full size.
    Label* MakeLabel(const std::string& text, Overflow overflow, int32_t width = 100, int32_t height = 20) {
        auto* label = MakeChild("Label")->AddComponent<Label>();
        label->SetFont(font);
        label->SetOverflow(overflow);
        label->SetDimensions(width, height);
        label->SetText(text);
        return label;
    }

    std::shared_ptr<Font> font;
};

// Twelve glyphs need 120 units at size 20. Size 17 still needs 12 * 8.5 = 102, while size 16 needs
// 12 * 8 = 96 and is the largest that fits into 100.
TEST_F(UiLabel, ShrinkContentKeepsItsRectangleAndDrawsSmaller) {
    Label* label = MakeLabel("Hello world!", Overflow::ShrinkContent);
    EXPECT_EQ(label->FinalFontSize(), 16);
    EXPECT_EQ(label->Width(), 100);
    EXPECT_EQ(label->Height(), 20);
    EXPECT_EQ(label->ProcessedText(), "Hello world!");
    EXPECT_EQ(label->PrintedSize(), Vector2(96.0f, 16.0f));
    label->SetText("Hi");
    // The search starts from the font's full size for each text, so an earlier shrink does not
    // stick.
    EXPECT_EQ(label->FinalFontSize(), 20);
}

TEST_F(UiLabel, ResizeFreelySizesTheRectangleToTheTextInEvenUnits) {
    Label* label = MakeLabel("abcd", Overflow::ResizeFreely);
    label->SetSpacingX(1);
    // Spacing counts only between glyphs: 4 * 10 + 3 * 1 = 43, which the rectangle rounds up to
    // the even 44.
    EXPECT_EQ(label->PrintedSize(), Vector2(43.0f, 20.0f));
    EXPECT_EQ(label->Width(), 44);
    EXPECT_EQ(label->Height(), 20);
    label->SetText("ab\nabcdef");
    EXPECT_EQ(label->LineCount(), 2);
    // The longest line decides: 6 * 10 + 5 * 1 = 65, rounded up to 66.
    EXPECT_EQ(label->Width(), 66);
    label->SetSpacingY(3);
    // Line spacing also counts only between lines: 2 * 20 + 3 = 43, rounded up to 44.
    EXPECT_EQ(label->Height(), 44);
}

TEST_F(UiLabel, WrappingModesClampOrGrowAtTheWidth) {
    Label* clamped = MakeLabel("one two three four", Overflow::ClampContent, 80, 45);
    // "one two" takes 70 of the 80 units and a further word would not fit. A height of 45 has room
    // for two lines of 20, so "four" is dropped.
    EXPECT_EQ(clamped->ProcessedText(), "one two\nthree");
    EXPECT_EQ(clamped->Height(), 45);
    Label* growing = MakeLabel("one two three four", Overflow::ResizeHeight, 80, 20);
    EXPECT_EQ(growing->ProcessedText(), "one two\nthree\nfour");
    EXPECT_EQ(growing->Height(), 60);
    growing->SetMaxLineCount(2);
    // The line limit caps the growth: two lines of 20 instead of three.
    EXPECT_EQ(growing->Height(), 40);
    Label* broken = MakeLabel("abcdefghijkl", Overflow::ResizeHeight, 50, 20);
    // A word longer than the line is broken inside: 50 units hold five glyphs.
    EXPECT_EQ(broken->ProcessedText(), "abcde\nfghij\nkl");
}

TEST_F(UiLabel, MarkupTakesNoRoomAndUnknownBracketsStay) {
    // Colours of six and of eight hex digits are both markup, whereas "[x]" is no known symbol and
    // is kept as text.
    EXPECT_EQ(Label::StripSymbols("[ff0000]Red[-] [b]bold[/b] [x] [ffcc00aa]a"), "Red bold [x] a");
    Label* label = MakeLabel("[00ff00]ab[-]", Overflow::ResizeFreely);
    EXPECT_EQ(label->Width(), 20);
    label->SetSupportEncoding(false);
    // With encoding off the brackets are printed as well: 8 + 2 + 3 = 13 characters of 10 units.
    EXPECT_EQ(label->Width(), 130);
}

// Labels hold the reference font and look through it to its replacement, so a single call on the
// reference reaches both labels without touching either.
TEST_F(UiLabel, ReplacingAReferenceFontChangesEveryLabelThatUsesIt) {
    auto reference = std::make_shared<Font>("Reference", 20);
    reference->SetAdvance(0.5f);
    Label* first = MakeLabel("abcd", Overflow::ResizeFreely);
    Label* second = MakeLabel("ab", Overflow::ResizeFreely);
    first->SetFont(reference);
    second->SetFont(reference);
    ASSERT_EQ(first->Width(), 40);

    auto wide = std::make_shared<Font>("Wide", 20);
    // An advance of 1.0 at size 20 makes glyphs 20 wide, twice the reference's: "abcd" grows from
    // 40 to 80.
    wide->SetAdvance(1.0f);
    reference->SetReplacement(wide);
    EXPECT_EQ(first->ActiveFont(), wide.get());
    EXPECT_EQ(first->PrintedSize().x, 80.0f);
    // The printed size follows the new font at once, but the rectangle is resized only when a
    // frame runs.
    loop.Step(kFrame);
    EXPECT_EQ(first->Width(), 80);
    EXPECT_EQ(second->Width(), 40);

    // Reference already points to wide, so pointing wide back at it would close a circle; the call
    // is refused.
    EXPECT_THROW(wide->SetReplacement(reference), Runtime::ArgumentException);
    // Null takes the replacement away, and the reference measures with its own advance again: 2 *
    // 10 = 20.
    reference->SetReplacement(nullptr);
    EXPECT_EQ(second->PrintedSize().x, 20.0f);
}

using UiLocalization = UiLabel;

// The quoted row holds a comma, doubled quotes and a line break inside its cells. The Score row
// comes after it, so Score can be found only if that line break does not end the row.
constexpr const char* kTable =
    "KEY,English,German\n"
    "Greeting,Hello,Hallo\n"
    "\"Quoted\",\"a, \"\"b\"\"\",\"c\nd\"\n"
    "Score,Score {0},Punkte {0}\n";

TEST_F(UiLocalization, TheTableAnswersByTheCurrentLanguageAndAMissingKeyAsWritten) {
    ASSERT_TRUE(Localization::LoadCsv(std::string(kTable)));
    EXPECT_THAT(Localization::KnownLanguages(), ::testing::ElementsAre("English", "German"));
    Localization::SetLanguage("German");
    EXPECT_EQ(Localization::Get("Greeting"), "Hallo");
    EXPECT_EQ(Localization::Format("Score", 12), "Punkte 12");
    Localization::SetLanguage("English");
    EXPECT_EQ(Localization::Get("Quoted"), "a, \"b\"");
    EXPECT_TRUE(Localization::Exists("Greeting"));

    // A missing key comes back as its own text and logs a warning; passing false as second
    // argument keeps the answer but not the warning.
    EXPECT_EQ(Localization::Get("Nope"), "Nope");
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Nope"));
    size_t warnings = log.Count(Engine::LogType::Warning);
    EXPECT_EQ(Localization::Get("Nope", false), "Nope");
    EXPECT_EQ(log.Count(Engine::LogType::Warning), warnings);
}

TEST_F(UiLocalization, LoadingMergesOrReplacesAndRefusesATableWithoutItsHeader) {
    ASSERT_TRUE(Localization::LoadCsv(std::string(kTable)));
    Localization::SetLanguage("English");
    // The first header cell must be KEY. A refused table leaves the loaded one as it was, so
    // Greeting still answers "Hello".
    EXPECT_FALSE(Localization::LoadCsv(std::string("Id,English\nGreeting,Hi\n")));
    EXPECT_EQ(Localization::Get("Greeting"), "Hello");
    // True merges: Greeting is overwritten and Score, absent from the new table, stays. Without
    // it, as in the next load, the whole table is replaced.
    ASSERT_TRUE(Localization::LoadCsv(std::string("KEY,English\nGreeting,Hi\n"), true));
    EXPECT_EQ(Localization::Get("Greeting"), "Hi");
    EXPECT_EQ(Localization::Get("Score"), "Score {0}");
    ASSERT_TRUE(Localization::LoadCsv(std::string("KEY,English\nOther,x\n")));
    EXPECT_FALSE(Localization::Exists("Greeting"));

    // Text of "key = value" lines: the comment line is skipped, blanks around the sign are
    // trimmed, and a written backslash-n becomes a line break. The call also makes the given
    // language current.
    Localization::Set("Pirate", std::string("// comment\nGreeting = Ahoy\nTwo = a\\nb\n"));
    EXPECT_EQ(Localization::Language(), "Pirate");
    EXPECT_EQ(Localization::Get("Greeting"), "Ahoy");
    EXPECT_EQ(Localization::Get("Two"), "a\nb");
}

TEST_F(UiLocalization, ALocalizedLabelFollowsItsKeyAndTheLanguage) {
    ASSERT_TRUE(Localization::LoadCsv(std::string(kTable)));
    Localization::SetLanguage("English");
    Label* label = MakeLabel("Greeting", Overflow::ResizeFreely);
    auto* localize = label->GameObject()->AddComponent<Engine::Widgets::Localize>();
    // With no key set, Localize takes the label's text as its key in its first frame and then
    // replaces the text with the translation.
    loop.Step(kFrame);
    EXPECT_EQ(localize->Key(), "Greeting");
    EXPECT_EQ(label->Text(), "Hello");

    Localization::SetLanguage("German");
    // The language change reaches the label directly, without a frame in between.
    EXPECT_EQ(label->Text(), "Hallo");
    localize->SetKey("Score");
    EXPECT_EQ(label->Text(), "Punkte {0}");
    localize->SetKey("Missing-Key");
    EXPECT_EQ(label->Text(), "Missing-Key");
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Missing-Key"));

    localize->SetEnabled(false);
    localize->SetKey("Greeting");
    Localization::SetLanguage("English");
    // While disabled, SetKey still writes the text, here in German, but the later language change
    // is not followed. Enabling the component catches up.
    EXPECT_EQ(label->Text(), "Hallo");
    localize->SetEnabled(true);
    EXPECT_EQ(label->Text(), "Hello");
}

}  // namespace

namespace {

// A label whose derived kind lifts every vertex by 5 units after the fill.
class LiftedLabel : public Label {
protected:
    // Gets the filled vertices by reference and may rewrite them before Geometry returns them.
    void OnFillGeometry(std::vector<Engine::Vector3>& vertices) const override {
        for (Engine::Vector3& vertex : vertices) vertex.y += 5.0f;
    }
};

// With the pivot at the top left, x runs right from 0 and lines go down from y 0. The vertices of
// glyph n start at 4 * n, blanks not counted, so "c" starts at 8 and "d" at 12.
TEST_F(UiLabel, GeometryHasOneQuadPerGlyphFromTheTopLeftAndDerivedKindsRewriteIt) {
    Label* label = MakeLabel("ab c\nd", Overflow::ClampContent, 100, 40);
    label->SetPivot(Engine::Widgets::Pivot::TopLeft);
    const std::vector<Engine::Vector3>& vertices = label->Geometry();
    // Four glyphs (the blank makes none): bottom-left, top-left, top-right, bottom-right.
    ASSERT_EQ(vertices.size(), 16u);
    EXPECT_EQ(vertices[0], Engine::Vector3(0.0f, -20.0f, 0.0f));
    EXPECT_EQ(vertices[1], Engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(vertices[2], Engine::Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(vertices[3], Engine::Vector3(10.0f, -20.0f, 0.0f));
    // "c" comes after the blank's advance; "d" starts the second line.
    EXPECT_EQ(vertices[8], Engine::Vector3(30.0f, -20.0f, 0.0f));
    EXPECT_EQ(vertices[12], Engine::Vector3(0.0f, -40.0f, 0.0f));

    auto* lifted = MakeChild("Lifted")->AddComponent<LiftedLabel>();
    lifted->SetFont(font);
    lifted->SetOverflow(Overflow::ResizeFreely);
    lifted->SetRawPivot(Engine::Widgets::Pivot::TopLeft);
    lifted->SetText("a");
    ASSERT_EQ(lifted->Geometry().size(), 4u);
    // The top-left corner would be at (0, 0); the derived kind's lift of 5 shows that its hook
    // ran.
    EXPECT_EQ(lifted->Geometry()[1], Engine::Vector3(0.0f, 5.0f, 0.0f));
    // New text must refill the geometry: two glyphs make eight vertices.
    lifted->SetText("ab");
    EXPECT_EQ(lifted->Geometry().size(), 8u);
}

}  // namespace

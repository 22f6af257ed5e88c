#pragma once
// Label: a widget that shows text in a toolkit font.
//
// Measuring: glyphs advance by the font's metrics at the font size plus
// SpacingX between neighbours; lines are the font's line height apart plus
// SpacingY. Colour markup ("[rrggbb]", "[rrggbbaa]", "[-]") and style markup
// ("[b]", "[i]", "[u]", "[s]", "[sub]", "[sup]" and their closing forms)
// take no room when SupportEncoding() is set, and the processed text leaves
// them out.
//
// Overflow decides what happens when the text does not fit:
// - ShrinkContent keeps the rectangle and makes the font smaller, one size at
//   a time, until the text wrapped at the width fits the height;
// - ClampContent keeps the rectangle and the size and drops the lines that do
//   not fit;
// - ResizeFreely sizes the rectangle to the text (no wrapping but at line
//   breaks), both sides rounded up to even numbers;
// - ResizeHeight wraps at the width and sizes the height to the text.
// The text is measured again whenever it, the font, the size, the spacing,
// the overflow or the width changes, and when a font's replacement changed
// (at the next read or draw pass).
//
// Geometry: four vertices per glyph quad, in the order bottom-left, top-left,
// top-right, bottom-right, glyph by glyph (blanks make none) and line by line
// from the top-left of the rectangle, each quad its glyph's advance wide and
// the final font size high, in local units. It is built from the laid-out
// text when read after a change and then handed to OnFillGeometry, where a
// derived label may rewrite the list.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/widgets/Widget.h"
#include "runtime/Enum.h"

namespace Engine::Widgets {

class Font;

enum class Overflow : int32_t {
    ShrinkContent = 0,
    ClampContent = 1,
    ResizeFreely = 2,
    ResizeHeight = 3,
};
TEZRA_ENUM(Overflow, ShrinkContent, ClampContent, ResizeFreely, ResizeHeight)

// A copy of the text drawn behind it: offset (shadow) or on four sides (outline).
enum class LabelEffect : int32_t { None = 0, Shadow = 1, Outline = 2 };
TEZRA_ENUM(LabelEffect, None, Shadow, Outline)

class Label : public Widget {
public:
    Label();
    ~Label() override;

    const std::string& Text() const noexcept { return m_text; }
    void SetText(std::string text);

    const std::shared_ptr<Font>& GetFont() const noexcept { return m_font; }
    // Also takes the font's default size when the label had no font.
    void SetFont(std::shared_ptr<Font> font);
    // The font it measures with: the end of its font's replacement chain.
    const Font* ActiveFont() const;
    int32_t FontSize() const noexcept { return m_fontSize; }
    // 1 at least.
    void SetFontSize(int32_t size);
    int32_t SpacingX() const noexcept { return m_spacingX; }
    void SetSpacingX(int32_t spacing);
    int32_t SpacingY() const noexcept { return m_spacingY; }
    void SetSpacingY(int32_t spacing);
    Overflow GetOverflow() const noexcept { return m_overflow; }
    void SetOverflow(Overflow overflow);
    // 0 means any number of lines.
    int32_t MaxLineCount() const noexcept { return m_maxLineCount; }
    void SetMaxLineCount(int32_t lines);
    bool SupportEncoding() const noexcept { return m_supportEncoding; }
    LabelEffect EffectStyle() const noexcept { return m_effectStyle; }
    void SetEffectStyle(LabelEffect style) noexcept { m_effectStyle = style; }
    Vector2 EffectDistance() const noexcept { return m_effectDistance; }
    void SetEffectDistance(Vector2 distance) noexcept { m_effectDistance = distance; }
    Engine::Color EffectColor() const noexcept { return m_effectColor; }
    void SetEffectColor(Engine::Color color) noexcept { m_effectColor = color; }
    void SetSupportEncoding(bool support);

    // The text as laid out: markup removed, lines joined by '\n'.
    const std::string& ProcessedText() const;
    int32_t LineCount() const;
    // The size the laid-out text takes, in local units.
    Vector2 PrintedSize() const;
    // The font size it draws with after shrinking.
    int32_t FinalFontSize() const;

    // Width and height take the printed size, rounded up to even numbers.
    void MakePixelPerfect() override;
    // The glyph quads (see the header comment).
    const std::vector<Vector3>& Geometry() const;
    bool HasGeometry() const override;

    // The text without colour and style markup.
    static std::string StripSymbols(std::string_view text);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Widget::SceneFields(v, s);
        v("m_text", s.m_text);
        v("m_font", s.m_font);
        v("m_fontSize", s.m_fontSize);
        v("m_spacingX", s.m_spacingX);
        v("m_spacingY", s.m_spacingY);
        v("m_overflow", s.m_overflow);
        v("m_maxLineCount", s.m_maxLineCount);
        v("m_supportEncoding", s.m_supportEncoding);
        v("m_effectStyle", s.m_effectStyle);
        v("m_effectDistance", s.m_effectDistance);
        v("m_effectColor", s.m_effectColor);
    }

protected:
    void Awake() override;
    std::shared_ptr<Material> KindMaterial() const override;
    void PrepareForDraw() override;
    // Called after the glyph quads are built; `vertices` may be rewritten.
    virtual void OnFillGeometry(std::vector<Vector3>& vertices) const { (void)vertices; }
    // For kinds whose fill depends on settings of their own: rebuild the
    // quads at the next read.
    void InvalidateGeometry() {
        m_geometryValid = false;
        MarkAsChanged();
    }

private:
    void Invalidate();
    void EnsureProcessed() const;
    void Process() const;
    float MeasureLine(std::string_view line, const Font& font, float size) const;
    std::vector<std::string> Wrap(const std::vector<std::string>& paragraphs, const Font& font, float size,
                                  float width) const;
    float LinesHeight(size_t lines, const Font& font, float size) const;

    std::string m_text;
    std::shared_ptr<Font> m_font;
    int32_t m_fontSize = 16;
    int32_t m_spacingX = 0;
    int32_t m_spacingY = 0;
    Overflow m_overflow = Overflow::ShrinkContent;
    int32_t m_maxLineCount = 0;
    bool m_supportEncoding = true;
    LabelEffect m_effectStyle = LabelEffect::None;
    Vector2 m_effectDistance{1.0f, 1.0f};
    Engine::Color m_effectColor = Engine::Color::Black();

    mutable bool m_processedValid = false;
    mutable uint64_t m_processedRevision = 0;
    mutable int32_t m_processedWidth = -1;
    mutable std::string m_processedText;
    mutable int32_t m_lineCount = 0;
    mutable Vector2 m_printedSize;
    mutable int32_t m_finalFontSize = 16;
    mutable bool m_geometryValid = false;
    mutable Vector4 m_geometryRect;
    mutable std::vector<Vector3> m_geometry;
};

}  // namespace Engine::Widgets

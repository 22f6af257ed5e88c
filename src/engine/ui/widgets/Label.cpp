#include "engine/ui/widgets/Label.h"

#include <algorithm>
#include <cctype>

#include "engine/math/Mathf.h"
#include "engine/rendering/Material.h"
#include "engine/ui/widgets/Font.h"
#include "runtime/text/Utf.h"

namespace Engine::Widgets {

namespace {

bool IsHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// The length of the markup symbol at the start of `text`, 0 when there is none.
size_t SymbolLength(std::string_view text) {
    if (text.empty() || text[0] != '[') return 0;
    size_t close = text.find(']');
    if (close == std::string_view::npos) return 0;
    std::string_view inner = text.substr(1, close - 1);
    static constexpr std::string_view kStyles[] = {"-",  "b",   "/b",   "i",   "/i",   "u", "/u", "s",
                                                   "/s", "sub", "/sub", "sup", "/sup", "c", "/c", "/url"};
    for (std::string_view style : kStyles) {
        if (inner == style) return close + 1;
    }
    if ((inner.size() == 6 || inner.size() == 8) && IsHex(inner)) return close + 1;
    if (inner.starts_with("url=")) return close + 1;
    return 0;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

int32_t Even(int32_t value) { return (value & 1) != 0 ? value + 1 : value; }

}  // namespace

Label::Label() = default;

Label::~Label() = default;

std::string Label::StripSymbols(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t symbol = SymbolLength(text.substr(i));
        if (symbol > 0) {
            i += symbol;
        } else {
            plain.push_back(text[i]);
            ++i;
        }
    }
    return plain;
}

void Label::Awake() { EnsureProcessed(); }

void Label::SetText(std::string text) {
    if (text == m_text) return;
    bool wasEmpty = m_text.empty();
    m_text = std::move(text);
    if (wasEmpty != m_text.empty()) InvalidateDrawOrder();
    Invalidate();
}

void Label::SetFont(std::shared_ptr<Font> font) {
    if (font == m_font) return;
    if (!m_font && font) m_fontSize = font->DefaultSize();
    m_font = std::move(font);
    InvalidateDrawOrder();
    Invalidate();
}

const Font* Label::ActiveFont() const { return m_font ? &m_font->Resolve() : nullptr; }

void Label::SetFontSize(int32_t size) {
    size = std::max(size, 1);
    if (size == m_fontSize) return;
    m_fontSize = size;
    Invalidate();
}

void Label::SetSpacingX(int32_t spacing) {
    if (spacing == m_spacingX) return;
    m_spacingX = spacing;
    Invalidate();
}

void Label::SetSpacingY(int32_t spacing) {
    if (spacing == m_spacingY) return;
    m_spacingY = spacing;
    Invalidate();
}

void Label::SetOverflow(Overflow overflow) {
    if (overflow == m_overflow) return;
    m_overflow = overflow;
    Invalidate();
}

void Label::SetMaxLineCount(int32_t lines) {
    lines = std::max(lines, 0);
    if (lines == m_maxLineCount) return;
    m_maxLineCount = lines;
    Invalidate();
}

void Label::SetSupportEncoding(bool support) {
    if (support == m_supportEncoding) return;
    m_supportEncoding = support;
    Invalidate();
}

void Label::Invalidate() {
    m_processedValid = false;
    m_geometryValid = false;
    MarkAsChanged();
    // A label that sizes itself has its new size at once.
    if (m_overflow == Overflow::ResizeFreely || m_overflow == Overflow::ResizeHeight) EnsureProcessed();
}

void Label::EnsureProcessed() const {
    bool wraps = m_overflow != Overflow::ResizeFreely;
    if (m_processedValid && m_processedRevision == Font::Revision() && (!wraps || m_processedWidth == Width())) {
        return;
    }
    m_geometryValid = false;
    Process();
}

const std::vector<Vector3>& Label::Geometry() const {
    EnsureProcessed();
    const Vector4 rect = DrawingDimensions();
    if (m_geometryValid && rect == m_geometryRect) return m_geometry;
    m_geometryValid = true;
    m_geometryRect = rect;
    m_geometry.clear();
    const Font* font = ActiveFont();
    if (font != nullptr) {
        const float size = static_cast<float>(m_finalFontSize);
        const float lineStep = size * font->LineHeight() + static_cast<float>(m_spacingY);
        float top = rect.w;
        size_t start = 0;
        while (start <= m_processedText.size()) {
            size_t end = m_processedText.find('\n', start);
            std::string_view line = std::string_view(m_processedText)
                                        .substr(start, end == std::string::npos ? std::string::npos : end - start);
            float x = rect.x;
            for (char32_t codePoint : Runtime::CodePoints(line)) {
                const float advance = font->Advance(codePoint) * size;
                if (codePoint != U' ') {
                    m_geometry.emplace_back(x, top - size, 0.0f);
                    m_geometry.emplace_back(x, top, 0.0f);
                    m_geometry.emplace_back(x + advance, top, 0.0f);
                    m_geometry.emplace_back(x + advance, top - size, 0.0f);
                }
                x += advance + static_cast<float>(m_spacingX);
            }
            if (end == std::string::npos) break;
            top -= lineStep;
            start = end + 1;
        }
    }
    OnFillGeometry(m_geometry);
    return m_geometry;
}

const std::string& Label::ProcessedText() const {
    EnsureProcessed();
    return m_processedText;
}

int32_t Label::LineCount() const {
    EnsureProcessed();
    return m_lineCount;
}

Vector2 Label::PrintedSize() const {
    EnsureProcessed();
    return m_printedSize;
}

int32_t Label::FinalFontSize() const {
    EnsureProcessed();
    return m_finalFontSize;
}

bool Label::HasGeometry() const { return m_font != nullptr && !m_text.empty(); }

std::shared_ptr<Material> Label::KindMaterial() const {
    const Font* font = ActiveFont();
    return font != nullptr ? font->Material() : nullptr;
}

void Label::PrepareForDraw() {
    bool wasValid = m_processedValid && m_processedRevision == Font::Revision();
    EnsureProcessed();
    if (!wasValid) MarkAsChanged();
}

void Label::MakePixelPerfect() {
    Widget::MakePixelPerfect();
    Vector2 printed = PrintedSize();
    SetDimensions(Even(Mathf::RoundToInt(printed.x)), Even(Mathf::RoundToInt(printed.y)));
}

float Label::MeasureLine(std::string_view line, const Font& font, float size) const {
    float width = 0.0f;
    int32_t glyphs = 0;
    for (char32_t codePoint : Runtime::CodePoints(line)) {
        width += font.Advance(codePoint) * size;
        ++glyphs;
    }
    if (glyphs > 1) width += static_cast<float>(m_spacingX * (glyphs - 1));
    return width;
}

float Label::LinesHeight(size_t lines, const Font& font, float size) const {
    if (lines == 0) return 0.0f;
    return static_cast<float>(lines) * size * font.LineHeight() + static_cast<float>(lines - 1) * m_spacingY;
}

std::vector<std::string> Label::Wrap(const std::vector<std::string>& paragraphs, const Font& font, float size,
                                     float width) const {
    std::vector<std::string> lines;
    constexpr float kSlack = 0.001f;
    for (const std::string& paragraph : paragraphs) {
        if (MeasureLine(paragraph, font, size) <= width + kSlack) {
            lines.push_back(paragraph);
            continue;
        }
        std::string current;
        size_t start = 0;
        while (start <= paragraph.size()) {
            size_t end = paragraph.find(' ', start);
            std::string word = paragraph.substr(start, end == std::string::npos ? std::string::npos : end - start);
            std::string candidate = current;
            if (!candidate.empty()) candidate += ' ';
            candidate += word;
            if (MeasureLine(candidate, font, size) <= width + kSlack) {
                current = std::move(candidate);
            } else {
                if (!current.empty()) lines.push_back(current);
                current.clear();
                // A word longer than the line breaks between its characters.
                for (char32_t codePoint : Runtime::CodePoints(word)) {
                    std::string grown = current;
                    Runtime::AppendUtf8(grown, codePoint);
                    if (!current.empty() && MeasureLine(grown, font, size) > width + kSlack) {
                        lines.push_back(current);
                        current.clear();
                        Runtime::AppendUtf8(current, codePoint);
                    } else {
                        current = std::move(grown);
                    }
                }
            }
            if (end == std::string::npos) break;
            start = end + 1;
        }
        lines.push_back(current);
    }
    return lines;
}

void Label::Process() const {
    std::string plain = m_supportEncoding ? StripSymbols(m_text) : m_text;
    std::vector<std::string> paragraphs = SplitLines(plain);
    const Font* font = ActiveFont();
    m_processedValid = true;
    m_processedRevision = Font::Revision();
    m_processedWidth = Width();
    m_finalFontSize = m_fontSize;
    if (font == nullptr) {
        m_processedText = plain;
        m_lineCount = static_cast<int32_t>(paragraphs.size());
        m_printedSize = Vector2::Zero();
        return;
    }
    auto limit = [this](std::vector<std::string>& lines) {
        if (m_maxLineCount > 0 && static_cast<int32_t>(lines.size()) > m_maxLineCount) {
            lines.resize(static_cast<size_t>(m_maxLineCount));
        }
    };
    auto widest = [this, font](const std::vector<std::string>& lines, float size) {
        float width = 0.0f;
        for (const std::string& line : lines) width = std::max(width, MeasureLine(line, *font, size));
        return width;
    };
    float width = static_cast<float>(Width());
    float height = static_cast<float>(Height());
    std::vector<std::string> lines;
    float size = static_cast<float>(m_fontSize);
    switch (m_overflow) {
        case Overflow::ResizeFreely:
            lines = paragraphs;
            limit(lines);
            break;
        case Overflow::ResizeHeight:
        case Overflow::ClampContent:
            lines = Wrap(paragraphs, *font, size, width);
            limit(lines);
            if (m_overflow == Overflow::ClampContent) {
                while (!lines.empty() && LinesHeight(lines.size(), *font, size) > height + 0.001f) lines.pop_back();
            }
            break;
        case Overflow::ShrinkContent:
            for (int32_t candidate = m_fontSize; candidate >= 1; --candidate) {
                size = static_cast<float>(candidate);
                lines = Wrap(paragraphs, *font, size, width);
                bool fitsLines = m_maxLineCount == 0 || static_cast<int32_t>(lines.size()) <= m_maxLineCount;
                if (fitsLines && LinesHeight(lines.size(), *font, size) <= height + 0.001f &&
                    widest(lines, size) <= width + 0.001f) {
                    break;
                }
            }
            limit(lines);
            m_finalFontSize = static_cast<int32_t>(size);
            break;
    }
    m_lineCount = static_cast<int32_t>(lines.size());
    m_printedSize = {widest(lines, size), LinesHeight(lines.size(), *font, size)};
    m_processedText.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) m_processedText.push_back('\n');
        m_processedText += lines[i];
    }
    Label* self = const_cast<Label*>(this);
    if (m_overflow == Overflow::ResizeFreely) {
        self->SetDimensions(Even(Mathf::RoundToInt(m_printedSize.x)), Even(Mathf::RoundToInt(m_printedSize.y)));
    } else if (m_overflow == Overflow::ResizeHeight) {
        self->SetDimensions(Width(), Even(Mathf::RoundToInt(m_printedSize.y)));
    }
    m_processedWidth = Width();
}

}  // namespace Engine::Widgets

#pragma once
// Font: a typeface of the widget toolkit, as the metrics labels measure with.
// Glyphs advance by a fraction of the font size (0.5 em unless a character
// has its own), lines are LineHeight() em high. A font may name a
// replacement: every label that uses it then measures and draws with the
// replacement (following the chain to its end) at once, which is how
// reference fonts switch the whole UI to another language's typeface.
//
// Fonts are shared through shared_ptr. Revision() counts every change of any
// font's metrics or replacement, so labels can tell that their measurement
// went stale. Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {
class Material;
}

namespace Engine::Widgets {

class Font {
public:
    explicit Font(std::string name, int32_t defaultSize = 32);

    const std::string& Name() const noexcept { return m_name; }
    // The size a label takes when it is given this font.
    int32_t DefaultSize() const noexcept { return m_defaultSize; }
    void SetDefaultSize(int32_t size);

    // Advance of a glyph in em.
    float Advance(char32_t codePoint) const;
    void SetAdvance(float em);
    void SetAdvance(char32_t codePoint, float em);
    float LineHeight() const noexcept { return m_lineHeight; }
    void SetLineHeight(float em);

    const std::shared_ptr<Engine::Material>& Material() const noexcept { return m_material; }
    void SetMaterial(std::shared_ptr<Engine::Material> material);

    const std::shared_ptr<Font>& Replacement() const noexcept { return m_replacement; }
    // Null removes the replacement. A replacement whose chain leads back to
    // this font throws ArgumentException and changes nothing.
    void SetReplacement(std::shared_ptr<Font> replacement);
    // The end of the replacement chain (this font without one).
    const Font& Resolve() const;

    static uint64_t Revision() noexcept;

    // A font described by a resource (see Resources.h): a JSON object with
    // "name", "size", "advance" (em), "lineHeight" (em) and "advances" (an
    // object of single characters to em), all but "name" optional. Each path
    // is read once; later calls share the same font. Null, with an error
    // logged, when the resource is missing or malformed.
    static std::shared_ptr<Font> Load(const std::string& path);

private:
    static void Touch() noexcept;

    std::string m_name;
    int32_t m_defaultSize;
    float m_advance = 0.5f;
    float m_lineHeight = 1.0f;
    std::unordered_map<char32_t, float> m_advances;
    std::shared_ptr<Engine::Material> m_material;
    std::shared_ptr<Font> m_replacement;
};

}  // namespace Engine::Widgets

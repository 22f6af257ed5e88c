#include "engine/ui/widgets/Font.h"

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "runtime/Exception.h"
#include "runtime/text/Utf.h"

namespace Engine::Widgets {

namespace {

uint64_t& RevisionCounter() {
    static uint64_t revision = 1;
    return revision;
}

}  // namespace

Font::Font(std::string name, int32_t defaultSize) : m_name(std::move(name)), m_defaultSize(defaultSize) {
    if (m_defaultSize < 1) m_defaultSize = 1;
}

void Font::Touch() noexcept { ++RevisionCounter(); }

uint64_t Font::Revision() noexcept { return RevisionCounter(); }

void Font::SetDefaultSize(int32_t size) {
    m_defaultSize = size < 1 ? 1 : size;
    Touch();
}

float Font::Advance(char32_t codePoint) const {
    auto found = m_advances.find(codePoint);
    return found != m_advances.end() ? found->second : m_advance;
}

void Font::SetAdvance(float em) {
    m_advance = em;
    Touch();
}

void Font::SetAdvance(char32_t codePoint, float em) {
    m_advances[codePoint] = em;
    Touch();
}

void Font::SetLineHeight(float em) {
    m_lineHeight = em;
    Touch();
}

void Font::SetMaterial(std::shared_ptr<Engine::Material> material) {
    m_material = std::move(material);
    Touch();
}

void Font::SetReplacement(std::shared_ptr<Font> replacement) {
    for (const Font* step = replacement.get(); step != nullptr; step = step->m_replacement.get()) {
        if (step == this) {
            throw Runtime::ArgumentException("A font cannot be replaced by a font that leads back to it.",
                                             "replacement");
        }
    }
    if (replacement == m_replacement) return;
    m_replacement = std::move(replacement);
    Touch();
}

const Font& Font::Resolve() const {
    const Font* font = this;
    while (font->m_replacement) font = font->m_replacement.get();
    return *font;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    static std::unordered_map<std::string, std::shared_ptr<Font>> loaded;
    auto found = loaded.find(path);
    if (found != loaded.end()) return found->second;
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Debug::LogError("Font resource '" + path + "' not found.");
        return nullptr;
    }
    try {
        nlohmann::json json = nlohmann::json::parse(*text);
        auto font = std::make_shared<Font>(json.at("name").get<std::string>(), json.value("size", 32));
        if (json.contains("advance")) font->m_advance = json.at("advance").get<float>();
        if (json.contains("lineHeight")) font->m_lineHeight = json.at("lineHeight").get<float>();
        if (json.contains("advances")) {
            for (const auto& [character, em] : json.at("advances").items()) {
                size_t position = 0;
                char32_t codePoint = Runtime::DecodeUtf8(character, position);
                font->m_advances[codePoint] = em.get<float>();
            }
        }
        loaded.emplace(path, font);
        return font;
    } catch (const std::exception& error) {
        Debug::LogError("Font resource '" + path + "' is malformed: " + error.what());
        return nullptr;
    }
}

}  // namespace Engine::Widgets

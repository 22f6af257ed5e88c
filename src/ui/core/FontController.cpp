/*
 * Switches the UI's fonts by giving the two reference fonts a replacement, so labels need no
 * change of their own. SetLanguage finds the language's template, instantiates it just to read its
 * font names, hands each name to Replace and destroys the instance.
 */
#include "ui/core/FontController.h"

#include <memory>

#include "engine/content/Templates.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Font.h"

namespace Brask::Tezra::UI {

namespace {

void Replace(const std::string& reference, const std::string& replacement) {
    // An empty name on either side leaves that font as it is; the other font is still handled.
    if (reference.empty() || replacement.empty()) return;
    std::shared_ptr<Engine::Widgets::Font> from = Engine::Widgets::Font::Load(reference);
    std::shared_ptr<Engine::Widgets::Font> to = Engine::Widgets::Font::Load(replacement);
    if (!from || !to) return;
    // A setting that names the reference font itself brings it back.
    from->SetReplacement(from == to ? nullptr : to);
}

}  // namespace

void FontController::SetLanguage(SupportedLanguage language) {
    // Only complete pairs count: three languages with two templates compare the first two.
    const size_t count = std::min(m_fontMappingLanguages.size(), m_fontMappingTemplates.size());
    for (size_t i = 0; i < count; ++i) {
        if (m_fontMappingLanguages[i] != language) continue;
        const std::string& path = m_fontMappingTemplates[i];
        if (!Engine::Resources::Exists(path)) return;
        Engine::GameObject* setting = Engine::Templates::Instantiate(path);
        if (setting == nullptr) return;
        if (FontSetting* fonts = setting->GetComponent<FontSetting>()) {
            Replace(m_referenceHeaderFont, fonts->HeaderFont());
            Replace(m_referenceRegularFont, fonts->RegularFont());
        }
        // The instance goes after both names are read, as HeaderFont and RegularFont return
        // references into it.
        Engine::Object::DestroyImmediate(setting);
        return;
    }
}

}  // namespace Brask::Tezra::UI

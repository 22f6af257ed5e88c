#pragma once
// Per-language fonts. Every label of the UI uses one of two reference fonts
// (header and regular); the font controller on the UI root points them at the
// fonts of the current language, so all labels change at once. A language's
// fonts come from a font-setting template, named per language.
//
// Main thread only.

#include <string>
#include <vector>

#include "bootstrap/localization/ILocale.h"
#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::UI {

// On a font-setting template: the fonts of one language, as font resources.
class FontSetting final : public Engine::Behaviour {
public:
    const std::string& LanguageName() const noexcept { return m_languageName; }
    const std::string& HeaderFont() const noexcept { return m_headerFont; }
    const std::string& RegularFont() const noexcept { return m_regularFont; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_languageName", s.m_languageName);
        v("m_headerFont", s.m_headerFont);
        v("m_regularFont", s.m_regularFont);
    }

private:
    std::string m_languageName;
    std::string m_headerFont;
    std::string m_regularFont;
};

class FontController final : public Engine::Behaviour {
public:
    using SupportedLanguage = Frameworks::Localization::SupportedLanguage;

    // The first mapping of the language only; no mapping, no template or no
    // FontSetting on it leaves the fonts as they are. A setting that names a
    // reference font itself takes that font's replacement away.
    void SetLanguage(SupportedLanguage language);

    const std::string& ReferenceHeaderFont() const noexcept { return m_referenceHeaderFont; }
    const std::string& ReferenceRegularFont() const noexcept { return m_referenceRegularFont; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_referenceHeaderFont", s.m_referenceHeaderFont);
        v("m_referenceRegularFont", s.m_referenceRegularFont);
        v("m_fontMappingLanguages", s.m_fontMappingLanguages);
        v("m_fontMappingTemplates", s.m_fontMappingTemplates);
    }

private:
    std::string m_referenceHeaderFont;
    std::string m_referenceRegularFont;
    // Pairs, in order: a language and the template of its font setting.
    std::vector<SupportedLanguage> m_fontMappingLanguages;
    std::vector<std::string> m_fontMappingTemplates;
};

}  // namespace Brask::Tezra::UI

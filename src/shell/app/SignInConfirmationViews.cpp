/*
 * The views switch their own game objects on and off, and the iOS one also picks its look in Init
 * from the locale service.
 */
#include "shell/app/SignInConfirmationViews.h"

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Texture.h"

namespace SingIn::SignInConfirmation {

namespace {

// An unset reference is skipped, so a template may leave the icon or label out.
void SetObjectActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void AndroidSignInConfirmationView::SetActive(bool active) { GameObject()->SetActive(active); }

void IosSignInConfirmationView::SetActive(bool active) { GameObject()->SetActive(active); }

void IosSignInConfirmationView::Init() {
    Engine::Widgets::Texture* alternative = m_alternativeLanguageTexture.Get();
    // The normal look is restored first, so a repeated Init after a language change leaves no old
    // picture showing.
    if (alternative != nullptr) alternative->GameObject()->SetActive(false);
    SetObjectActive(m_normalAppleIcon, true);
    SetObjectActive(m_normalLabel, true);
    auto locale = ::ServiceLocator<Brask::Tezra::Frameworks::Localization::ILocale>::Service();
    if (!locale || alternative == nullptr) return;
    const auto language = locale->GetLanguage();
    for (const LanguageTexture& entry : m_languageTextures) {
        // The loop has no break: with entries German, French, German and a German locale, the
        // third entry's texture stays.
        if (entry.language != language) continue;
        alternative->SetMainTexture(entry.texture);
        alternative->GameObject()->SetActive(true);
        SetObjectActive(m_normalAppleIcon, false);
        SetObjectActive(m_normalLabel, false);
    }
}

}  // namespace SingIn::SignInConfirmation

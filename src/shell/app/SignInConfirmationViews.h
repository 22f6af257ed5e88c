#pragma once
// The platform sign-in views inside the player profile's sign-in confirmation popup: each gives
// its sign-in button and shows or hides itself; the iOS view swaps its icon and label for a
// picture of the current language when it has one.
//
// Main thread only.

#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/localization/ILocale.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Texture.h"
#include "ui/core/Button.h"

namespace Engine {
class Texture2D;
}

namespace SingIn::SignInConfirmation {

struct LanguageTexture {
    std::shared_ptr<Engine::Texture2D> texture;
    Brask::Tezra::Frameworks::Localization::SupportedLanguage language =
        Brask::Tezra::Frameworks::Localization::SupportedLanguage::English;
};

class SignInConfirmationViewBase : public KXBehaviour {
public:
    virtual Brask::Tezra::UI::GUI::Button* SignInButton() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual void Init() {}
};

class AndroidSignInConfirmationView : public SignInConfirmationViewBase {
public:
    Brask::Tezra::UI::GUI::Button* SignInButton() const override { return m_signInButton.Get(); }
    void SetActive(bool active) override;

    Engine::Ref<Brask::Tezra::UI::GUI::Button> m_signInButton;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_signInButton", s.m_signInButton);
    }
};

class IosSignInConfirmationView : public SignInConfirmationViewBase {
public:
    Brask::Tezra::UI::GUI::Button* SignInButton() const override { return m_signInButton.Get(); }
    void SetActive(bool active) override;
    // The normal icon and label, or the picture of the locale's current language (the last entry
    // of that language wins).
    void Init() override;

    Engine::Ref<Brask::Tezra::UI::GUI::Button> m_signInButton;
    Engine::Ref<Engine::Widgets::Texture> m_alternativeLanguageTexture;
    Engine::Ref<Engine::GameObject> m_normalLabel;
    Engine::Ref<Engine::GameObject> m_normalAppleIcon;
    // Set by code: templates carry no pictures.
    std::vector<LanguageTexture> m_languageTextures;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_signInButton", s.m_signInButton);
        v("m_alternativeLanguageTexture", s.m_alternativeLanguageTexture);
        v("m_normalLabel", s.m_normalLabel);
        v("m_normalAppleIcon", s.m_normalAppleIcon);
    }
};

}  // namespace SingIn::SignInConfirmation

#pragma once
// Three small popups. The guest-bird challenge popup is shown before the run of a live event with
// the extra-bird challenge: it has no back button and closes on OK. The clan-account-locked popup
// does nothing when initialised; the casino intro is the base popup.
//
// Main thread only.

#include <memory>

#include "engine/scene/Ref.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::UI::GUI {
class Button;
}

namespace Brask::Tezra::Events::SmallPopups {

class GUIGuestBirdChallengePopup : public UI::GUIPopup {
public:
    static constexpr const char* TemplatePath = "UI/Events/GUIGuestBirdChallengePopup";

    // Hides the back button whatever the context asks.
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    using UI::GUIPopup::Init;
    // Starts the close and answers at once, without waiting for the tween.
    std::shared_ptr<UI::UIOperation> OnPressOK();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_okButton", s.m_okButton);
    }

private:
    Engine::Ref<UI::GUI::Button> m_okButton;
};

class GUIClanAccountLocked : public UI::GUIPopup {
public:
    // Does nothing, not even the base initialisation.
    void Init(std::shared_ptr<InitContextBase>, UI::FullScreenPopupStack&,
              std::shared_ptr<UI::UICoordinator>) override {}
    using UI::GUIPopup::Init;
};

class GUICasinoIntroPopup : public UI::GUIPopup {};

void RegisterSmallFeaturePopupSceneComponents();

}  // namespace Brask::Tezra::Events::SmallPopups

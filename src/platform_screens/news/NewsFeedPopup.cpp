/*
 * Binds a news feed tab's button to a click handler and drives its animator and visibility. Awake
 * looks up the two components that Init and SetState then use, so it has to run before either.
 */
#include "platform_screens/news/NewsFeedPopup.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::PlatformScreens::News {

void GUINewsFeedTab::Awake() {
    KXBehaviour::Awake();
    m_button = GetComponent<UI::GUI::Button>();
    m_animator = GetComponent<Engine::Animator>();
}

void GUINewsFeedTab::Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<UI::UICoordinator> coordinator,
                          UI::ClickDelegate clickHandler) {
    UI::GUI::Button* button = m_button.Get();
    // Checked before the moves below: without a button, the layer, coordinator and handler are
    // simply dropped and the tab stays unbound.
    if (button == nullptr) {
        Engine::Debug::LogError("[GUINewsFeedTab] The tab has no button to bind.");
        return;
    }
    button->SetClickDelegate(std::move(layer), std::move(clickHandler), std::move(coordinator));
}

void GUINewsFeedTab::SetState(State state) {
    Engine::Animator* animator = m_animator.Get();
    if (animator == nullptr) return;
    const bool active = state == State::Active;
    // Cleared first so that switching states in quick succession leaves only the latest trigger
    // pending.
    animator->ResetTrigger(active ? InactiveTrigger : ActiveTrigger);
    animator->SetTrigger(active ? ActiveTrigger : InactiveTrigger);
}

void GUINewsFeedPopup::TabController::Tab::SetActive(bool active) {
    if (GUINewsFeedTab* tab = TabObject.Get()) tab->GameObject()->SetActive(active);
}

}  // namespace Brask::Tezra::PlatformScreens::News

/*
 * Runs the lobby walkthrough as one coroutine that speaks through the advisor, lifts panels and
 * closes the popup. Init checks the context and hands it to StartWalkthrough, which fills the
 * services nobody injected and starts Walkthrough; each of its steps then yields to WaitThenTap.
 * Both routines are static and hold a Ref instead of this, so they test it again after a yield, as
 * the popup may be gone by then. The saved render queue is a single shared slot, which fixes the
 * order of Lift and Restore.
 */
#include "competitive/bootcamp/GUIDailyScoreChallengeTutorial.h"

#include <limits>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "runtime/Exception.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/widgets/Helpers.h"

namespace Brask::Tezra::ScoreTournament {

GUIDailyScoreChallengeTutorial::Services GUIDailyScoreChallengeTutorial::Services::FromServiceLocator() {
    Services services;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    // The UI core, the advisor and the localisation are looked up on each call, not captured, so
    // ones registered after this point are still found. Without an advisor nothing is said;
    // without localisation the raw key is shown. The infinite duration keeps the text up until the
    // next one or AdvisorHide.
    services.AdvisorSay = [](const std::string& key) {
        std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
        UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
        if (!advisor) return;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization =
            ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        advisor->SetText(localization ? localization->Get(key) : key, std::numeric_limits<float>::infinity(),
                         UI::GUIAdvisorCharacter::Side::Right, AdvisorCharacter);
    };
    services.AdvisorHide = [] {
        std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
        if (UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr) advisor->ManualHide(true);
    };
    services.InputActivity = [] { return UI::Widgets::InputHelper::CheckInputActivity(); };
    return services;
}

void GUIDailyScoreChallengeTutorial::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                          UI::FullScreenPopupStack& popupStack,
                                          std::shared_ptr<UI::UICoordinator> coordinator) {
    // A null context and one of another type both give null here, so either throws before the base
    // Init has run.
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    if (!own) throw Runtime::InvalidCastException("The tutorial needs its own InitContext.");
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    StartWalkthrough(std::move(own));
}

void GUIDailyScoreChallengeTutorial::StartWalkthrough(std::shared_ptr<InitContext> context) {
    const Services located = Services::FromServiceLocator();
    // Only empty slots are filled, so services given through SetServices before Init win over the
    // located ones.
    if (!m_services.Events) m_services.Events = located.Events;
    if (!m_services.AdvisorSay) m_services.AdvisorSay = located.AdvisorSay;
    if (!m_services.AdvisorHide) m_services.AdvisorHide = located.AdvisorHide;
    if (!m_services.InputActivity) m_services.InputActivity = located.InputActivity;
    if (!m_services.Close) {
        // The lambda is stored in the popup itself, so it holds a Ref that can be tested and does
        // nothing once the popup is gone.
        const Engine::Ref<GUIDailyScoreChallengeTutorial> self(this);
        m_services.Close = [self] {
            if (self) self->BackAfterTween();
        };
    }
    // Walkthrough reads m_context without a null check and relies on this line. An empty context
    // just leaves out the panels and tweens.
    m_context = context ? std::move(context) : std::make_shared<InitContext>();
    if (m_services.Events) m_services.Events->Send(AquilorAdvisorAudioEventArgs{true});
    StartCoroutine(Walkthrough(Engine::Ref<GUIDailyScoreChallengeTutorial>(this)));
}

void GUIDailyScoreChallengeTutorial::Say(const std::string& key) {
    if (m_services.AdvisorSay) m_services.AdvisorSay(key);
}

void GUIDailyScoreChallengeTutorial::Highlight(bool on) {
    if (m_services.Events) m_services.Events->Send(DailyScoreChallengeTutorialAudioEventArgs{on});
}

// Saves the panel's queue and mode before overwriting them. There is one slot for both, so Restore
// must run before another panel is lifted, or the first panel's values are lost.
void GUIDailyScoreChallengeTutorial::Lift(Engine::Widgets::Panel* panel) {
    if (!panel) return;
    m_oldRenderQueue = panel->StartingRenderQueue();
    m_oldRenderQueueMode = panel->GetRenderQueue();
    panel->SetRenderQueue(Engine::Widgets::RenderQueueMode::Explicit);
    panel->SetStartingRenderQueue(HIGHLIGHTED_RENDER_QUEUE);
}

void GUIDailyScoreChallengeTutorial::Restore(Engine::Widgets::Panel* panel) {
    if (!panel) return;
    panel->SetStartingRenderQueue(m_oldRenderQueue);
    panel->SetRenderQueue(m_oldRenderQueueMode);
}

Engine::Routine GUIDailyScoreChallengeTutorial::WaitThenTap(Engine::Ref<GUIDailyScoreChallengeTutorial> self) {
    // Input is not polled during this wait, so an early tap cannot skip the text. Afterwards it is
    // polled once per resume until a tap comes or the popup is gone.
    co_yield Engine::WaitForSeconds(self ? self->m_waitBeforeInteraction : 0.0f);
    while (self) {
        const bool tapped = self->m_services.InputActivity && self->m_services.InputActivity();
        if (tapped) co_return;
        co_yield nullptr;
    }
}

Engine::Routine GUIDailyScoreChallengeTutorial::Walkthrough(Engine::Ref<GUIDailyScoreChallengeTutorial> self) {
    self->Say("Score-Challenge-Welcome-Message");
    co_yield WaitThenTap(self);
    if (!self) co_return;

    self->Say("Score-Challenge-Encouragement");
    co_yield WaitThenTap(self);
    if (!self) co_return;

    self->Highlight(true);
    self->Say("Score-Challenge-Info-Message");
    self->Lift(self->m_context->AquilorPoints.Get());
    if (Engine::PlayTween* tween = self->m_context->EaglePointsPlayTween.Get()) tween->Play(true);
    co_yield WaitThenTap(self);
    if (!self) co_return;

    self->Highlight(true);
    // The eagle-points panel goes back before PlayerInfo is lifted, because both use the same
    // saved slot.
    self->Restore(self->m_context->AquilorPoints.Get());
    self->Say("Daily-Score-Challenge-Upgrade-Message");
    self->Lift(self->m_context->PlayerInfo.Get());
    if (Engine::PlayTween* tween = self->m_context->AvatarPlayTween.Get()) tween->Play(true);
    co_yield WaitThenTap(self);
    if (!self) co_return;

    self->Restore(self->m_context->PlayerInfo.Get());
    self->Highlight(true);
    self->Say("Daily-Score-Challenge-Convert");
    if (Engine::GameObject* tab = self->m_seasonTab.Get()) tab->SetActive(true);
    co_yield WaitThenTap(self);
    if (!self) co_return;

    if (self->m_services.AdvisorHide) self->m_services.AdvisorHide();
    // Pairs with the true event StartWalkthrough sent; a popup destroyed earlier never gets here.
    if (self->m_services.Events) self->m_services.Events->Send(AquilorAdvisorAudioEventArgs{false});
    if (Engine::GameObject* tab = self->m_seasonTab.Get()) tab->SetActive(false);
    co_yield Engine::WaitForSeconds(self->m_waitBeforeEnd);
    if (!self) co_return;
    if (self->m_services.Close) self->m_services.Close();
}

}  // namespace Brask::Tezra::ScoreTournament

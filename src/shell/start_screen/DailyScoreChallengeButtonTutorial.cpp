/*
 * Covers a start-screen button with a pressable copy and leads the press through to the real one.
 * Init settles the services, wires the copy, switches the real button to tutorial mode and starts
 * Intro, which keeps the interaction layer busy until its wait ends. OnFakeButtonPressed then
 * hides the tutorial's parts and passes on to CloseThenOpen, which waits for the close before it
 * opens anything. The flag m_pressed lets that sequence run once and tells OnDestroy whether the
 * real button still has to be given back.
 */
#include "shell/start_screen/DailyScoreChallengeButtonTutorial.h"

#include <exception>
#include <limits>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "shell/start_screen/StartScreenFeatureButtons.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::StartScreen {

namespace {
// Looked up again for each use, because the returned raw pointer is not kept alive by anything
// here once the local `core` is released.
UI::GUIAdvisorCharacter* Advisor() {
    std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
    return core ? core->Advisor() : nullptr;
}
}  // namespace

GUIDailyScoreChallengeButtonTutorial::Services GUIDailyScoreChallengeButtonTutorial::Services::FromServiceLocator() {
    Services services;
    services.AdvisorSay = [](const std::string& text) {
        if (UI::GUIAdvisorCharacter* advisor = Advisor())
            advisor->SetText(text, std::numeric_limits<float>::infinity(), UI::GUIAdvisorCharacter::Side::Left,
                             AdvisorCharacter);
    };
    services.AdvisorHide = [] {
        if (UI::GUIAdvisorCharacter* advisor = Advisor()) advisor->ManualHide(true);
    };
    services.Message = []() -> std::string {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        // Without a localization adapter the advisor says the raw key instead of nothing.
        if (!localization) return MessageKey;
        return localization->Format(MessageKey, {Runtime::FormatArg(localization->Get(HeaderKey))});
    };
    return services;
}

void GUIDailyScoreChallengeButtonTutorial::Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
                                                UI::FullScreenPopupStack& popupStack) {
    // The cast has to come before the next line moves `context` away. A null context, or one of
    // another type, leaves `own` null, and every service then comes from the locator.
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    if (own) m_services = own->Given;
    // Gaps are filled one by one: a context that gives only Message keeps it and takes AdvisorSay
    // and AdvisorHide from the locator.
    const Services located = Services::FromServiceLocator();
    if (!m_services.AdvisorSay) m_services.AdvisorSay = located.AdvisorSay;
    if (!m_services.AdvisorHide) m_services.AdvisorHide = located.AdvisorHide;
    if (!m_services.Message) m_services.Message = located.Message;

    SetBlockAndroidBackButton(true);
    const Engine::Ref<GUIDailyScoreChallengeButtonTutorial> self(this);
    UI::GUI::Button* fake = m_fakeDailyScoreEventButton.Get();
    UI::UIHelper::SetClickDelegate(GetInteractionLayer(), fake, [self]() -> std::shared_ptr<UI::UIOperation> {
        // The delegate can be called after the popup is gone, so it holds a Ref and answers with a
        // finished operation, never with null.
        if (!self) return std::make_shared<UI::FinishedOperation>();
        return self->OnFakeButtonPressed();
    });
    if (own) m_realDailyScoreEventButton = own->DailyScoreChallengeButton;
    if (fake) fake->GameObject()->SetActive(true);
    if (GUIDailyScoreChallengeButton* real = m_realDailyScoreEventButton.Get()) real->SetInTutorialMode(true);
    if (TutorialPointer* pointer = m_tutorialPointer.Get()) pointer->Initialize();
    StartCoroutine(Intro(self));
}

Engine::Routine GUIDailyScoreChallengeButtonTutorial::Intro(Engine::Ref<GUIDailyScoreChallengeButtonTutorial> self) {
    auto intro = std::make_shared<UI::AsyncOperation>();
    // The popup's own coordinator comes first, the shared one is the fallback. With neither, the
    // intro plays without holding the layer.
    std::shared_ptr<UI::UICoordinator> coordinator = self->GetUICoordinator();
    if (!coordinator) coordinator = ::ServiceLocator<UI::UICoordinator>::Service();
    std::shared_ptr<UI::UIInteractionLayer> layer = self->GetInteractionLayer();
    if (coordinator && layer) coordinator->TrackOperation(*layer, intro);
    if (self->m_services.AdvisorSay)
        self->m_services.AdvisorSay(self->m_services.Message ? self->m_services.Message() : MessageKey);
    // The layer is freed however the wait ends (the popup destroyed meanwhile included).
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> operation;
        ~Finish() { operation->MarkAsFinished(); }
    } finish{intro};
    co_yield Engine::WaitForSeconds(IntroSeconds);
    if (!self) co_return;
    // Finish marks the same operation again when the routine ends, so MarkAsFinished has to
    // tolerate a second call.
    intro->MarkAsFinished();
    if (TutorialPointer* pointer = self->m_tutorialPointer.Get())
        pointer->PlacePointerAtTransform(self->m_buttonPointerPosition.Get(), PointerRotation,
                                         PointerAnimationState::Tap, 1.0f, true);
}

std::shared_ptr<UI::UIOperation> GUIDailyScoreChallengeButtonTutorial::OnFakeButtonPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    // A repeated press gets an operation that is already over and starts no second close.
    if (m_pressed) {
        operation->MarkAsFinished();
        return operation;
    }
    m_pressed = true;
    if (TutorialPointer* pointer = m_tutorialPointer.Get()) pointer->SetVisible(false);
    if (UI::GUI::Button* fake = m_fakeDailyScoreEventButton.Get()) fake->GameObject()->SetActive(false);
    LeaveTutorialMode();
    if (m_services.AdvisorHide) m_services.AdvisorHide();
    Runtime::Forget(
        CloseThenOpen(Engine::Ref<GUIDailyScoreChallengeButtonTutorial>(this), m_realDailyScoreEventButton, operation));
    return operation;
}

Runtime::Task<void> GUIDailyScoreChallengeButtonTutorial::CloseThenOpen(
    Engine::Ref<GUIDailyScoreChallengeButtonTutorial> self, Engine::Ref<GUIDailyScoreChallengeButton> realButton,
    std::shared_ptr<UI::AsyncOperation> operation) {
    bool closed = false;
    if (self) {
        // `closed` turns true only when this close ends without an exception, so a failed close
        // and a popup already gone both end below without opening.
        Runtime::Task<void> closing = self->BackAfterTweenAsync();
        try {
            co_await closing;
            closed = true;
        } catch (const std::exception&) {
            // Destroyed before its close ended: the bootcamp is not opened from a torn-down screen.
        }
    }
    // Read only after the wait, since the real button may have been destroyed while the tutorial
    // closed.
    GUIDailyScoreChallengeButton* real = realButton.Get();
    if (!closed || real == nullptr) {
        operation->MarkAsFinished();
        co_return;
    }
    Runtime::Forget(UI::BindToAsyncOperation(real->OpenAsync(), operation));
}

void GUIDailyScoreChallengeButtonTutorial::LeaveTutorialMode() {
    GUIDailyScoreChallengeButton* real = m_realDailyScoreEventButton.Get();
    if (real) real->SetInTutorialMode(false);
}

void GUIDailyScoreChallengeButtonTutorial::Update() {
    GUIDailyScoreChallengeButton* real = m_realDailyScoreEventButton.Get();
    Engine::Transform* parent = m_buttonParent.Get();
    // Copied on every update so that the copy stays over the real button when that one moves.
    if (real && parent) parent->SetPosition(real->Transform()->Position());
}

void GUIDailyScoreChallengeButtonTutorial::OnDestroy() {
    // After a press LeaveTutorialMode has already run, and the real button may be opening by now.
    if (!m_pressed) LeaveTutorialMode();
    UI::GUIFullscreenPopup::OnDestroy();
}

}  // namespace Brask::Tezra::StartScreen

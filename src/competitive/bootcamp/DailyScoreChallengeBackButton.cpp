/*
 * Handles the score challenge's back button and the Android back key, which share OnPressed. A
 * screen can install an override target, and the next press then switches to that screen; without
 * one the press sends the game back to the start screen. Init must come first, as it resolves the
 * services, stores the layer and hooks both inputs. OnDestroy takes the key handler out again.
 */
#include "competitive/bootcamp/DailyScoreChallengeFrame.h"

#include <utility>

#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::ScoreTournament {

// The event manager, coordinator and performance monitor are looked up now. The advisor and popup
// closures look up the UI core when they run, so a core registered later still serves them.
GUIDailyScoreChallengeBackButton::Services GUIDailyScoreChallengeBackButton::Services::FromServiceLocator() {
    Services services;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
    if (core) services.Coordinator = core->Coordinator();
    services.AdvisorHide = [] {
        std::shared_ptr<UI::IUICore> located = ::ServiceLocator<UI::IUICore>::Service();
        if (UI::GUIAdvisorCharacter* advisor = located ? located->Advisor() : nullptr) advisor->ManualHide(true);
    };
    services.IsAnyPopupOpen = [] {
        std::shared_ptr<UI::IUICore> located = ::ServiceLocator<UI::IUICore>::Service();
        UI::IFullScreenPopupStack* stack = located ? located->GetFullScreenPopupStack() : nullptr;
        return stack && !stack->IsEmpty();
    };
    if (auto monitor = ::ServiceLocator<Analytics::IPerformanceMonitor>::Service())
        services.StartMeasure = [monitor](const std::string& name) { monitor->StartMeasure(name); };
    return services;
}

void GUIDailyScoreChallengeBackButton::ResolveServices() {
    Services located = Services::FromServiceLocator();
    // Services set before Init win; the locator fills just the empty ones. A service may still be
    // empty afterwards, which is why each use tests it.
    if (!m_services.Events) m_services.Events = located.Events;
    if (!m_services.Coordinator) m_services.Coordinator = located.Coordinator;
    if (!m_services.AdvisorHide) m_services.AdvisorHide = located.AdvisorHide;
    if (!m_services.IsAnyPopupOpen) m_services.IsAnyPopupOpen = located.IsAnyPopupOpen;
    if (!m_services.StartMeasure) m_services.StartMeasure = located.StartMeasure;
}

void GUIDailyScoreChallengeBackButton::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                                            SwitchScreenDelegate switchScreen) {
    ResolveServices();
    m_layer = std::move(layer);
    m_switchScreen = std::move(switchScreen);
    // The callbacks can run after this component is destroyed, so they hold a reference that tests
    // false by then instead of a bare this.
    const Engine::Ref<GUIDailyScoreChallengeBackButton> self(this);
    UI::UIHelper::SetClickDelegate(m_layer, m_startScreenButton.Get(), [self]() -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        return self->OnPressed();
    });
    // A repeated Init keeps the first registration, so one key press is not handled twice.
    if (m_services.Events && !m_backKeyHandler) {
        m_backKeyHandler = m_services.Events->RegisterHandler<GameStates::AndroidBackButtonPressedEventArgs>(
            [self](const GameStates::AndroidBackButtonPressedEventArgs&) {
                if (self) self->OnBackKey();
            });
    }
}

void GUIDailyScoreChallengeBackButton::OnDestroy() {
    if (m_services.Events && m_backKeyHandler)
        m_services.Events->RemoveHandler<GameStates::AndroidBackButtonPressedEventArgs>(*m_backKeyHandler);
    m_backKeyHandler.reset();
}

void GUIDailyScoreChallengeBackButton::OverrideBack(std::optional<DailyScoreChallengeScreenType> backType,
                                                    std::shared_ptr<DailyScoreChallengeBaseContext> backContext) {
    m_backType = backType;
    m_backContext = std::move(backContext);
    // The tween plays forward when a target is set and backward when it is cleared with nullopt.
    if (Engine::PlayTween* tween = m_switchTween.Get()) tween->Play(m_backType.has_value());
}

std::shared_ptr<UI::UIOperation> GUIDailyScoreChallengeBackButton::OnPressed() {
    if (m_services.AdvisorHide) m_services.AdvisorHide();
    if (m_backType && m_switchScreen) {
        // An override serves one press. It is moved into locals and cleared before the switch is
        // requested, so an override installed in the course of the switch is not wiped here.
        const DailyScoreChallengeScreenType target = *m_backType;
        std::shared_ptr<DailyScoreChallengeBaseContext> context = std::move(m_backContext);
        m_backType.reset();
        m_backContext.reset();
        if (Engine::PlayTween* tween = m_switchTween.Get()) tween->Play(false);
        std::shared_ptr<UI::AsyncOperation> switching = m_switchScreen(target, std::move(context));
        if (switching) return switching;
        return std::make_shared<UI::FinishedOperation>();
    }
    // Leaving needs no waiting, so the operation is finished at once. The measurement starts
    // before the event is sent and so includes the handling of the state change.
    auto operation = std::make_shared<UI::AsyncOperation>();
    operation->MarkAsFinished();
    if (m_services.StartMeasure) m_services.StartMeasure(MeasureName);
    if (m_services.Events)
        m_services.Events->Send(::GameStateChangeEventArgs(::Code::System::GameState::StartScreen, nullptr));
    return operation;
}

void GUIDailyScoreChallengeBackButton::OnBackKey() {
    if (BlockAndroidBackButton) return;
    // An open popup keeps the key from also leaving the screen underneath it.
    if (m_services.IsAnyPopupOpen && m_services.IsAnyPopupOpen()) return;
    if (!m_services.Coordinator || !m_layer) return;
    // The key does not come through a button, so this method asks the coordinator itself whether
    // the layer may act and hands it the resulting operation.
    if (!m_services.Coordinator->IsInteractionAllowed(m_layer.get())) return;
    std::shared_ptr<UI::UIOperation> operation = OnPressed();
    m_services.Coordinator->TrackOperation(*m_layer, std::move(operation));
}

}  // namespace Brask::Tezra::ScoreTournament

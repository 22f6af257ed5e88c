/*
 * Keeps the start screen's pet display and its notification badge in step with the player's pet.
 * Init fetches the services, subscribes to pet state changes and starts a once-a-second loop.
 * State events, Show and the loop all lead to RefreshStatus, which reads the controller's current
 * status, stores it and passes it to the visuals. The loop uses that stored status to notice when
 * a timed change has come due.
 */
#include "pet/hatchling/ui/GUIStartScreenHatchling.h"

#include <any>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "pet/HatchlingEvents.h"
#include "pet/hatchling/HatchlingController.h"
#include "pet/hatchling/HatchlingVisuals.h"
#include "rewards/ports/shell/BadgePresenters.h"

namespace Brask::Tezra::Hatchling {

namespace {
using State = GameServer::Common::Models::Hatchlings::HatchlingState;
}

GUIStartScreenHatchling::~GUIStartScreenHatchling() {
    // The handler captures this object, so it must come off the same manager it was added to, even
    // if eventManager has since been replaced.
    if (m_registeredOn) m_registeredOn->RemoveHandler<Pet::HatchlingStateChangeEvent>(m_stateHandler);
}

void GUIStartScreenHatchling::Init() {
    // The locator only fills gaps: a dependency set before Init is kept.
    if (!controller) controller = ::ServiceLocator<HatchlingController>::Service();
    if (!eventManager) eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!serverTime) serverTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    if (!badges) badges = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service();
    // Dropping the earlier registration first keeps a repeated Init from handling each event
    // twice.
    if (m_registeredOn) m_registeredOn->RemoveHandler<Pet::HatchlingStateChangeEvent>(m_stateHandler);
    m_registeredOn = eventManager;
    if (m_registeredOn) {
        m_stateHandler = m_registeredOn->RegisterHandler<Pet::HatchlingStateChangeEvent>(
            [this](const Pet::HatchlingStateChangeEvent& event) { OnHatchlingStateChanged(event); });
    }
    RefreshStatus();
    CreateBadgePresenter();
    StartCoroutine(Tick());
}

void GUIStartScreenHatchling::OnHatchlingStateChanged(const Pet::HatchlingStateChangeEvent&) { RefreshStatus(); }

void GUIStartScreenHatchling::RefreshStatus() {
    if (!controller) return;
    m_status = controller->GetPlayerHatchlingStatus();
    // Stays empty unless the displayed state must differ from the real one.
    std::optional<State> shown;
    if (m_status->State == State::Dead) {
        // Sent on each refresh that finds the pet dead, not just on the first, so receivers must
        // tolerate repeats.
        if (eventManager) eventManager->Send(HatchlingScoreMultiplierUpdatedEvent{});
        if (!controller->HasPlayerSeenHatchlingDeath(m_status->Id)) shown = State::Dying;
    }
    if (auto* visuals = m_visuals.Get()) visuals->SetStatus(*m_status, shown, controller->IsGettingFeverMultiplier());
}

void GUIStartScreenHatchling::CreateBadgePresenter() {
    auto* view = m_notificationBadge.Get();
    if (!badges || view == nullptr) return;
    m_notificationBadgePresenter = badges->CreatePresenter(UI::NotificationBadgeType::EnterHatchling, view, std::any());
}

void GUIStartScreenHatchling::UpdateNotificationBadgeStatus() {
    if (m_notificationBadgePresenter) m_notificationBadgePresenter->UpdateVisibility();
}

Engine::Routine GUIStartScreenHatchling::Tick() {
    while (true) {
        UpdateNotificationBadgeStatus();
        // Despite its name, the value is compared as a point in time. The test is strict: a change
        // due at 12:00:00 is not picked up by a tick at exactly 12:00:00, but by the next one.
        if (m_status && m_status->TimeTillNextStateChange && serverTime &&
            *m_status->TimeTillNextStateChange < serverTime->Now())
            RefreshStatus();
        co_yield Engine::WaitForSecondsRealtime(1.0f);
    }
}

void GUIStartScreenHatchling::Show() {
    if (auto* visuals = m_visuals.Get()) visuals->GameObject()->SetActive(true);
    if (auto* nest = m_nest.Get()) nest->GameObject()->SetActive(true);
    RefreshStatus();
}

void GUIStartScreenHatchling::Hide() {
    if (auto* visuals = m_visuals.Get()) visuals->GameObject()->SetActive(false);
    if (auto* nest = m_nest.Get()) nest->GameObject()->SetActive(false);
    if (auto* badge = m_notificationBadge.Get()) badge->SetVisibility(false);
}

Profile::IGUIFlock::HatchlingStatus GUIStartScreenHatchling::HomeHatchlingStatus() {
    // Asks the controller directly instead of using m_status, so it also works before Init.
    auto pet = controller ? controller : ::ServiceLocator<HatchlingController>::Service();
    if (!pet) return {};
    const auto status = pet->GetPlayerHatchlingStatus();
    return {status.Level, status.State};
}

}  // namespace Brask::Tezra::Hatchling

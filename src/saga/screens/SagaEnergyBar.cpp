/*
 * Polls the energy provider on a timer and writes the result to label, meter, timer and button.
 * Init must run first: it fetches the services, registers the event handler and draws the first
 * state. An energy hand-out event refreshes the bar at once and makes the bar its own owner for a
 * while, which Update ends.
 */
#include "saga/screens/SagaEnergyBar.h"

#include <algorithm>
#include <utility>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::Saga {

// The registered handler captures this, so it must not outlive the bar. OnDestroy may already have
// removed it, which StopListening tolerates.
SagaEnergyBar::~SagaEnergyBar() { StopListening(); }

void SagaEnergyBar::Init(std::shared_ptr<UI::UIInteractionLayer> layer) {
    // The bar is shown while it has owners (IsShown); its object stays active so its refresh
    // and its stay-shown time keep running.
    StopListening();
    m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (m_events)
        m_visualHandler = m_events->RegisterHandler<Profile::UpdateSagaEnergyVisually>(
            [this](const Profile::UpdateSagaEnergyVisually&) { OnUpdateSagaEnergyVisually(); });
    m_timeLabels = std::make_shared<UI::Components::TimeLabelTextProvider>(
        std::make_shared<Frameworks::Localization::LocalizationAdapter>());
    m_energyProvider = ::ServiceLocator<IEnergyProvider>::Service();
    m_maxEnergy = m_energyProvider ? m_energyProvider->GetMaxEnergy() : 0;
    m_updateTimer = m_updateLabelIntervalInSeconds;
    // Update does nothing before this point, so no refresh runs without the services fetched
    // above.
    m_initialised = true;
    if (auto* button = m_getMoreEnergyButton.Get())
        button->SetClickDelegate(std::move(layer), [this]() -> std::shared_ptr<UI::UIOperation> {
            // Tested at the click and not at Init, so the callback can be set later. Without it
            // the button still gets an operation, one already finished.
            if (OpenOutOfEnergyPopup) return OpenOutOfEnergyPopup();
            return std::make_shared<UI::FinishedOperation>();
        });
    Refresh();
}

void SagaEnergyBar::SwapInteractionLayer(std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (auto* button = m_getMoreEnergyButton.Get()) button->SetLayer(std::move(layer));
}

Engine::Transform* SagaEnergyBar::EnergyIconTransform() const { return m_energyIcon.Get(); }

void SagaEnergyBar::SendSagaEnergyParticles(Engine::Vector3, int32_t, float) {}

bool SagaEnergyBar::CanGetMoreEnergy() const {
    if (!m_energyProvider) return false;
    return m_energyProvider->GetCurrentEnergy() < m_energyProvider->GetMaxEnergy() &&
           !m_energyProvider->IsInfiniteEnergyActive();
}

void SagaEnergyBar::UpdateInfiniteEnergy() {
    // Also protects m_timeLabels, which Init creates before it fetches the provider.
    if (!m_energyProvider) return;
    if (auto* label = m_energyLabel.Get())
        label->SetText(m_timeLabels->Get(m_energyProvider->InfiniteEnergyTimeLeft()));
    if (auto* meter = m_energyMeter.Get()) meter->SetValue(0.0f);
    m_currentlyDisplayedEnergyAmount.reset();
}

void SagaEnergyBar::Refresh() {
    if (!m_energyProvider) return;
    if (m_energyProvider->IsInfiniteEnergyActive()) {
        UpdateInfiniteEnergy();
        return;
    }
    const int32_t energy = m_energyProvider->GetCurrentEnergy();
    m_maxEnergy = m_energyProvider->GetMaxEnergy();
    if (auto* label = m_energyLabel.Get()) label->SetText(std::to_string(energy));
    // 3 of 5 gives 0.6 and 7 of 5 is held at 1.0; a maximum of 0 gives an empty meter instead of a
    // division by zero.
    if (auto* meter = m_energyMeter.Get())
        meter->SetValue(m_maxEnergy > 0 ? std::clamp(static_cast<float>(energy) / m_maxEnergy, 0.0f, 1.0f) : 0.0f);
    // At the maximum nothing is on its way, so no time is shown.
    if (auto* timer = m_timerText.Get())
        timer->SetText(energy < m_maxEnergy ? m_timeLabels->Get(m_energyProvider->GetTimeLeftUntilNextEnergy())
                                            : std::string());
    // Decided anew at each refresh, so the button comes back when energy drops below the maximum.
    if (auto* button = m_getMoreEnergyButton.Get()) button->SetEnabled(CanGetMoreEnergy());
    m_currentlyDisplayedEnergyAmount = energy;
}

void SagaEnergyBar::Update() {
    if (!m_initialised) return;
    m_updateTimer -= Engine::Time::DeltaTime();
    if (m_updateTimer <= 0.0f) {
        m_updateTimer += m_updateLabelIntervalInSeconds;
        Refresh();
    }
    if (m_stayShownFor) {
        *m_stayShownFor -= Engine::Time::UnscaledDeltaTime();
        // Only the bar's own dependency is dropped here; other owners keep the bar shown.
        if (*m_stayShownFor <= 0.0f) {
            m_stayShownFor.reset();
            RemoveDependency(this, true);
        }
    }
}

void SagaEnergyBar::OnUpdateSagaEnergyVisually() {
    AddDependency(this, true);
    Refresh();
    // A further hand-out restarts the time: with 1.5 s, events at 0 s and 1 s keep the bar until
    // 2.5 s.
    m_stayShownFor = m_durationToStayWhenEnergyGiven;
}

void SagaEnergyBar::StopListening() {
    // Uses the event manager kept from Init, since the key belongs to the one that issued it.
    // Resetting the key makes repeated calls harmless.
    if (m_events && m_visualHandler) m_events->RemoveHandler<Profile::UpdateSagaEnergyVisually>(*m_visualHandler);
    m_visualHandler.reset();
}

void SagaEnergyBar::OnDestroy() {
    StopListening();
    Profile::InfoBars::GUIInfoBar::OnDestroy();
}

}  // namespace Brask::Tezra::Saga

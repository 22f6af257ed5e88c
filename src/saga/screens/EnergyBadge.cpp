/*
 * One refresh feeds the badge: it asks the provider for the level's cost and whether the player
 * can pay, then sets visibility, label colour and text. SetUp, SetLevelNumber and the countdown in
 * Update lead to it, and Update afterwards calls OnTick, the single slot through which the
 * disabler sets its button. Awake must run before SetUp, which reads the provider stored there and
 * runs its body only once.
 */
#include "saga/screens/EnergyBadge.h"

#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"

namespace Brask::Tezra::Saga {

void EnergyBadge::Awake() { m_energyProvider = ::ServiceLocator<IEnergyProvider>::Service(); }

void EnergyBadge::Start() { SetUp(); }

void EnergyBadge::SetUp() {
    if (m_setUp) return;
    m_setUp = true;
    if (!SagaEnergyEnabled()) {
        GameObject()->SetActive(false);
        return;
    }
    // The template's colour must be read before the first refresh, which may already paint the
    // label in the insufficient colour.
    if (auto* label = m_energyAmount.Get()) m_defaultLabelColor = label->Color();
    m_energyCheckTimer = m_energyCheckIntervalInSeconds;
    UpdateLabelStateBasedOnSagaEnergy();
}

bool EnergyBadge::SagaEnergyEnabled() const { return m_energyProvider && m_energyProvider->IsSagaEnergyEnabled(); }

void EnergyBadge::SetLevelNumber(int32_t totalLevelNumber) {
    m_levelNumber = totalLevelNumber;
    if (!m_setUp) {
        SetUp();
        return;
    }
    UpdateLabelStateBasedOnSagaEnergy();
}

void EnergyBadge::UpdateLabelStateBasedOnSagaEnergy() {
    if (!SagaEnergyEnabled()) return;
    const int32_t cost = m_energyProvider->GetEnergyCostForLevel(m_levelNumber);
    if (auto* root = m_badgeRoot.Get()) root->SetActive(cost > 0);
    if (auto* label = m_energyAmount.Get()) {
        label->SetColor(m_energyProvider->HasEnoughEnergyToEnterLevel(m_levelNumber) ? m_defaultLabelColor
                                                                                     : m_insufficientEnergyColor);
        label->SetText(std::to_string(cost));
    }
    m_energyCheckTimer = m_energyCheckIntervalInSeconds;
}

void EnergyBadge::Update() {
    // Keeps ticking when the feature is switched off later: the refresh then does nothing, but
    // OnTick still runs so a disabler releases the button it locked.
    if (!m_setUp) return;
    m_energyCheckTimer -= Engine::Time::DeltaTime();
    if (m_energyCheckTimer > 0.0f) return;
    // With an interval of 1 and the timer at -0.25 this gives 0.75. The refresh then sets a full 1
    // while the feature is on; with it off, 0.75 stands.
    m_energyCheckTimer += m_energyCheckIntervalInSeconds;
    UpdateLabelStateBasedOnSagaEnergy();
    if (OnTick) OnTick(m_levelNumber);
}

EnergyButtonDisabler::EnergyButtonDisabler(std::shared_ptr<IEnergyProvider> energyProvider, EnergyBadge* badge,
                                           UI::GUI::Button* button)
    : m_energyProvider(std::move(energyProvider)), m_badge(badge), m_button(button) {
    if (!m_energyProvider || !m_energyProvider->IsSagaEnergyEnabled() || badge == nullptr) return;
    // Captures its own provider and button reference, not the disabler itself.
    badge->OnTick = [provider = m_energyProvider, target = m_button](int32_t level) {
        UI::GUI::Button* locked = target.Get();
        if (locked == nullptr) return;
        locked->SetEnabled(!provider->IsSagaEnergyEnabled() || provider->HasEnoughEnergyToEnterLevel(level));
    };
}

EnergyButtonDisabler::~EnergyButtonDisabler() { Destroy(); }

void EnergyButtonDisabler::Destroy() {
    if (auto* badge = m_badge.Get()) badge->OnTick = nullptr;
    // Makes a second call, such as the destructor's after an explicit Destroy, do nothing.
    m_badge = nullptr;
}

}  // namespace Brask::Tezra::Saga

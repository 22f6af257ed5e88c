/*
 * Rechecks the wait rule for one level and mirrors the answer into the button, the event and the
 * component's own enabled flag. ResetState picks the level and forces a first pass; after that
 * Update compares a fresh answer with m_state and goes through UpdateState just when they differ.
 */
#include "saga/screens/GUIWaitOnFailButtonController.h"

#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Localization.h"
#include "engine/ui/widgets/Localize.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "saga/screens/WaitOnFailHelper.h"

namespace Brask::Tezra::Saga {

void GUIWaitOnFailButtonController::Bind(UI::GUI::Button* targetButton, Engine::Widgets::Label* label) {
    m_targetButton = targetButton;
    m_disabledLabel = label;
    // Runs the capture again: an Awake that ran before the label was set returned early and left
    // no normal text.
    Awake();
}

void GUIWaitOnFailButtonController::Awake() {
    Engine::Widgets::Label* label = m_disabledLabel.Get();
    if (label == nullptr) return;
    auto* localize = label->GetComponent<Engine::Widgets::Localize>();
    m_defaultButtonString = localize != nullptr && !localize->Key().empty()
                                ? Engine::Widgets::Localization::Get(localize->Key())
                                : label->Text();
}

bool GUIWaitOnFailButtonController::ShouldBeAllowed() const {
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    auto clock = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    // Missing data counts as allowed, so a service that is not ready does not lock the button.
    if (!gameData || !gameData->IsInitialized() || !clock) return true;
    auto tweak = gameData->TweakData();
    return !tweak || WaitOnFailHelper::ShouldBeAllowedToStartLevel(*tweak, *clock, m_levelNumber);
}

void GUIWaitOnFailButtonController::ResetState(int32_t totalLevelNumber) {
    m_levelNumber = totalLevelNumber;
    m_lastTotalSeconds = -1;
    UpdateState();
    UpdateLabel();
}

void GUIWaitOnFailButtonController::UpdateState() {
    // Stored before the event is raised, so a listener that asks IsAllowed gets the new answer.
    m_state = ShouldBeAllowed();
    if (UI::GUI::Button* button = m_targetButton.Get()) button->SetEnabled(m_state);
    if (m_state) SetEnabled(false);
    m_onButtonStateChanged.Raise(m_state);
}

void GUIWaitOnFailButtonController::UpdateLabel() {
    if (m_state) {
        if (Engine::Widgets::Label* label = m_disabledLabel.Get()) label->SetText(m_defaultButtonString);
        return;
    }
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    auto clock = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    if (!gameData || !clock) return;
    // m_state is false only after ShouldBeAllowed found tweak data, which this dereference relies
    // on. The cast drops the fraction: 59.9 seconds count as 59.
    const auto seconds =
        static_cast<int32_t>(WaitOnFailHelper::TimeRemaining(*gameData->TweakData(), *clock).TotalSeconds());
    if (seconds != m_lastTotalSeconds) m_lastTotalSeconds = seconds;
}

void GUIWaitOnFailButtonController::Update() {
    if (ShouldBeAllowed() != m_state) UpdateState();
    UpdateLabel();
}

}  // namespace Brask::Tezra::Saga

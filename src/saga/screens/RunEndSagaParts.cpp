/*
 * Reaches the saga widgets of a run-end screen on behalf of code that knows only the interface.
 * Badge and wait-on-fail button are searched for below the object passed in, while the energy bar
 * comes from the UI core; a missing widget makes the call do nothing. No widget is remembered
 * between calls, so a rebuilt screen needs no fresh registration.
 */
#include "saga/screens/RunEndSagaParts.h"

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "saga/screens/EnergyBadge.h"
#include "saga/screens/GUIWaitOnFailButtonController.h"
#include "saga/screens/SagaEnergyBar.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Saga {

namespace {

// Null when the UI core, its player info or the bar is missing; both dependency methods then
// return without effect.
Profile::ISagaEnergyBarView* PlayerInfoBar() {
    auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
    Profile::IGUIPlayerInfo* info = uiCore ? uiCore->PlayerInfo() : nullptr;
    return info ? info->SagaEnergyBarView() : nullptr;
}

}  // namespace

void RunEndSagaParts::ResetWaitOnFail(Engine::GameObject* screen, int32_t totalLevelNumber) {
    if (screen == nullptr) return;
    if (auto* waitOnFail = screen->GetComponentInChildren<GUIWaitOnFailButtonController>(true))
        waitOnFail->ResetState(totalLevelNumber);
}

void RunEndSagaParts::SetEnergyBadgeLevel(Engine::GameObject* screen, int32_t totalLevelNumber) {
    if (screen == nullptr) return;
    if (auto* badge = screen->GetComponentInChildren<EnergyBadge>(true)) badge->SetLevelNumber(totalLevelNumber);
}

std::unique_ptr<IEnergyButtonDisabler> RunEndSagaParts::CreateEnergyButtonDisabler(Engine::GameObject* badge,
                                                                                   UI::GUI::Button* button) {
    // A missing badge still yields a disabler, built with a null badge, so the caller gets an
    // object either way.
    EnergyBadge* found = badge != nullptr ? badge->GetComponentInChildren<EnergyBadge>(true) : nullptr;
    return std::make_unique<EnergyButtonDisabler>(m_energy, found, button);
}

void RunEndSagaParts::AddSagaEnergyBarDependency(UI::DependencyOwner owner,
                                                 std::shared_ptr<UI::UIInteractionLayer> layer) {
    Profile::ISagaEnergyBarView* bar = PlayerInfoBar();
    if (bar == nullptr) return;
    bar->AddDependency(owner, true);
    // Swapping the layer is not part of the view interface, so another implementation of the bar
    // gets the dependency only.
    if (auto* sagaBar = dynamic_cast<SagaEnergyBar*>(bar)) sagaBar->SwapInteractionLayer(std::move(layer));
}

void RunEndSagaParts::RemoveSagaEnergyBarDependency(const UI::DependencyOwner& owner) {
    if (Profile::ISagaEnergyBarView* bar = PlayerInfoBar()) bar->RemoveDependency(owner, true);
}

}  // namespace Brask::Tezra::Saga

#pragma once
// The run-end screens' saga parts: the energy badge, next-level disabler and wait-on-fail button
// of their templates and the player info's saga energy bar, over the saga energy provider.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "game/ports/saga/EnergyServices.h"
#include "game/ports/saga/RunEndSagaParts.h"

namespace Brask::Tezra::Saga {

class RunEndSagaParts final : public IRunEndSagaParts {
public:
    using Interfaces = std::tuple<IRunEndSagaParts>;
    using Dependencies = std::tuple<std::shared_ptr<IEnergyProvider>>;

    // No provider: saga energy is off.
    explicit RunEndSagaParts(std::shared_ptr<IEnergyProvider> energy) : m_energy(std::move(energy)) {}

    bool IsSagaEnergyEnabled() override { return m_energy && m_energy->IsSagaEnergyEnabled(); }
    void ResetWaitOnFail(Engine::GameObject* screen, int32_t totalLevelNumber) override;
    void SetEnergyBadgeLevel(Engine::GameObject* screen, int32_t totalLevelNumber) override;
    std::unique_ptr<IEnergyButtonDisabler> CreateEnergyButtonDisabler(Engine::GameObject* badge,
                                                                      UI::GUI::Button* button) override;
    // The bar of the UI core's player info; nothing without one.
    void AddSagaEnergyBarDependency(UI::DependencyOwner owner, std::shared_ptr<UI::UIInteractionLayer> layer) override;
    void RemoveSagaEnergyBarDependency(const UI::DependencyOwner& owner) override;

private:
    std::shared_ptr<IEnergyProvider> m_energy;
};

}  // namespace Brask::Tezra::Saga

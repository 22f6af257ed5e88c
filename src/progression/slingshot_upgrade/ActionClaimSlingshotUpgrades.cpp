/*
 * Claims the outstanding slingshot upgrades at start-up by letting an overlay presenter run the
 * whole claim while the routine waits for it. One upgrade controller serves both the condition
 * check and the presenter, so the walk claims from the same controller that the check asked. A
 * failed claim ends in the log and the routine still finishes.
 */
#include "progression/slingshot_upgrade/ActionClaimSlingshotUpgrades.h"

#include <exception>
#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "costumes/CostumeController.h"
#include "costumes/evolution/EvolutionController.h"
#include "costumes/released/ReleasedCostumeController.h"
#include "costumes/slingshot/CostumeSlingshotUpgradeController.h"
#include "engine/Debug.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/costumes/PersistentCostumeData.h"
#include "progression/slingshot_upgrade/SlingshotUpgradeOverlayPresenter.h"

namespace Brask::Tezra::Progression {

namespace {

constexpr const char* kLogTag = "[ActionClaimSlingshotUpgrades] ";

ActionClaimSlingshotUpgrades::Services FromServiceLocator() {
    ActionClaimSlingshotUpgrades::Services services;
    auto evolution = ::ServiceLocator<Costumes::EvolutionController>::Service();
    auto costumes = ::ServiceLocator<Costumes::CostumeController>::Service();
    // Both are required. Returning the empty services leaves Controller null, so ConditionPassed
    // answers false.
    if (!evolution || !costumes) {
        Engine::Debug::LogWarning(std::string(kLogTag) + "No evolution or costume controller: nothing is claimed.");
        return services;
    }
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Costumes::PersistentCostumeData>> data;
    if (auto players = ::ServiceLocator<Player::IPlayerDataProvider>::Service())
        data = std::make_shared<Player::PersistentDataProviderUsingPlayerData<Costumes::PersistentCostumeData>>(
            std::move(players));
    services.Controller = std::make_shared<Costumes::CostumeSlingshotUpgradeController>(
        std::move(evolution), std::move(data), ::ServiceLocator<Costumes::IReleasedCostumeController>::Service(),
        std::move(costumes));
    services.Overlays = std::make_shared<SlingshotUpgradeOverlayPresenterFactory>();
    return services;
}

}  // namespace

ActionClaimSlingshotUpgrades::ActionClaimSlingshotUpgrades() : ActionClaimSlingshotUpgrades(FromServiceLocator()) {}

ActionClaimSlingshotUpgrades::ActionClaimSlingshotUpgrades(Services services) : m_services(std::move(services)) {}

bool ActionClaimSlingshotUpgrades::ConditionPassed() {
    return m_services.Controller && m_services.Controller->HasUnclaimedEvolutionUpgrades();
}

Engine::Routine ActionClaimSlingshotUpgrades::Execute(std::shared_ptr<StartScreen::StartupActionContext>) {
    // Also null when the controller is missing, as CreatePresenter refuses to work without one.
    std::shared_ptr<SlingshotUpgradeOverlayPresenter> presenter =
        m_services.Overlays ? m_services.Overlays->CreatePresenter(m_services.Controller) : nullptr;
    if (!presenter) {
        Engine::Debug::LogError(std::string(kLogTag) + "No overlay: the slingshot upgrades stay unclaimed.");
        co_return;
    }
    // Polled from frame to frame rather than waited on, so the main thread stays free to run the
    // popup and the animations that the task depends on.
    Runtime::Task<void> claim = presenter->ClaimEvolutionSlingshotUpgrades();
    while (!claim.IsCompleted()) co_yield nullptr;
    try {
        // Reached only once the task has completed, so it does not block. It is called to raise an
        // exception the task may hold, which would otherwise go unnoticed.
        claim.Wait();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kLogTag) + "The claim failed: " + error.what());
    }
}

}  // namespace Brask::Tezra::Progression

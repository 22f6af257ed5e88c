/*
 * Carries a reward earned in one screen over to the next map start-up through two process-wide
 * flags. SetGachaRewardInstantiation raises the pending flag, and OpenPendingFreeGachaAtMapStartUp
 * waits for the advertisement flag to fall, then lets OpenFreeGacha lower the pending flag and run
 * the reward routine.
 */
#include "saga/screens/SagaMapGachaRewardedAdService.h"

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "engine/Debug.h"
#include "player/sections/saga/config/SagaMapAdRewardsConfiguration.h"
#include "rewards/core/IRewardSystem.h"

namespace Brask::Tezra::Saga {

namespace {

struct SharedFlags {
    bool shouldInstantiateReward = false;
    bool isAdBeingShown = false;
};

// Created on first use and shared by all service instances, so the one that sets a flag need not
// be the one that reads it.
SharedFlags& Flags() {
    static SharedFlags flags;
    return flags;
}

}  // namespace

SagaMapGachaRewardedAdService::SagaMapGachaRewardedAdService(
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<SagaMapAdRewardsConfiguration>> configuration,
    std::shared_ptr<Rewards::IRewardSystem> rewards)
    : m_configuration(std::move(configuration)), m_rewards(std::move(rewards)) {}

bool SagaMapGachaRewardedAdService::IsConfigActive() const {
    // A missing configuration provider counts as switched off.
    return m_configuration && m_configuration->GetConfiguration().Enabled;
}

void SagaMapGachaRewardedAdService::SetGachaRewardInstantiation() {
    // Assigns the state, so a call while the feature is off also clears a gacha that was already
    // pending.
    Flags().shouldInstantiateReward = IsConfigActive();
}

Engine::Routine SagaMapGachaRewardedAdService::OpenFreeGacha() {
    Flags().shouldInstantiateReward = false;
    if (!m_rewards) {
        Engine::Debug::LogError("The pending free gacha is lost: there is no reward system.");
        co_return;
    }
    co_yield std::make_shared<Engine::Routine>(m_rewards->CreateFreeGatchaReward());
}

bool SagaMapGachaRewardedAdService::ShouldInstantiateReward() { return Flags().shouldInstantiateReward; }

bool SagaMapGachaRewardedAdService::IsAdBeingShown() { return Flags().isAdBeingShown; }

void SagaMapGachaRewardedAdService::SetAdBeingShown(bool shown) { Flags().isAdBeingShown = shown; }

void SagaMapGachaRewardedAdService::ResetSharedState() { Flags() = SharedFlags(); }

Engine::Routine OpenPendingFreeGachaAtMapStartUp(std::shared_ptr<SagaMapGachaRewardedAdService> service) {
    while (SagaMapGachaRewardedAdService::IsAdBeingShown()) co_yield nullptr;
    co_yield Engine::WaitForSeconds(0.5f);
    // Read after both waits, so a gacha marked during them is still handed out.
    if (service && SagaMapGachaRewardedAdService::ShouldInstantiateReward()) {
        co_yield std::make_shared<Engine::Routine>(service->OpenFreeGacha());
    }
}

}  // namespace Brask::Tezra::Saga

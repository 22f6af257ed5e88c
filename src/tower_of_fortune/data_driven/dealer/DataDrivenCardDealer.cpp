/*
 * Deals one floor's hand: it waits for the tower, leads a single CardHandBuilder through the steps
 * and returns what the builder has collected. The steps pass their results on only through that
 * builder, which holds the growing card list and the random source, so moving a step changes the
 * draws that later steps receive and with them the hand a seed gives. Replacing an owned costume
 * is a separate path that needs no builder.
 */
#include "tower_of_fortune/data_driven/dealer/DataDrivenCardDealer.h"

#include <utility>

#include "backend/ports/pet/PetSessionData.h"
#include "player/controller/PlayerController.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/data_driven/configuration/TowerConfigProvider.h"
#include "tower_of_fortune/data_driven/dealer/CapacityResources.h"
#include "tower_of_fortune/data_driven/dealer/CardHandBuilder.h"
#include "tower_of_fortune/data_driven/rewards/ITowerRewardFactory.h"
#include "tower_of_fortune/data_driven/rewards/TowerRewardFactory.h"
#include "tower_of_fortune/model/RezidEdUrereruConfigurationProvider.h"

namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer {

DataDrivenCardDealer::DataDrivenCardDealer(
    std::shared_ptr<Configuration::ITowerConfigProvider> towerConfigProvider,
    std::shared_ptr<RezidEdUrereru::Configuration::IRezidEdUrereruConfigurationProvider> configurationProvider,
    std::shared_ptr<Player::IGameCardAvailabilityEvaluator> cardAvailability,
    std::shared_ptr<ITowerRewardFactory> rewardFactory,
    std::shared_ptr<CostumeRewardReplacementProvider> costumeReplacement,
    std::shared_ptr<CapacityResourceChecker> capacityResourceChecker,
    std::shared_ptr<Pet::IFoodController> foodProvider)
    : m_towerConfigProvider(std::move(towerConfigProvider)),
      m_configurationProvider(std::move(configurationProvider)),
      m_cardAvailability(std::move(cardAvailability)),
      m_rewardFactory(std::move(rewardFactory)),
      m_costumeReplacement(std::move(costumeReplacement)),
      m_capacityResourceChecker(std::move(capacityResourceChecker)),
      m_foodProvider(std::move(foodProvider)) {}

// One coroutine spans the whole deal, so an exception from the provider or a step leaves at its
// co_await, skips the steps after it and drops the builder with the cards gathered so far.
Runtime::Task<CardHand> DataDrivenCardDealer::BuildAsync(
    int32_t floorNumber, int32_t /*jackpotFloorsPassed*/,
    std::optional<GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry> food,
    std::shared_ptr<Brask::Tezra::Commons::System::IRandom> random) {
    if (floorNumber < 0) throw Runtime::ArgumentException("Floor number must positive", "floorNumber");
    // The deal may outlive the dealer (the application closed while the tower was read): after
    // the first wait it uses only what it holds itself.
    const auto configurationProvider = m_configurationProvider;
    const auto cardAvailability = m_cardAvailability;
    const auto rewardFactory = m_rewardFactory;
    const auto capacityResourceChecker = m_capacityResourceChecker;
    const auto foodProvider = m_foodProvider;
    Runtime::Task<std::shared_ptr<TowerConfig>> loading = m_towerConfigProvider->GetAsync();
    std::shared_ptr<TowerConfig> tower = co_await loading;
    std::shared_ptr<RezidEdUrereruConfiguration> configuration = configurationProvider->GetConfiguration();

    // The builder lives in this coroutine's frame and the steps receive it by reference, so it
    // must stay here until the last step has finished. tower and random are moved from and must
    // not be used below this line.
    CardHandBuilder builder(floorNumber, std::move(tower), rewardFactory, std::move(random), capacityResourceChecker);
    // Each step's task is held in a local before it is awaited: no temporary lives across a
    // suspension.
    Runtime::Task<void> step = CardHandBuilderExtensions::AddGemsCardAsync(builder);
    co_await step;
    step = CardHandBuilderExtensions::AddBlackPearlsCardAsync(builder);
    co_await step;
    step = CardHandBuilderJackpotEggExtensions::AddJackpotEggCardAsync(builder);
    co_await step;
    step = CardHandBuilderExtensions::AddEventCurrencyCardAsync(builder);
    co_await step;
    step = CardHandBuilderExtensions::AddSpellsCardAsync(builder, *cardAvailability);
    co_await step;
    step = CardHandBuilderExtensions::AddFeathersCardAsync(builder, *configuration);
    co_await step;
    // Finishes within the call, so there is nothing to await. It works from the tower's own food
    // entries; this method's food argument is not used until the last step.
    CardHandBuilderFoodExtensions::AddFoodCard(builder, *foodProvider);
    step = CardHandBuilderExtensions::AddPigCardAsync(builder);
    co_await step;
    step = CardHandBuilderJackpotExtensions::AddJackpotRewardCardsAsync(builder);
    co_await step;
    step = CardHandBuilderRegularFloorCostumeExtensions::AddRegularFloorCostumeAsync(builder);
    co_await step;
    // Must follow the steps that deal new cards, since it copies from what the hand holds: three
    // reward cards dealt and a CardCount of 5 give two copies.
    CardHandBuilderExtensions::FillWithExistingCards(builder, configuration->CardCount);
    // Comes after the filling, so the food put on a card here is not itself copied onto further
    // cards.
    step = CardHandBuilderFoodExtensions::ReplaceRandomCardRewardByFoodAsync(builder, food);
    co_await step;
    co_return builder.Build();
}

Rewards::RewardPtr DataDrivenCardDealer::CreateReplacementRewardForOwnedCostume(Rewards::RewardPtr ownedCostume) {
    // A null pointer fails this cast as well, so the dereference below is reached only with a
    // costume.
    if (!std::dynamic_pointer_cast<Rewards::ICostumeReward>(ownedCostume))
        throw Runtime::ArgumentException("Reward must be a costume to be replaced");
    return m_costumeReplacement->CreateReplacementRewardForOwnedCostume(*ownedCostume);
}

}  // namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer

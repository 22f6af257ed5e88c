/*
 * Builds the list of inner reward factories from one bundle of shared services. The bundle is
 * either handed over ready-made or filled from a dependency resolver, and the factory methods then
 * only read it. Create assembles the list and calls the two feather helpers both for list members
 * and for fallback factories that other members hold. Player collections are passed as callables
 * rather than as values, so a lookup happens when a reward needs it and not when the factories are
 * wired up.
 */
#include "rewards/factories/InnerRewardFactoryCollection.h"

#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerData.h"
#include "rewards/ports/events/EventRewardFactories.h"
#include "rewards/ports/flock/SparklesRewardFactories.h"
#include "rewards/ports/season_pass/SeasonPassRewardFactories.h"
#include "rewards/ports/store/BillingRewardFactories.h"
#include "rewards/ports/tower_of_fortune/TowerOfFortuneRewardFactories.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "bootstrap/commons/engine/RandomAdapter.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards::Factories {

namespace {

// The spell cards of the master data's card provider, read at each call.
class GameDataSpellCards final : public Flock::ISpellCardProvider {
public:
    // Shares ownership of the game data provider, which has to be non-null because CreateCard
    // dereferences it without a check.
    explicit GameDataSpellCards(std::shared_ptr<Player::IGameDataProvider> gameData)
        : m_gameData(std::move(gameData)) {}
    std::shared_ptr<Cards::Card> CreateCard(const std::string& templateId, int32_t level, int32_t tokens) override {
        // The card provider is fetched anew for each card instead of being stored, so a provider
        // that is replaced or arrives later is picked up. While there is none, the result is a
        // null card, which callers must expect.
        auto cards = m_gameData->CardProvider();
        return cards ? cards->CreateCard(templateId, level, tokens) : nullptr;
    }

private:
    std::shared_ptr<Player::IGameDataProvider> m_gameData;
};

}  // namespace

// The returned callable captures the controller by value, so it keeps the controller alive for as
// long as any copy of the callable exists. Each call asks the controller again, so a collection
// swapped after wiring is seen. A null controller would only fail at the first call, not here.
BirdCollectionSource CoreBirds(std::shared_ptr<Player::PlayerDataController> playerData) {
    return [playerData]() -> std::shared_ptr<const Cards::ICardSpecificationCollection> {
        return playerData->GetCardSpecCollection();
    };
}

// Takes the bundle as given, without checks or defaults. In particular, spellCards is not derived
// from gameDataProvider on this path, and ruleBreakingFactories must be set before Create runs,
// since Create calls a method on it.
InnerRewardFactoryCollectionFactory::InnerRewardFactoryCollectionFactory(InnerRewardFactoryServices services)
    : m_services(std::move(services)) {}

InnerRewardFactoryCollectionFactory::InnerRewardFactoryCollectionFactory(Runtime::DI::IObjectResolver& resolver) {
    // Held in a local because several services come from this one controller: the spell, core bird
    // and guest bird callables capture it, and playerBirds stores it directly. All of them
    // therefore see the same player state.
    auto playerData = resolver.Resolve<Player::PlayerDataController>();
    m_services.gameDataProvider = resolver.Resolve<Player::IGameDataProvider>();
    m_services.gachaController = resolver.Resolve<Screens::IGachaController>();
    m_services.eventController = resolver.Resolve<Events::IEventController>();
    m_services.playerController = resolver.Resolve<Player::IRewardPlayerController>();
    m_services.playerDataStorageController = resolver.Resolve<Commons::Persistence::IPlayerDataStorageController>();
    m_services.featureGates = resolver.Resolve<Saga::IFeatureGateLocator>();
    // Deferred like the bird sources: the spell collection is looked up at each call, and the
    // captured pointer keeps the controller alive.
    m_services.spellCollection = [playerData]() -> std::shared_ptr<const Player::IReadOnlySpellCollection> {
        return playerData->GetSpellCollection();
    };
    // Has to come after gameDataProvider is assigned, because the adapter copies that pointer now.
    // Moved above it, the adapter would hold an unset provider and fail on the first card.
    m_services.spellCards = std::make_shared<GameDataSpellCards>(m_services.gameDataProvider);
    m_services.eventManager = resolver.Resolve<GameStates::IEventManager>();
    m_services.infiniteSpellController = resolver.Resolve<Timed::InfiniteSpellController>();
    m_services.infiniteSagaEnergyController = resolver.Resolve<Timed::InfiniteSagaEnergyController>();
    m_services.infiniteHeartController = resolver.Resolve<Progression::IInfiniteHeartController>();
    m_services.energyController = resolver.Resolve<Player::IPlayerEnergyController>();
    m_services.sagaEnergyController = resolver.Resolve<Player::Ports::ISagaEnergyController>();
    // Despite the differing names, this field holds the IEagleShopDataProvider; within Create only
    // AvatarRewardFactory receives it.
    m_services.dirurEzorData = resolver.Resolve<Events::IEagleShopDataProvider>();
    m_services.rewardDataProvider = resolver.Resolve<Classes::AvatarReward::RewardDataProvider>();
    // Separate from playerController, which is the IRewardPlayerController. Create gives this one
    // to the costume factory only.
    m_services.basePlayerController = resolver.Resolve<Player::IPlayerController>();
    m_services.playerUnlockedBirds = resolver.Resolve<Player::IPlayerUnlockedBirds>();
    m_services.featherMeterEventController = resolver.Resolve<Events::IFeatherMeterEventController>();
    m_services.playerBirds = playerData;
    m_services.birdProviderCollection = CoreBirds(playerData);
    m_services.guestBirdProviderCollection =
        [playerData]() -> std::shared_ptr<const Cards::ICardSpecificationCollection> {
        // The document is read at each call and may be null, in which case the guest collection is
        // null too. Code that calls this source must handle a null result.
        auto document = playerData->GetDocument();
        return document ? document->GuestBirdCollection : nullptr;
    };
    m_services.birdOfTheDay = resolver.Resolve<BirdOfTheDayRewardIdentifierProvider>();
    m_services.costumeController = resolver.Resolve<Costumes::ICostumeController>();
    m_services.costumeManifest = resolver.Resolve<Costumes::ICostumeManifestController>();
    m_services.costumeInventory = resolver.Resolve<Costumes::ICostumeInventoryController>();
    m_services.evolutionController = resolver.Resolve<Costumes::IEvolutionController>();
    m_services.identifierRepository = resolver.Resolve<GameServer::Common::Models::Costumes::IBirdIdRepository>();
    m_services.eagleCoinRewards = resolver.Resolve<Competitive::IEagleCoinRewardClass>();
    m_services.extraCardRewardController = resolver.Resolve<Competitive::IExtraCardRewardController>();
    m_services.presentationRewards = resolver.Resolve<Screens::IPresentationRewardClasses>();
    m_services.eventCurrencyConfiguration = resolver.Resolve<EventCurrencyRewardFactory::ConfigurationProvider>();
    m_services.currencyEventComponents = resolver.Resolve<Events::Currency::ICurrencyEventComponents>();
    m_services.localizationAdapter = resolver.Resolve<Frameworks::Localization::ILocalizationAdapter>();
    m_services.debugLogger = resolver.Resolve<Commons::Logging::IDebugLogger>();
    m_services.analyticsLogger = resolver.Resolve<Analytics::IAnalyticsLogger>();
    m_services.playerStateAnalytics = resolver.Resolve<Analytics::IPlayerStateAnalytics>();
    m_services.hatchlingAdapter = resolver.Resolve<Hatchling::IHatchlingAdapter>();
    // The one service fetched with TryResolve. The outcome is not checked, so construction carries
    // on without a food controller, and Create hands the field to FoodRewardFactory as it stands.
    resolver.TryResolve(m_services.foodController);
    m_services.ruleBreakingFactories = resolver.Resolve<Cards::IRuleBreakingRewardFactories>();
}

// Each call makes a new factory with its own tuning object; only the underlying services are
// shared.
std::shared_ptr<UI::IInnerRewardFactory> InnerRewardFactoryCollectionFactory::RainbowFeatherFactory() const {
    const InnerRewardFactoryServices& s = m_services;
    return std::make_shared<RainbowFeatherRewardFactory>(
        s.eventController, s.playerController, std::make_shared<Classes::GameDataRewardTuning>(s.gameDataProvider));
}

std::shared_ptr<UI::IInnerRewardFactory> InnerRewardFactoryCollectionFactory::FeatherFactory() const {
    const InnerRewardFactoryServices& s = m_services;
    FeatherRewardFactory::Services services;
    services.eventController = s.eventController;
    services.playerController = s.playerController;
    services.unlockedBirds = s.playerUnlockedBirds;
    services.featherMeterEvents = s.featherMeterEventController;
    services.coreBirds = s.birdProviderCollection;
    services.guestBirds = s.guestBirdProviderCollection;
    services.tuning = std::make_shared<Classes::GameDataRewardTuning>(s.gameDataProvider);
    services.birdOfTheDay = s.birdOfTheDay;
    // Moving the local bundle is harmless to the second argument, whatever the evaluation order,
    // because RainbowFeatherFactory reads m_services and not this local.
    return std::make_shared<FeatherRewardFactory>(std::move(services), RainbowFeatherFactory());
}

// Returns 37 entries in push order, one of them null. Calling it again constructs new factories
// over the same services. One call runs FeatherFactory four times and RainbowFeatherFactory six
// times, four of those from inside FeatherFactory, so the feather factories nested in other
// members are separate instances from the ones listed here.
std::vector<std::shared_ptr<UI::IInnerRewardFactory>> InnerRewardFactoryCollectionFactory::Create() const {
    const InnerRewardFactoryServices& s = m_services;
    // Used only by the black pearl factory below; the feather helpers create their own tuning
    // objects.
    auto tuning = std::make_shared<Classes::GameDataRewardTuning>(s.gameDataProvider);
    std::vector<std::shared_ptr<UI::IInnerRewardFactory>> members;
    members.push_back(RainbowFeatherFactory());
    members.push_back(FeatherFactory());
    // The services are matched by position, so this order has to follow the one
    // CostumeRewardFactory::Services expects.
    members.push_back(std::make_shared<CostumeRewardFactory>(CostumeRewardFactory::Services{
        s.gameDataProvider, s.basePlayerController, s.costumeController, s.costumeManifest, s.costumeInventory,
        s.identifierRepository, std::make_shared<Code::Helpers::BlackPearlReplacementHelper>(),
        std::make_shared<Commons::Stagebind::RandomAdapter>()}));
    members.push_back(std::make_shared<CurrencyRewardFactory>(s.playerController, s.playerDataStorageController,
                                                              s.featureGates, FeatherFactory()));
    members.push_back(std::make_shared<DuplicateCostumeCoinsFactory>());
    members.push_back(std::make_shared<SpellRewardFactory>(s.spellCollection, FeatherFactory(), s.spellCards,
                                                           s.playerController, s.eventManager));
    members.push_back(std::make_shared<JackpotRewardFactory>());
    members.push_back(std::make_shared<EagleCoinRewardFactory>(s.eagleCoinRewards));
    members.push_back(std::make_shared<FoodRewardFactory>(s.localizationAdapter, s.hatchlingAdapter, s.foodController,
                                                          s.eventManager));
    members.push_back(std::make_shared<ExtraCardRewardFactory>(s.extraCardRewardController, s.presentationRewards));
    members.push_back(std::make_shared<AvatarRewardFactory>(s.dirurEzorData, s.rewardDataProvider));
    members.push_back(std::make_shared<EventCurrencyRewardFactory>(s.gameDataProvider, s.eventController,
                                                                   s.eventCurrencyConfiguration,
                                                                   s.currencyEventComponents, s.eventManager));
    // This and the next factory differ in their bird source: core birds here, guest birds there.
    // Swapping the two sources would make each look up keys in the other's collection.
    members.push_back(std::make_shared<RegularBirdKeyRewardFactory>(s.gameDataProvider, s.playerBirds,
                                                                    s.localizationAdapter, s.debugLogger,
                                                                    s.birdProviderCollection, s.identifierRepository));
    members.push_back(std::make_shared<ExtraBirdKeyRewardFactory>(
        s.gameDataProvider, s.playerBirds, s.localizationAdapter, s.debugLogger, s.guestBirdProviderCollection,
        s.identifierRepository));
    members.push_back(std::make_shared<CostumeEvolutionRewardFactory>(
        CostumeEvolutionRewardFactory::Services{s.gameDataProvider, s.costumeInventory, s.evolutionController,
                                                s.identifierRepository, s.eventManager},
        RainbowFeatherFactory()));
    members.push_back(std::make_shared<BlackPearlRewardFactory>(s.eventController, s.playerController,
                                                                s.playerDataStorageController, tuning));
    members.push_back(std::make_shared<InfiniteHeartRewardFactory>(s.infiniteHeartController, s.energyController));
    members.push_back(std::make_shared<FeatherFrenzyRewardFactory>());
    // The four gacha factories and the black box factory take the same two services, so only the
    // class tells them apart.
    members.push_back(std::make_shared<FreeGachaRewardFactory>(s.gameDataProvider, s.gachaController));
    members.push_back(std::make_shared<PremiumGachaRewardFactory>(s.gameDataProvider, s.gachaController));
    members.push_back(std::make_shared<LegendaryGachaRewardFactory>(s.gameDataProvider, s.gachaController));
    members.push_back(std::make_shared<FeatherBonusGachaRewardFactory>(s.gameDataProvider, s.gachaController));
    members.push_back(std::make_shared<EaglePointRewardFactory>());
    members.push_back(std::make_shared<BlackBoxRewardFactory>(s.gameDataProvider, s.gachaController));
    // Uses sagaEnergyController; the similarly named energyController goes to
    // InfiniteHeartRewardFactory instead.
    members.push_back(std::make_shared<EnergyRewardFactory>(s.sagaEnergyController));
    members.push_back(std::make_shared<SeasonPass::SeasonPassTicketRewardFactory>(s.localizationAdapter));
    members.push_back(std::make_shared<SeasonPass::SeasonPassPointsRewardFactory>(s.localizationAdapter));
    members.push_back(std::make_shared<Flock::SparklesRewardFactory>(s.localizationAdapter));
    members.push_back(std::make_shared<InfiniteSagaEnergyRewardFactory>(s.infiniteSagaEnergyController));
    members.push_back(std::make_shared<RezidEdUrereru::JackpotEggShardsRewardFactory>(s.localizationAdapter));
    members.push_back(
        std::make_shared<InfiniteSpellRewardFactory>(s.spellCollection, FeatherFactory(), s.infiniteSpellController));
    members.push_back(std::make_shared<Events::TOFFloorRewardFactory>(s.localizationAdapter));
    members.push_back(std::make_shared<Events::EventTicketRewardFactory>(
        s.eventController, s.localizationAdapter,
        std::make_shared<Events::EventTicketRewardAnalyticsLogger>(s.analyticsLogger, s.playerStateAnalytics),
        s.debugLogger));
    members.push_back(std::make_shared<BillingSystem::RandomFeatherRewardFactory>());
    // This null sits at index 34, so code walking the list must test an entry before dereferencing
    // it.
    members.push_back(nullptr);  // arena coins and arena coin boosts
    // The only member obtained from a service rather than constructed here, so its concrete type
    // is decided by ruleBreakingFactories.
    members.push_back(s.ruleBreakingFactories->CreateRuleBreakingBirdRewardFactory(s.playerDataStorageController));
    members.push_back(std::make_shared<NoAdsRewardFactory>());
    return members;
}

}  // namespace Brask::Tezra::Rewards::Factories

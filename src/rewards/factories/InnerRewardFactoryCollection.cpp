#include "rewards/factories/InnerRewardFactoryCollection.h"

#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards::Factories {

namespace {

// Takes the place of the feather member for the fallbacks until the feather
// reward factory is part of the collection.
class UnavailableFeatherRewardFactory final : public UI::IInnerRewardFactory {
public:
    std::vector<RewardType> RewardTypes() override { return {RewardType::Feathers}; }
    RewardPtr Create(RewardType, int32_t, const RewardData&, RewardSource, IRewardMultiplierProvider&,
                     IRewardFactory&) override {
        throw Runtime::NotSupportedException("Feather rewards cannot be built yet: no feather reward factory");
    }
};

// The spell cards of the master data's card provider, read at each call.
class GameDataSpellCards final : public Flock::ISpellCardProvider {
public:
    explicit GameDataSpellCards(std::shared_ptr<Player::IGameDataProvider> gameData) : m_gameData(std::move(gameData)) {}
    std::shared_ptr<Cards::Card> CreateCard(const std::string& templateId, int32_t level, int32_t tokens) override {
        auto cards = m_gameData->CardProvider();
        return cards ? cards->CreateCard(templateId, level, tokens) : nullptr;
    }

private:
    std::shared_ptr<Player::IGameDataProvider> m_gameData;
};

}  // namespace

InnerRewardFactoryCollectionFactory::InnerRewardFactoryCollectionFactory(InnerRewardFactoryServices services)
    : m_services(std::move(services)) {}

InnerRewardFactoryCollectionFactory::InnerRewardFactoryCollectionFactory(Runtime::DI::IObjectResolver& resolver) {
    auto playerData = resolver.Resolve<Player::PlayerDataController>();
    m_services.gameDataProvider = resolver.Resolve<Player::IGameDataProvider>();
    m_services.gachaController = resolver.Resolve<Screens::IGachaController>();
    m_services.eventController = resolver.Resolve<Events::IEventController>();
    m_services.playerController = resolver.Resolve<Player::IRewardPlayerController>();
    m_services.playerDataStorageController = resolver.Resolve<Commons::Persistence::IPlayerDataStorageController>();
    m_services.featureGates = resolver.Resolve<Saga::IFeatureGateLocator>();
    m_services.spellCollection = [playerData]() -> std::shared_ptr<const Player::IReadOnlySpellCollection> {
        return playerData->GetSpellCollection();
    };
    m_services.spellCards = std::make_shared<GameDataSpellCards>(m_services.gameDataProvider);
    m_services.eventManager = resolver.Resolve<GameStates::IEventManager>();
    m_services.infiniteSpellController = resolver.Resolve<Timed::InfiniteSpellController>();
    m_services.infiniteSagaEnergyController = resolver.Resolve<Timed::InfiniteSagaEnergyController>();
    m_services.infiniteHeartController = resolver.Resolve<Progression::IInfiniteHeartController>();
    m_services.energyController = resolver.Resolve<Player::IPlayerEnergyController>();
    m_services.sagaEnergyController = resolver.Resolve<Player::Ports::ISagaEnergyController>();
    m_services.eagleShopData = resolver.Resolve<Events::IEagleShopDataProvider>();
    m_services.rewardDataProvider = resolver.Resolve<Classes::AvatarReward::RewardDataProvider>();
}

std::shared_ptr<UI::IInnerRewardFactory> InnerRewardFactoryCollectionFactory::FeatherFactory() const {
    if (m_services.makeFeatherRewardFactory) return m_services.makeFeatherRewardFactory();
    return std::make_shared<UnavailableFeatherRewardFactory>();
}

std::vector<std::shared_ptr<UI::IInnerRewardFactory>> InnerRewardFactoryCollectionFactory::Create() const {
    const InnerRewardFactoryServices& s = m_services;
    auto tuning = std::make_shared<Classes::GameDataRewardTuning>(s.gameDataProvider);
    std::vector<std::shared_ptr<UI::IInnerRewardFactory>> members;
    members.push_back(std::make_shared<RainbowFeatherRewardFactory>(s.eventController, s.playerController, tuning));
    members.push_back(std::make_shared<CurrencyRewardFactory>(s.playerController, s.playerDataStorageController,
                                                              s.featureGates, FeatherFactory()));
    members.push_back(std::make_shared<SpellRewardFactory>(s.spellCollection, FeatherFactory(), s.spellCards,
                                                           s.playerController, s.eventManager));
    members.push_back(std::make_shared<JackpotRewardFactory>());
    members.push_back(std::make_shared<AvatarRewardFactory>(s.eagleShopData, s.rewardDataProvider));
    members.push_back(std::make_shared<BlackPearlRewardFactory>(s.eventController, s.playerController,
                                                                s.playerDataStorageController, tuning));
    members.push_back(std::make_shared<InfiniteHeartRewardFactory>(s.infiniteHeartController, s.energyController));
    members.push_back(std::make_shared<FeatherFrenzyRewardFactory>());
    members.push_back(std::make_shared<FreeGachaRewardFactory>(s.gameDataProvider, s.gachaController));
    members.push_back(std::make_shared<PremiumGachaRewardFactory>(s.gameDataProvider, s.gachaController));
    members.push_back(std::make_shared<LegendaryGachaRewardFactory>(s.gameDataProvider, s.gachaController));
    members.push_back(std::make_shared<FeatherBonusGachaRewardFactory>(s.gameDataProvider, s.gachaController));
    members.push_back(std::make_shared<EaglePointRewardFactory>());
    members.push_back(std::make_shared<BlackBoxRewardFactory>(s.gameDataProvider, s.gachaController));
    members.push_back(std::make_shared<EnergyRewardFactory>(s.sagaEnergyController));
    members.push_back(std::make_shared<InfiniteSagaEnergyRewardFactory>(s.infiniteSagaEnergyController));
    members.push_back(std::make_shared<InfiniteSpellRewardFactory>(s.spellCollection, FeatherFactory(),
                                                                   s.infiniteSpellController));
    members.push_back(std::make_shared<NoAdsRewardFactory>());
    return members;
}

}  // namespace Brask::Tezra::Rewards::Factories

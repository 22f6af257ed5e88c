/*
 * Hands out typed sections of one game configuration through several interfaces on a single
 * object. The object is built first and filled later, so there is nothing to read until the first
 * set-up. After that a JSON text can put a new document in place of the current one, and the
 * set-up event tells listeners to read their sections again. Level resources are held apart from
 * that document, so the override call, which takes only master data, carries none.
 */
#pragma once
// Holds the one master configuration document and the level resources. Init sets up the built-in
// defaults; OverrideGameMasterDataWithJson replaces the document whole (sections are never
// merged). Each set-up removes the feat titled "Feat-Watch-Ad" while video ads are off and raises
// OnGameMasterDataSetupEvent. Once initialised it stays so.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/commons/engine/IGameDataProviderInitializationStateProvider.h"
#include "player/controller/IGameDataProvider.h"

namespace Brask::Frameworks::Assets {
// A forward declaration is enough here, because a shared_ptr to an incomplete type can be held,
// copied and destroyed. Code that calls the loader needs its full header.
class IAssetLoader;
}
namespace Brask::Tezra::GameServer::Common::Models::Costumes {
class IBirdIdRepository;
}

namespace Brask::Tezra::Player {

class GameDataProvider final : public IGameDataProvider,
                               public Commons::Stagebind::IGameDataProviderInitializationStateProvider {
public:
    using Interfaces = std::tuple<IGameDataProvider, IGameMasterDataProvider, ILevelResourcesProvider,
                                  Commons::Stagebind::IGameDataProviderInitializationStateProvider>;
    using Dependencies = std::tuple<std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader>>;

    static constexpr const char* NOT_INITIALIZED_MSG = "GameDataProvider is not initialized.";

    // Construction alone does not make the provider readable: m_isInitialized starts false, and
    // the bird id repository is not among the Dependencies but arrives later, as the argument of
    // Init.
    explicit GameDataProvider(std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> resourceLoader);

    // The first set-up, with the built-in defaults; then the level resources.
    void Init(std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIdRepository);
    // Returns nothing, so a caller that must know whether a new document was installed has to
    // listen to the set-up event.
    void OverrideGameMasterDataWithJson(const std::string& gameMasterDataJson) override;

    // Only reads a flag, so it can be asked at any time.
    // GameMasterDataSynchronizerConfigurationProvider asks it before it touches GameMasterData,
    // and falls back to default values while it is false.
    bool IsInitialized() const override { return m_isInitialized; }
    // The return type is written Player::GameMasterData because inside this class the plain name
    // finds the method, which hides the type. The same holds for the getters below that are named
    // like their section.
    std::shared_ptr<Player::GameMasterData> GameMasterData() const override;
    std::shared_ptr<const Saga::LevelResources> LevelResources() const override;
    std::shared_ptr<Cards::ICardProvider> CardProvider() const override;
    // The reference points into this object, so it must not be used after the provider is gone.
    Runtime::EventSource<>& OnGameMasterDataSetupEvent() override { return m_onGameMasterDataSetupEvent; }

    std::shared_ptr<Competitive::ArenaConfiguration> NewArenaConfiguration() const override;
    std::shared_ptr<Configuration::TweakDataConfiguration> TweakData() const override;
    std::shared_ptr<Player::AdsConfiguration> AdsConfiguration() const override;
    std::shared_ptr<Player::PlayerDataConfiguration> PlayerDataConfiguration() const override;
    std::shared_ptr<Configuration::GachaDataConfiguration> GachaData() const override;
    std::shared_ptr<Offers::OfferDataConfiguration> OfferData() const override;
    std::shared_ptr<Flock::CostumeConfiguration> CostumeConfiguration() const override;
    std::shared_ptr<Gachas::RewardConfiguration> RewardConfiguration() const override;
    std::shared_ptr<Flock::CardsConfiguration> CardsConfiguration() const override;
    std::shared_ptr<Flock::GuestBirdConfiguration> GuestBirdConfiguration() const override;
    std::shared_ptr<Player::BonusRewardConfiguration> BonusRewardConfiguration() const override;
    std::shared_ptr<Player::InterstitialsConfiguration> InterstitialsConfiguration() const override;
    std::shared_ptr<Events::DailyChallengeConfiguration> DailyChallengeConfiguration() const override;
    std::shared_ptr<Flock::BirdUnlockConfiguration> BirdUnlockConfiguration() const override;
    std::shared_ptr<Competitive::AQBConfiguration> AQBConfiguration() const override;
    std::shared_ptr<RezidEdUrereru::ToFFloorConfiguration> ToFFloorConfiguration() const override;
    std::shared_ptr<Configuration::TezraUrlConfiguration> TezraUrlSettings() const override;
    // This getter and the four after it override nothing: IGameDataProvider does not declare them,
    // so callers need the concrete class to reach them.
    std::shared_ptr<Progression::FeatsConfiguration> FeatsData() const;
    std::shared_ptr<Configuration::PlayerDataHeuristicsConfiguration> PlayerDataHeuristicsConfiguration() const;
    std::shared_ptr<Configuration::TezraServerConfiguration> TezraServerConfiguration() const;
    std::shared_ptr<Player::ScoreVisualsConfiguration> ScoreVisualsConfiguration() const;
    std::shared_ptr<Saga::SagaMapConfiguration> SagaMapConfiguration() const;

private:
    void InitGameMasterData(std::shared_ptr<Player::GameMasterData> gameMasterData);
    // The current document; raises the not-initialised error before the first set-up.
    const Player::GameMasterData& Current() const;

    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> m_resourceLoader;
    // Shared ownership keeps a replaced document alive for as long as a caller still holds it.
    // Such a caller goes on seeing the old values, so fetch the pointer again after each set-up
    // event.
    std::shared_ptr<Player::GameMasterData> m_gameMasterData;
    std::shared_ptr<Saga::LevelResources> m_levelResources;
    Runtime::Event<> m_onGameMasterDataSetupEvent;
    bool m_isInitialized = false;
};

}  // namespace Brask::Tezra::Player

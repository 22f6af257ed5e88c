#pragma once
// The game data: the master configuration document and the level resources, and typed getters of
// the sections most features read. Every getter reads the document installed at the moment of the
// call and raises InvalidOperationException "GameDataProvider is not initialized." until the
// master data was set up the first time; IsInitialized never raises.
//
// Main thread only.

#include <memory>
#include <string>

#include "bootstrap/ports/player/PlayerServices.h"
#include "player/config/GameMasterData.h"
#include "runtime/Event.h"

namespace Brask::Tezra::Cards {
class ICardProvider;
}

namespace Brask::Tezra::Player {

class IGameMasterDataProvider {
public:
    virtual ~IGameMasterDataProvider() = default;
    virtual std::shared_ptr<Player::GameMasterData> GameMasterData() const = 0;
};

class IGameDataProvider : public IGameMasterDataProvider, public ILevelResourcesProvider {
public:
    virtual bool IsInitialized() const = 0;
    virtual std::shared_ptr<Competitive::ArenaConfiguration> NewArenaConfiguration() const = 0;
    virtual std::shared_ptr<Configuration::TweakDataConfiguration> TweakData() const = 0;
    virtual std::shared_ptr<Player::AdsConfiguration> AdsConfiguration() const = 0;
    virtual std::shared_ptr<Player::PlayerDataConfiguration> PlayerDataConfiguration() const = 0;
    virtual std::shared_ptr<Configuration::GachaDataConfiguration> GachaData() const = 0;
    virtual std::shared_ptr<Offers::OfferDataConfiguration> OfferData() const = 0;
    virtual std::shared_ptr<Flock::CostumeConfiguration> CostumeConfiguration() const = 0;
    virtual std::shared_ptr<Gachas::RewardConfiguration> RewardConfiguration() const = 0;
    virtual std::shared_ptr<Flock::CardsConfiguration> CardsConfiguration() const = 0;
    // The card provider of the service locator (null when none is registered).
    virtual std::shared_ptr<Cards::ICardProvider> CardProvider() const = 0;
    virtual std::shared_ptr<Flock::GuestBirdConfiguration> GuestBirdConfiguration() const = 0;
    virtual std::shared_ptr<Player::BonusRewardConfiguration> BonusRewardConfiguration() const = 0;
    virtual std::shared_ptr<Player::InterstitialsConfiguration> InterstitialsConfiguration() const = 0;
    virtual std::shared_ptr<Events::DailyChallengeConfiguration> DailyChallengeConfiguration() const = 0;
    virtual std::shared_ptr<Flock::BirdUnlockConfiguration> BirdUnlockConfiguration() const = 0;
    virtual std::shared_ptr<Competitive::AQBConfiguration> AQBConfiguration() const = 0;
    virtual std::shared_ptr<RezidEdUrereru::ToFFloorConfiguration> ToFFloorConfiguration() const = 0;
    virtual std::shared_ptr<Configuration::TezraUrlConfiguration> TezraUrlSettings() const = 0;
    // Raised every time master data is set up (the first set-up and every override).
    virtual Runtime::EventSource<>& OnGameMasterDataSetupEvent() = 0;
    // Replaces the master data with a document read from `gameMasterDataJson`; a text that cannot
    // be read is logged and leaves the current document.
    virtual void OverrideGameMasterDataWithJson(const std::string& gameMasterDataJson) = 0;
};

}  // namespace Brask::Tezra::Player

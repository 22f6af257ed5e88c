/*
 * Stands in for the game's data provider, so that code under test can ask for its configurations
 * without loading them. The getters hand out what the public fields hold, and those without a
 * field answer null. A test prepares the fake by writing to the fields, and code that keeps a
 * returned pointer shares the object with the test.
 */
#pragma once
// Game data that serves only the tuning values (defaults unless a test changes them).

#include <memory>
#include <string>

#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"

namespace Brask::Tezra::Run::Testing {

class FakeGameData final : public Player::IGameDataProvider {
public:
    // The same object is returned on each call, so a test can change a tuning value after the
    // provider has been handed over and the change is seen.
    std::shared_ptr<Tezra::Configuration::TweakDataConfiguration> tweak =
        std::make_shared<Tezra::Configuration::TweakDataConfiguration>();
    // Nothing in this class raises the event. A test that needs the setup signal has to raise it
    // through this field.
    Runtime::Event<> setup;
    // None unless a test gives one.
    std::shared_ptr<Player::GameMasterData> masterData;
    std::shared_ptr<Cards::ICardProvider> cardProvider;

    std::shared_ptr<Player::GameMasterData> GameMasterData() const override { return masterData; }
    std::shared_ptr<const Saga::LevelResources> LevelResources() const override { return nullptr; }
    // Reports ready even while masterData is null, so code that waits for the data goes ahead at
    // once and may then receive null.
    bool IsInitialized() const override { return true; }
    std::shared_ptr<Competitive::ArenaConfiguration> NewArenaConfiguration() const override { return nullptr; }
    std::shared_ptr<Tezra::Configuration::TweakDataConfiguration> TweakData() const override { return tweak; }
    std::shared_ptr<Player::AdsConfiguration> AdsConfiguration() const override { return nullptr; }
    std::shared_ptr<Player::PlayerDataConfiguration> PlayerDataConfiguration() const override { return nullptr; }
    std::shared_ptr<Tezra::Configuration::GachaDataConfiguration> GachaData() const override { return nullptr; }
    std::shared_ptr<Offers::OfferDataConfiguration> OfferData() const override { return nullptr; }
    std::shared_ptr<Flock::CostumeConfiguration> CostumeConfiguration() const override { return nullptr; }
    std::shared_ptr<Gachas::RewardConfiguration> RewardConfiguration() const override { return nullptr; }
    std::shared_ptr<Flock::CardsConfiguration> CardsConfiguration() const override { return nullptr; }
    std::shared_ptr<Cards::ICardProvider> CardProvider() const override { return cardProvider; }
    std::shared_ptr<Flock::GuestBirdConfiguration> GuestBirdConfiguration() const override { return nullptr; }
    std::shared_ptr<Player::BonusRewardConfiguration> BonusRewardConfiguration() const override { return nullptr; }
    std::shared_ptr<Player::InterstitialsConfiguration> InterstitialsConfiguration() const override { return nullptr; }
    std::shared_ptr<Events::DailyChallengeConfiguration> DailyChallengeConfiguration() const override {
        return dailyChallenge;
    }
    // Null until a test assigns it, like the master data and the card provider.
    std::shared_ptr<Events::DailyChallengeConfiguration> dailyChallenge;
    std::shared_ptr<Flock::BirdUnlockConfiguration> BirdUnlockConfiguration() const override { return nullptr; }
    std::shared_ptr<Competitive::AQBConfiguration> AQBConfiguration() const override { return nullptr; }
    std::shared_ptr<RezidEdUrereru::ToFFloorConfiguration> ToFFloorConfiguration() const override { return nullptr; }
    std::shared_ptr<Tezra::Configuration::TezraUrlConfiguration> TezraUrlSettings() const override { return nullptr; }
    // Hands out a reference to the member, so it is valid only as long as this object lives.
    Runtime::EventSource<>& OnGameMasterDataSetupEvent() override { return setup; }
    // The text is ignored, and masterData changes only by direct assignment.
    void OverrideGameMasterDataWithJson(const std::string&) override {}
};

}  // namespace Brask::Tezra::Run::Testing

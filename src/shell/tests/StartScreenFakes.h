/*
 * Stands in for the game-data provider in the start screen's tests. Getters read public fields at
 * each call, so a test may replace a section before or after handing the object over. Sections
 * that the fake does not supply come back as null, and the tuning values and the setup event come
 * from the shared run fake in `base`.
 */
#pragma once
// Game data for the start screen's tests: the tuning values, the offers' section and a master
// configuration the test may set.
#include <memory>
#include <string>

#include "game/birds/tests/FakeGameData.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/store/offers/config/OfferDataConfiguration.h"

namespace Brask::Tezra::StartScreen::StartScreenTesting {

class GameData final : public Player::IGameDataProvider {
public:
    // Owns the tuning values. A test changes them through `base.tweak`, and TweakData() hands out
    // the same object.
    Run::Testing::FakeGameData base;
    std::shared_ptr<Offers::OfferDataConfiguration> offers = std::make_shared<Offers::OfferDataConfiguration>();
    // Null until a test sets it, unlike `offers`, which starts as a default-built section.
    std::shared_ptr<Player::GameMasterData> master;
    std::shared_ptr<const Saga::LevelResources> levels;
    std::shared_ptr<Player::GameMasterData> GameMasterData() const override { return master; }
    std::shared_ptr<const Saga::LevelResources> LevelResources() const override { return levels; }
    // True even while `master` is still null, so readiness here does not promise a master
    // configuration.
    bool IsInitialized() const override { return true; }
    std::shared_ptr<Competitive::ArenaConfiguration> NewArenaConfiguration() const override { return nullptr; }
    std::shared_ptr<Configuration::TweakDataConfiguration> TweakData() const override { return base.tweak; }
    std::shared_ptr<Player::AdsConfiguration> AdsConfiguration() const override { return nullptr; }
    std::shared_ptr<Player::PlayerDataConfiguration> PlayerDataConfiguration() const override { return nullptr; }
    std::shared_ptr<Configuration::GachaDataConfiguration> GachaData() const override { return nullptr; }
    std::shared_ptr<Offers::OfferDataConfiguration> OfferData() const override { return offers; }
    std::shared_ptr<Flock::CostumeConfiguration> CostumeConfiguration() const override { return nullptr; }
    std::shared_ptr<Gachas::RewardConfiguration> RewardConfiguration() const override { return nullptr; }
    std::shared_ptr<Flock::CardsConfiguration> CardsConfiguration() const override { return nullptr; }
    std::shared_ptr<Cards::ICardProvider> CardProvider() const override { return nullptr; }
    std::shared_ptr<Flock::GuestBirdConfiguration> GuestBirdConfiguration() const override { return nullptr; }
    std::shared_ptr<Player::BonusRewardConfiguration> BonusRewardConfiguration() const override { return nullptr; }
    std::shared_ptr<Player::InterstitialsConfiguration> InterstitialsConfiguration() const override { return nullptr; }
    // Taken from the master configuration, and null as long as none is set, so the getter can be
    // called before `master` is filled.
    std::shared_ptr<Events::DailyChallengeConfiguration> DailyChallengeConfiguration() const override {
        return master ? master->DailyChallengeConfiguration : nullptr;
    }
    std::shared_ptr<Flock::BirdUnlockConfiguration> BirdUnlockConfiguration() const override { return nullptr; }
    std::shared_ptr<Competitive::AQBConfiguration> AQBConfiguration() const override { return nullptr; }
    std::shared_ptr<RezidEdUrereru::ToFFloorConfiguration> ToFFloorConfiguration() const override { return nullptr; }
    std::shared_ptr<Configuration::TezraUrlConfiguration> TezraUrlSettings() const override { return nullptr; }
    // The event belongs to `base`, so a test that raises `base.setup` reaches the subscribers made
    // through this getter.
    Runtime::EventSource<>& OnGameMasterDataSetupEvent() override { return base.setup; }
    // The JSON is ignored: the data changes through the fields.
    void OverrideGameMasterDataWithJson(const std::string&) override {}
};

}  // namespace Brask::Tezra::StartScreen::StartScreenTesting

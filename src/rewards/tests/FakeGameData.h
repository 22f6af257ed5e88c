/*
 * Replaces the game's configuration source with shared records that a test edits directly. Getters
 * backed by a field return that field's pointer, so an edit to the record is seen by everyone who
 * already holds it, while putting a new pointer in the field affects later calls alone. The other
 * configuration getters return null, so a test that needs one of those sections has to add a field
 * here first. The fields are independent: setting master changes none of the section records.
 */
#pragma once
// A master-data provider for the reward model's tests: the gacha, reward,
// tuning and costume sections are plain records a test fills; the rest is
// absent.

#include <memory>
#include <string>

#include "player/config/GachaDataConfiguration.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "player/sections/rewards/screens/config/RewardConfiguration.h"
#include "runtime/Event.h"

namespace RewardTesting {

// Master data with only the sections a test sets.
namespace T = ::Brask::Tezra;
// Several getters carry the same name as the type they return, which is one reason the types are
// written with their namespaces: inside the class the bare name would find the method.
class FakeGameData final : public T::Player::IGameDataProvider {
public:
    std::shared_ptr<T::Player::GameMasterData> GameMasterData() const override { return master; }
    std::shared_ptr<const T::Saga::LevelResources> LevelResources() const override { return nullptr; }
    // A plain flag with no link to the setup event or to which sections are filled; a test that
    // wants an uninitialized provider clears it itself.
    bool IsInitialized() const override { return initialized; }
    std::shared_ptr<T::Competitive::ArenaConfiguration> NewArenaConfiguration() const override { return nullptr; }
    std::shared_ptr<T::Configuration::TweakDataConfiguration> TweakData() const override { return tweak; }
    std::shared_ptr<T::Player::AdsConfiguration> AdsConfiguration() const override { return nullptr; }
    std::shared_ptr<T::Player::PlayerDataConfiguration> PlayerDataConfiguration() const override { return nullptr; }
    std::shared_ptr<T::Configuration::GachaDataConfiguration> GachaData() const override { return gacha; }
    std::shared_ptr<T::Offers::OfferDataConfiguration> OfferData() const override { return nullptr; }
    std::shared_ptr<T::Flock::CostumeConfiguration> CostumeConfiguration() const override { return costumes; }
    std::shared_ptr<T::Gachas::RewardConfiguration> RewardConfiguration() const override { return rewards; }
    std::shared_ptr<T::Flock::CardsConfiguration> CardsConfiguration() const override { return cards; }
    std::shared_ptr<T::Cards::ICardProvider> CardProvider() const override { return nullptr; }
    std::shared_ptr<T::Flock::GuestBirdConfiguration> GuestBirdConfiguration() const override { return nullptr; }
    std::shared_ptr<T::Player::BonusRewardConfiguration> BonusRewardConfiguration() const override { return nullptr; }
    std::shared_ptr<T::Player::InterstitialsConfiguration> InterstitialsConfiguration() const override {
        return nullptr;
    }
    std::shared_ptr<T::Events::DailyChallengeConfiguration> DailyChallengeConfiguration() const override {
        return nullptr;
    }
    std::shared_ptr<T::Flock::BirdUnlockConfiguration> BirdUnlockConfiguration() const override { return nullptr; }
    std::shared_ptr<T::Competitive::AQBConfiguration> AQBConfiguration() const override { return nullptr; }
    std::shared_ptr<T::RezidEdUrereru::ToFFloorConfiguration> ToFFloorConfiguration() const override { return nullptr; }
    std::shared_ptr<T::Configuration::TezraUrlConfiguration> TezraUrlSettings() const override { return nullptr; }
    // Gives out a reference to the member, so whoever keeps it depends on this object staying
    // alive. Nothing in the class raises the event.
    Runtime::EventSource<>& OnGameMasterDataSetupEvent() override { return setup; }
    // The JSON is ignored, so master and the sections keep what the test put there.
    void OverrideGameMasterDataWithJson(const std::string&) override {}

    std::shared_ptr<T::Configuration::GachaDataConfiguration> gacha =
        std::make_shared<T::Configuration::GachaDataConfiguration>();
    std::shared_ptr<T::Configuration::TweakDataConfiguration> tweak =
        std::make_shared<T::Configuration::TweakDataConfiguration>();
    std::shared_ptr<T::Gachas::RewardConfiguration> rewards = std::make_shared<T::Gachas::RewardConfiguration>();
    std::shared_ptr<T::Flock::CostumeConfiguration> costumes = std::make_shared<T::Flock::CostumeConfiguration>();
    // Null until a test assigns it, unlike the records above, so a fixture has to create the table
    // before it builds cards from it.
    std::shared_ptr<T::Flock::CardsConfiguration> cards;
    // The whole document, for the section providers; none unless a test sets it.
    std::shared_ptr<T::Player::GameMasterData> master;
    Runtime::Event<> setup;
    bool initialized = true;
};

}  // namespace RewardTesting

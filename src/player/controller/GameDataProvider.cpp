/*
 * Holds the installed master data document and hands out its sections. A document arrives either
 * from Init, with default values, or from a JSON override, and both go through InitGameMasterData,
 * which adjusts it, marks the provider initialized and raises the setup event. Every getter passes
 * through Current, so reading before Init raises InvalidOperationException instead of returning
 * null. Level resources and the card provider are looked up in the service locator at each call,
 * not taken from the document.
 */
#include "player/controller/GameDataProvider.h"

#include <algorithm>

#include "bootstrap/commons/logging/KXDebug.h"
#include "commons/system/ServiceLocator.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "player/config/GameMasterDataSections.h"
#include "player/ports/saga/LevelResourcesSource.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Player {

GameDataProvider::GameDataProvider(std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> resourceLoader)
    : m_resourceLoader(std::move(resourceLoader)) {}

// Installs a default document so that the getters work before any JSON has arrived. The repository
// argument is not used.
void GameDataProvider::Init(std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository>) {
    InitGameMasterData(std::make_shared<Player::GameMasterData>());
    // The level content is the saga's level catalogue's, read through its source at each call;
    // without a source the resources hold no chapters.
    m_levelResources = std::make_shared<Saga::LevelResources>();
}

void GameDataProvider::OverrideGameMasterDataWithJson(const std::string& gameMasterDataJson) {
    // An override only replaces a document that is already there, so calling this before Init is
    // an error of the caller and is raised, unlike bad JSON, which is logged.
    if (!m_isInitialized) throw Runtime::InvalidOperationException(NOT_INITIALIZED_MSG);
    std::shared_ptr<Player::GameMasterData> document;
    try {
        // Parsed into a local first, so a failure leaves the installed document untouched.
        document = Player::GameMasterData::FromJson(gameMasterDataJson);
    } catch (const Runtime::Exception& error) {
        Commons::Logging::KXDebug::LogError("Failed to deserialize GMD from override with error '" + error.Message() +
                                            "'");
        // The caller is not told of the failure: the previous document stays in use and the setup
        // event is not raised.
        return;
    }
    InitGameMasterData(std::move(document));
}

// Runs for every installed document, so whatever must hold for both defaults and overrides belongs
// here. The order matters: the document is adjusted before the event lets others read it.
void GameDataProvider::InitGameMasterData(std::shared_ptr<Player::GameMasterData> gameMasterData) {
    m_gameMasterData = std::move(gameMasterData);
    // With video ads off, a feat that asks for watching one could not be completed, so it is taken
    // out of the list. The ads record reports false even when its JSON says true, so this applies
    // to overrides as well.
    if (!m_gameMasterData->VideoAdsConfiguration->AllowVideoAds()) {
        auto& feats = m_gameMasterData->FeatsConfiguration->Feats;
        auto watchAd = std::find_if(feats.begin(), feats.end(), [](const Progression::FeatConfiguration& feat) {
            return feat.Title == "Feat-Watch-Ad";
        });
        // Only the first entry with that title is removed. The check is needed because erasing the
        // end iterator is undefined, and a document may lack the feat.
        if (watchAd != feats.end()) feats.erase(watchAd);
    }
    // Set before the two steps below, because a handler of the event that calls a getter would
    // otherwise get the not-initialized exception.
    m_isInitialized = true;
    if (m_gameMasterData->CardsConfiguration) Cards::Card::InitializeEmptyCard(m_gameMasterData->CardsConfiguration);
    // Raised again after each successful override, so handlers must cope with being called more
    // than once.
    m_onGameMasterDataSetupEvent.Raise();
}

const Player::GameMasterData& GameDataProvider::Current() const {
    if (!m_isInitialized) throw Runtime::InvalidOperationException(NOT_INITIALIZED_MSG);
    return *m_gameMasterData;
}

std::shared_ptr<Player::GameMasterData> GameDataProvider::GameMasterData() const {
    // Called only for its check, which throws before Init; the returned reference is dropped.
    Current();
    return m_gameMasterData;
}

std::shared_ptr<const Saga::LevelResources> GameDataProvider::LevelResources() const {
    Current();
    // A registered source takes precedence over the empty resources made in Init. Because the
    // lookup is repeated, a source registered later is picked up by the next call.
    if (auto source = ::ServiceLocator<Saga::ILevelResourcesSource>::Service()) return source->GetLevelResources();
    return m_levelResources;
}

std::shared_ptr<Cards::ICardProvider> GameDataProvider::CardProvider() const {
    // The provider does not come from the document, yet asking for it before Init still throws,
    // like the other getters.
    Current();
    return ::ServiceLocator<Cards::ICardProvider>::Service();
}

// This getter and those below share ownership of a section of the current document. A caller that
// keeps the pointer across an override goes on reading the old section, so it should ask again
// after the setup event.
std::shared_ptr<Competitive::ArenaConfiguration> GameDataProvider::NewArenaConfiguration() const {
    return Current().ArenaConfiguration;
}
std::shared_ptr<Configuration::TweakDataConfiguration> GameDataProvider::TweakData() const {
    return Current().TweakData;
}
std::shared_ptr<Player::AdsConfiguration> GameDataProvider::AdsConfiguration() const {
    return Current().VideoAdsConfiguration;
}
std::shared_ptr<Player::PlayerDataConfiguration> GameDataProvider::PlayerDataConfiguration() const {
    return Current().PlayerDataConfiguration;
}
std::shared_ptr<Configuration::GachaDataConfiguration> GameDataProvider::GachaData() const {
    return Current().GachaData;
}
std::shared_ptr<Offers::OfferDataConfiguration> GameDataProvider::OfferData() const { return Current().OfferData; }
std::shared_ptr<Flock::CostumeConfiguration> GameDataProvider::CostumeConfiguration() const {
    return Current().CostumeConfiguration;
}
std::shared_ptr<Gachas::RewardConfiguration> GameDataProvider::RewardConfiguration() const {
    return Current().RewardConfiguration;
}
std::shared_ptr<Flock::CardsConfiguration> GameDataProvider::CardsConfiguration() const {
    return Current().CardsConfiguration;
}
std::shared_ptr<Flock::GuestBirdConfiguration> GameDataProvider::GuestBirdConfiguration() const {
    return Current().GuestBirdConfiguration;
}
std::shared_ptr<Player::BonusRewardConfiguration> GameDataProvider::BonusRewardConfiguration() const {
    return Current().BonusRewardConfiguration;
}
std::shared_ptr<Player::InterstitialsConfiguration> GameDataProvider::InterstitialsConfiguration() const {
    return Current().InterstitialsConfiguration;
}
std::shared_ptr<Events::DailyChallengeConfiguration> GameDataProvider::DailyChallengeConfiguration() const {
    return Current().DailyChallengeConfiguration;
}
std::shared_ptr<Flock::BirdUnlockConfiguration> GameDataProvider::BirdUnlockConfiguration() const {
    return Current().BirdUnlockConfiguration;
}
std::shared_ptr<Competitive::AQBConfiguration> GameDataProvider::AQBConfiguration() const {
    return Current().AQBConfiguration;
}
std::shared_ptr<RezidEdUrereru::ToFFloorConfiguration> GameDataProvider::ToFFloorConfiguration() const {
    return Current().ToFFloorConfiguration;
}
std::shared_ptr<Configuration::TezraUrlConfiguration> GameDataProvider::TezraUrlSettings() const {
    return Current().TezraUrlSettings;
}
// The list seen here has already lost the ad-watching feat, since the removal is made in the
// document itself.
std::shared_ptr<Progression::FeatsConfiguration> GameDataProvider::FeatsData() const {
    return Current().FeatsConfiguration;
}
std::shared_ptr<Configuration::PlayerDataHeuristicsConfiguration> GameDataProvider::PlayerDataHeuristicsConfiguration()
    const {
    return Current().PlayerDataHeuristicsConfiguration;
}
std::shared_ptr<Configuration::TezraServerConfiguration> GameDataProvider::TezraServerConfiguration() const {
    return Current().TezraServerConfiguration;
}
std::shared_ptr<Player::ScoreVisualsConfiguration> GameDataProvider::ScoreVisualsConfiguration() const {
    return Current().ScoreVisualsConfiguration;
}
std::shared_ptr<Saga::SagaMapConfiguration> GameDataProvider::SagaMapConfiguration() const {
    return Current().SagaMapConfiguration;
}

}  // namespace Brask::Tezra::Player

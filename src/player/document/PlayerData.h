#pragma once
// The player's whole saved state: one section object per property, plus the
// document's metadata. It is saved as one JSON object of JSON texts, one per
// section under "PD_" + the property name, metadata last ("CombinedPlayerData"),
// and eight public sections are written as a second text ("PublicPlayerData")
// that other players read.
//
// Every property always holds a section object: the constructors make all of
// them and reading only replaces one with another. A document's sections
// belong to it alone.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "bootstrap/commons/persistence/IUnknownData.h"
#include "bootstrap/commons/persistence/PersistentDirurEzorData.h"
#include "bootstrap/ports/backend/IdfaServices.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "player/sections/competitive/PersistentExtraCardsData.h"
#include "player/sections/costumes/PersistentCostumeData.h"
#include "player/sections/events/content/FeatherMeterPlayerData.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "player/sections/events/currency/BlackPearlWhirlData.h"
#include "player/sections/flock/DeckPersistentData.h"
#include "player/sections/game/deck/CardSpecificationCollection.h"
#include "player/sections/game/deck/DeckPersistentSections.h"
#include "player/sections/game/run/BossInfoPopupPersistentData.h"
#include "player/document/PlayerDataMetadata.h"
#include "player/document/PlayerProgress.h"
#include "player/document/SmallSections.h"
#include "player/document/SpellCollection.h"
#include "player/document/TutorialSections.h"
#include "player/document/Wallet.h"
#include "player/sections/progression/FreeUsagePersistentData.h"
#include "player/sections/progression/PersistentFeatsData.h"
#include "player/sections/rewards/TimedRewardData.h"
#include "player/sections/rewards/screens/PersistentRewardData.h"
#include "runtime/json/JsonValue.h"
#include "runtime/time/DateTime.h"
#include "player/sections/saga/ArenaPlayerState.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "player/sections/season_pass/SeasonPassData.h"
#include "player/sections/social/ClanBattle.h"
#include "player/sections/store/billing/BillingPersistentData.h"
#include "player/sections/store/offers/PersistentActiveOffersData.h"
#include "player/sections/store/shop/PersistentLayoutData.h"
#include "player/sections/tower_of_fortune/PersistentToFData.h"

namespace Brask::Tezra::Player {
class PlayerDataConfiguration;
}

class PlayerData final : public Brask::Tezra::Commons::Persistence::IUnknownData,
                         public Brask::Tezra::Player::IPlayerDataLoadState {
public:
    using ConflictHandlingData = Brask::Tezra::Commons::Persistence::ConflictHandlingData;

    // The storage keys of the two texts.
    static constexpr std::string_view PRIVATE_DATA_KEY = "CombinedPlayerData";
    static constexpr std::string_view PUBLIC_DATA_KEY = "PublicPlayerData";

    // How a section key's text becomes its section.
    struct SectionType {
        std::type_index Type;
        std::shared_ptr<ConflictHandlingData> (*Read)(const nlohmann::ordered_json& map);
    };

    // Every section made by its own parameterless constructor.
    PlayerData();
    // The same with the two flags; a configuration's wallet, progress, card,
    // guest-bird and spell sections are copied into the document.
    PlayerData(const std::shared_ptr<const Brask::Tezra::Player::PlayerDataConfiguration>& configuration,
               bool isCloudData, bool createdAfterLoadingError);
    // A document from sections read from text (keys of GetAllKeys()): as the
    // constructor above (not after a loading error), then each section given
    // replaces the one in place; a missing one keeps its default.
    PlayerData(const std::map<std::string, std::shared_ptr<ConflictHandlingData>>& sections, bool isCloudData,
               const std::shared_ptr<const Brask::Tezra::Player::PlayerDataConfiguration>& configuration = nullptr);

    std::shared_ptr<PlayerDataMetadata> Metadata;
    std::shared_ptr<Brask::Tezra::Player::Wallet> Wallet;
    std::shared_ptr<Brask::Tezra::Cards::CardSpecificationCollection> CardSpecCollection;
    // Spells of the old form; emptied by the data patcher.
    std::shared_ptr<Brask::Tezra::Cards::CardSpecificationCollection> SpellCollection;
    std::shared_ptr<Brask::Tezra::Cards::CardSpecificationCollection> GuestBirdCollection;
    std::shared_ptr<Brask::Tezra::Player::SpellCollection> NewSpellCollection;
    std::shared_ptr<Brask::Tezra::Player::PlayerProgress> PlayerProgress;
    std::shared_ptr<Brask::Tezra::Player::FTUEData> FTUEData;
    std::shared_ptr<Brask::Tezra::Saga::ArenaPlayerState> ArenaPlayerState;
    std::shared_ptr<Brask::Tezra::Costumes::PersistentCostumeData> CostumeData;
    std::shared_ptr<Brask::Tezra::Player::PersistentLoyaltyData> LoyaltyData;
    std::shared_ptr<Brask::Tezra::Store::Offers::PersistentActiveOffersData> OfferData;
    std::shared_ptr<Brask::Tezra::Progression::PersistentFeatsData> FeatsData;
    std::shared_ptr<Brask::Tezra::Commons::Persistence::PersistentData::PersistentDirurEzorData> DirurEzorData;
    std::shared_ptr<Brask::Tezra::Player::BirdUnlockData> BirdUnlockData;
    std::shared_ptr<Brask::Tezra::Events::PersistentEventData> EventData;
    std::shared_ptr<Brask::Tezra::Rewards::Screens::PersistentRewardData> RewardData;
    std::shared_ptr<Brask::Tezra::Player::PersistentClientEvents> PersistentClientEvents;
    std::shared_ptr<Brask::Tezra::Player::GuestBirdData> GuestBirdData;
    std::shared_ptr<Brask::Tezra::Player::BonusRewardData> BonusRewardData;
    std::shared_ptr<Brask::Tezra::Events::Currency::BlackPearlWhirlData> BlackPearlWhirlData;
    std::shared_ptr<Brask::Tezra::Events::DailyChallengeData> DailyChallengeData;
    std::shared_ptr<Brask::Tezra::Player::StartupData> StartupData;
    std::shared_ptr<Brask::Tezra::TowerOfFortune::PersistentToFData> ToFData;
    std::shared_ptr<Brask::Tezra::Player::FeatureUnlockData> FeatureUnlockData;
    std::shared_ptr<Brask::Tezra::Events::PersistentLocalEventCollectionData> LocalEventCollectionData;
    std::shared_ptr<Brask::Tezra::Store::Billing::PiggyBankPersistentData> PiggyBankPersistentData;
    std::shared_ptr<Brask::Tezra::Competitive::PersistentExtraCardsData> ExtraCardPersistentData;
    std::shared_ptr<Brask::Tezra::Store::Shop::PersistentLayoutData> PersistentLayoutData;
    std::shared_ptr<Brask::Tezra::Backend::IdfaAnalytics::IdfaPersistentData> IdfaPersistentData;
    std::shared_ptr<Brask::Tezra::Cards::RuleBreakingBirdsPersistentData> RuleBreakingBirdsPersistentData;
    std::shared_ptr<Brask::Tezra::Progression::FreeUsagePersistentData> FreeUsagePersistentData;
    std::shared_ptr<Brask::Tezra::Store::Billing::DelayedPurchasePersistentData> DelayedPurchasePersistentData;
    std::shared_ptr<Brask::Tezra::Flock::DeckPersistentData> DeckPersistentData;
    std::shared_ptr<Brask::Tezra::Store::Billing::AdUsagePersistentData> AdUsagePersistentData;
    std::shared_ptr<Brask::Tezra::Events::Content::FeatherMeterPlayerData> FeatherMeterPlayerData;
    std::shared_ptr<Brask::Tezra::Saga::SagaEnergyPersistentData> SagaEnergyPersistentData;
    std::shared_ptr<Brask::Tezra::Saga::SagaWinningStreakPersistentData> SagaWinningStreakPersistentData;
    std::shared_ptr<Brask::Tezra::SeasonPass::SeasonPassData> SeasonPassData;
    std::shared_ptr<Brask::Tezra::Social::ClanBattle> ClanBattle;
    std::shared_ptr<Brask::Tezra::Game::Run::BossInfoPopupPersistentData> BossInfoPopupPersistentData;
    std::shared_ptr<Brask::Tezra::Cards::BirdAnnouncementPersistentData> BirdAnnouncementPersistentData;
    std::shared_ptr<Brask::Tezra::Saga::SagaQuestsPersistentData> SagaQuestsPersistentData;
    std::shared_ptr<Brask::Tezra::Saga::SagaAnnouncementPersistentData> SagaAnnouncementPersistentData;
    std::shared_ptr<Brask::Tezra::Events::PersistentCostumeChestData> PersistentCostumeChestData;
    std::shared_ptr<Brask::Tezra::Saga::PigThiefData> PigThiefData;
    std::shared_ptr<Brask::Tezra::Saga::PigsTreasureTroveData> PigsTreasureTroveData;
    std::shared_ptr<Brask::Tezra::Saga::PigFightData> PigFightData;
    std::shared_ptr<Brask::Tezra::Rewards::TimedRewardData> TimedRewardsData;

    // "PD_" + the property's name.
    static std::string GetKeyForProperty(std::string_view propertyName);
    // Every section key (all 49, "PD_Metadata" included) with its type, in
    // the order of the properties.
    static const std::vector<std::pair<std::string, SectionType>>& GetAllKeys();

    // The combined text: the 48 section texts in property order, then
    // "PD_Metadata". Stores the new fold of the section texts in
    // Metadata's PlayerDataHash after taking the metadata's text, so that
    // text carries the fold held before this call. A section that cannot be
    // converted fails the whole write.
    std::string GetCombinedPlayerDataJson();
    // The eight public section texts, in property order; no metadata, no fold.
    std::string GetPublicPlayerDataJson() const;

    // The sections of a combined text, by key: a key missing, holding "" or
    // naming no section gives none. Conversion errors propagate.
    static std::map<std::string, std::shared_ptr<ConflictHandlingData>> ReadSections(std::string_view combinedJson);

    // Calls OnPreSave with the save date on every section that implements
    // IPreSaveHandler, in property order.
    void InvokePreSaveHandlers(const Runtime::DateTime& saveDate);

    bool IsConstructedFromCloudData() const { return m_isConstructedFromCloudData; }
    bool CreatedAfterLoadingError() const override { return m_createdAfterLoadingError; }
    // True once PigsPopped is not 0.
    bool HasProgress() const;

    // Never filled or written: top-level keys that name no section are dropped.
    Runtime::Json::JsonValue& UnknownData() override { return m_unknownData; }
    const Runtime::Json::JsonValue& UnknownData() const override { return m_unknownData; }

    // The sections in property order, Metadata first: v(name, s.Property).
    template <class V, class Self>
    static void Sections(V& v, Self& s);

private:
    void MakeDefaultSections();

    bool m_isConstructedFromCloudData = false;
    bool m_createdAfterLoadingError = false;
    Runtime::Json::JsonValue m_unknownData;
};

template <class V, class Self>
void PlayerData::Sections(V& v, Self& s) {
    v("Metadata", s.Metadata);
    v("Wallet", s.Wallet);
    v("CardSpecCollection", s.CardSpecCollection);
    v("SpellCollection", s.SpellCollection);
    v("GuestBirdCollection", s.GuestBirdCollection);
    v("NewSpellCollection", s.NewSpellCollection);
    v("PlayerProgress", s.PlayerProgress);
    v("FTUEData", s.FTUEData);
    v("ArenaPlayerState", s.ArenaPlayerState);
    v("CostumeData", s.CostumeData);
    v("LoyaltyData", s.LoyaltyData);
    v("OfferData", s.OfferData);
    v("FeatsData", s.FeatsData);
    v("DirurEzorData", s.DirurEzorData);
    v("BirdUnlockData", s.BirdUnlockData);
    v("EventData", s.EventData);
    v("RewardData", s.RewardData);
    v("PersistentClientEvents", s.PersistentClientEvents);
    v("GuestBirdData", s.GuestBirdData);
    v("BonusRewardData", s.BonusRewardData);
    v("BlackPearlWhirlData", s.BlackPearlWhirlData);
    v("DailyChallengeData", s.DailyChallengeData);
    v("StartupData", s.StartupData);
    v("ToFData", s.ToFData);
    v("FeatureUnlockData", s.FeatureUnlockData);
    v("LocalEventCollectionData", s.LocalEventCollectionData);
    v("PiggyBankPersistentData", s.PiggyBankPersistentData);
    v("ExtraCardPersistentData", s.ExtraCardPersistentData);
    v("PersistentLayoutData", s.PersistentLayoutData);
    v("IdfaPersistentData", s.IdfaPersistentData);
    v("RuleBreakingBirdsPersistentData", s.RuleBreakingBirdsPersistentData);
    v("FreeUsagePersistentData", s.FreeUsagePersistentData);
    v("DelayedPurchasePersistentData", s.DelayedPurchasePersistentData);
    v("DeckPersistentData", s.DeckPersistentData);
    v("AdUsagePersistentData", s.AdUsagePersistentData);
    v("FeatherMeterPlayerData", s.FeatherMeterPlayerData);
    v("SagaEnergyPersistentData", s.SagaEnergyPersistentData);
    v("SagaWinningStreakPersistentData", s.SagaWinningStreakPersistentData);
    v("SeasonPassData", s.SeasonPassData);
    v("ClanBattle", s.ClanBattle);
    v("BossInfoPopupPersistentData", s.BossInfoPopupPersistentData);
    v("BirdAnnouncementPersistentData", s.BirdAnnouncementPersistentData);
    v("SagaQuestsPersistentData", s.SagaQuestsPersistentData);
    v("SagaAnnouncementPersistentData", s.SagaAnnouncementPersistentData);
    v("PersistentCostumeChestData", s.PersistentCostumeChestData);
    v("PigThiefData", s.PigThiefData);
    v("PigsTreasureTroveData", s.PigsTreasureTroveData);
    v("PigFightData", s.PigFightData);
    v("TimedRewardsData", s.TimedRewardsData);
}

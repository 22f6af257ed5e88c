/*
 * Builds the master configuration from the defaults of its sections and converts it to and from
 * JSON text. The constructor allocates one record per section; FromJson checks that the text opens
 * an object and then lets the deserializer lay the given keys over those defaults; ToJson turns
 * the document back into text. Both directions take their rules from one shared settings object,
 * so written text is read back under the same handling of names and enums. The section headers are
 * needed here because make_shared requires the complete record types, which the class header only
 * forward-declares.
 */
#include "player/config/GameMasterData.h"

#include "player/config/GameMasterDataSectionMapping.h"
#include "player/config/GameMasterDataSections.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::Player {

// Each initializer default-constructs its own record, and none reads another section, so the order
// carries no dependency. Members are initialized in declaration order whatever this list says;
// keeping the two alike avoids compiler warnings. A section left out would start as a null pointer
// and break the promise that no member is empty. make_shared also records how to destroy the
// object, which lets other units release a document while knowing only the forward declarations.
// If one record's constructor throws, the sections already made are released and no document
// exists.
GameMasterData::GameMasterData()
    : TweakData(std::make_shared<Configuration::TweakDataConfiguration>()),
      VideoAdsConfiguration(std::make_shared<Player::AdsConfiguration>()),
      ApiGatewayConfiguration(std::make_shared<Online::ApiGatewayConfiguration>()),
      CardsConfiguration(std::make_shared<Flock::CardsConfiguration>()),
      AchievementsConfiguration(std::make_shared<Progression::AchievementsConfiguration>()),
      SpellsConfiguration(std::make_shared<Rewards::SpellsConfiguration>()),
      PlayerDataConfiguration(std::make_shared<Player::PlayerDataConfiguration>()),
      GachaData(std::make_shared<Configuration::GachaDataConfiguration>()),
      OfferData(std::make_shared<Offers::OfferDataConfiguration>()),
      CostumeConfiguration(std::make_shared<Flock::CostumeConfiguration>()),
      RezidEdUrereru(std::make_shared<RezidEdUrereru::RezidEdUrereruConfiguration>()),
      FeatsConfiguration(std::make_shared<Progression::FeatsConfiguration>()),
      PlayerDataHeuristicsConfiguration(std::make_shared<Configuration::PlayerDataHeuristicsConfiguration>()),
      TournamentDataConfiguration(std::make_shared<Player::TournamentDataConfiguration>()),
      RewardConfiguration(std::make_shared<Gachas::RewardConfiguration>()),
      TezraServerConfiguration(std::make_shared<Configuration::TezraServerConfiguration>()),
      TezraUrlSettings(std::make_shared<Configuration::TezraUrlConfiguration>()),
      GuestBirdConfiguration(std::make_shared<Flock::GuestBirdConfiguration>()),
      BonusRewardConfiguration(std::make_shared<Player::BonusRewardConfiguration>()),
      InterstitialsConfiguration(std::make_shared<Player::InterstitialsConfiguration>()),
      StartupConfiguration(std::make_shared<StartScreen::StartupConfiguration>()),
      DailyChallengeConfiguration(std::make_shared<Events::DailyChallengeConfiguration>()),
      ScoreVisualsConfiguration(std::make_shared<Player::ScoreVisualsConfiguration>()),
      ToFFloorConfiguration(std::make_shared<RezidEdUrereru::ToFFloorConfiguration>()),
      NotificationBadgeConfiguration(std::make_shared<Player::NotificationBadgeConfiguration>()),
      FeatureUnlockConfiguration(std::make_shared<Player::FeatureUnlockConfiguration>()),
      DailyChallengeStreakConfiguration(std::make_shared<Events::DailyChallengeStreakConfiguration>()),
      GruntharPanicStreakConfiguration(std::make_shared<Events::GruntharPanicStreakConfiguration>()),
      PiggyBankConfiguration(std::make_shared<Payment::PiggyBankConfiguration>()),
      PigDetectorConfiguration(std::make_shared<RezidEdUrereru::PigDetectorConfiguration>()),
      IdfaConfiguration(std::make_shared<Backend::IdfaAnalytics::IdfaConfiguration>()),
      ArenaConfiguration(std::make_shared<Competitive::ArenaConfiguration>()),
      CommSiftConfiguration(std::make_shared<Configuration::CommSiftConfiguration>()),
      AppTrackingConfiguration(std::make_shared<Analytics::AppTrackingConfiguration>()),
      GameplayModifiersConfiguration(std::make_shared<Gameplay::GameplayModifiersConfiguration>()),
      PlayTimeLimiterConfiguration(std::make_shared<Player::PlayTimeLimiterConfiguration>()),
      BillingConfiguration(std::make_shared<Payment::BillingConfiguration>()),
      ConfirmationPopupConfiguration(std::make_shared<RunScreens::ConfirmationPopupConfiguration>()),
      BirdUnlockConfiguration(std::make_shared<Flock::BirdUnlockConfiguration>()),
      SagaMapConfiguration(std::make_shared<Saga::SagaMapConfiguration>()),
      GemShopConfiguration(std::make_shared<Shop::GemShopConfiguration>()),
      ConsentConfiguration(std::make_shared<Backend::Compliance::ConsentConfiguration>()),
      HatchlingClientConfiguration(std::make_shared<Hatchling::HatchlingClientConfiguration>()),
      HatShopConfiguration(std::make_shared<Costumes::HatShopConfiguration>()),
      BuildYourDeckConfiguration(std::make_shared<Flock::BuildYourDeckConfiguration>()),
      CardsRefillExtraRewardConfiguration(std::make_shared<Cards::CardsRefillExtraRewardConfiguration>()),
      AQBConfiguration(std::make_shared<Competitive::AQBConfiguration>()),
      DestructometerConfiguration(std::make_shared<Gameplay::DestructometerConfiguration>()),
      FeatureConsentsConfiguration(std::make_shared<Backend::FeatureConsentsConfiguration>()),
      RunConfiguration(std::make_shared<Run::RunConfiguration>()),
      AdvisoryBirdConfiguration(std::make_shared<Platform::AdvisoryBirdConfiguration>()),
      CardsRefillTimerConfiguration(std::make_shared<Cards::CardsRefillTimerConfiguration>()),
      BirdIdentifierConfiguration(std::make_shared<Flock::BirdIdentifierConfiguration>()),
      BirdAbilityConfiguration(std::make_shared<Gameplay::BirdAbilityConfiguration>()),
      HttpConfiguration(std::make_shared<Online::HttpConfiguration>()),
      VantorCustomCriteriaConfiguration(std::make_shared<Analytics::VantorCustomCriteriaConfiguration>()),
      EventCurrencyConfiguration(std::make_shared<Events::EventCurrencyConfiguration>()),
      RewardVisualConfiguration(std::make_shared<Rewards::RewardVisualConfiguration>()),
      AgePopupConfiguration(std::make_shared<Backend::PlayerAgePopupConfiguration>()),
      LevelPickupsConfiguration(std::make_shared<Saga::LevelPickupsConfiguration>()),
      FeaturePodLaunchConfiguration(std::make_shared<Saga::FeaturePodLaunchConfiguration>()),
      LaunchStateConfiguration(std::make_shared<Player::LaunchStateConfiguration>()),
      SagaMapAdRewardsConfiguration(std::make_shared<Saga::SagaMapAdRewardsConfiguration>()),
      SagaWinningStreakConfiguration(std::make_shared<Saga::SagaWinningStreakConfiguration>()),
      BoosterConfiguration(std::make_shared<Saga::BoosterConfiguration>()),
      SagaEnergyConfiguration(std::make_shared<Saga::SagaEnergyConfiguration>()),
      RepeatableGachaConfiguration(std::make_shared<Rewards::RepeatableGachaConfiguration>()),
      PlayerSupportConfiguration(std::make_shared<Analytics::PlayerSupportConfiguration>()),
      SeasonPassConfiguration(std::make_shared<SeasonPass::SeasonPassConfiguration>()),
      PlayerResourceConfiguration(std::make_shared<Shop::PlayerResourceConfiguration>()),
      WheelOfFortuneConfiguration(std::make_shared<Events::Currency::WheelOfFortuneConfiguration>()),
      BlackPearlWhirlConfiguration(std::make_shared<Events::Currency::BlackPearlWhirlConfiguration>()),
      CostumeChestConfiguration(std::make_shared<Costumes::CostumeChestConfiguration>()),
      PaymentConfiguration(std::make_shared<Payment::PaymentConfiguration>()),
      PreLevelPopupConfiguration(std::make_shared<Saga::GUIPreLevelPopupConfiguration>()),
      BossInfoPopupConfiguration(std::make_shared<Run::BossInfoPopupConfiguration>()),
      OfflineRetryConfiguration(std::make_shared<Online::OfflineRetryConfiguration>()),
      BirdTweakConfiguration(std::make_shared<Gameplay::BirdTweakConfiguration>()),
      ReturnGiftConfiguration(std::make_shared<Progression::ReturnGiftConfiguration>()),
      PaymentServiceActConfiguration(std::make_shared<Backend::Compliance::PaymentServiceActConfiguration>()),
      AbilitiesConfiguration(std::make_shared<Gameplay::AbilitiesConfiguration>()),
      BirdAnnouncementConfiguration(std::make_shared<Cards::BirdAnnouncementConfiguration>()),
      StartScreenConfiguration(std::make_shared<UI::StartScreenConfiguration>()),
      SagaQuestsConfiguration(std::make_shared<Saga::SagaQuestsConfiguration>()),
      CallToActionConfiguration(std::make_shared<Costumes::CallToActionConfiguration>()),
      PigThiefConfiguration(std::make_shared<Saga::PigThiefConfiguration>()),
      UnhandledExceptionServiceConfiguration(std::make_shared<StartScreen::UnhandledExceptionServiceConfiguration>()),
      PigsTreasureTroveConfiguration(std::make_shared<Saga::PigsTreasureTroveConfiguration>()),
      PigFightEventConfiguration(std::make_shared<Saga::PigFightEventConfiguration>()),
      OutOfBirdsConfiguration(std::make_shared<RunScreens::OutOfBirdsConfiguration>()),
      StorageConfiguration(std::make_shared<Configuration::StorageConfiguration>()),
      SagaAnnouncementConfiguration(std::make_shared<Saga::SagaAnnouncementConfiguration>()),
      ChapterNameOverridesConfiguration(std::make_shared<Saga::ChapterNameOverridesConfiguration>()),
      PredefinedSagaLevelDeckConfiguration(std::make_shared<Run::PredefinedSagaLevelDeckConfiguration>()),
      ChapterUnlockedPopupConfiguration(std::make_shared<Saga::ChapterUnlockedPopupConfiguration>()),
      NewThingIntroConfiguration(std::make_shared<Saga::NewThingIntroConfiguration>()),
      PowerGrindConfiguration(std::make_shared<Events::TowerClimb::PowerGrindConfiguration>()),
      GameMasterDataSynchronizerConfiguration(
          std::make_shared<Configuration::GameMasterDataSynchronizerConfiguration>()),
      SagaControllerConfiguration(std::make_shared<StartScreen::SagaControllerConfiguration>()),
      ApiGatewaySecurityConfiguration(std::make_shared<Online::ApiGatewaySecurityConfiguration>()),
      LoginNetworkConfiguration(std::make_shared<Backend::LoginNetworkConfiguration>()),
      FlowerLauncherConfig(std::make_shared<Gameplay::FlowerLauncherConfig>()),
      HapticsConfiguration(std::make_shared<Frameworks::Haptics::HapticsConfiguration>()),
      RuleBreakingConfiguration(std::make_shared<Gameplay::RuleBreakingConfiguration>()),
      OfflineModeConfiguration(std::make_shared<Backend::Vantor::OfflineModeConfiguration>()),
      ApplicationConfiguration(std::make_shared<Configuration::ApplicationConfiguration>()),
      LevelOverrideConfiguration(std::make_shared<Level::LevelOverrideConfiguration>()),
      DeckLimitConfiguration(std::make_shared<Saga::DeckLimitConfiguration>()),
      ServerCompatibilityConfiguration(std::make_shared<Online::ServerCompatibilityConfiguration>()),
      LoggingConfiguration(std::make_shared<Commons::Logging::LoggingConfiguration>()),
      AssetsConfiguration(std::make_shared<Commons::Assets::AssetsConfiguration>()),
      InitializationConfiguration(std::make_shared<Bootstrap::InitializationConfiguration>()),
      AnalyticsConfiguration(std::make_shared<Analytics::AnalyticsConfiguration>()),
      BootstrappingConfiguration(std::make_shared<Bootstrap::BootstrappingConfiguration>()),
      KXBehaviourConfiguration(std::make_shared<Commons::Stagebind::KXBehaviourConfiguration>()) {}

// Returns the same object by reference on each call. ToJson copies it before changing a setting,
// so what other callers see stays constant.
const Runtime::Json::JsonSettings& GameMasterData::JsonSettings() {
    // A function-local static is initialized exactly once, even when first calls overlap, and does
    // not depend on the order in which globals of other units are set up. The lambda lets the
    // object be filled member by member and still end up const.
    static const Runtime::Json::JsonSettings settings = [] {
        // The qualified type name is needed: inside this member function, plain JsonSettings means
        // the function itself.
        Runtime::Json::JsonSettings made;
        // With this, {"GachaData": null} keeps the built-in loot tables instead of leaving the
        // section pointer empty.
        made.Nulls = Runtime::Json::JsonNullHandling::Ignore;
        // Enum values travel as member names, so an unlock entry reads {"StarRank": 3,
        // "FeatureUnlock": "RezidEdUrereru"}. Renumbering an enum leaves stored text valid;
        // renaming one of its members does not.
        made.Enums = Runtime::Json::JsonEnumHandling::Names;
        // Case counts: the key "gachaData" does not match "GachaData".
        made.Members = Runtime::Json::JsonMemberMatching::Exact;
        // Together with exact matching this means that a misspelt key raises no error: the section
        // or field it was meant for just stays at its default. It also lets the text carry keys
        // that this program does not know.
        made.UnknownMembers = Runtime::Json::JsonUnknownMembers::Ignore;
        // Lists from the text take the place of the defaults instead of being appended to them. If
        // StarRankRewards is given with one band, the result has that one band, not three.
        made.ObjectCreation = Runtime::Json::JsonObjectCreation::Replace;
        return made;
    }();
    return settings;
}

// Trims the text, turns away whatever does not open an object, then deserializes into a temporary
// that is moved into a shared document. For example, " {} " gives a document made of defaults
// alone, while "[]", "null" and blank text throw. Exceptions pass straight to the caller, and
// since the result is a new object, a document already in use is not touched.
std::shared_ptr<GameMasterData> GameMasterData::FromJson(std::string_view json) {
    // Trimming comes first so that a leading space or newline does not hide the brace tested next.
    std::string_view trimmed = Runtime::Trim(json);
    // empty() has to be tested before front(), which is undefined on an empty view. Just the
    // opening brace is checked: text such as "{" gets past this point and is left to the parser.
    if (trimmed.empty() || trimmed.front() != '{') {
        throw Runtime::Json::JsonException("The master configuration must be one JSON object.", "");
    }
    // Deserialize returns a document by value. Moving that temporary hands over its section
    // pointers, so the records themselves are not copied.
    return std::make_shared<GameMasterData>(Runtime::Json::Deserialize<GameMasterData>(trimmed, JsonSettings()));
}

// Starts from the reader's own settings and changes nothing but the layout. FromJson can read
// either form, since whitespace between tokens has no meaning in JSON.
std::string GameMasterData::ToJson(bool indented) const {
    // This has to be a copy: the shared settings are const, and the choice of layout belongs to
    // this one call.
    Runtime::Json::JsonSettings settings = JsonSettings();
    settings.Indented = indented;
    return Runtime::Json::Serialize(*this, settings);
}

// The reading half of the mapping is in GameMasterDataReader.cpp, and the sections of
// GameMasterDataSectionMapping.h are mapped in units of their own: apart they build in parallel.
void JsonWriteValue(Runtime::Json::JsonWriter& writer, nlohmann::ordered_json& out, const GameMasterData& value) {
    // Just the writing half is defined here, by hand, where GachaDataConfiguration.cpp uses
    // TEZRA_JSON_RECORD_IMPL. The document is written as an ordinary record.
    writer.WriteRecord(out, value);
}

}  // namespace Brask::Tezra::Player

/*
 * Declares the master configuration as a wide set of shared pointers, one per section, plus the
 * field list that ties each pointer to its JSON key. Record types are only forward-declared, so a
 * feature includes just the headers of the sections it dereferences. A section appears in four
 * places that have to agree: its forward declaration, its member, its JsonFields line and its
 * make_shared in the constructor. FromJson and ToJson both rely on JsonFields, so a section
 * missing there is neither read nor written, and one missing from the constructor is null.
 */
#pragma once
// The master configuration: one object holding every configuration record (a section) of every
// feature, one member per section named after its JSON key, in declaration order. Every section
// type occurs once, so a section is found by its type alone. The constructor gives every section
// its record's built-in defaults; no member is ever empty. A section object is shared with every
// feature that asks for it, so it must not be changed after the document is installed (the game
// data provider removes one feat while it sets the document up, before anyone else sees it).
//
// Reading from JSON (FromJson) starts from the defaults: a key that equals a section key exactly
// replaces that section with a record read from its value; members are matched exactly, unknown
// keys are skipped, absent members keep the record's defaults, lists and dictionaries given
// replace the built-in ones whole, enumerations are read by member name, and a section given as
// null keeps its default.
//
// Main thread only; the document itself holds no state besides its sections.

#include <memory>
#include <string>
#include <string_view>

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Configuration {
// A std::shared_ptr may be declared, copied and destroyed while its target type is incomplete, so
// these declarations are enough for the class below. Reading a field through such a pointer, or
// calling make_shared, needs the record's own header.
struct TweakDataConfiguration;
// Keyword and namespace match the definition in GachaDataConfiguration.h. In another namespace
// this line would introduce a different type that is never completed, and the make_shared call in
// the constructor would not compile.
struct GachaDataConfiguration;
struct PlayerDataHeuristicsConfiguration;
struct TezraServerConfiguration;
struct TezraUrlConfiguration;
struct CommSiftConfiguration;
struct StorageConfiguration;
struct GameMasterDataSynchronizerConfiguration;
struct ApplicationConfiguration;
}
namespace Brask::Tezra::Online {
struct ApiGatewayConfiguration;
struct HttpConfiguration;
struct OfflineRetryConfiguration;
struct ApiGatewaySecurityConfiguration;
struct ServerCompatibilityConfiguration;
}
namespace Brask::Tezra::Flock {
struct CardsConfiguration;
struct CostumeConfiguration;
struct GuestBirdConfiguration;
struct BirdUnlockConfiguration;
struct BuildYourDeckConfiguration;
struct BirdIdentifierConfiguration;
}
namespace Brask::Tezra::Progression {
struct AchievementsConfiguration;
struct FeatsConfiguration;
struct ReturnGiftConfiguration;
}
namespace Brask::Tezra::Rewards {
struct SpellsConfiguration;
struct RewardVisualConfiguration;
struct RepeatableGachaConfiguration;
}
namespace Brask::Tezra::Offers {
struct OfferDataConfiguration;
}
namespace Brask::Tezra::RezidEdUrereru {
struct RezidEdUrereruConfiguration;
struct ToFFloorConfiguration;
struct PigDetectorConfiguration;
}
namespace Brask::Tezra::Gachas {
// Belongs to Gachas, unlike the three records declared in Rewards, so the member has to name it as
// Gachas::RewardConfiguration.
struct RewardConfiguration;
}
namespace Brask::Tezra::StartScreen {
struct StartupConfiguration;
struct UnhandledExceptionServiceConfiguration;
struct SagaControllerConfiguration;
}
namespace Brask::Tezra::Events {
// One of four sections declared with class instead of struct, along with AdsConfiguration,
// PlayerDataConfiguration and FeatureUnlockConfiguration. The language lets the two keywords mix,
// but MSVC encodes the keyword in symbol names, so a declaration that disagrees with the
// definition can bring warnings and unresolved symbols at link time.
class DailyChallengeConfiguration;
struct DailyChallengeStreakConfiguration;
struct GruntharPanicStreakConfiguration;
struct EventCurrencyConfiguration;
}
namespace Brask::Tezra::Payment {
struct PiggyBankConfiguration;
struct BillingConfiguration;
struct PaymentConfiguration;
}
namespace Brask::Tezra::Backend::IdfaAnalytics {
struct IdfaConfiguration;
}
namespace Brask::Tezra::Competitive {
struct ArenaConfiguration;
struct AQBConfiguration;
}
namespace Brask::Tezra::Analytics {
struct AppTrackingConfiguration;
struct VantorCustomCriteriaConfiguration;
struct PlayerSupportConfiguration;
struct AnalyticsConfiguration;
}
namespace Brask::Tezra::Gameplay {
struct GameplayModifiersConfiguration;
struct DestructometerConfiguration;
struct BirdAbilityConfiguration;
struct BirdTweakConfiguration;
struct AbilitiesConfiguration;
struct FlowerLauncherConfig;
struct RuleBreakingConfiguration;
}
namespace Brask::Tezra::RunScreens {
struct ConfirmationPopupConfiguration;
struct OutOfBirdsConfiguration;
}
namespace Brask::Tezra::Saga {
struct SagaMapConfiguration;
struct LevelPickupsConfiguration;
struct FeaturePodLaunchConfiguration;
struct SagaMapAdRewardsConfiguration;
struct SagaWinningStreakConfiguration;
struct BoosterConfiguration;
struct SagaEnergyConfiguration;
struct GUIPreLevelPopupConfiguration;
struct SagaQuestsConfiguration;
struct PigThiefConfiguration;
struct PigsTreasureTroveConfiguration;
struct PigFightEventConfiguration;
struct SagaAnnouncementConfiguration;
struct ChapterNameOverridesConfiguration;
struct ChapterUnlockedPopupConfiguration;
struct NewThingIntroConfiguration;
struct DeckLimitConfiguration;
}
namespace Brask::Tezra::Shop {
struct GemShopConfiguration;
struct PlayerResourceConfiguration;
}
namespace Brask::Tezra::Backend::Compliance {
// Backend::Compliance is a namespace of its own inside Backend, whose direct records are declared
// further down. A member has to spell the full path, as in
// Backend::Compliance::ConsentConfiguration.
struct ConsentConfiguration;
struct PaymentServiceActConfiguration;
}
namespace Brask::Tezra::Hatchling {
struct HatchlingClientConfiguration;
}
namespace Brask::Tezra::Costumes {
struct HatShopConfiguration;
struct CostumeChestConfiguration;
struct CallToActionConfiguration;
}
namespace Brask::Tezra::Cards {
struct CardsRefillExtraRewardConfiguration;
struct CardsRefillTimerConfiguration;
struct BirdAnnouncementConfiguration;
}
namespace Brask::Tezra::Backend {
struct FeatureConsentsConfiguration;
struct PlayerAgePopupConfiguration;
struct LoginNetworkConfiguration;
}
namespace Brask::Tezra::Run {
struct RunConfiguration;
struct BossInfoPopupConfiguration;
struct PredefinedSagaLevelDeckConfiguration;
}
namespace Brask::Tezra::Platform {
struct AdvisoryBirdConfiguration;
}
namespace Brask::Tezra::Player {
// Reopening a namespace adds to it, so this record and the Player group declared last before the
// class belong to the same namespace.
struct LaunchStateConfiguration;
}
namespace Brask::Tezra::SeasonPass {
struct SeasonPassConfiguration;
}
namespace Brask::Tezra::Events::Currency {
struct WheelOfFortuneConfiguration;
struct BlackPearlWhirlConfiguration;
}
namespace Brask::Tezra::UI {
// StartScreenConfiguration is in UI, not in the StartScreen namespace, which holds
// StartupConfiguration and two other sections. Check the namespace when looking for the header of
// either one.
struct StartScreenConfiguration;
}
namespace Brask::Tezra::Events::TowerClimb {
struct PowerGrindConfiguration;
}
namespace Brask::Tezra::Frameworks::Haptics {
struct HapticsConfiguration;
}
namespace Brask::Tezra::Backend::Vantor {
struct OfflineModeConfiguration;
}
namespace Brask::Tezra::Level {
struct LevelOverrideConfiguration;
}
namespace Brask::Tezra::Commons::Logging {
struct LoggingConfiguration;
}
namespace Brask::Tezra::Commons::Assets {
struct AssetsConfiguration;
}
namespace Brask::Tezra::Bootstrap {
struct InitializationConfiguration;
struct BootstrappingConfiguration;
}
namespace Brask::Tezra::Commons::Stagebind {
struct KXBehaviourConfiguration;
}

namespace Brask::Tezra::Player {
class AdsConfiguration;
struct InterstitialsConfiguration;
struct BonusRewardConfiguration;
struct NotificationBadgeConfiguration;
struct PlayTimeLimiterConfiguration;
struct ScoreVisualsConfiguration;
struct TournamentDataConfiguration;
class PlayerDataConfiguration;
// Defined in FeatureUnlockConfiguration.h. A caller that wants GetStarRankReward through the
// document has to include that header as well as this one.
class FeatureUnlockConfiguration;
}

namespace Brask::Tezra::Player {

// Copying a document copies pointers, not records: both copies then see the same sections, and a
// change made through one shows in the other. A document with sections of its own comes from the
// constructor or from FromJson. Because sections are looked up by type, adding a second member of
// an existing type would make that lookup ambiguous; a new section needs a record type of its own.
class GameMasterData {
public:
    // Yields a complete document without any JSON. Each pointer gets a freshly made record, so two
    // documents built this way share no section.
    GameMasterData();

    // The settings of the master-configuration reader.
    static const Runtime::Json::JsonSettings& JsonSettings();
    // A new document read from `json` (one JSON object). Raises Runtime::Json::JsonException when
    // the text is not a JSON object or a value cannot be converted; nothing is kept then.
    static std::shared_ptr<GameMasterData> FromJson(std::string_view json);
    // The document as JSON text (indented when asked).
    std::string ToJson(bool indented = false) const;

    // Ownership is shared from here to the last member: a feature that keeps a copy of one of
    // these pointers keeps that record alive after the document is gone. It also keeps seeing the
    // old record when a newer document takes over, so it has to fetch the section again to see new
    // values. The pointed-to types are not const, which means that the read-only rule rests on
    // convention and not on the compiler.
    std::shared_ptr<Configuration::TweakDataConfiguration> TweakData;
    // The JSON key follows the member name and not the type name: text has to say
    // "VideoAdsConfiguration" for this AdsConfiguration record.
    std::shared_ptr<Player::AdsConfiguration> VideoAdsConfiguration;
    std::shared_ptr<Online::ApiGatewayConfiguration> ApiGatewayConfiguration;
    // Many members carry the name of their own type. From here on the plain name
    // CardsConfiguration in class scope means this member, so the type has to be written with its
    // namespace, here and in member functions.
    std::shared_ptr<Flock::CardsConfiguration> CardsConfiguration;
    std::shared_ptr<Progression::AchievementsConfiguration> AchievementsConfiguration;
    std::shared_ptr<Rewards::SpellsConfiguration> SpellsConfiguration;
    // The Player:: prefix looks redundant inside that namespace but is needed. Using the bare type
    // name and then declaring a member of the same name would change what the name means within
    // the class, which the language forbids and some compilers reject.
    std::shared_ptr<Player::PlayerDataConfiguration> PlayerDataConfiguration;
    // Values are merged per field inside a section: {"GachaData": {"MinutesBetweenFreeGachas":
    // 30}} gives 30 minutes for the free gacha, while MinutesBetweenBlackBoxes stays at 1440 and
    // the built-in sets remain. A given DropRates is different: as a dictionary it replaces all
    // four built-in entries, so every gacha type that is still wanted has to be listed.
    std::shared_ptr<Configuration::GachaDataConfiguration> GachaData;
    std::shared_ptr<Offers::OfferDataConfiguration> OfferData;
    std::shared_ptr<Flock::CostumeConfiguration> CostumeConfiguration;
    // Member and namespace share one name here. The type is RezidEdUrereruConfiguration, but the
    // JSON key is the shorter "RezidEdUrereru".
    std::shared_ptr<RezidEdUrereru::RezidEdUrereruConfiguration> RezidEdUrereru;
    std::shared_ptr<Progression::FeatsConfiguration> FeatsConfiguration;
    // Not to be confused with PlayerDataConfiguration above: that type comes from Player, this one
    // from Configuration, and each has its own key.
    std::shared_ptr<Configuration::PlayerDataHeuristicsConfiguration> PlayerDataHeuristicsConfiguration;
    std::shared_ptr<Player::TournamentDataConfiguration> TournamentDataConfiguration;
    std::shared_ptr<Gachas::RewardConfiguration> RewardConfiguration;
    // The prefix Configuration:: is looked up outward from Player and found as
    // Brask::Tezra::Configuration. A namespace or type called Configuration inside Player would be
    // found first and break these declarations.
    std::shared_ptr<Configuration::TezraServerConfiguration> TezraServerConfiguration;
    // Another key that differs from its type: "TezraUrlSettings" holds a TezraUrlConfiguration.
    std::shared_ptr<Configuration::TezraUrlConfiguration> TezraUrlSettings;
    std::shared_ptr<Flock::GuestBirdConfiguration> GuestBirdConfiguration;
    std::shared_ptr<Player::BonusRewardConfiguration> BonusRewardConfiguration;
    std::shared_ptr<Player::InterstitialsConfiguration> InterstitialsConfiguration;
    std::shared_ptr<StartScreen::StartupConfiguration> StartupConfiguration;
    std::shared_ptr<Events::DailyChallengeConfiguration> DailyChallengeConfiguration;
    std::shared_ptr<Player::ScoreVisualsConfiguration> ScoreVisualsConfiguration;
    // The member RezidEdUrereru declared above does not get in the way of this prefix. In front of
    // :: the compiler looks for namespaces and types alone and passes over data members, so the
    // namespace is still found.
    std::shared_ptr<RezidEdUrereru::ToFFloorConfiguration> ToFFloorConfiguration;
    std::shared_ptr<Player::NotificationBadgeConfiguration> NotificationBadgeConfiguration;
    // With the defaults this record unlocks Arena at level 29 and has four more entries. Text that
    // gives FeatureUnlockLevels as {"Arena": 30} leaves Arena as the sole entry, because a given
    // dictionary replaces the built-in one whole; the star-rank lists, not being mentioned, keep
    // their defaults.
    std::shared_ptr<Player::FeatureUnlockConfiguration> FeatureUnlockConfiguration;
    std::shared_ptr<Events::DailyChallengeStreakConfiguration> DailyChallengeStreakConfiguration;
    std::shared_ptr<Events::GruntharPanicStreakConfiguration> GruntharPanicStreakConfiguration;
    std::shared_ptr<Payment::PiggyBankConfiguration> PiggyBankConfiguration;
    std::shared_ptr<RezidEdUrereru::PigDetectorConfiguration> PigDetectorConfiguration;
    std::shared_ptr<Backend::IdfaAnalytics::IdfaConfiguration> IdfaConfiguration;
    std::shared_ptr<Competitive::ArenaConfiguration> ArenaConfiguration;
    std::shared_ptr<Configuration::CommSiftConfiguration> CommSiftConfiguration;
    std::shared_ptr<Analytics::AppTrackingConfiguration> AppTrackingConfiguration;
    std::shared_ptr<Gameplay::GameplayModifiersConfiguration> GameplayModifiersConfiguration;
    std::shared_ptr<Player::PlayTimeLimiterConfiguration> PlayTimeLimiterConfiguration;
    std::shared_ptr<Payment::BillingConfiguration> BillingConfiguration;
    std::shared_ptr<RunScreens::ConfirmationPopupConfiguration> ConfirmationPopupConfiguration;
    std::shared_ptr<Flock::BirdUnlockConfiguration> BirdUnlockConfiguration;
    std::shared_ptr<Saga::SagaMapConfiguration> SagaMapConfiguration;
    std::shared_ptr<Shop::GemShopConfiguration> GemShopConfiguration;
    std::shared_ptr<Backend::Compliance::ConsentConfiguration> ConsentConfiguration;
    std::shared_ptr<Hatchling::HatchlingClientConfiguration> HatchlingClientConfiguration;
    std::shared_ptr<Costumes::HatShopConfiguration> HatShopConfiguration;
    std::shared_ptr<Flock::BuildYourDeckConfiguration> BuildYourDeckConfiguration;
    std::shared_ptr<Cards::CardsRefillExtraRewardConfiguration> CardsRefillExtraRewardConfiguration;
    std::shared_ptr<Competitive::AQBConfiguration> AQBConfiguration;
    std::shared_ptr<Gameplay::DestructometerConfiguration> DestructometerConfiguration;
    std::shared_ptr<Backend::FeatureConsentsConfiguration> FeatureConsentsConfiguration;
    std::shared_ptr<Run::RunConfiguration> RunConfiguration;
    std::shared_ptr<Platform::AdvisoryBirdConfiguration> AdvisoryBirdConfiguration;
    std::shared_ptr<Cards::CardsRefillTimerConfiguration> CardsRefillTimerConfiguration;
    std::shared_ptr<Flock::BirdIdentifierConfiguration> BirdIdentifierConfiguration;
    std::shared_ptr<Gameplay::BirdAbilityConfiguration> BirdAbilityConfiguration;
    std::shared_ptr<Online::HttpConfiguration> HttpConfiguration;
    std::shared_ptr<Analytics::VantorCustomCriteriaConfiguration> VantorCustomCriteriaConfiguration;
    std::shared_ptr<Events::EventCurrencyConfiguration> EventCurrencyConfiguration;
    std::shared_ptr<Rewards::RewardVisualConfiguration> RewardVisualConfiguration;
    // The type has a Player prefix that the member and key lack. A key
    // "PlayerAgePopupConfiguration" would count as unknown and be skipped without an error.
    std::shared_ptr<Backend::PlayerAgePopupConfiguration> AgePopupConfiguration;
    std::shared_ptr<Saga::LevelPickupsConfiguration> LevelPickupsConfiguration;
    std::shared_ptr<Saga::FeaturePodLaunchConfiguration> FeaturePodLaunchConfiguration;
    std::shared_ptr<Player::LaunchStateConfiguration> LaunchStateConfiguration;
    std::shared_ptr<Saga::SagaMapAdRewardsConfiguration> SagaMapAdRewardsConfiguration;
    std::shared_ptr<Saga::SagaWinningStreakConfiguration> SagaWinningStreakConfiguration;
    std::shared_ptr<Saga::BoosterConfiguration> BoosterConfiguration;
    std::shared_ptr<Saga::SagaEnergyConfiguration> SagaEnergyConfiguration;
    std::shared_ptr<Rewards::RepeatableGachaConfiguration> RepeatableGachaConfiguration;
    std::shared_ptr<Analytics::PlayerSupportConfiguration> PlayerSupportConfiguration;
    std::shared_ptr<SeasonPass::SeasonPassConfiguration> SeasonPassConfiguration;
    std::shared_ptr<Shop::PlayerResourceConfiguration> PlayerResourceConfiguration;
    std::shared_ptr<Events::Currency::WheelOfFortuneConfiguration> WheelOfFortuneConfiguration;
    std::shared_ptr<Events::Currency::BlackPearlWhirlConfiguration> BlackPearlWhirlConfiguration;
    std::shared_ptr<Costumes::CostumeChestConfiguration> CostumeChestConfiguration;
    std::shared_ptr<Payment::PaymentConfiguration> PaymentConfiguration;
    // The GUI prefix belongs to the type alone; the key is "PreLevelPopupConfiguration".
    std::shared_ptr<Saga::GUIPreLevelPopupConfiguration> PreLevelPopupConfiguration;
    std::shared_ptr<Run::BossInfoPopupConfiguration> BossInfoPopupConfiguration;
    std::shared_ptr<Online::OfflineRetryConfiguration> OfflineRetryConfiguration;
    std::shared_ptr<Gameplay::BirdTweakConfiguration> BirdTweakConfiguration;
    std::shared_ptr<Progression::ReturnGiftConfiguration> ReturnGiftConfiguration;
    std::shared_ptr<Backend::Compliance::PaymentServiceActConfiguration> PaymentServiceActConfiguration;
    std::shared_ptr<Gameplay::AbilitiesConfiguration> AbilitiesConfiguration;
    std::shared_ptr<Cards::BirdAnnouncementConfiguration> BirdAnnouncementConfiguration;
    // Comes from UI, while StartupConfiguration above comes from StartScreen. They are separate
    // sections with separate keys.
    std::shared_ptr<UI::StartScreenConfiguration> StartScreenConfiguration;
    std::shared_ptr<Saga::SagaQuestsConfiguration> SagaQuestsConfiguration;
    std::shared_ptr<Costumes::CallToActionConfiguration> CallToActionConfiguration;
    std::shared_ptr<Saga::PigThiefConfiguration> PigThiefConfiguration;
    std::shared_ptr<StartScreen::UnhandledExceptionServiceConfiguration> UnhandledExceptionServiceConfiguration;
    std::shared_ptr<Saga::PigsTreasureTroveConfiguration> PigsTreasureTroveConfiguration;
    std::shared_ptr<Saga::PigFightEventConfiguration> PigFightEventConfiguration;
    std::shared_ptr<RunScreens::OutOfBirdsConfiguration> OutOfBirdsConfiguration;
    std::shared_ptr<Configuration::StorageConfiguration> StorageConfiguration;
    std::shared_ptr<Saga::SagaAnnouncementConfiguration> SagaAnnouncementConfiguration;
    std::shared_ptr<Saga::ChapterNameOverridesConfiguration> ChapterNameOverridesConfiguration;
    std::shared_ptr<Run::PredefinedSagaLevelDeckConfiguration> PredefinedSagaLevelDeckConfiguration;
    std::shared_ptr<Saga::ChapterUnlockedPopupConfiguration> ChapterUnlockedPopupConfiguration;
    std::shared_ptr<Saga::NewThingIntroConfiguration> NewThingIntroConfiguration;
    std::shared_ptr<Events::TowerClimb::PowerGrindConfiguration> PowerGrindConfiguration;
    std::shared_ptr<Configuration::GameMasterDataSynchronizerConfiguration> GameMasterDataSynchronizerConfiguration;
    std::shared_ptr<StartScreen::SagaControllerConfiguration> SagaControllerConfiguration;
    std::shared_ptr<Online::ApiGatewaySecurityConfiguration> ApiGatewaySecurityConfiguration;
    std::shared_ptr<Backend::LoginNetworkConfiguration> LoginNetworkConfiguration;
    // The one section whose name ends in Config. Writing the key as "FlowerLauncherConfiguration",
    // after the pattern of its neighbours, would leave the defaults in place without an error.
    std::shared_ptr<Gameplay::FlowerLauncherConfig> FlowerLauncherConfig;
    std::shared_ptr<Frameworks::Haptics::HapticsConfiguration> HapticsConfiguration;
    std::shared_ptr<Gameplay::RuleBreakingConfiguration> RuleBreakingConfiguration;
    std::shared_ptr<Backend::Vantor::OfflineModeConfiguration> OfflineModeConfiguration;
    std::shared_ptr<Configuration::ApplicationConfiguration> ApplicationConfiguration;
    std::shared_ptr<Level::LevelOverrideConfiguration> LevelOverrideConfiguration;
    std::shared_ptr<Saga::DeckLimitConfiguration> DeckLimitConfiguration;
    std::shared_ptr<Online::ServerCompatibilityConfiguration> ServerCompatibilityConfiguration;
    std::shared_ptr<Commons::Logging::LoggingConfiguration> LoggingConfiguration;
    std::shared_ptr<Commons::Assets::AssetsConfiguration> AssetsConfiguration;
    std::shared_ptr<Bootstrap::InitializationConfiguration> InitializationConfiguration;
    std::shared_ptr<Analytics::AnalyticsConfiguration> AnalyticsConfiguration;
    std::shared_ptr<Bootstrap::BootstrappingConfiguration> BootstrappingConfiguration;
    // Members are released in reverse order of declaration, so this pointer goes first. Its record
    // is destroyed then only if no feature still holds it. A new section added after this one
    // belongs at the end of the constructor's list and of JsonFields too.
    std::shared_ptr<Commons::Stagebind::KXBehaviourConfiguration> KXBehaviourConfiguration;

    // Hands the visitor each key with its member. Self is deduced from the argument: it is const
    // when ToJson writes a const document and non-const when a reader fills one, so a single list
    // serves both directions and the two cannot drift apart. The function is static so that this
    // constness comes from the object passed in.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // The visitor gets the shared pointer itself and not the record behind it, which is what
        // allows a reader to put a new record in its place. The key is a plain string that the
        // compiler does not compare with the member: a typo would still build, and the intended
        // key would then be skipped as unknown. Changing a key also cuts off existing JSON that
        // uses the old one.
        v("TweakData", s.TweakData);
        v("VideoAdsConfiguration", s.VideoAdsConfiguration);
        v("ApiGatewayConfiguration", s.ApiGatewayConfiguration);
        v("CardsConfiguration", s.CardsConfiguration);
        v("AchievementsConfiguration", s.AchievementsConfiguration);
        v("SpellsConfiguration", s.SpellsConfiguration);
        v("PlayerDataConfiguration", s.PlayerDataConfiguration);
        // The nested record brings its own JsonFields, so the keys inside this section, such as
        // "DropRates", are defined in GachaDataConfiguration.h and not here.
        v("GachaData", s.GachaData);
        v("OfferData", s.OfferData);
        v("CostumeConfiguration", s.CostumeConfiguration);
        v("RezidEdUrereru", s.RezidEdUrereru);
        v("FeatsConfiguration", s.FeatsConfiguration);
        v("PlayerDataHeuristicsConfiguration", s.PlayerDataHeuristicsConfiguration);
        v("TournamentDataConfiguration", s.TournamentDataConfiguration);
        v("RewardConfiguration", s.RewardConfiguration);
        v("TezraServerConfiguration", s.TezraServerConfiguration);
        v("TezraUrlSettings", s.TezraUrlSettings);
        v("GuestBirdConfiguration", s.GuestBirdConfiguration);
        v("BonusRewardConfiguration", s.BonusRewardConfiguration);
        v("InterstitialsConfiguration", s.InterstitialsConfiguration);
        v("StartupConfiguration", s.StartupConfiguration);
        v("DailyChallengeConfiguration", s.DailyChallengeConfiguration);
        v("ScoreVisualsConfiguration", s.ScoreVisualsConfiguration);
        v("ToFFloorConfiguration", s.ToFFloorConfiguration);
        v("NotificationBadgeConfiguration", s.NotificationBadgeConfiguration);
        // Enum values inside this section, in HistoricalStarRankUnlocks, are read by member name
        // because the document's JsonSettings apply to nested records as well.
        v("FeatureUnlockConfiguration", s.FeatureUnlockConfiguration);
        v("DailyChallengeStreakConfiguration", s.DailyChallengeStreakConfiguration);
        v("GruntharPanicStreakConfiguration", s.GruntharPanicStreakConfiguration);
        v("PiggyBankConfiguration", s.PiggyBankConfiguration);
        v("PigDetectorConfiguration", s.PigDetectorConfiguration);
        v("IdfaConfiguration", s.IdfaConfiguration);
        v("ArenaConfiguration", s.ArenaConfiguration);
        v("CommSiftConfiguration", s.CommSiftConfiguration);
        v("AppTrackingConfiguration", s.AppTrackingConfiguration);
        v("GameplayModifiersConfiguration", s.GameplayModifiersConfiguration);
        v("PlayTimeLimiterConfiguration", s.PlayTimeLimiterConfiguration);
        v("BillingConfiguration", s.BillingConfiguration);
        v("ConfirmationPopupConfiguration", s.ConfirmationPopupConfiguration);
        v("BirdUnlockConfiguration", s.BirdUnlockConfiguration);
        v("SagaMapConfiguration", s.SagaMapConfiguration);
        v("GemShopConfiguration", s.GemShopConfiguration);
        v("ConsentConfiguration", s.ConsentConfiguration);
        v("HatchlingClientConfiguration", s.HatchlingClientConfiguration);
        v("HatShopConfiguration", s.HatShopConfiguration);
        v("BuildYourDeckConfiguration", s.BuildYourDeckConfiguration);
        v("CardsRefillExtraRewardConfiguration", s.CardsRefillExtraRewardConfiguration);
        v("AQBConfiguration", s.AQBConfiguration);
        v("DestructometerConfiguration", s.DestructometerConfiguration);
        v("FeatureConsentsConfiguration", s.FeatureConsentsConfiguration);
        v("RunConfiguration", s.RunConfiguration);
        v("AdvisoryBirdConfiguration", s.AdvisoryBirdConfiguration);
        v("CardsRefillTimerConfiguration", s.CardsRefillTimerConfiguration);
        v("BirdIdentifierConfiguration", s.BirdIdentifierConfiguration);
        v("BirdAbilityConfiguration", s.BirdAbilityConfiguration);
        v("HttpConfiguration", s.HttpConfiguration);
        v("VantorCustomCriteriaConfiguration", s.VantorCustomCriteriaConfiguration);
        v("EventCurrencyConfiguration", s.EventCurrencyConfiguration);
        v("RewardVisualConfiguration", s.RewardVisualConfiguration);
        // Key and member agree with each other but not with the type, PlayerAgePopupConfiguration.
        // Renaming the type is harmless to stored JSON; renaming this string is not.
        v("AgePopupConfiguration", s.AgePopupConfiguration);
        v("LevelPickupsConfiguration", s.LevelPickupsConfiguration);
        v("FeaturePodLaunchConfiguration", s.FeaturePodLaunchConfiguration);
        v("LaunchStateConfiguration", s.LaunchStateConfiguration);
        v("SagaMapAdRewardsConfiguration", s.SagaMapAdRewardsConfiguration);
        v("SagaWinningStreakConfiguration", s.SagaWinningStreakConfiguration);
        v("BoosterConfiguration", s.BoosterConfiguration);
        v("SagaEnergyConfiguration", s.SagaEnergyConfiguration);
        v("RepeatableGachaConfiguration", s.RepeatableGachaConfiguration);
        v("PlayerSupportConfiguration", s.PlayerSupportConfiguration);
        v("SeasonPassConfiguration", s.SeasonPassConfiguration);
        v("PlayerResourceConfiguration", s.PlayerResourceConfiguration);
        v("WheelOfFortuneConfiguration", s.WheelOfFortuneConfiguration);
        v("BlackPearlWhirlConfiguration", s.BlackPearlWhirlConfiguration);
        v("CostumeChestConfiguration", s.CostumeChestConfiguration);
        v("PaymentConfiguration", s.PaymentConfiguration);
        v("PreLevelPopupConfiguration", s.PreLevelPopupConfiguration);
        v("BossInfoPopupConfiguration", s.BossInfoPopupConfiguration);
        v("OfflineRetryConfiguration", s.OfflineRetryConfiguration);
        v("BirdTweakConfiguration", s.BirdTweakConfiguration);
        v("ReturnGiftConfiguration", s.ReturnGiftConfiguration);
        v("PaymentServiceActConfiguration", s.PaymentServiceActConfiguration);
        v("AbilitiesConfiguration", s.AbilitiesConfiguration);
        v("BirdAnnouncementConfiguration", s.BirdAnnouncementConfiguration);
        v("StartScreenConfiguration", s.StartScreenConfiguration);
        v("SagaQuestsConfiguration", s.SagaQuestsConfiguration);
        v("CallToActionConfiguration", s.CallToActionConfiguration);
        v("PigThiefConfiguration", s.PigThiefConfiguration);
        v("UnhandledExceptionServiceConfiguration", s.UnhandledExceptionServiceConfiguration);
        v("PigsTreasureTroveConfiguration", s.PigsTreasureTroveConfiguration);
        v("PigFightEventConfiguration", s.PigFightEventConfiguration);
        v("OutOfBirdsConfiguration", s.OutOfBirdsConfiguration);
        v("StorageConfiguration", s.StorageConfiguration);
        v("SagaAnnouncementConfiguration", s.SagaAnnouncementConfiguration);
        v("ChapterNameOverridesConfiguration", s.ChapterNameOverridesConfiguration);
        v("PredefinedSagaLevelDeckConfiguration", s.PredefinedSagaLevelDeckConfiguration);
        v("ChapterUnlockedPopupConfiguration", s.ChapterUnlockedPopupConfiguration);
        v("NewThingIntroConfiguration", s.NewThingIntroConfiguration);
        v("PowerGrindConfiguration", s.PowerGrindConfiguration);
        v("GameMasterDataSynchronizerConfiguration", s.GameMasterDataSynchronizerConfiguration);
        v("SagaControllerConfiguration", s.SagaControllerConfiguration);
        v("ApiGatewaySecurityConfiguration", s.ApiGatewaySecurityConfiguration);
        v("LoginNetworkConfiguration", s.LoginNetworkConfiguration);
        v("FlowerLauncherConfig", s.FlowerLauncherConfig);
        v("HapticsConfiguration", s.HapticsConfiguration);
        v("RuleBreakingConfiguration", s.RuleBreakingConfiguration);
        v("OfflineModeConfiguration", s.OfflineModeConfiguration);
        v("ApplicationConfiguration", s.ApplicationConfiguration);
        v("LevelOverrideConfiguration", s.LevelOverrideConfiguration);
        v("DeckLimitConfiguration", s.DeckLimitConfiguration);
        v("ServerCompatibilityConfiguration", s.ServerCompatibilityConfiguration);
        v("LoggingConfiguration", s.LoggingConfiguration);
        v("AssetsConfiguration", s.AssetsConfiguration);
        v("InitializationConfiguration", s.InitializationConfiguration);
        v("AnalyticsConfiguration", s.AnalyticsConfiguration);
        v("BootstrappingConfiguration", s.BootstrappingConfiguration);
        // Last of 115 entries, the same number as there are members above and initializers in the
        // constructor. Comparing these counts is a quick check after adding or removing a section.
        v("KXBehaviourConfiguration", s.KXBehaviourConfiguration);
    }
};
// Stands after the class, where the type is complete, and inside the class's own namespace. The
// matching JsonWriteValue is defined in GameMasterData.cpp.
TEZRA_JSON_RECORD(GameMasterData);

}  // namespace Brask::Tezra::Player

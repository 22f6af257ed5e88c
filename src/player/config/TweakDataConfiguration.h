/*
 * Collects tuning values as plain public members with in-class defaults, grouped by feature, and
 * pairs each one with its JSON key in a single static template, JsonFields. Construction fills the
 * defaults first; a visitor passed to JsonFields then meets the members one by one and can read
 * from or assign to them in place. The two halves are tied together only by spelling, so adding,
 * renaming or removing a value means editing both the member and its line in JsonFields. Values
 * are stored as they come, which leaves range checks and agreement between related members to the
 * code that reads them.
 */
#pragma once
// The tuning section of the master configuration (key "TweakData"): the older catch-all record of
// tuning values that features read before they got sections of their own. Every member is a JSON
// key of the same name; the constructor sets the built-in defaults, the record-valued ones
// (tables) in TweakDataConfiguration.cpp. Members marked "carried" are held and written back but
// read by no feature of the client.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/sections/game/run/EventRunType.h"
#include "player/config/TuningRecords.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Configuration {

// Copying this struct copies its strings and vectors by value, but FallbackProductFilter is a
// shared pointer, so copies of the struct point at the same filter object. A change made through
// that pointer in one copy shows in the others, while a change to ShopProductFilters or a cost
// table stays local.
struct TweakDataConfiguration {
    // The in-class initializers below run in declaration order before the constructor body, and a
    // member named in the constructor's own initializer list takes that value instead of the one
    // written here. Before changing a default in this header, check that the constructor doesn't
    // set the same member. Declaring a constructor also means the struct is not an aggregate, so
    // it can't be filled by brace or designated initialization.
    TweakDataConfiguration();
    // General.
    std::string ConfigName = "Not set";
    // No initializer here, so this dictionary begins as its default constructor leaves it and gets
    // content only from the constructor or from loaded data. The same holds for the other tables
    // below that have no braces after their name.
    Runtime::OrderedDictionary<std::string, std::string> TweakedBirds;
    bool IsCurrentVersionDisabled = false;

    // Energy and lives.
    int32_t EnergyReplenishTimeInSeconds = 1800;
    int32_t AmountOfEnergy = 5;
    int32_t NumberOfExtraLifes = 1;
    int32_t EnergyReplenishCost = 60;

    // Saga map, levels and stars.
    bool GateLevelsEnabled = true;
    bool CanBuyBirdsInGateLevels = true;
    bool PreLevelAutoPopup = false;
    bool OnlyLoadPlayableChapters = true;
    int32_t NumberOfExtraChaptersToLoad = 1;
    float StarRewardMultiplierLevelThousand = 16.0f;
    int32_t StarsRequiredForFirstLevelUp = 10;
    int32_t StarIncreaseForEachLevel = 5;
    bool ShouldPlaySagaLevelsFromStartScreen = false;
    bool PlayFromSagaMap = true;
    int32_t LevelPickupSearchRange = 50;
    bool ShowBirdUnlockOnSagaMap = true;
    // A vector, so position is kept: index 0 is DarEzid and index 11 is LyssaBird. The entries are
    // plain strings that the compiler can't check against any list of birds, so a misspelt name
    // still builds. Reordering entries changes the sequence even though the set of birds stays the
    // same.
    std::vector<std::string> SagaBirdUnlockOrder{"DarEzid",  "RadirEvar", "VudariZizu",   "BrumbleBird",
                                                 "ZoruDevu", "DazizOvev", "PurpleBird",   "OrangeBird",
                                                 "PinkBird", "GreenBird", "SnortleyBird", "LyssaBird"};
    // The one default name is also the second entry of SagaBirdUnlockOrder. Nothing links the two
    // lists, so renaming or dropping a bird there has to be repeated here by hand.
    std::vector<std::string> SagaBirdUnlockRecommendations{"RadirEvar"};
    float PercentExtraTokensFromPickups = 0.0f;
    int32_t HarderFirstTimeExperienceChapterStart = 9999;
    // The switch is off by default, while the two numbers that go with it already hold usable
    // values: 300 seconds, which is five minutes, and level 61. The three are separate keys, so
    // changing the numbers does not turn the switch on.
    bool UseWaitOnFail = false;
    int32_t WaitOnFailSeconds = 300;
    int32_t WaitOnFailStartAtLevel = 61;
    // Has the same default, 13, as BrandedSpellsStartLevel, but the two are independent members
    // with their own keys. Moving one start level leaves the other at 13.
    int32_t InterstitialStartLevel = 13;
    bool EnableInterstitialsAfterBrandedSpell = false;
    bool EnableInterstitialsAfterBrandedSpellPayoff = false;
    bool EnableBrandedSpells = true;
    int32_t BrandedSpellsStartLevel = 13;
    bool ShowRunPigCounter = false;
    bool CanShowVictoryReplay = false;
    bool AllowEndlessRunLastBirdReplay = false;

    // Run help and construction.
    std::vector<int32_t> HelpLimits{0, 1, 2, 4, 6, 12, 25};
    // The capital G in this name differs from the lower-case letter after the underscore in the
    // other OnManyFailedAttempts_ members. The JSON key has the same capital, so evening out the
    // letter case in both places would change the key and no longer match data written with the
    // present one.
    bool OnManyFailedAttempts_GiveGoldenPig = true;
    bool OnManyFailedAttempts_giveTNT = true;
    int32_t OnManyFailedAttempts_amountOfTNT = 8;
    bool OnManyFailedAttempts_lowerDifficulty = true;
    bool OnManyFailedAttempts_switchPigList = true;
    bool OnManyFailedAttempts_fewerFloatingTowers = true;
    bool UseMoreGachaGiftsOnFirstAttempt = true;
    std::vector<GachaGiftProbabilityPerLevelType> MoreGachaGiftsProbability;
    // The default is negative, so this has to stay a signed type, and a reader must not use the
    // value directly as a size or a loop bound.
    int32_t GlobalTNTSpawnCountModifier = -1;
    bool RemoveFloatingTowers = false;
    bool UseReplaceTNTsWithRocketBox = false;
    float ReplaceTNTsWithRocketBoxChance = 0.5f;
    bool InjectExtraRoomInSagaLevelsIfGuestBirdIsUnlocked = false;
    bool EnableDestructibleChain = true;
    bool UseNewBrumble = true;
    // The spelling of this name is part of the data format, because the key in JsonFields is
    // spelled the same way. Renaming the member alone breaks the build at its JsonFields line;
    // changing the key string as well would make it miss configurations that use the present key.
    float GetBirdBackGlobalMutliplier = 0.9f;
    float ChanceToGetSpellFromExtraCard = 0.1f;
    // Bird-back settings come in two pairs, each a default record and a dictionary of overrides:
    // this one with RunTypeBirdBackConfigOverride, and the event-run pair below. An override holds
    // a complete GetBirdBackConfig, not a difference from the default, so changing a field in the
    // default does not alter the records already in the dictionary.
    GetBirdBackConfig DefaultBirdBackConfig;
    // Keyed by string, unlike ShuffleDeckRunTypeEnabled, which stores Run::RunType values. The
    // compiler therefore can't catch a key that names no run type.
    Runtime::OrderedDictionary<std::string, GetBirdBackConfig> RunTypeBirdBackConfigOverride;
    GetBirdBackConfig DefaultEventRunBirdBackConfig;
    Runtime::OrderedDictionary<std::string, GetBirdBackConfig> EventRunBirdBackConfigOverride;
    int32_t FastForwardRunFailAfterSeconds = 30;
    bool UseCustomTutorialAimRadius = false;
    float TutorialAimRadius = 30.0f;
    int32_t AdRewardCardAmount = 1;
    int32_t AdRewardCardAmountArena = 1;
    int32_t NumberOfExtraVideoAdBirdBack = 0;
    // A flag and a list of levels are stored separately, here and for the GRX pair below. Both
    // flags default to false and neither list has entries set in this header, so turning a flag on
    // does not by itself put a level in its list.
    bool AllowVideoAdBirdBackInDC = false;
    std::vector<int32_t> AllowVideoAdBirdBackInDCLevels;
    bool AllowVideoAdBirdBackInGRX = false;
    std::vector<int32_t> AllowVideoAdBirdBackInGRXLevels;
    bool DisableRedrawVideoAd = false;

    // Deck actions in a run.
    std::vector<int32_t> RedrawCardCostSequence{60, 180, 360, 720, 1440};
    int32_t OutOfBirdsFreeRefillNumberOfTimes = 0;
    bool OutOfBirdsFreeRefillOnlyAllowInSagaRuns = false;
    bool OutOfBirdsFreeHideBackButton = true;
    bool HideOutOfBirdsPopup = false;
    bool UseSpellSwap = false;
    // The only one of the four cost tables here that doesn't grow by multiplying: the steps are 4,
    // 6, 5 and 5. All five values add up to 74.
    std::vector<int32_t> SwapSpellCosts{5, 9, 15, 20, 25};
    // Doubles at each step, and ReloadRoomCosts is exactly twice this table at every position: 20
    // against 40 at index 0, 320 against 640 at index 4. The relation exists only in the written
    // numbers, so rescaling one table doesn't move the other.
    std::vector<int32_t> ShuffleCosts{20, 40, 80, 160, 320};
    std::vector<int32_t> ReloadRoomCosts{40, 80, 160, 320, 640};
    int32_t BirdsRequiredForShuffle = 0;
    // Two lists describe where shuffling is enabled: this one by run type, and the next by kind of
    // event run. The only run type here is Event, so the event list is the finer choice within it.
    // Adding a run type here does not add anything to the event list.
    std::vector<Run::RunType> ShuffleDeckRunTypeEnabled{Run::RunType::Event};
    std::vector<Run::EventRunType> ShuffleDeckEventsTypeEnabled{
        Run::EventRunType::Battle, Run::EventRunType::ScoreEvent, Run::EventRunType::BracketTournament,
        Run::EventRunType::NewArena};
    // This pair has the same default contents as the shuffle pair above, Event and then the same
    // four event run types, but it is a separate copy. A new event run type that should get both
    // actions must be added to both event lists.
    std::vector<Run::RunType> ReloadRoomRunTypeEnabled{Run::RunType::Event};
    std::vector<Run::EventRunType> ReloadRoomEventsEnabled{Run::EventRunType::Battle, Run::EventRunType::ScoreEvent,
                                                           Run::EventRunType::BracketTournament,
                                                           Run::EventRunType::NewArena};
    bool ActionButtonRunAnchorOnTopEnabled = true;
    bool ReloadAndShufflePanelInTheCenter = true;
    // These integers are weights, not percentages: 15 + 15 + 15 + 10 + 4 makes 59. Taken in
    // proportion, MagicDuck has 15/59, about 25 percent, and AquilorCaller 4/59, about 7 percent.
    // Adding a spell or raising one weight lowers the share of all the others, so use the current
    // total and never a fixed 100.
    Runtime::OrderedDictionary<std::string, int32_t> SpellWeights{
        {"MagicDuck", 15}, {"Blizzard", 15}, {"Chili", 15}, {"PigInflater", 10}, {"AquilorCaller", 4}};

    // Gacha.
    bool UseGachas = true;
    int32_t PremiumGachaCost = 80;
    int32_t EpicGachaCost = 900;
    float FreeGachaUnlockTimeMultiplier = 1.0f;
    bool AllowGachaCardRepick = true;
    // A list of exclusions, the reverse of the Enabled lists above: adding an entry here takes
    // something away. It sits beside AllowGachaCardRepick as a separate value, and no entry is set
    // in this header.
    std::vector<GameServer::Common::Models::Rewards::RewardSource> BlockedGachaRepickSources;
    bool CanShowBlackBox = false;

    // Daily challenge and bonus events.
    bool DailyBonusEventFeatureEnabled = true;
    // Minutes, but with a negative default, as in DailyChallengeProEventDurationInMinutes. Adding
    // it to a start time without checking the sign would place the end one minute before the
    // start.
    int32_t DailyBonusEventDurationInMinutes = -1;
    bool DailyChallengeProEventFeatureEnabled = true;
    int32_t DailyChallengeProEventDurationInMinutes = -1;
    bool UseDCSeedSelectionStrategyPerLevel = true;
    int32_t RunSeedDefaultNumSeeds = 10;
    int32_t RunSeedBaseSeedOffset = 0;
    int32_t RunSeedAvoidSameSeedCount = 2;
    int32_t RunSeedSelectionOrderSeed = 0;
    bool UseEasyFirstTryInClanStreakEvents = true;

    // Arena, eagle bootcamp and daily score challenge.
    bool UseArena = true;
    bool DailyScoreChallengeEnabled = true;
    bool DailyScoreChallengeClanLbEnabled = true;
    int32_t DailyScoreChallengeClanLbRefreshTime = 2;
    int32_t DailyScoreChallengeEntryCost = 60;
    bool AlwaysOpenAQBShopActive = true;
    RewardDictionary AqbDailyExtraCardRewardReplacement;
    RewardDictionary AqbClanBattleExtraCardRewardReplacement;
    bool DisableExtraCardPanelInAqb = false;
    float MatchMakingDifficultyMultiplier = 1.0f;
    // Ten limits by position that never fall: the first five are 1.0, then they climb from 1.07 at
    // index 5 to 1.8 at index 9. Inserting or removing an entry shifts every later limit to
    // another index. Values such as 1.07f have no exact binary form, so compare by order and not
    // by equality with a double literal.
    std::vector<float> ArenaStarLimits{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.07f, 1.14f, 1.25f, 1.45f, 1.8f};
    bool GetExtraArenaTicketsOnUnlock = false;
    int32_t NumberExtraArenaTicketsOnUnlock = 5;
    bool UseFacebookConnectionRequiredBeforeEnteringArena = false;

    // Clans.
    bool UseClans = true;
    bool ClansFeatureEnabled = true;
    bool ShouldShowNotifications = true;
    int32_t ClanChestGroup = 0;
    bool ClanChestsEnabled = true;
    bool ClanChestsPurchaseEnabled = true;
    bool ClanChestAutoPopupShopEnabled = true;
    // Given in minutes: 1440 is 24 hours.
    int32_t ClanChestAutoPopupShopIntervalMinutes = 1440;
    bool AlwaysUpdateFlockpower = true;
    bool ClansChatEnabled = true;
    bool ClansEventsEnabled = true;
    bool ClansNewsfeedEnabled = true;
    bool ClansMembersScreenEnabled = true;
    bool ClansMemberProfileEnabled = true;
    bool ClansSearchEnabled = true;
    // The three requirements are separate integers and the defaults don't rise strictly: 10, 20,
    // 20. Code that tells silver from gold by these numbers alone finds them equal.
    int32_t BronzeChestRequirement = 10;
    int32_t SilverChestRequirement = 20;
    int32_t GoldChestRequirement = 20;

    // Shop, purchases and loyalty.
    std::vector<ProductFilter> ShopProductFilters;
    Runtime::OrderedDictionary<std::string, int32_t> ProductIdValueMultiplier;
    std::vector<ConsumableShopItemData> TicketShopItems;
    std::vector<ConsumableShopItemData> SpellShopItems;
    std::vector<LoyaltyElementData> LoyaltyProgramRewards;
    // Starts as a null pointer, unlike the ShopProductFilters vector, which starts as a list. A
    // reader has to test it before dereferencing unless it knows the constructor or loaded data
    // has set it.
    std::shared_ptr<ProductFilter> FallbackProductFilter;
    std::vector<std::string> ShopProductsToHideBasedOnMaxPurchase;
    bool AutoPopupShop = false;
    bool RatchetUpShopFromOffers = true;
    bool UseOldShopAndNewBG = true;
    bool UseOldShopWithOverlayInsideRun = true;
    bool ABGroupDisableLoyaltyPoints = false;
    bool ABGroupDisableLoyaltyBadgeFromIAPs = false;
    bool ReactToTapsInLoyaltyPopup = true;
    float PercentExtraQuestGems = 0.0f;
    // An enum default rather than a plain yes or no, so code that switches on it should cover the
    // enum's other values and not treat it as a bool.
    PurchaseCloudSyncFlag CloudSyncAfterPurchaseFlag = PurchaseCloudSyncFlag::SyncIfConnectedToExternalNetwork;
    std::vector<Bootstrap::PlatformAvailability> PromoCodeAvailability{Bootstrap::PlatformAvailability::Android};
    bool CanShowHatchlingStarvingOffer = false;
    bool ShowBundleBasedOnLatestPurchase = true;
    int32_t PopupShopBundleAmount = 1;
    // Optional, so no value at all differs from a dictionary with no entries; check has_value
    // before using it. The reset interval in the next member is a separate optional, and one can
    // be set while the other is not.
    std::optional<Runtime::OrderedDictionary<std::string, int32_t>> VideoAdViewsPerReset;
    std::optional<Runtime::OrderedDictionary<std::string, int32_t>> MinutesBetweenVideoAdViewsReset;
    float SecondsToWaitForSuccessfulCallbackOnFailedPurchase = 2.0f;
    float SecondsToWaitForSuccessfulCallbackOnPendingPurchase = 2.0f;
    float SecondsToWaitForSuccessfulCallbackOnWaitingPurchase = 5.0f;

    // Rewards and currencies.
    std::vector<int32_t> AdQuizRewardTable{1, 5, 10, 25, 50, 100, 200};
    float GlobalFeatherMultiplier = 1.0f;
    float GlobalBlackpearlMultiplier = 1.0f;
    // Type and amount form one fallback reward spread over two keys, 500 RainbowFeathers by
    // default. The type is a free string that the compiler can't check, and changing it without
    // looking at the amount gives 500 of something else.
    std::string BirdKeyRewardFallbackType = "RainbowFeathers";
    int32_t BirdKeyRewardFallbackAmount = 500;
    int32_t EvolutionReplacementRewardAmount = 500;
    float EventCurrencyFallbackMultiplier = 2.0f;
    std::string EventCurrencyConversionRewardType = "RainbowFeathers";
    Runtime::OrderedDictionary<std::string, JackpotRewardConfiguration> JackpotRewards;

    // Live events and Tower of Fortune.
    int32_t EventDataExpiry = 14;
    Runtime::OrderedDictionary<std::string, std::vector<std::string>> SpecialShopDescriptionsForRewardTypes;
    std::vector<Run::EventRunType> UploadProgressAfterRun;
    bool DisableEventsForLockedFeatures = false;
    Runtime::OrderedDictionary<std::string, FreeUsageConfiguration> FreeUsageConfigurations;
    // Five birds in a fixed sequence. They are the same five that close SagaBirdUnlockOrder, but
    // in another order, and the two lists are maintained separately. With a rotation that wraps by
    // remainder, day index 7 gives 7 % 5 = 2, GreenBird; changing the list length shifts which
    // bird falls on a given index.
    std::vector<std::string> DailyGuestBirdRotation{"SnortleyBird", "PinkBird", "GreenBird", "OrangeBird", "LyssaBird"};
    bool AutoPopRezidEdUrereru = true;
    float AutoPlayToFSpeed = 2.0f;
    bool AutoPlayToF = true;
    bool UseRezidEdUrereruAudioPitchTest = false;
    int32_t MinToFFloorToSendConfig = 30;
    int32_t HubMessageMinimumTowerFloorNumber = 60;
    // As a divisor this must not be zero, because an integer remainder by zero is undefined in
    // C++. With 5, ranks 5, 10 and 15 leave 0, while 12 leaves 2.
    int32_t HubMessageStarRankModulus = 5;
    Runtime::DateTime TransmogAnnouncementEndDate;

    // Pet and jetpack run.
    std::string HatchlingConfig = "default";
    std::string HatchlingIapConfig = "default";
    std::string HatchlingFoodGroup = "default";
    int32_t HatchlingFreeGachaFoodDropRate = 100;
    int32_t HatchlingPremiumGachaFoodDropRate = 100;
    int32_t HatchlingEpicGachaFoodDropRate = 100;
    // Quantities come in minimum and maximum pairs, one for each gacha kind: 1 to 1, 2 to 3 and 3
    // to 6. Keep each minimum at or below its maximum, since nothing here orders them; when
    // raising a minimum alone, for example the free one to 2, its maximum of 1 has to move too.
    int32_t HatchlingFreeGachaFoodQuantityMin = 1;
    int32_t HatchlingFreeGachaFoodQuantityMax = 1;
    int32_t HatchlingPremiumGachaFoodQuantityMin = 2;
    int32_t HatchlingPremiumGachaFoodQuantityMax = 3;
    int32_t HatchlingEpicGachaFoodQuantityMin = 3;
    int32_t HatchlingEpicGachaFoodQuantityMax = 6;
    int32_t HatchlingTowerDropRate = 100;
    int32_t HatchlingRunsDropRate = 100;
    bool HatchlingRainbowFeathersEnabled = true;
    // Ten amounts by position with uneven steps: 500 at a time up to 2000, a jump to 5000, then
    // 1000 at a time up to 10000. Because of the jump the amount can't be computed from the index
    // and has to be looked up.
    std::vector<int32_t> HatchlingRainbowFeatherRewards{500, 1000, 1500, 2000, 5000, 6000, 7000, 8000, 9000, 10000};
    bool AutoPopCrib = false;
    bool AllowHatchlingFoodGemPurchase = false;
    std::vector<HatchlingFoodConversion> HatchlingFoodConversions;
    int32_t JetpackRunTutorialSuccessDistance = 1250;
    bool CanTriggerHatchlingStarvingNotification = true;
    bool JetpackRunResetRetryUsingVideoRewardEnabled = false;

    // Start screen, tutorial and profile.
    std::string StartScreenBackgroundResource = "StartScreen/StartScreenBackground";
    bool ShowLabelsOnStartScreenButtons = false;
    bool AutoPopupDailyChallenge = true;
    bool UseCloudSyncButton = true;
    // Worded in the negative, against the Use and Show flags around it, so true here stands for
    // absence. DisableHashedFileSystem further down has the same sense and the same default; watch
    // the polarity when combining these with the other flags.
    bool DisableSupportButton = true;
    bool UseNewsFeed = true;
    bool ShowNewsFeed = true;
    bool UseAlternativeDailyGiftPopup = true;
    bool UseLevelZeroTutorial = true;
    bool DisableLevelZeroVictoryScreen = false;
    bool FastForwardTutorialEnabled = true;
    bool EnableFtueFunnel = true;
    IosDownloadPromptVisibility IosDlPromptOption = IosDownloadPromptVisibility::None;
    bool HideDownloadStrings = false;
    bool PlayerNickNameEnabled = true;
    bool GenerateRandomPlayerNickname = true;
    int32_t ConnectToFacebookGemReward = 35;
    std::vector<std::string> MailboxSegmentationGroups;
    bool AutoPopupDailyQuests = true;
    bool TakeDirectlyToDailyQuests = true;
    bool MainMenuCrossPromoEnabled = true;
    std::vector<int32_t> FacebookIncentiveLevels{8, 27, 39, 46};

    // Saves and synchronisation.
    int32_t MinutesBetweenCloudSyncs = 3;
    bool EnableStartScreenCloudSync = true;
    int32_t MinutesBetweenErasureSyncs = 60;
    bool DisableHashedFileSystem = true;
    UserPublicDataSource UserDataSource = UserPublicDataSource::VantorWithTezraServerFallback;

    // Platform, diagnostics and notifications.
    bool UseForceUpdate = true;
    int32_t EnableNotificationsSessionCountIos = 0;
    std::vector<CloudNotification> CloudNotifications;
    // Android and iOS each have their own list of the same record type, so a notification meant
    // for both platforms has to be entered twice.
    std::vector<ScheduledNotification> ScheduledNotificationsAndroid;
    std::vector<ScheduledNotification> ScheduledNotificationsIOS;
    bool ResetAppRateStateOnClientUpdate = false;
    bool UseNewAppRateSystem = true;
    std::vector<SignificantEvent> AppRateSignificantEvents;
    std::vector<IdWithCriteria> AppRatePlayerCriteria;
    bool UseRunActionRecorder = true;
    bool SessionInfoInCrashReportEnabled = true;
    bool RunIODiagnosticsOnStartup = false;
    float PerformanceMeasureLimiter = 0.01f;
    int32_t LowEndDeviceMemoryThreshold = 1024;
    bool UseNullAudioManager = false;
    bool UseLocalizationOverride = true;
    bool UseFakeAlwaysOnlineChecks = false;
    int32_t FakeAlwaysOnlineCacheTimeInSeconds = 0;
    int32_t PermanentBanNumberOfDaysOffset = 180;
    std::string TermsAndConditionsFallbackURL;
    std::string BraskCodeOfConductUrl;
    bool AllowAdAnalytics = true;
    bool SearchAdLogEnabled = true;

    // Self is deduced from the argument, so one field list serves both directions: a const record
    // hands the visitor const members to write out, and a mutable record hands it members it can
    // assign. V is taken by non-const reference, which lets a visitor keep state such as its
    // position or errors between calls. As a template, the body has to stay in the header for each
    // visitor type to be instantiated.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // Calls run in declaration order, one key with one member. The key is a string literal and
        // the member a separate name, so the compiler can't notice a pair that doesn't match; a
        // line copied without changing both parts would tie one key to another member. A member
        // with no line here never reaches the visitor.
        v("ConfigName", s.ConfigName);
        v("TweakedBirds", s.TweakedBirds);
        v("IsCurrentVersionDisabled", s.IsCurrentVersionDisabled);
        v("EnergyReplenishTimeInSeconds", s.EnergyReplenishTimeInSeconds);
        v("AmountOfEnergy", s.AmountOfEnergy);
        v("NumberOfExtraLifes", s.NumberOfExtraLifes);
        v("EnergyReplenishCost", s.EnergyReplenishCost);
        v("GateLevelsEnabled", s.GateLevelsEnabled);
        v("CanBuyBirdsInGateLevels", s.CanBuyBirdsInGateLevels);
        v("PreLevelAutoPopup", s.PreLevelAutoPopup);
        v("OnlyLoadPlayableChapters", s.OnlyLoadPlayableChapters);
        v("NumberOfExtraChaptersToLoad", s.NumberOfExtraChaptersToLoad);
        v("StarRewardMultiplierLevelThousand", s.StarRewardMultiplierLevelThousand);
        v("StarsRequiredForFirstLevelUp", s.StarsRequiredForFirstLevelUp);
        v("StarIncreaseForEachLevel", s.StarIncreaseForEachLevel);
        v("ShouldPlaySagaLevelsFromStartScreen", s.ShouldPlaySagaLevelsFromStartScreen);
        v("PlayFromSagaMap", s.PlayFromSagaMap);
        v("LevelPickupSearchRange", s.LevelPickupSearchRange);
        v("ShowBirdUnlockOnSagaMap", s.ShowBirdUnlockOnSagaMap);
        v("SagaBirdUnlockOrder", s.SagaBirdUnlockOrder);
        v("SagaBirdUnlockRecommendations", s.SagaBirdUnlockRecommendations);
        v("PercentExtraTokensFromPickups", s.PercentExtraTokensFromPickups);
        v("HarderFirstTimeExperienceChapterStart", s.HarderFirstTimeExperienceChapterStart);
        v("UseWaitOnFail", s.UseWaitOnFail);
        v("WaitOnFailSeconds", s.WaitOnFailSeconds);
        v("WaitOnFailStartAtLevel", s.WaitOnFailStartAtLevel);
        v("InterstitialStartLevel", s.InterstitialStartLevel);
        v("EnableInterstitialsAfterBrandedSpell", s.EnableInterstitialsAfterBrandedSpell);
        v("EnableInterstitialsAfterBrandedSpellPayoff", s.EnableInterstitialsAfterBrandedSpellPayoff);
        v("EnableBrandedSpells", s.EnableBrandedSpells);
        v("BrandedSpellsStartLevel", s.BrandedSpellsStartLevel);
        v("ShowRunPigCounter", s.ShowRunPigCounter);
        v("CanShowVictoryReplay", s.CanShowVictoryReplay);
        v("AllowEndlessRunLastBirdReplay", s.AllowEndlessRunLastBirdReplay);
        v("HelpLimits", s.HelpLimits);
        v("OnManyFailedAttempts_GiveGoldenPig", s.OnManyFailedAttempts_GiveGoldenPig);
        v("OnManyFailedAttempts_giveTNT", s.OnManyFailedAttempts_giveTNT);
        v("OnManyFailedAttempts_amountOfTNT", s.OnManyFailedAttempts_amountOfTNT);
        v("OnManyFailedAttempts_lowerDifficulty", s.OnManyFailedAttempts_lowerDifficulty);
        v("OnManyFailedAttempts_switchPigList", s.OnManyFailedAttempts_switchPigList);
        v("OnManyFailedAttempts_fewerFloatingTowers", s.OnManyFailedAttempts_fewerFloatingTowers);
        v("UseMoreGachaGiftsOnFirstAttempt", s.UseMoreGachaGiftsOnFirstAttempt);
        v("MoreGachaGiftsProbability", s.MoreGachaGiftsProbability);
        v("GlobalTNTSpawnCountModifier", s.GlobalTNTSpawnCountModifier);
        v("RemoveFloatingTowers", s.RemoveFloatingTowers);
        v("UseReplaceTNTsWithRocketBox", s.UseReplaceTNTsWithRocketBox);
        v("ReplaceTNTsWithRocketBoxChance", s.ReplaceTNTsWithRocketBoxChance);
        v("InjectExtraRoomInSagaLevelsIfGuestBirdIsUnlocked", s.InjectExtraRoomInSagaLevelsIfGuestBirdIsUnlocked);
        v("EnableDestructibleChain", s.EnableDestructibleChain);
        v("UseNewBrumble", s.UseNewBrumble);
        v("GetBirdBackGlobalMutliplier", s.GetBirdBackGlobalMutliplier);
        v("ChanceToGetSpellFromExtraCard", s.ChanceToGetSpellFromExtraCard);
        // The visitor gets the whole record under one key, not its separate fields, so it needs a
        // way to handle nested record types. RunTypeBirdBackConfigOverride on the next line needs
        // the same for dictionaries whose values are records.
        v("DefaultBirdBackConfig", s.DefaultBirdBackConfig);
        v("RunTypeBirdBackConfigOverride", s.RunTypeBirdBackConfigOverride);
        v("DefaultEventRunBirdBackConfig", s.DefaultEventRunBirdBackConfig);
        v("EventRunBirdBackConfigOverride", s.EventRunBirdBackConfigOverride);
        v("FastForwardRunFailAfterSeconds", s.FastForwardRunFailAfterSeconds);
        v("UseCustomTutorialAimRadius", s.UseCustomTutorialAimRadius);
        v("TutorialAimRadius", s.TutorialAimRadius);
        v("AdRewardCardAmount", s.AdRewardCardAmount);
        v("AdRewardCardAmountArena", s.AdRewardCardAmountArena);
        v("NumberOfExtraVideoAdBirdBack", s.NumberOfExtraVideoAdBirdBack);
        v("AllowVideoAdBirdBackInDC", s.AllowVideoAdBirdBackInDC);
        v("AllowVideoAdBirdBackInDCLevels", s.AllowVideoAdBirdBackInDCLevels);
        v("AllowVideoAdBirdBackInGRX", s.AllowVideoAdBirdBackInGRX);
        v("AllowVideoAdBirdBackInGRXLevels", s.AllowVideoAdBirdBackInGRXLevels);
        v("DisableRedrawVideoAd", s.DisableRedrawVideoAd);
        v("RedrawCardCostSequence", s.RedrawCardCostSequence);
        v("OutOfBirdsFreeRefillNumberOfTimes", s.OutOfBirdsFreeRefillNumberOfTimes);
        v("OutOfBirdsFreeRefillOnlyAllowInSagaRuns", s.OutOfBirdsFreeRefillOnlyAllowInSagaRuns);
        v("OutOfBirdsFreeHideBackButton", s.OutOfBirdsFreeHideBackButton);
        v("HideOutOfBirdsPopup", s.HideOutOfBirdsPopup);
        v("UseSpellSwap", s.UseSpellSwap);
        v("SwapSpellCosts", s.SwapSpellCosts);
        v("ShuffleCosts", s.ShuffleCosts);
        v("ReloadRoomCosts", s.ReloadRoomCosts);
        v("BirdsRequiredForShuffle", s.BirdsRequiredForShuffle);
        // Passes a vector of enum values, so the visitor has to be able to convert each element as
        // well as the list. A member of a type no visitor handles yet fails when this template is
        // instantiated, not where the member is declared.
        v("ShuffleDeckRunTypeEnabled", s.ShuffleDeckRunTypeEnabled);
        v("ShuffleDeckEventsTypeEnabled", s.ShuffleDeckEventsTypeEnabled);
        v("ReloadRoomRunTypeEnabled", s.ReloadRoomRunTypeEnabled);
        v("ReloadRoomEventsEnabled", s.ReloadRoomEventsEnabled);
        v("ActionButtonRunAnchorOnTopEnabled", s.ActionButtonRunAnchorOnTopEnabled);
        v("ReloadAndShufflePanelInTheCenter", s.ReloadAndShufflePanelInTheCenter);
        v("SpellWeights", s.SpellWeights);
        v("UseGachas", s.UseGachas);
        v("PremiumGachaCost", s.PremiumGachaCost);
        v("EpicGachaCost", s.EpicGachaCost);
        v("FreeGachaUnlockTimeMultiplier", s.FreeGachaUnlockTimeMultiplier);
        v("AllowGachaCardRepick", s.AllowGachaCardRepick);
        v("BlockedGachaRepickSources", s.BlockedGachaRepickSources);
        v("CanShowBlackBox", s.CanShowBlackBox);
        v("DailyBonusEventFeatureEnabled", s.DailyBonusEventFeatureEnabled);
        v("DailyBonusEventDurationInMinutes", s.DailyBonusEventDurationInMinutes);
        v("DailyChallengeProEventFeatureEnabled", s.DailyChallengeProEventFeatureEnabled);
        v("DailyChallengeProEventDurationInMinutes", s.DailyChallengeProEventDurationInMinutes);
        v("UseDCSeedSelectionStrategyPerLevel", s.UseDCSeedSelectionStrategyPerLevel);
        v("RunSeedDefaultNumSeeds", s.RunSeedDefaultNumSeeds);
        v("RunSeedBaseSeedOffset", s.RunSeedBaseSeedOffset);
        v("RunSeedAvoidSameSeedCount", s.RunSeedAvoidSameSeedCount);
        v("RunSeedSelectionOrderSeed", s.RunSeedSelectionOrderSeed);
        v("UseEasyFirstTryInClanStreakEvents", s.UseEasyFirstTryInClanStreakEvents);
        v("UseArena", s.UseArena);
        v("DailyScoreChallengeEnabled", s.DailyScoreChallengeEnabled);
        v("DailyScoreChallengeClanLbEnabled", s.DailyScoreChallengeClanLbEnabled);
        v("DailyScoreChallengeClanLbRefreshTime", s.DailyScoreChallengeClanLbRefreshTime);
        v("DailyScoreChallengeEntryCost", s.DailyScoreChallengeEntryCost);
        v("AlwaysOpenAQBShopActive", s.AlwaysOpenAQBShopActive);
        v("AqbDailyExtraCardRewardReplacement", s.AqbDailyExtraCardRewardReplacement);
        v("AqbClanBattleExtraCardRewardReplacement", s.AqbClanBattleExtraCardRewardReplacement);
        v("DisableExtraCardPanelInAqb", s.DisableExtraCardPanelInAqb);
        v("MatchMakingDifficultyMultiplier", s.MatchMakingDifficultyMultiplier);
        v("ArenaStarLimits", s.ArenaStarLimits);
        v("GetExtraArenaTicketsOnUnlock", s.GetExtraArenaTicketsOnUnlock);
        v("NumberExtraArenaTicketsOnUnlock", s.NumberExtraArenaTicketsOnUnlock);
        v("UseFacebookConnectionRequiredBeforeEnteringArena", s.UseFacebookConnectionRequiredBeforeEnteringArena);
        v("UseClans", s.UseClans);
        v("ClansFeatureEnabled", s.ClansFeatureEnabled);
        v("ShouldShowNotifications", s.ShouldShowNotifications);
        v("ClanChestGroup", s.ClanChestGroup);
        v("ClanChestsEnabled", s.ClanChestsEnabled);
        v("ClanChestsPurchaseEnabled", s.ClanChestsPurchaseEnabled);
        v("ClanChestAutoPopupShopEnabled", s.ClanChestAutoPopupShopEnabled);
        v("ClanChestAutoPopupShopIntervalMinutes", s.ClanChestAutoPopupShopIntervalMinutes);
        v("AlwaysUpdateFlockpower", s.AlwaysUpdateFlockpower);
        v("ClansChatEnabled", s.ClansChatEnabled);
        v("ClansEventsEnabled", s.ClansEventsEnabled);
        v("ClansNewsfeedEnabled", s.ClansNewsfeedEnabled);
        v("ClansMembersScreenEnabled", s.ClansMembersScreenEnabled);
        v("ClansMemberProfileEnabled", s.ClansMemberProfileEnabled);
        v("ClansSearchEnabled", s.ClansSearchEnabled);
        v("BronzeChestRequirement", s.BronzeChestRequirement);
        v("SilverChestRequirement", s.SilverChestRequirement);
        v("GoldChestRequirement", s.GoldChestRequirement);
        v("ShopProductFilters", s.ShopProductFilters);
        v("ProductIdValueMultiplier", s.ProductIdValueMultiplier);
        v("TicketShopItems", s.TicketShopItems);
        v("SpellShopItems", s.SpellShopItems);
        v("LoyaltyProgramRewards", s.LoyaltyProgramRewards);
        // The pointer itself is passed, not the filter behind it. A writing visitor must therefore
        // be ready for null, and a reading one has to create the object before filling it.
        v("FallbackProductFilter", s.FallbackProductFilter);
        v("ShopProductsToHideBasedOnMaxPurchase", s.ShopProductsToHideBasedOnMaxPurchase);
        v("AutoPopupShop", s.AutoPopupShop);
        v("RatchetUpShopFromOffers", s.RatchetUpShopFromOffers);
        v("UseOldShopAndNewBG", s.UseOldShopAndNewBG);
        v("UseOldShopWithOverlayInsideRun", s.UseOldShopWithOverlayInsideRun);
        v("ABGroupDisableLoyaltyPoints", s.ABGroupDisableLoyaltyPoints);
        v("ABGroupDisableLoyaltyBadgeFromIAPs", s.ABGroupDisableLoyaltyBadgeFromIAPs);
        v("ReactToTapsInLoyaltyPopup", s.ReactToTapsInLoyaltyPopup);
        v("PercentExtraQuestGems", s.PercentExtraQuestGems);
        v("CloudSyncAfterPurchaseFlag", s.CloudSyncAfterPurchaseFlag);
        v("PromoCodeAvailability", s.PromoCodeAvailability);
        v("CanShowHatchlingStarvingOffer", s.CanShowHatchlingStarvingOffer);
        v("ShowBundleBasedOnLatestPurchase", s.ShowBundleBasedOnLatestPurchase);
        v("PopupShopBundleAmount", s.PopupShopBundleAmount);
        // Passes the optional and not its content, which lets a visitor tell an absent value from
        // an empty dictionary. Dereferencing here instead would be undefined behaviour whenever
        // the optional has no value.
        v("VideoAdViewsPerReset", s.VideoAdViewsPerReset);
        v("MinutesBetweenVideoAdViewsReset", s.MinutesBetweenVideoAdViewsReset);
        v("SecondsToWaitForSuccessfulCallbackOnFailedPurchase", s.SecondsToWaitForSuccessfulCallbackOnFailedPurchase);
        v("SecondsToWaitForSuccessfulCallbackOnPendingPurchase", s.SecondsToWaitForSuccessfulCallbackOnPendingPurchase);
        v("SecondsToWaitForSuccessfulCallbackOnWaitingPurchase", s.SecondsToWaitForSuccessfulCallbackOnWaitingPurchase);
        v("AdQuizRewardTable", s.AdQuizRewardTable);
        v("GlobalFeatherMultiplier", s.GlobalFeatherMultiplier);
        v("GlobalBlackpearlMultiplier", s.GlobalBlackpearlMultiplier);
        v("BirdKeyRewardFallbackType", s.BirdKeyRewardFallbackType);
        v("BirdKeyRewardFallbackAmount", s.BirdKeyRewardFallbackAmount);
        v("EvolutionReplacementRewardAmount", s.EvolutionReplacementRewardAmount);
        v("EventCurrencyFallbackMultiplier", s.EventCurrencyFallbackMultiplier);
        v("EventCurrencyConversionRewardType", s.EventCurrencyConversionRewardType);
        v("JackpotRewards", s.JackpotRewards);
        v("EventDataExpiry", s.EventDataExpiry);
        v("SpecialShopDescriptionsForRewardTypes", s.SpecialShopDescriptionsForRewardTypes);
        v("UploadProgressAfterRun", s.UploadProgressAfterRun);
        v("DisableEventsForLockedFeatures", s.DisableEventsForLockedFeatures);
        v("FreeUsageConfigurations", s.FreeUsageConfigurations);
        v("DailyGuestBirdRotation", s.DailyGuestBirdRotation);
        v("AutoPopRezidEdUrereru", s.AutoPopRezidEdUrereru);
        v("AutoPlayToFSpeed", s.AutoPlayToFSpeed);
        v("AutoPlayToF", s.AutoPlayToF);
        v("UseRezidEdUrereruAudioPitchTest", s.UseRezidEdUrereruAudioPitchTest);
        v("MinToFFloorToSendConfig", s.MinToFFloorToSendConfig);
        v("HubMessageMinimumTowerFloorNumber", s.HubMessageMinimumTowerFloorNumber);
        v("HubMessageStarRankModulus", s.HubMessageStarRankModulus);
        v("TransmogAnnouncementEndDate", s.TransmogAnnouncementEndDate);
        v("HatchlingConfig", s.HatchlingConfig);
        v("HatchlingIapConfig", s.HatchlingIapConfig);
        v("HatchlingFoodGroup", s.HatchlingFoodGroup);
        v("HatchlingFreeGachaFoodDropRate", s.HatchlingFreeGachaFoodDropRate);
        v("HatchlingPremiumGachaFoodDropRate", s.HatchlingPremiumGachaFoodDropRate);
        v("HatchlingEpicGachaFoodDropRate", s.HatchlingEpicGachaFoodDropRate);
        v("HatchlingFreeGachaFoodQuantityMin", s.HatchlingFreeGachaFoodQuantityMin);
        v("HatchlingFreeGachaFoodQuantityMax", s.HatchlingFreeGachaFoodQuantityMax);
        v("HatchlingPremiumGachaFoodQuantityMin", s.HatchlingPremiumGachaFoodQuantityMin);
        v("HatchlingPremiumGachaFoodQuantityMax", s.HatchlingPremiumGachaFoodQuantityMax);
        v("HatchlingEpicGachaFoodQuantityMin", s.HatchlingEpicGachaFoodQuantityMin);
        v("HatchlingEpicGachaFoodQuantityMax", s.HatchlingEpicGachaFoodQuantityMax);
        v("HatchlingTowerDropRate", s.HatchlingTowerDropRate);
        v("HatchlingRunsDropRate", s.HatchlingRunsDropRate);
        v("HatchlingRainbowFeathersEnabled", s.HatchlingRainbowFeathersEnabled);
        v("HatchlingRainbowFeatherRewards", s.HatchlingRainbowFeatherRewards);
        v("AutoPopCrib", s.AutoPopCrib);
        v("AllowHatchlingFoodGemPurchase", s.AllowHatchlingFoodGemPurchase);
        v("HatchlingFoodConversions", s.HatchlingFoodConversions);
        v("JetpackRunTutorialSuccessDistance", s.JetpackRunTutorialSuccessDistance);
        v("CanTriggerHatchlingStarvingNotification", s.CanTriggerHatchlingStarvingNotification);
        v("JetpackRunResetRetryUsingVideoRewardEnabled", s.JetpackRunResetRetryUsingVideoRewardEnabled);
        v("StartScreenBackgroundResource", s.StartScreenBackgroundResource);
        v("ShowLabelsOnStartScreenButtons", s.ShowLabelsOnStartScreenButtons);
        v("AutoPopupDailyChallenge", s.AutoPopupDailyChallenge);
        v("UseCloudSyncButton", s.UseCloudSyncButton);
        v("DisableSupportButton", s.DisableSupportButton);
        v("UseNewsFeed", s.UseNewsFeed);
        v("ShowNewsFeed", s.ShowNewsFeed);
        v("UseAlternativeDailyGiftPopup", s.UseAlternativeDailyGiftPopup);
        v("UseLevelZeroTutorial", s.UseLevelZeroTutorial);
        v("DisableLevelZeroVictoryScreen", s.DisableLevelZeroVictoryScreen);
        v("FastForwardTutorialEnabled", s.FastForwardTutorialEnabled);
        v("EnableFtueFunnel", s.EnableFtueFunnel);
        v("IosDlPromptOption", s.IosDlPromptOption);
        v("HideDownloadStrings", s.HideDownloadStrings);
        v("PlayerNickNameEnabled", s.PlayerNickNameEnabled);
        v("GenerateRandomPlayerNickname", s.GenerateRandomPlayerNickname);
        v("ConnectToFacebookGemReward", s.ConnectToFacebookGemReward);
        v("MailboxSegmentationGroups", s.MailboxSegmentationGroups);
        v("AutoPopupDailyQuests", s.AutoPopupDailyQuests);
        v("TakeDirectlyToDailyQuests", s.TakeDirectlyToDailyQuests);
        v("MainMenuCrossPromoEnabled", s.MainMenuCrossPromoEnabled);
        v("FacebookIncentiveLevels", s.FacebookIncentiveLevels);
        v("MinutesBetweenCloudSyncs", s.MinutesBetweenCloudSyncs);
        v("EnableStartScreenCloudSync", s.EnableStartScreenCloudSync);
        v("MinutesBetweenErasureSyncs", s.MinutesBetweenErasureSyncs);
        v("DisableHashedFileSystem", s.DisableHashedFileSystem);
        v("UserDataSource", s.UserDataSource);
        v("UseForceUpdate", s.UseForceUpdate);
        v("EnableNotificationsSessionCountIos", s.EnableNotificationsSessionCountIos);
        v("CloudNotifications", s.CloudNotifications);
        v("ScheduledNotificationsAndroid", s.ScheduledNotificationsAndroid);
        v("ScheduledNotificationsIOS", s.ScheduledNotificationsIOS);
        v("ResetAppRateStateOnClientUpdate", s.ResetAppRateStateOnClientUpdate);
        v("UseNewAppRateSystem", s.UseNewAppRateSystem);
        v("AppRateSignificantEvents", s.AppRateSignificantEvents);
        v("AppRatePlayerCriteria", s.AppRatePlayerCriteria);
        v("UseRunActionRecorder", s.UseRunActionRecorder);
        v("SessionInfoInCrashReportEnabled", s.SessionInfoInCrashReportEnabled);
        v("RunIODiagnosticsOnStartup", s.RunIODiagnosticsOnStartup);
        v("PerformanceMeasureLimiter", s.PerformanceMeasureLimiter);
        v("LowEndDeviceMemoryThreshold", s.LowEndDeviceMemoryThreshold);
        v("UseNullAudioManager", s.UseNullAudioManager);
        v("UseLocalizationOverride", s.UseLocalizationOverride);
        v("UseFakeAlwaysOnlineChecks", s.UseFakeAlwaysOnlineChecks);
        v("FakeAlwaysOnlineCacheTimeInSeconds", s.FakeAlwaysOnlineCacheTimeInSeconds);
        v("PermanentBanNumberOfDaysOffset", s.PermanentBanNumberOfDaysOffset);
        v("TermsAndConditionsFallbackURL", s.TermsAndConditionsFallbackURL);
        v("BraskCodeOfConductUrl", s.BraskCodeOfConductUrl);
        v("AllowAdAnalytics", s.AllowAdAnalytics);
        v("SearchAdLogEnabled", s.SearchAdLogEnabled);
    }
};
// Stands after the closing brace, where the struct is complete and JsonFields can be named, and
// inside the namespace, so the unqualified type name resolves. Moving it above the struct or out
// of the namespace would break that.
TEZRA_JSON_RECORD(TweakDataConfiguration);

}  // namespace Brask::Tezra::Configuration

/*
 * Keeps two lists of configuration sections as macros that take another macro, X, and apply it to
 * one namespace and type pair per section. A unit passes in its own X to stamp out the same code
 * for each entry, so adding a section to a list reaches the declarations, readers and writers
 * built from it together. The first list is also expanded here into a compile-time flag per type,
 * which lets template code ask which side a section falls on. Nothing here exists at run time
 * beyond those constants.
 */
#pragma once
// The two groups of the master configuration's sections whose mapping is built in units of their
// own (GameMasterDataSectionMapping.h), in the order of GameMasterData; the section installers
// use the same groups to spread the providers' registrations over two units.

#include "player/config/GameMasterDataSections.h"

// X gets the namespace relative to Brask::Tezra and the unqualified type name. The first argument
// may itself be nested: X(Events::Currency, BlackPearlWhirlConfiguration) pastes into
// Brask::Tezra::Events::Currency. Each section may appear once only, since a repeated entry would
// define the same specialization and the same functions twice. Every line but the last ends in a
// backslash, so an entry added at the end needs one on the line before it.
#define TEZRA_GAME_MASTER_DATA_SPLIT_SECTIONS(X)           \
    X(Online, ApiGatewayConfiguration)                     \
    X(Progression, AchievementsConfiguration)              \
    X(Player, PlayerDataConfiguration)                     \
    X(Flock, CostumeConfiguration)                         \
    X(Progression, FeatsConfiguration)                     \
    X(Player, TournamentDataConfiguration)                 \
    X(Configuration, TezraServerConfiguration)             \
    X(Flock, GuestBirdConfiguration)                       \
    X(Player, InterstitialsConfiguration)                  \
    X(Events, DailyChallengeConfiguration)                 \
    X(RezidEdUrereru, ToFFloorConfiguration)               \
    X(Player, FeatureUnlockConfiguration)                  \
    X(Events, GruntharPanicStreakConfiguration)            \
    X(RezidEdUrereru, PigDetectorConfiguration)            \
    X(Competitive, ArenaConfiguration)                     \
    X(Analytics, AppTrackingConfiguration)                 \
    X(Payment, BillingConfiguration)                       \
    X(Flock, BirdUnlockConfiguration)                      \
    X(Shop, GemShopConfiguration)                          \
    X(Hatchling, HatchlingClientConfiguration)             \
    X(Flock, BuildYourDeckConfiguration)                   \
    X(Competitive, AQBConfiguration)                       \
    X(Backend, FeatureConsentsConfiguration)               \
    X(Platform, AdvisoryBirdConfiguration)                 \
    X(Flock, BirdIdentifierConfiguration)                  \
    X(Analytics, VantorCustomCriteriaConfiguration)        \
    X(Rewards, RewardVisualConfiguration)                  \
    X(Saga, LevelPickupsConfiguration)                     \
    X(Player, LaunchStateConfiguration)                    \
    X(Saga, SagaWinningStreakConfiguration)                \
    X(Saga, SagaEnergyConfiguration)                       \
    X(Analytics, PlayerSupportConfiguration)               \
    X(Shop, PlayerResourceConfiguration)                   \
    X(Events::Currency, BlackPearlWhirlConfiguration)      \
    X(Payment, PaymentConfiguration)                       \
    X(Run, BossInfoPopupConfiguration)                     \
    X(Gameplay, BirdTweakConfiguration)                    \
    X(Backend::Compliance, PaymentServiceActConfiguration) \
    X(Cards, BirdAnnouncementConfiguration)                \
    X(Saga, SagaQuestsConfiguration)                       \
    X(Saga, PigThiefConfiguration)                         \
    X(Saga, PigsTreasureTroveConfiguration)                \
    X(RunScreens, OutOfBirdsConfiguration)                 \
    X(Saga, SagaAnnouncementConfiguration)                 \
    X(Run, PredefinedSagaLevelDeckConfiguration)           \
    X(Saga, NewThingIntroConfiguration)                    \
    X(StartScreen, SagaControllerConfiguration)            \
    X(Backend, LoginNetworkConfiguration)                  \
    X(Frameworks::Haptics, HapticsConfiguration)           \
    X(Level, LevelOverrideConfiguration)                   \
    X(Online, ServerCompatibilityConfiguration)

// Must stay disjoint from the first list: the writers expand both lists in one unit, so a section
// in both would have its JsonWriteValue defined twice there. Being listed here sets no flag of its
// own; RunConfiguration, for example, keeps the false default of InFirstSectionGroup, just like a
// section in neither list.
#define TEZRA_GAME_MASTER_DATA_SECOND_SPLIT_SECTIONS(X) \
    X(Flock, CardsConfiguration)                        \
    X(RezidEdUrereru, RezidEdUrereruConfiguration)      \
    X(Gachas, RewardConfiguration)                      \
    X(Player, BonusRewardConfiguration)                 \
    X(Player, ScoreVisualsConfiguration)                \
    X(Events, DailyChallengeStreakConfiguration)        \
    X(Backend::IdfaAnalytics, IdfaConfiguration)        \
    X(RunScreens, ConfirmationPopupConfiguration)       \
    X(Backend::Compliance, ConsentConfiguration)        \
    X(Cards, CardsRefillExtraRewardConfiguration)       \
    X(Run, RunConfiguration)                            \
    X(Gameplay, BirdAbilityConfiguration)               \
    X(Events, EventCurrencyConfiguration)               \
    X(Saga, FeaturePodLaunchConfiguration)              \
    X(Saga, BoosterConfiguration)                       \
    X(SeasonPass, SeasonPassConfiguration)              \
    X(Costumes, CostumeChestConfiguration)              \
    X(Online, OfflineRetryConfiguration)                \
    X(Gameplay, AbilitiesConfiguration)                 \
    X(Costumes, CallToActionConfiguration)              \
    X(Saga, PigFightEventConfiguration)                 \
    X(Saga, ChapterNameOverridesConfiguration)          \
    X(Events::TowerClimb, PowerGrindConfiguration)      \
    X(Online, ApiGatewaySecurityConfiguration)          \
    X(Configuration, ApplicationConfiguration)

namespace Brask::Tezra::Player::Detail {

// Whether T is a section of the first group.
template <class T>
inline constexpr bool InFirstSectionGroup = false;
// Expands to a full specialization, so X(Online, ApiGatewayConfiguration) makes
// InFirstSectionGroup true for ::Brask::Tezra::Online::ApiGatewayConfiguration. The match is on
// the exact type, so a const or reference form of it still yields false. The specialization
// repeats inline because it does not take that from the primary template, and this header is
// included by several units.
#define TEZRA_GAME_MASTER_DATA_FIRST_GROUP_MEMBER(Namespace, Type) \
    template <>                                                    \
    inline constexpr bool InFirstSectionGroup<::Brask::Tezra::Namespace::Type> = true;
// Expanded inside Detail, where the primary template lives, and before any use of the flag,
// because a specialization has to be declared before something would instantiate it implicitly.
TEZRA_GAME_MASTER_DATA_SPLIT_SECTIONS(TEZRA_GAME_MASTER_DATA_FIRST_GROUP_MEMBER)
#undef TEZRA_GAME_MASTER_DATA_FIRST_GROUP_MEMBER

}  // namespace Brask::Tezra::Player::Detail

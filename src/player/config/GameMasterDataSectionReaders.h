/*
 * Declares a JsonReadValue overload for each section in its list, placed in the section type's own
 * namespace so that argument-dependent lookup can find it from the type. A unit that sees these
 * declarations can call the overload without instantiating the section's mapping; the definition
 * is resolved at link time. The list macro drives the declarations, and a helper macro gives their
 * shape and is dropped again after use. Reading alone is covered; no write functions are declared.
 */
#pragma once
// The sections of the master configuration that GameMasterDataSectionReaders.cpp reads, for the
// two units that read the document: every other section, in the order of GameMasterData, so that
// the reading is spread over two units that each build in a reasonable time. Their headers leave
// the mapping to the units that use it; these declarations are seen by the two units alone. A
// section missing here is read by GameMasterDataReader.cpp.

#include <nlohmann/json_fwd.hpp>

#include "player/config/GameMasterDataSections.h"
#include "runtime/json/JsonFwd.h"

// GameMasterDataSectionGroups.h defines a macro of the same name. C++ accepts a repeated
// definition only when both are identical, so the two lists have to change together if a unit is
// to include both headers. An entry here also needs a matching definition, otherwise a call to its
// JsonReadValue compiles but fails to link.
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

// Reopens the section's namespace for one declaration, so X(Shop, GemShopConfiguration) declares
// Brask::Tezra::Shop::JsonReadValue taking a GemShopConfiguration&. The leading :: on Runtime and
// nlohmann starts the lookup at the global namespace, so a nested namespace of the same name
// cannot capture it. Forward declarations of the JSON types are enough, as they are only passed by
// reference.
#define TEZRA_GAME_MASTER_DATA_SECTION_READER(Namespace, Type)                                                \
    namespace Brask::Tezra::Namespace {                                                                       \
    void JsonReadValue(::Runtime::Json::JsonReader& reader, const ::nlohmann::ordered_json& in, Type& value); \
    }
// Must be expanded at global scope, since the helper opens Brask itself. The #undef that follows
// frees the helper's name, which GameMasterDataSectionReaders.cpp reuses with a different body.
TEZRA_GAME_MASTER_DATA_SPLIT_SECTIONS(TEZRA_GAME_MASTER_DATA_SECTION_READER)
#undef TEZRA_GAME_MASTER_DATA_SECTION_READER

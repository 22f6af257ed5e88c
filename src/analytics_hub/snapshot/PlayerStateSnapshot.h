#pragma once
// The player-state snapshot that nearly every hub event carries after its
// session fields: progress, currencies, clan, cards, spells, hats, streaks and
// the kind of level the player is in or last played.
//
// The hub gathers what the snapshot reads into a PlayerStateView (the
// gathering is the only part that touches services); WritePlayerState turns
// a view into fields. Splitting them keeps the wire order and the value
// formats in one place, testable without a running game.
//
// Value formats: integers in decimal, flags "true"/"false", multipliers in
// the general format of the current culture (so a decimal comma on a device
// whose language uses one).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "player/sections/game/run/RunType.h"

namespace Brask::Tezra::Run {
struct StartRunInfo;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}

namespace Brask::Tezra::Analytics::Hub {

// The event run being played, as the "level_type" of GameState::EventRun reads it.
struct EventRunView {
    bool IsNewArena = false;
    bool IsGameplay = false;
    // The name of the run's EventRunType, e.g. "BracketTournament".
    std::string EventRunTypeName;
    // The running golden-pig event of the run's id: its header localisation key.
    std::optional<std::string> GoldenPigHeaderKey;
    // Rooms completed in the current run, when a run is current.
    std::optional<int32_t> RoomsCompleted;
    // The run metadata's "level_id", when it has one.
    std::optional<std::string> MetadataLevelId;
};

// The last saga level played (kept on the map until another kind of run begins).
struct LastSagaLevelView {
    int32_t TotalLevelNumber = 0;
    int32_t ChapterNumber = 0;
    // TimesCompleted + TimesFailed of the saved score; none without one.
    std::optional<int32_t> SavedAttempts;
};

struct BackendPlayerView {
    int32_t EagleCoins = 0;
    int32_t ScoreTournamentXp = 0;
    std::optional<std::string> ClanId;  // GUID text
    std::optional<std::string> ClanRole;
};

struct PlayerClanView {
    int32_t MemberCount = 0;
    int32_t Flockpower = 0;
    int32_t BaseFlockpower = 0;
};

struct OwnedHatSetView {
    std::string SetId;
    int32_t OwnedParts = 0;
    // GetScoreMultiplierForSet without events when the set is released, else 0.
    float Multiplier = 0;
};

struct BirdHatView {
    std::string BirdId;
    float BestOwnedMultiplier = 0;
    // The set of the equipped part; none when no valid part is equipped.
    std::optional<std::string> EquippedSetId;
};

// Positions already plus one, 0 where the response has no entry.
struct AquilorLeaderboardView {
    int32_t LocalPosition = 0;
    int32_t LocalSeasonPosition = 0;
    int32_t GlobalPosition = 0;
};

struct PlayerStateView {
    int32_t ProgressLevel = 0;
    int32_t BirdsSlinged = 0;
    int32_t SlingshotLevel = 0;
    int32_t AquilorFrame = -1;
    int32_t ArenaStars = 0;

    std::optional<::Code::System::GameState> State;
    Run::RunType LastPlayedRunType = Run::RunType::None;
    std::optional<EventRunView> EventRun;  // in GameState::EventRun with run information
    bool DestructometerOff = false;
    std::optional<LastSagaLevelView> LastSagaLevel;

    int32_t PigsPopped = 0;
    int32_t Gems = 0;
    int32_t Pearls = 0;
    int32_t ArenaTickets = 0;
    int32_t HatchlingFood = 0;
    int32_t TofEntryTickets = 0;
    int32_t TofExpressTickets = 0;
    int32_t ArenaCoins = 0;
    int32_t SagaEnergy = 0;

    bool HasBackendPlayerController = false;
    std::optional<BackendPlayerView> BackendPlayer;
    std::optional<PlayerClanView> Clan;
    std::optional<std::string> LastClanEventId;  // GUID text; none while empty
    std::string LastClanEventType;

    std::string Environment;
    int32_t EnergyLeft = 0;
    int32_t EnergyCap = 0;
    int32_t LevelStars = 0;

    // Card template id and level: the bird cards (core and guest), then the spell cards.
    std::vector<std::pair<std::string, int32_t>> BirdCards;
    std::vector<std::pair<std::string, int32_t>> SpellCards;
    int32_t ArenaRounds = 0;
    // Spell id and copies held, for unlocked spells only.
    std::vector<std::pair<std::string, int32_t>> UnlockedSpells;

    bool FacebookLogin = false;
    bool GameCenterLogin = false;
    bool UsingHeadphonesUnmuted = false;
    int32_t LoyaltyPoints = 0;

    // Every costume set id the costume controller lists, in its order.
    std::vector<OwnedHatSetView> HatSets;
    std::vector<BirdHatView> Birds;
    int32_t FlockPower = 0;
    std::optional<AquilorLeaderboardView> AquilorLeaderboard;
    int32_t DailyChallengeStreak = 0;
    int32_t GruntharPanicStreak = 0;
};

// Adds the snapshot keys after what `fields` holds (the session fields, the
// plugins', the pick-your-flock and modifier keys). `hasJustNowPlayedLevel`
// makes a saga level without a saved score count one attempt.
void WritePlayerState(const PlayerStateView& view, AnalyticsFields& fields, bool hasJustNowPlayedLevel);

// True during a saga or tutorial level below the level from which the
// destruction meter is enabled (the run type's bird-back override, else the
// default). False without run information or chapter settings.
bool IsDestructorMeterOff(const Run::StartRunInfo* runInfo, const Configuration::TweakDataConfiguration& tweak);

}  // namespace Brask::Tezra::Analytics::Hub

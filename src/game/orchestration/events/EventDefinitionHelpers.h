#pragma once
// The seeds of an event run, derived from its event definition alone so that
// every device derives the same ones, and the set-up data the event-run
// generator starts from.
//
// A terrain seed is the seed hash of the decimal texts of the base seed and
// the terrain entry, written one after the other ("12" and "345" hash
// "12345"). A content seed hashes the texts of a terrain seed, the base seed
// and the content entry (0 past the end of the list). GetContentSeeds makes
// at least one, each from the raw terrain entry of its index (the first past
// the end; 425235, with an error logged, when there is none).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/ports/run/RunServices.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/events/LevelGenerators.h"
#include "game/run/setup/RunEventGenerator.h"
#include "game/ports/events/EventRunSetup.h"
#include "game/ports/saga/LevelOverrides.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Competitive {
class IAQBScoreSubmissionHandler;
}

namespace Brask::Tezra::GameStates {

// What a bird tutorial's start is made from.
struct BirdTutorialServices {
    std::shared_ptr<Saga::ITutorialLevels> levels;
    std::shared_ptr<Player::IPlayerController> player;
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime;
    std::shared_ptr<Run::IRunConfigFromPlayerProgressFactory> runConfigFactory;
};

// What the live-event run preparations are made from. The generators are the
// live events core's defaults (its level generator made with the boss-state
// controller); the card provider factory makes the run state's event card
// provider over the player's and costume controllers.
struct EventRunPreparationServices {
    std::shared_ptr<Saga::IThemeResources> levelResources;
    std::function<std::shared_ptr<Events::ILevelGenerator>()> levelGenerator;
    std::function<std::shared_ptr<Events::IChapterGenerator>()> chapterGenerator;
    Run::EventCardProviderFactory eventCardProviderFactory;
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime;
    std::shared_ptr<Run::IRunConfigFromPlayerProgressFactory> runConfigFactory;
    // Only the score run's post-run popups use it.
    std::shared_ptr<Competitive::IAQBScoreSubmissionHandler> scoreSubmission;
};

class EventDefinitionHelpers final {
public:
    EventDefinitionHelpers() = delete;

    static constexpr int32_t kSeedOfEmptyList = 425235;

    static std::vector<int32_t> GetTerrainSeeds(const Events::EventDefinition& eventDef);
    // ArgumentOutOfRangeException for an index outside TerrainSeeds.
    static int32_t GetTerrainSeedFromIndex(const Events::EventDefinition& eventDef, int32_t index);
    static std::vector<int32_t> GetContentSeeds(const Events::EventDefinition& eventDef);
    static int32_t GetContentSeedFromIndex(const Events::EventDefinition& eventDef, int32_t terrainSeed, int32_t index);

    // The set-up of score, clan-streak and clan-battle runs: every terrain seed
    // and GetContentSeeds.
    static Events::RunEventSetupData MakeSetupData(std::shared_ptr<const Events::EventDefinition> eventDef);
    // The set-up of a bracket tournament round: terrain seed 0 and one content
    // seed made from that hashed terrain seed.
    static Events::RunEventSetupData MakeBracketSetupData(std::shared_ptr<const Events::EventDefinition> eventDef);

    // A generated run of each kind: the set-up data of MakeSetupData (of
    // MakeBracketSetupData for a bracket round) through the run event
    // generator with the kind's run-info provider. ArgumentException when a
    // service is missing.
    static std::shared_ptr<StartEventRunInfo> PrepareScoreEventRun(
        std::shared_ptr<const Events::EventDefinition> eventDef, const EventRunPreparationServices& services);
    static std::shared_ptr<StartEventRunInfo> PrepareClanStreakEventRun(
        std::shared_ptr<const Events::EventDefinition> eventDef, const EventRunPreparationServices& services);
    static std::shared_ptr<StartEventRunInfo> PrepareClanBattleEventRun(
        std::shared_ptr<const Events::EventDefinition> eventDef, const EventRunPreparationServices& services);
    static std::shared_ptr<StartEventRunInfo> PrepareBracketTournamentEventRun(
        std::shared_ptr<const Events::EventDefinition> eventDef,
        std::shared_ptr<const Events::BracketTournamentRunEventState> runEventState,
        const EventRunPreparationServices& services);

    // The theme setting of a bird's tutorial chapter: 9 for "PinkBird", 10
    // for "GreenBird" and "LyssaBird", 11 for "OrangeBird", else the chapter's.
    static int32_t BirdTutorialSetting(const std::string& birdId, int32_t chapterSetting);

    // The fixed start of the tutorial level of the bird with this card id:
    // a copy of its chapter (with the bird's setting and no chapter name),
    // seed 10, unique towers, the default event strategies, no spell
    // selection, run type Tutorial, and every bird of the player (what the
    // event card provider deals for such a run). InvalidOperationException
    // when the bird has no tutorial level or its level no chapter.
    static std::shared_ptr<StartEventRunInfo> PrepareBirdTutorialEventRun(const std::string& name,
                                                                          const BirdTutorialServices& services);

    // Start (start time the default) and end of a live-event run: a
    // gameplay run by its event record's kind, any other by its run type's
    // name and event id.
    static void SendLiveEventStartAnalytics(Events::ILiveEventAnalytics& analytics,
                                            const GameServer::Common::Models::Events::Event& evnt,
                                            const StartEventRunInfo& eventRunInfo);
    static void SendLiveEventEndAnalytics(Events::ILiveEventAnalytics& analytics,
                                          const GameServer::Common::Models::Events::Event& evnt,
                                          const StartEventRunInfo& eventRunInfo, Runtime::DateTime startTime);

    // The terrain entry at `index`; the first past the end; kSeedOfEmptyList
    // (with an error logged) when there is none.
    static int32_t GetSeedFromIndex(const std::vector<int32_t>& seeds, int32_t index);
};

}  // namespace Brask::Tezra::GameStates

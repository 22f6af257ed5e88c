#pragma once
// Turns a live event's set-up data into a complete event-run description: the visual theme, the
// generated chapter and level, the run seeds of the content seeds, the event card provider and the
// run configuration. The same set-up data gives the same theme, chapter, level and seeds on every
// call and every device: every generator here is the seeded subtractive generator.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "bootstrap/ports/run/RunServices.h"
#include "game/ports/events/EventRunSetup.h"
#include "game/ports/events/LevelGenerators.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Saga {
class IThemeResources;
}
namespace Brask::Tezra::GameStates {
struct StartEventRunInfo;
class IStartEventRunInfoProvider;
}  // namespace Brask::Tezra::GameStates

namespace Brask::Tezra::Run {

// The run state's event card provider for a run description (it picks the event's dealer and
// applies the run modifiers over the player's selected deck of total level number 0).
using EventCardProviderFactory =
    std::function<std::shared_ptr<IRunDeckProvider>(const std::shared_ptr<GameStates::StartEventRunInfo>&)>;

class RunEventGenerator {
public:
    static constexpr const char* kFallbackThemeId = "Bamboo";

    RunEventGenerator(std::shared_ptr<Saga::IThemeResources> levelResources, Events::RunEventSetupData setupData,
                      std::shared_ptr<Events::ILevelGenerator> levelGenerator,
                      std::shared_ptr<Events::IChapterGenerator> chapterGenerator,
                      std::shared_ptr<GameStates::IStartEventRunInfoProvider> startEventRunInfoProvider,
                      EventCardProviderFactory eventCardProviderFactory,
                      std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                      std::shared_ptr<IRunConfigFromPlayerProgressFactory> runConfigFactory);

    // A new description each call. ArgumentException for set-up data without a theme or a terrain
    // seed; InvalidOperationException when neither the event's theme nor "Bamboo" is known.
    std::shared_ptr<GameStates::StartEventRunInfo> Generate();

    // The run seed of one content seed.
    static RunSeed RunSeedFromSeed(int32_t seed);

private:
    std::shared_ptr<const Saga::ThemeDefinition> PickTheme(Events::SeededRandom& random);

    std::shared_ptr<Saga::IThemeResources> m_levelResources;
    Events::RunEventSetupData m_setupData;
    std::shared_ptr<Events::ILevelGenerator> m_levelGenerator;
    std::shared_ptr<Events::IChapterGenerator> m_chapterGenerator;
    std::shared_ptr<GameStates::IStartEventRunInfoProvider> m_startEventRunInfoProvider;
    EventCardProviderFactory m_eventCardProviderFactory;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<IRunConfigFromPlayerProgressFactory> m_runConfigFactory;
};

}  // namespace Brask::Tezra::Run

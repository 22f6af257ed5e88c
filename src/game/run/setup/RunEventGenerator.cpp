/*
 * Assembles the description of an event run from its set-up data. Generate checks the data, draws
 * a theme, passes the same random generator on to the chapter and level generators, and then fills
 * in the description obtained from the run-info provider. The order of the random draws is part of
 * the result: an added, removed or moved draw changes what a given seed produces.
 */
#include "game/level/LevelDefinitions.h"
#include "game/run/setup/RunEventGenerator.h"

#include <utility>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "engine/Debug.h"
#include "game/orchestration/runs/EventRunInfoProviders.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/saga/LevelCatalogue.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Run {

namespace {

// Works for shared pointers and for std::function alike, since both test as false when empty.
template <class T>
T RunEventGeneratorRequire(T service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
    return service;
}

}  // namespace

// The set-up data is the one argument not checked here; Generate rejects unusable data when it is
// called.
RunEventGenerator::RunEventGenerator(std::shared_ptr<Saga::IThemeResources> levelResources,
                                     Events::RunEventSetupData setupData,
                                     std::shared_ptr<Events::ILevelGenerator> levelGenerator,
                                     std::shared_ptr<Events::IChapterGenerator> chapterGenerator,
                                     std::shared_ptr<GameStates::IStartEventRunInfoProvider> startEventRunInfoProvider,
                                     EventCardProviderFactory eventCardProviderFactory,
                                     std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                     std::shared_ptr<IRunConfigFromPlayerProgressFactory> runConfigFactory)
    : m_levelResources(RunEventGeneratorRequire(std::move(levelResources), "levelResources")),
      m_setupData(std::move(setupData)),
      m_levelGenerator(RunEventGeneratorRequire(std::move(levelGenerator), "levelGenerator")),
      m_chapterGenerator(RunEventGeneratorRequire(std::move(chapterGenerator), "chapterGenerator")),
      m_startEventRunInfoProvider(
          RunEventGeneratorRequire(std::move(startEventRunInfoProvider), "startEventRunInfoProvider")),
      m_eventCardProviderFactory(
          RunEventGeneratorRequire(std::move(eventCardProviderFactory), "eventCardProviderFactory")),
      m_serverTime(RunEventGeneratorRequire(std::move(serverTime), "serverTime")),
      m_runConfigFactory(RunEventGeneratorRequire(std::move(runConfigFactory), "runConfigFactory")) {}

RunSeed RunEventGenerator::RunSeedFromSeed(int32_t seed) {
    // The seed's first six draws give the tower list, tower slot, pig slot, pig, TNT and deck seeds.
    return RunSeed(seed);
}

// Needs a non-empty theme list, which Generate ensures before calling. Exactly one draw is taken,
// even for a single theme or when the fallback is used, so the generator reaches the next step in
// the same state either way.
std::shared_ptr<const Saga::ThemeDefinition> RunEventGenerator::PickTheme(Events::SeededRandom& random) {
    const auto& themes = m_setupData.eventDefinition->Themes;
    const int32_t draw = random.Next();
    // The remainder maps the draw onto the list: with 3 themes, a draw of 7 picks index 1.
    // Reordering or extending the event's themes therefore changes the theme a seed gives.
    const std::string& themeId = themes[static_cast<size_t>(draw) % themes.size()];
    if (auto theme = m_levelResources->TryGetTheme(themeId)) return theme;
    Engine::Debug::LogError("Failed to find theme with id " + themeId + ", Setting the theme to Bamboo");
    auto fallback = m_levelResources->TryGetTheme(kFallbackThemeId);
    if (!fallback) throw Runtime::InvalidOperationException("The level resources know no theme Bamboo.");
    return fallback;
}

std::shared_ptr<GameStates::StartEventRunInfo> RunEventGenerator::Generate() {
    // The null test must come first, as the second test reads through the definition.
    if (!m_setupData.eventDefinition || m_setupData.eventDefinition->Themes.empty()) {
        throw Runtime::ArgumentException("The event run's set-up data has no theme.", "setupData");
    }
    if (m_setupData.terrainSeeds.empty()) {
        throw Runtime::ArgumentException("The event run's set-up data has no terrain seed.", "setupData");
    }
    // One generator per terrain seed, in the order of the seeds, so each room has its own
    // sequence.
    std::vector<Events::SeededRandom> roomRandoms;
    roomRandoms.reserve(m_setupData.terrainSeeds.size());
    for (int32_t seed : m_setupData.terrainSeeds) roomRandoms.emplace_back(seed);

    // Starts from the same seed as the first room but keeps separate state: with seeds 11 and 22,
    // the rooms start from 11 and 22 and this one from 11. Draws made here do not advance the
    // first room's generator.
    Events::SeededRandom random(m_setupData.terrainSeeds.front());
    const auto theme = PickTheme(random);
    // The chapter must come before the level, because both are handed the generator that PickTheme
    // has already advanced.
    auto chapter = m_chapterGenerator->Generate(m_setupData, *theme, random);
    auto level = m_levelGenerator->Generate(m_setupData, *theme, random, roomRandoms);

    std::vector<RunSeed> runSeeds;
    runSeeds.reserve(m_setupData.contentSeeds.size());
    // Keeps the order of the content seeds. An empty list is accepted and leaves the run without
    // randomization seeds.
    for (int32_t seed : m_setupData.contentSeeds) runSeeds.push_back(RunSeedFromSeed(seed));

    const Runtime::DateTime startTime = m_serverTime->Now();
    auto info = m_startEventRunInfoProvider->Get(m_setupData);
    if (!info) throw Runtime::InvalidOperationException("The event's run-info provider gave no description.");
    // From here on, values the provider set in these fields are overwritten.
    info->ChapterSettings = std::move(chapter);
    info->LevelDefinition = std::move(level);
    info->TotalLevelNumber = 0;
    info->RunIndex = 0;
    info->UseUniqueTowersPerRoom = true;
    info->RandomizationSeeds = std::move(runSeeds);
    // The factory receives the description with chapter, level and seeds in place, but before the
    // mode, start time and run configuration are set.
    info->RunDeckProvider = m_eventCardProviderFactory(info);
    info->Mode = RunMode::Regular;
    info->GiveBrandedSpell = false;
    info->StartRunTime = startTime;
    // Comes last because the configuration is derived from the description, which has to be filled
    // in by then.
    info->RunConfig = m_runConfigFactory->Create(*info);
    return info;
}

}  // namespace Brask::Tezra::Run

#pragma once
// What the run event generator hands the live events core's chapter and level generators, which
// build an event run's chapter and level from its set-up data, the visual theme and seeded
// generators. Declared here; the live events core implements them.

#include <memory>
#include <vector>

#include "bootstrap/commons/system/SystemRandom.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "game/ports/events/EventRunSetup.h"
#include "game/ports/saga/LevelCatalogue.h"

namespace Brask::Tezra::Events {

using SeededRandom = Commons::System::SystemRandom;

class IChapterGenerator {
public:
    virtual ~IChapterGenerator() = default;
    virtual std::shared_ptr<Saga::ChapterDefinition> Generate(const RunEventSetupData& setupData,
                                                              const Saga::ThemeDefinition& theme,
                                                              SeededRandom& random) = 0;
};

class ILevelGenerator {
public:
    virtual ~ILevelGenerator() = default;
    // One per-room generator for every terrain seed, in order.
    virtual std::shared_ptr<Saga::LevelDefinition> Generate(const RunEventSetupData& setupData,
                                                            const Saga::ThemeDefinition& theme, SeededRandom& random,
                                                            std::vector<SeededRandom>& roomRandoms) = 0;
};

}  // namespace Brask::Tezra::Events

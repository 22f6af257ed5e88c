#pragma once
// The generators of event runs that may play a saga level instead (adventure tiles, tower-climb
// floors): when the saga provider has the level (or its chapter), a copy of it is the result and
// nothing is drawn, no boss activated; otherwise the default generator runs with the same
// arguments.
//
// Main thread only; made for one run.

#include <memory>
#include <vector>

#include "game/ports/events/LevelGenerators.h"

namespace Brask::Tezra::Saga {
class SagaLevelProvider;
class SagaChapterProvider;
}  // namespace Brask::Tezra::Saga

namespace Brask::Tezra::Events {

class SagaOverrideLevelGenerator final : public ILevelGenerator {
public:
    // ArgumentNullException without either.
    SagaOverrideLevelGenerator(std::shared_ptr<Saga::SagaLevelProvider> sagaLevelProvider,
                               std::shared_ptr<ILevelGenerator> defaultGenerator);

    std::shared_ptr<Saga::LevelDefinition> Generate(const RunEventSetupData& setupData,
                                                    const Saga::ThemeDefinition& theme, SeededRandom& random,
                                                    std::vector<SeededRandom>& roomRandoms) override;

private:
    std::shared_ptr<Saga::SagaLevelProvider> m_sagaLevelProvider;
    std::shared_ptr<ILevelGenerator> m_defaultGenerator;
};

class SagaOverrideChapterGenerator final : public IChapterGenerator {
public:
    // ArgumentNullException without either.
    SagaOverrideChapterGenerator(std::shared_ptr<Saga::SagaChapterProvider> sagaChapterProvider,
                                 std::shared_ptr<IChapterGenerator> defaultGenerator);

    std::shared_ptr<Saga::ChapterDefinition> Generate(const RunEventSetupData& setupData,
                                                      const Saga::ThemeDefinition& theme,
                                                      SeededRandom& random) override;

private:
    std::shared_ptr<Saga::SagaChapterProvider> m_sagaChapterProvider;
    std::shared_ptr<IChapterGenerator> m_defaultGenerator;
};

}  // namespace Brask::Tezra::Events

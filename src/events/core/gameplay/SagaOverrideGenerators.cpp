/*
 * Puts a saga provider in front of a default generator, in the same way for levels and for
 * chapters. Each Generate asks its provider first and returns what TryGet filled in; when TryGet
 * answers false, the default generator gets the caller's arguments unchanged and its result is
 * returned as it is.
 */
#include "events/core/gameplay/SagaOverrideGenerators.h"

#include <utility>

#include "runtime/Exception.h"
#include "saga/map_events/SagaLevelProvider.h"

namespace Brask::Tezra::Events {

namespace {

// Used in the member initialisers, so a null dependency throws before the generator exists and
// Generate can call both members without testing them.
template <class T>
std::shared_ptr<T> SagaOverrideGeneratorsRequire(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
    return service;
}

}  // namespace

SagaOverrideLevelGenerator::SagaOverrideLevelGenerator(std::shared_ptr<Saga::SagaLevelProvider> sagaLevelProvider,
                                                       std::shared_ptr<ILevelGenerator> defaultGenerator)
    : m_sagaLevelProvider(SagaOverrideGeneratorsRequire(std::move(sagaLevelProvider), "sagaLevelProvider")),
      m_defaultGenerator(SagaOverrideGeneratorsRequire(std::move(defaultGenerator), "defaultGenerator")) {}

std::shared_ptr<Saga::LevelDefinition> SagaOverrideLevelGenerator::Generate(const RunEventSetupData& setupData,
                                                                            const Saga::ThemeDefinition& theme,
                                                                            SeededRandom& random,
                                                                            std::vector<SeededRandom>& roomRandoms) {
    // Returned only when TryGet answers true. On that path random and roomRandoms are not touched,
    // so the caller's streams stay where they were.
    std::shared_ptr<Level::LevelDefinition> level;
    if (m_sagaLevelProvider->TryGet(level)) return level;
    return m_defaultGenerator->Generate(setupData, theme, random, roomRandoms);
}

SagaOverrideChapterGenerator::SagaOverrideChapterGenerator(
    std::shared_ptr<Saga::SagaChapterProvider> sagaChapterProvider, std::shared_ptr<IChapterGenerator> defaultGenerator)
    : m_sagaChapterProvider(SagaOverrideGeneratorsRequire(std::move(sagaChapterProvider), "sagaChapterProvider")),
      m_defaultGenerator(SagaOverrideGeneratorsRequire(std::move(defaultGenerator), "defaultGenerator")) {}

std::shared_ptr<Saga::ChapterDefinition> SagaOverrideChapterGenerator::Generate(const RunEventSetupData& setupData,
                                                                                const Saga::ThemeDefinition& theme,
                                                                                SeededRandom& random) {
    // The choice is made anew on each call and is all or nothing: a saga chapter is not mixed with
    // generated content.
    std::shared_ptr<Level::ChapterDefinition> chapter;
    if (m_sagaChapterProvider->TryGet(chapter)) return chapter;
    return m_defaultGenerator->Generate(setupData, theme, random);
}

}  // namespace Brask::Tezra::Events

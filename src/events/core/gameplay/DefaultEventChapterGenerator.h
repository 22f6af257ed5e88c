#pragma once
// The chapter of a generated event run: the theme's setting and prop theme, the recipe's pig list
// for both pig lists, and, with the run generator in this order, the sky, background, slingshot
// foreground and overview foreground picked from the theme's lists.
//
// Main thread only; holds nothing between runs.

#include <memory>
#include <vector>

#include "game/ports/events/LevelGenerators.h"

namespace Brask::Tezra::Events {

class DefaultEventChapterGenerator final : public IChapterGenerator {
public:
    // InvalidOperationException naming what is missing: no event definition, or an empty list of
    // the theme.
    std::shared_ptr<Saga::ChapterDefinition> Generate(const RunEventSetupData& setupData,
                                                      const Saga::ThemeDefinition& theme,
                                                      SeededRandom& random) override;
};

}  // namespace Brask::Tezra::Events

/*
 * Fills a chapter with values copied from the theme and the recipe, then draws its four GUIDs from
 * the theme's lists; a missing recipe or an empty list throws, so no partly filled chapter reaches
 * the caller.
 */
#include "events/core/gameplay/DefaultEventChapterGenerator.h"

#include "events/core/gameplay/EventRunDraws.h"
#include "game/level/LevelCatalogue.h"

namespace Brask::Tezra::Events {

std::shared_ptr<Saga::ChapterDefinition> DefaultEventChapterGenerator::Generate(const RunEventSetupData& setupData,
                                                                                const Saga::ThemeDefinition& theme,
                                                                                SeededRandom& random) {
    // Checked before the dereference below and before the first draw, so a failed call here leaves
    // the generator where it was.
    if (!setupData.eventDefinition) {
        throw Runtime::InvalidOperationException("The event run's set-up data has no event definition.");
    }
    const EventDefinition& definition = *setupData.eventDefinition;
    auto chapter = std::make_shared<Saga::ChapterDefinition>();
    chapter->Setting = theme.Setting;
    chapter->PigList = definition.PigList;
    chapter->EasyPigList = definition.PigList;
    chapter->PropTheme = theme.PropTheme;
    // The four picks share one generator, so adding, dropping or reordering one changes what the
    // same seed yields for those after it. With five skies, a draw of 12 takes index 12 mod 5 = 2.
    chapter->DefaultSkyGUID = EventRunDraws::Pick(theme.SkyGUIDs, random, EventRunDraws::ThemeList("SkyGUIDs", theme));
    chapter->DefaultBackgroundGUID =
        EventRunDraws::Pick(theme.BackgroundGUIDs, random, EventRunDraws::ThemeList("BackgroundGUIDs", theme));
    chapter->SlingshotForegroundGUID = EventRunDraws::Pick(theme.SlingshotForegroundGUIDs, random,
                                                           EventRunDraws::ThemeList("SlingshotForegroundGUIDs", theme));
    chapter->OverviewForegroundGUID = EventRunDraws::Pick(theme.OverviewForegroundGUIDs, random,
                                                          EventRunDraws::ThemeList("OverviewForegroundGUIDs", theme));
    return chapter;
}

}  // namespace Brask::Tezra::Events

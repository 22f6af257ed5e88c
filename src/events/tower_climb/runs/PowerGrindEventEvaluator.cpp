/*
 * Checks the chapters in order and stops at the first playable bird, with null inputs on the way
 * giving a plain no instead of an error.
 */
#include "events/tower_climb/runs/PowerGrindEventEvaluator.h"

#include "events/tower_climb/states/PowerGrindEventBirdStateProvider.h"

namespace Brask::Tezra::PowerGrind {

PowerGrindEventEvaluator::PowerGrindEventEvaluator(
    std::shared_ptr<const PowerGrindEvent> event, std::shared_ptr<IBirdStateProvider> birdStateProvider,
    std::shared_ptr<PowerGrindNotificationBadgeStateController> badgeStateController)
    : m_event(std::move(event)),
      m_birdStateProvider(std::move(birdStateProvider)),
      m_badgeStateController(std::move(badgeStateController)) {}

bool PowerGrindEventEvaluator::CanPlay() {
    if (!m_event || !m_birdStateProvider) return false;
    // Dismissal is tested before any chapter, so it outweighs even a bird that is ready to play.
    if (m_badgeStateController && m_badgeStateController->HasDismissedNotificationThisSession) return false;
    const auto configuration = m_event->Configuration();
    if (!configuration || !configuration->BirdChapters) return false;
    for (const auto& chapter : *configuration->BirdChapters) {
        // States are looked up by the chapter id's text at each call, so a change shows at the
        // next one.
        const BirdState state = m_birdStateProvider->GetState(chapter.Id.ToString());
        if (state == BirdState::Available || state == BirdState::Started) return true;
    }
    return false;
}

}  // namespace Brask::Tezra::PowerGrind

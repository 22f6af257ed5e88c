/*
 * Converts a bird's remaining time into an end time on the server clock, then gives that end to a
 * presenter that drives the label.
 */
#include "game/deck/views/RuleBreakingCardVisualTimer.h"

#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"

namespace Brask::Tezra::Run {

void RuleBreakingCardVisualTimer::Activate(const std::string& birdId) {
    auto inventory = ::ServiceLocator<Cards::RuleBreaking::RuleBreakingBirdInventoryHandler>::Service();
    auto clock = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    if (!inventory || !clock) return;
    const Runtime::TimeSpan remaining = inventory->GetTimeRemaining(birdId);
    // A bird whose time has run out stops here, so the object is not switched on for it.
    if (remaining <= Runtime::TimeSpan::Zero()) return;
    GameObject()->SetActive(true);
    StartTimer(clock->Now().Add(remaining));
}

void RuleBreakingCardVisualTimer::StartTimer(Runtime::DateTime end) {
    auto factory = ::ServiceLocator<UI::Components::TimeLabelPresenterFactory>::Service();
    UI::Components::TimeLabelView* view = timeLabelView.Get();
    if (!factory || view == nullptr) return;
    // The member holds the presenter after this method returns, while the countdown it started
    // goes on.
    m_presenter = factory->Create(*view);
    // Not awaited: the countdown runs until the expiry and then shows the expired state.
    static_cast<void>(m_presenter->RunUntilExpiredAsync(" ", end));
}

}  // namespace Brask::Tezra::Run

/*
 * Turns the time between the injected clock and an end date into label events. Step and
 * RunToTimesUp both cut the remainder to whole seconds and use m_labelVisible to choose between
 * switching the label on and refreshing it. Run repeats Step with the wait it answers, while
 * RunToTimesUp has its own loop and can finish. The flag is set here but never cleared, so a later
 * countdown on the same object starts in the refreshing state.
 */
#include "game/orchestration/runs/CountdownLabel.h"

#include <cmath>
#include <limits>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/routines/YieldInstruction.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::GameStates {

CountdownLabel::CountdownLabel(std::shared_ptr<IEventManager> eventManager, Localize localize,
                               std::function<Runtime::DateTime()> utcNow, bool useOverrideColor)
    : m_eventManager(std::move(eventManager)),
      m_localize(std::move(localize)),
      m_utcNow(std::move(utcNow)),
      m_useOverrideColor(useOverrideColor) {
    // The checks read the members because the parameters have already been moved from. Later calls
    // use all three without testing them.
    if (!m_eventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_localize) throw Runtime::ArgumentNullException("localize");
    if (!m_utcNow) throw Runtime::ArgumentNullException("utcNow");
}

int32_t CountdownLabel::WholeSeconds(Runtime::TimeSpan remaining) {
    const double seconds = std::trunc(remaining.TotalSeconds());
    // The range is tested before the cast, since converting a double that does not fit into
    // int32_t is undefined behaviour.
    if (!std::isfinite(seconds) || seconds < std::numeric_limits<int32_t>::min() ||
        seconds > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(seconds);
}

std::string CountdownLabel::TimeText(Runtime::TimeSpan remaining) const {
    // Two digits after the sign of a negative component ("-01:-05" for 65 s past the end).
    return Runtime::Format("{0} {1:00}:{2:00}", m_localize(TimePrefixKey), remaining.Minutes(), remaining.Seconds());
}

void CountdownLabel::Show(Runtime::TimeSpan remaining, bool ended, bool withinLastMinutes) {
    // Only a label that is already visible can get the times-up text. A countdown first checked
    // after the end shows the time text once, and the next call replaces it.
    if (m_labelVisible) {
        std::string text = ended ? m_localize(TimesUpKey) : TimeText(remaining);
        m_eventManager->Send(TutorialLabelOverrideTextEventArgs{std::move(text), m_useOverrideColor});
        return;
    }
    if (withinLastMinutes) {
        // The label is switched on before its text is sent, and the flag is set last so that later
        // calls only refresh the text.
        m_eventManager->Send(TutorialLabelChangeEventArgs{true, true});
        m_eventManager->Send(TutorialLabelOverrideTextEventArgs{TimeText(remaining), m_useOverrideColor});
        m_labelVisible = true;
    }
}

float CountdownLabel::Step(Runtime::DateTime endDate) {
    // Read before Show can change it: the pass that switches the label on still answers 1 s, and
    // the 0.1 s rhythm starts with the next pass.
    const bool wasVisible = m_labelVisible;
    const Runtime::TimeSpan remaining = endDate - m_utcNow();
    const int32_t seconds = WholeSeconds(remaining);
    // Cutting toward zero decides both limits: 300.0 s left gives 300 and stays hidden, 299.9 s
    // gives 299 and shows the label, and 0.9 s gives 0 and already counts as ended.
    Show(remaining, seconds <= 0, seconds <= MIN_REMAINING_SECONDS_TO_SHOW_TIMER - 1);
    return wasVisible ? 0.1f : 1.0f;
}

Engine::Routine CountdownLabel::Run(Runtime::DateTime endDate) {
    while (true) {
        const float wait = Step(endDate);
        co_yield Engine::WaitForSecondsRealtime(wait);
    }
}

Engine::Routine CountdownLabel::RunToTimesUp(Runtime::DateTime endDate) {
    while (true) {
        // Taken once per pass and reused after the short wait below, so both texts of a pass show
        // the same time.
        const Runtime::TimeSpan remaining = endDate - m_utcNow();
        const int32_t seconds = WholeSeconds(remaining);
        if (m_labelVisible) {
            std::string text = seconds < 1 ? m_localize(TimesUpKey) : TimeText(remaining);
            m_eventManager->Send(TutorialLabelOverrideTextEventArgs{std::move(text), m_useOverrideColor});
            if (seconds < 1) co_return;
            co_yield Engine::WaitForSecondsRealtime(0.1f);
        }
        // Within the last minutes the label is switched on (again, when shown) with the time text.
        if (seconds <= MIN_REMAINING_SECONDS_TO_SHOW_TIMER - 1) {
            m_eventManager->Send(TutorialLabelChangeEventArgs{true, true});
            m_eventManager->Send(TutorialLabelOverrideTextEventArgs{TimeText(remaining), m_useOverrideColor});
            m_labelVisible = true;
        }
        co_yield Engine::WaitForSecondsRealtime(1.0f);
        // Reached with a negative remainder only when the pass began with the label hidden, since
        // a visible label has already ended the routine above. Starting 65 s late shows "-01:-05"
        // for one second and then stops without the times-up text.
        if (remaining < Runtime::TimeSpan::Zero()) co_return;
    }
}

}  // namespace Brask::Tezra::GameStates

/*
 * Turns the tracker's total and rate, the server clock and the event's configuration into the
 * observable values of the popup. Construction fills in the total and the time left; after that
 * this class changes them only in RefreshData, so the owner has to keep calling it. The target,
 * ratio and link are worked out on request, the ratio from the last refreshed total and not from a
 * new tracker read.
 */
#include "events/content/bring_the_anger/GUIBringTheAngerViewModel.h"

#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::BringTheAnger {

GUIBringTheAngerViewModel::GUIBringTheAngerViewModel(
    std::shared_ptr<Social::IRealTimeDataTracker<int64_t>> pigPopTracker,
    std::shared_ptr<Commons::ServerTime::IServerTime> time, BringTheAngerEvent event, int64_t personalPigPopCount)
    : m_pigPopTracker(std::move(pigPopTracker)),
      m_event(std::move(event)),
      m_time(std::move(time)),
      m_personalPigPopCount(personalPigPopCount) {
    if (!m_pigPopTracker) throw Runtime::ArgumentNullException("pigPopTracker");
    if (!m_time) throw Runtime::ArgumentNullException("time");
    if (!m_event) throw Runtime::ArgumentNullException("event");
    // The end is copied once, after the null checks. PopRateScale is not set here and keeps its
    // initial 1.0 until the first RefreshData.
    m_eventEndTime = m_event->EndDate;
    GlobalPopTotal.SetValue(m_pigPopTracker->GetCurrentValue(kPigPopsKey));
    TimeRemaining.SetValue(TimeLeft());
}

// An end equal to or before the current time gives the zero span, so the result is never negative.
Runtime::TimeSpan GUIBringTheAngerViewModel::TimeLeft() const {
    const Runtime::DateTime now = m_time->Now();
    return m_eventEndTime > now ? m_eventEndTime - now : Runtime::TimeSpan();
}

void GUIBringTheAngerViewModel::RefreshData() {
    GlobalPopTotal.SetValue(m_pigPopTracker->GetCurrentValue(kPigPopsKey));
    // Both operands become double before the division: a rate of 150 against a reference of 100
    // gives 1.5, where integer division would give 1.
    const int64_t reference = m_pigPopTracker->ScaleReferenceValue();
    // A tracker without a reference rate has no normal speed to compare with: the animation keeps it.
    PopRateScale.SetValue(reference != 0 ? static_cast<double>(m_pigPopTracker->GetCurrentRate(kPigPopsKey)) /
                                               static_cast<double>(reference)
                                         : 1.0);
    TimeRemaining.SetValue(TimeLeft());
}

void GUIBringTheAngerViewModel::Unbind() {
    GlobalPopTotal.ClearEventHandlers();
    PopRateScale.ClearEventHandlers();
    TimeRemaining.ClearEventHandlers();
}

int64_t GUIBringTheAngerViewModel::GetGlobalPigPopTarget() const {
    // Without a configuration the target is 0, which sends GetGlobalPoppedRatio to its logged,
    // empty result.
    const auto configuration = m_event->Configuration();
    return configuration ? configuration->GlobalPigPopTarget : 0;
}

float GUIBringTheAngerViewModel::GetGlobalPoppedRatio() const {
    const int64_t target = GetGlobalPigPopTarget();
    if (target <= 0) {
        Engine::Debug::LogError("The bring-the-anger event " + m_event->Id().ToString() +
                                " has no positive pig-pop target; its progress shows empty.");
        return 0.0f;
    }
    // Not capped at 1: 1500 pops against a target of 1000 give 1.5.
    return static_cast<float>(static_cast<double>(GlobalPopTotal.Value()) / static_cast<double>(target));
}

std::string GUIBringTheAngerViewModel::GetInfoUrl() const {
    const auto configuration = m_event->Configuration();
    return configuration ? configuration->InfoUrl : std::string();
}

}  // namespace Brask::Tezra::Events::BringTheAnger

#pragma once
// The countdown to an event's end on the in-run tutorial label: hidden while 300 whole seconds or
// more remain, then shown with the time left ("<prefix> mm:ss") and refreshed ten times a second,
// and the times-up text from the end on. The in-game tutorial actions show the label on these
// events. RunToTimesUp is the countdown of the shared event-run HUDs: it refreshes about every 1.1 s
// once shown and ends on the times-up text (or after its first pass when the end is already past).
//
// Main thread only; Run runs until it is stopped.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::GameStates {

class IEventManager;

struct TutorialLabelChangeEventArgs {
    bool ShowLabel = false;
    bool DeactivateLoca = false;
};

struct TutorialLabelOverrideTextEventArgs {
    std::string Text;
    bool UseOverrideColor = false;
};

class CountdownLabel {
public:
    static constexpr int32_t MIN_REMAINING_SECONDS_TO_SHOW_TIMER = 300;
    static constexpr const char* TimePrefixKey = "Early-Bird-Offer-Popup-Time";
    static constexpr const char* TimesUpKey = "Early-Bird-Offer-Popup-Times-Up";

    // The text of a localisation key.
    using Localize = std::function<std::string(const std::string& key)>;
    // `useOverrideColor`: the label's texts ask for the override colour.
    CountdownLabel(std::shared_ptr<IEventManager> eventManager, Localize localize,
                   std::function<Runtime::DateTime()> utcNow, bool useOverrideColor = true);

    // The remaining whole seconds, cut toward zero; a remainder beyond int (or infinite) counts as the
    // smallest int.
    static int32_t WholeSeconds(Runtime::TimeSpan remaining);
    // "<prefix> mm:ss" of the remaining minutes and seconds components.
    std::string TimeText(Runtime::TimeSpan remaining) const;
    // The label for the time left: refreshed when shown (the times-up text once `ended`), else shown
    // when `withinLastMinutes`.
    void Show(Runtime::TimeSpan remaining, bool ended, bool withinLastMinutes);
    // One check of the countdown; answers the real-time seconds until the next.
    float Step(Runtime::DateTime endDate);
    Engine::Routine Run(Runtime::DateTime endDate);
    Engine::Routine RunToTimesUp(Runtime::DateTime endDate);

    bool m_labelVisible = false;

private:
    std::shared_ptr<IEventManager> m_eventManager;
    Localize m_localize;
    std::function<Runtime::DateTime()> m_utcNow;
    bool m_useOverrideColor;
};

}  // namespace Brask::Tezra::GameStates

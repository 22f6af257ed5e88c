// The time texts of GUIHelper.
#include <cmath>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/text/Format.h"
#include "ui/components/TimeLabels.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::UI {

namespace {

int64_t Whole(double total) { return static_cast<int64_t>(std::trunc(total)); }

// The same unit key serves 1 and larger numbers, so the unit's text cannot vary with the count.
std::string Ago(int64_t number, const char* unitKey, GUIHelper::Localization& localization) {
    return Runtime::Format("{0} {1}", number,
                           localization.Get(unitKey) + " " + localization.Get("Clan-Chat-Duration-Ago"));
}

}  // namespace

std::string GUIHelper::GetPrettyPrintedTime(Runtime::TimeSpan timeSpan, Localization& localization) {
    return Components::TimeLabelTextProvider::Get(localization, timeSpan);
}

// Adding 999 ms lifts a started second to the next whole one: 4.001 s becomes 5.000 s, while an
// exact 4 s becomes 4.999 s and still has 4 whole seconds.
std::string GUIHelper::GetPrettyPrintedCountdownTime(Runtime::TimeSpan timeSpan, Localization& localization) {
    return Components::TimeLabelTextProvider::Get(localization, timeSpan + Runtime::TimeSpan::FromMilliseconds(999));
}

// The span's parts pick the unit and the truncated total gives the number: 26 hours has one day,
// and 1.08 total days prints as 1.
std::string GUIHelper::GetLocalizedTimeSince(Runtime::DateTime date, Runtime::DateTime now,
                                             Localization& localization) {
    const Runtime::TimeSpan d = now - date;
    if (d.Days() >= 1) return Ago(Whole(d.TotalDays()), "Clan-Chat-Duration-Day", localization);
    if (d.Hours() < 1 && d.Minutes() < 1) return localization.Get("Clan-Chat-Duration-Now");
    if (d.Hours() < 1) return Ago(Whole(d.TotalMinutes()), "Clan-Chat-Duration-Minute", localization);
    return Ago(Whole(d.TotalHours()), "Clan-Chat-Duration-Hour", localization);
}

std::string GUIHelper::GetLocalizedTimeSinceChat(Runtime::DateTime date, Runtime::DateTime now,
                                                 Localization& localization,
                                                 const Commons::ServerTime::IServerTime& serverTime) {
    const Runtime::TimeSpan d = now - date;
    if (d.Days() >= 1) return Ago(Whole(d.TotalDays()), "Clan-Chat-Duration-Day", localization);
    // A date ahead of now gives a negative span and so also reads as now.
    if (d < Runtime::TimeSpan::FromMinutes(1)) return localization.Get("Clan-Chat-Duration-Now");
    // From one minute up to a day the chat shows the local clock time of the message itself, not
    // its age.
    return serverTime.UtcToLocal(date).ToString("HH:mm");
}

std::pair<std::string, std::string> GUIHelper::GetHighestTimeUnitLocalized(Runtime::TimeSpan timeSpan,
                                                                           Localization& localization) {
    if (timeSpan.Days() >= 1) {
        // One unit is added before truncating, so a started day counts in full: 1 day 6 hours
        // becomes 2.25 days and prints 2. The number is thus at least 2 here and in the hour and
        // minute branches, which therefore use the plural text without a test.
        const auto added = timeSpan + Runtime::TimeSpan::FromDays(1);
        return {std::to_string(Whole(added.TotalDays())), localization.Get("Time-Duration-Days")};
    }
    if (timeSpan.Hours() >= 1) {
        const auto added = timeSpan + Runtime::TimeSpan::FromHours(1);
        return {std::to_string(Whole(added.TotalHours())), localization.Get("Time-Duration-Hours")};
    }
    if (timeSpan.Minutes() >= 1) {
        const auto added = timeSpan + Runtime::TimeSpan::FromMinutes(1);
        return {std::to_string(Whole(added.TotalMinutes())), localization.Get("Time-Duration-Minutes")};
    }
    // A span of 0.4 s becomes 1.4 s and prints 1 with the singular text; 59.5 s becomes 60.5 s and
    // prints 60, whose seconds part of 0 selects the plural.
    const auto added = timeSpan + Runtime::TimeSpan::FromSeconds(1);
    return {std::to_string(Whole(added.TotalSeconds())),
            localization.Get(added.Seconds() == 1 ? "Time-Duration-Second" : "Time-Duration-Seconds")};
}

std::string GUIHelper::GetFilteredHightestTimeUnitLocalized(Runtime::TimeSpan timeSpan, Localization& localization) {
    struct Unit {
        int32_t value;
        const char* singular;
        const char* plural;
    };
    const Unit units[] = {{timeSpan.Days(), "Time-Duration-Day", "Time-Duration-Days"},
                          {timeSpan.Hours(), "Time-Duration-Hour", "Time-Duration-Hours"},
                          {timeSpan.Minutes(), "Time-Duration-Minute", "Time-Duration-Minutes"},
                          {timeSpan.Seconds(), "Time-Duration-Second", "Time-Duration-Seconds"}};
    std::string text;
    for (const Unit& unit : units) {
        // Zero parts drop out: 1 day 0 hours 5 minutes yields two pieces joined by a space, and a
        // span under one second yields an empty string.
        if (unit.value <= 0) continue;
        if (!text.empty()) text += " ";
        text += Runtime::Format("{0} {1}", unit.value, localization.Get(unit.value == 1 ? unit.singular : unit.plural));
    }
    return text;
}

}  // namespace Brask::Tezra::UI

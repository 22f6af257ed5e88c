/*
 * Sends a level's theme and setting over the bus as one message on start, and turns either enum
 * into its name by using the enum's number as a table index. Sending needs an event manager in the
 * service locator; without one nothing goes out and Start does not try again. Both name lookups
 * share one bounds-checked helper, so the order of each table has to match the numbers of its
 * enum.
 */
#include "audio/components/ThemeAudioTrigger.h"

#include <array>

#include "commons/system/ServiceLocator.h"
#include "bootstrap/ports/gamestates/EventManager.h"

namespace Brask::Tezra::Audio {

namespace {

template <size_t N>
std::string NameAt(const std::array<const char*, N>& names, int32_t value) {
    // N is taken from the table itself: with 18 themes, 17 gives the last name and 18 is rejected.
    if (value < 0 || static_cast<size_t>(value) >= N) return {};
    return names[static_cast<size_t>(value)];
}

}  // namespace

std::string NameOf(ThemeAudioTrigger::Theme theme) {
    // An entry's position is its enum value: Theme::Rain is 6 and takes the seventh string. A size
    // larger than the list would leave null pointers at the end, from which a std::string must not
    // be built.
    static constexpr std::array<const char*, 18> kNames = {"None",
                                                           "Dawn",
                                                           "Day",
                                                           "Dusk",
                                                           "Night",
                                                           "Boss",
                                                           "Rain",
                                                           "Volcano",
                                                           "Classic",
                                                           "NASA",
                                                           "Tropical",
                                                           "CustomRun",
                                                           "CustomRunDusk",
                                                           "CustomRunEvening",
                                                           "CustomRunNightTime",
                                                           "CustomRunRain",
                                                           "SpookyCity",
                                                           "JetpackRun"};
    return NameAt(kNames, static_cast<int32_t>(theme));
}

std::string NameOf(ThemeAudioTrigger::Setting setting) {
    // Numbered apart from the themes: Volcano is 8 here and 7 there.
    static constexpr std::array<const char*, 16> kNames = {
        "None",    "Highland", "Township", "Bamboo",   "CityFest",  "Halloween",  "HalloweenHighland", "Winter",
        "Volcano", "Classic",  "NASA",     "Tropical", "CustomRun", "SpookyCity", "WaterHighland",     "JetpackRun"};
    return NameAt(kNames, static_cast<int32_t>(setting));
}

void ThemeAudioTrigger::Start() {
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        bus->Send(ThemeAudioTriggeredEventArgs(m_theme, m_setting));
    }
}

}  // namespace Brask::Tezra::Audio

/*
 * Answers the duplicate-hat questions by having one helper walk from the event to its tower
 * costume configuration and on to the duplication settings, so that each public query only picks a
 * field and its fallback.
 */
#include "tower_of_fortune/model/RezidEdUrereruExtensions.h"

#include <optional>

#include "rewards/ports/costumes/CostumeServices.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "server/model/events/IEventConfiguration.h"

namespace Brask::Tezra::RezidEdUrereru {

namespace {

namespace EventModels = GameServer::Common::Models::Events;

std::optional<EventModels::HatDuplicationInfo> DuplicationInfo(const RezidEdUrereruExtensions::HatEvent& hatEvent) {
    if (!hatEvent) return std::nullopt;
    // The second null check is needed because an event can exist without a configuration of this
    // type.
    auto configuration = hatEvent->ToEvent<EventModels::ITOFCostumeEventConfiguration>().Configuration();
    if (!configuration) return std::nullopt;
    return configuration->HatDuplicationInfo();
}

}  // namespace

bool RezidEdUrereruExtensions::CanReceiveDuplicates(const HatEvent& hatEvent) {
    const auto info = DuplicationInfo(hatEvent);
    // The presence test has to come first, since reading through an empty optional is undefined.
    return info && info->CanReceiveDuplicates;
}

int32_t RezidEdUrereruExtensions::GetDropChanceForDuplicateHatEvent(const HatEvent& hatEvent) {
    const auto info = DuplicationInfo(hatEvent);
    return info ? info->DuplicateDropPercentage : 0;
}

int32_t RezidEdUrereruExtensions::GetBonusMultiplierForDuplicateCostume(const HatEvent& hatEvent) {
    const auto info = DuplicationInfo(hatEvent);
    return info ? info->DuplicationMultiplierBonus : 0;
}

int32_t RunningEventDuplicateCostumeBonus::GetBonusMultiplierForDuplicateCostume() {
    // Only a missing controller is handled here; a missing event is passed on and answered with 0
    // by the helper's first check.
    return m_costumeEvents ? RezidEdUrereruExtensions::GetBonusMultiplierForDuplicateCostume(
                                 m_costumeEvents->GetRunningTOFCostumeEvent())
                           : 0;
}

}  // namespace Brask::Tezra::RezidEdUrereru

#pragma once
// What the map events' analytics share: the common tail of their records (the session fields, the
// player-state fields, then "level_id" and "level_type" of the given level, which overwrite what
// the player state wrote) and the delayed, unobserved delivery to the logger. A delivery that
// fails is logged with the record's name; the caller never hears of it.
//
// Main thread only.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Levels {
class ILevelInfoProvider;
}

namespace Brask::Tezra::Saga::MapEventAnalyticsRecords {

// Missing services add nothing of theirs.
void AddSessionPlayerStateAndLevel(Analytics::AnalyticsFields& fields, Analytics::ISessionAnalytics* session,
                                   Analytics::IPlayerStateAnalytics* playerState, Levels::ILevelInfoProvider* levelInfo,
                                   int32_t currentPlayerLevel);

// A record's "details": the parts joined by colons.
std::string JoinDetails(std::initializer_list<std::string> parts);

// The span's seconds rounded up to a whole number, without a fraction ("1800", "-41").
std::string WholeSecondsRoundedUp(Runtime::TimeSpan timeLeft);

// Hands the record to the logger once `wait` has completed. Without a logger nothing is sent.
void DeliverAfter(Runtime::Task<void> wait, std::shared_ptr<Analytics::IAnalyticsLogger> logger, std::string eventName,
                  Analytics::AnalyticsFields fields, std::string owner);

}  // namespace Brask::Tezra::Saga::MapEventAnalyticsRecords

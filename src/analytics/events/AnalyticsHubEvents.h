#pragma once
// Messages whose only listener is the analytics hub, sent by the features above the analytics
// core (the start screen, the clan war, the daily quests, the branded-event popups).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"
#include "server/model/clans/events/ClanEvent.h"

namespace Brask::Tezra::Quests {
// The quest service's record of one daily quest; declared by the quest service.
struct DailyQuest;
}  // namespace Brask::Tezra::Quests

namespace Brask::Tezra::Analytics {

// The start screen was set up for a clan event.
struct ClanEventScreenEnteredEventArgs {
    GameServer::Common::Models::Clans::ClanEventType EventType =
        GameServer::Common::Models::Clans::ClanEventType::Undefined;
    Runtime::Guid EventId;
};

// The clan war could not be entered; the optional fields are set when the cause knows them.
struct ClanWarErrorEventArgs {
    enum class ErrorType : int32_t { ClanNotRegisteredInWar = 0, PlayerJoinedAfterWar = 1, MatchmakingInProgress = 2 };
    TEZRA_NESTED_ENUM(ErrorType, ClanNotRegisteredInWar, PlayerJoinedAfterWar, MatchmakingInProgress)

    explicit ClanWarErrorEventArgs(ErrorType type = ErrorType::ClanNotRegisteredInWar) : Type(type) {}

    ErrorType Type;
    std::optional<bool> WarRegistered;
    std::optional<Runtime::DateTime> WarStartedDate;
    std::optional<Runtime::DateTime> PlayerJoinedDate;
};

// A daily quest's reward was claimed. The quest is not reported, so it may be absent.
struct DailyQuestClaimedEventArgs {
    std::shared_ptr<const Quests::DailyQuest> DailyQuest;
};

// A daily quest was completed. The quest is not reported, so it may be absent.
struct DailyQuestCompletedEventArgs {
    std::shared_ptr<const Quests::DailyQuest> DailyQuest;
};

// A branded-event popup was shown; `BrandedEventType` is SPELL or ARENA.
struct BrandedEventPopupEventArgs {
    static constexpr const char* SPELL = "spell";
    static constexpr const char* ARENA = "arena";

    std::string CampaignName;
    std::string BrandedEventType;
};

}  // namespace Brask::Tezra::Analytics

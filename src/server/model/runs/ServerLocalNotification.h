#pragma once
// A local notification the game server schedules on the device, and the
// encoded run-validation data that run-completion requests carry.

#include <cstdint>
#include <string>

#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::GameServer::Common::Models::Shared {

enum class NotificationType : int32_t { EventNotification = 0 };
TEZRA_ENUM(NotificationType, EventNotification)

struct ServerLocalNotification {
    // When to show it.
    Runtime::DateTime StartDate;
    NotificationType Type = NotificationType::EventNotification;
    int32_t Id = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("StartDate", s.StartDate);
        v("Type", s.Type);
        v("Id", s.Id);
    }
};
TEZRA_JSON_RECORD(ServerLocalNotification);

struct RunValidationEncodedData {
    std::string Data;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Data", s.Data);
    }
};
TEZRA_JSON_RECORD(RunValidationEncodedData);

}  // namespace Brask::Tezra::GameServer::Common::Models::Shared

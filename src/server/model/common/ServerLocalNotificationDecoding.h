#pragma once
// The decoding of the launch answer's payload of server local notifications: the
// MessagePack form of a JSON array whose objects hold exactly StartDate, Type and Id, within the bounds of every
// MessagePack payload (BoundedMessagePack.h: a list of records, nothing nested deeper). Anything else is refused as
// a whole.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "server/model/runs/ServerLocalNotification.h"

namespace Brask::Tezra::GameServer::Common::Models {

class ServerLocalNotificationDecoding {
public:
    ServerLocalNotificationDecoding() = delete;
    // The list the payload holds, or none when it is not exactly such a list.
    static std::optional<std::vector<Shared::ServerLocalNotification>> TryDeobfuscateData(
        const std::vector<uint8_t>& bytes);
    // The same check over the JSON text of the list (the device cache's form), within the same depth
    // (BoundedMessagePack::MaxDepth arrays or objects), refused before anything follows the nesting.
    static std::optional<std::vector<Shared::ServerLocalNotification>> TryParseJson(std::string_view json);
};

}  // namespace Brask::Tezra::GameServer::Common::Models

#pragma once
// The clan chat's records. They travel as MessagePack, each an array whose
// element i is the member of key i (see server/client/gateway/MessagePack.h).

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Guid.h"
#include "runtime/text/Utf.h"

namespace Brask::Tezra::GameServer::Common::Models::Clans {

struct ChatMessage {
    std::string PlayerId;                    // key 0
    std::string Message;                     // key 1
    int64_t Time = 0;                        // key 2: the server's timestamp
    std::optional<Runtime::Guid> MessageId;  // key 3

    // The JSON form of the older REST chat service: the member names as keys.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerId", s.PlayerId);
        v("Message", s.Message);
        v("Time", s.Time);
        v("MessageId", s.MessageId);
    }

    bool operator==(const ChatMessage&) const = default;
};

struct MessageRequest {
    static constexpr size_t MaxLength = 140;

    std::optional<std::string> Message;  // key 0

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Message", s.Message);
    }

    // Present, not empty and at most 140 UTF-16 units long.
    bool IsValid() const {
        if (!Message || Message->empty()) return false;
        return Runtime::Utf16Length(*Message) <= MaxLength;
    }
    bool operator==(const MessageRequest&) const = default;
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Clans

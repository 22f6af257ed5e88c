// The clan chat's MessagePack answers: a message and a list of messages. Bad
// input raises FormatException and nothing else; what decodes writes back to
// bytes that decode to the same value.

#include "FuzzInput.h"
#include "runtime/Exception.h"
#include "server/client/gateway/MessagePack.h"

namespace {

using namespace Brask::Tezra;

template <class T>
void RoundTrip(const std::vector<uint8_t>& bytes) {
    using Codec = Gateway::Clients::MessagePackCodec<T>;
    try {
        const auto value = Codec::Deserialize(bytes);
        if (Codec::Deserialize(Codec::Serialize(value)) != value) __builtin_trap();
    } catch (const Runtime::FormatException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const uint8_t variant = input.TakeByte();
    const auto bytes = input.RestBytes();
    switch (variant % 3) {
        case 0:
            RoundTrip<GameServer::Common::Models::Clans::ChatMessage>(bytes);
            break;
        case 1:
            RoundTrip<std::vector<GameServer::Common::Models::Clans::ChatMessage>>(bytes);
            break;
        default:
            RoundTrip<GameServer::Common::Models::Clans::MessageRequest>(bytes);
            break;
    }
    return 0;
}

// The player records the game server sends (wire settings); the first byte
// picks the answer.

#include "FuzzInput.h"
#include "runtime/Exception.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/players/PlayerResponses.h"

namespace Players = Brask::Tezra::GameServer::Common::Http::Players;
using Brask::Tezra::GameServer::Common::WireJsonSettings;

namespace {

template <class T>
void Read(std::string_view text) {
    // An accepted record is written out again, so the serializer also meets whatever values the
    // reader let through. The written text is dropped, and a Runtime::Exception from either step
    // is an ordinary end.
    try {
        const T value = Runtime::Json::Deserialize<T>(text, WireJsonSettings);
        Runtime::Json::Serialize(value, WireJsonSettings);
    } catch (const Runtime::Exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    // The remainder gives every byte value a record: 5 % 4 is 1, the public player, and 3 or 7
    // falls to default. The byte is taken before Rest() supplies the JSON.
    switch (input.TakeByte() % 4) {
        case 0:
            Read<Players::PlayerResponse>(input.Rest());
            break;
        case 1:
            Read<Players::PublicPlayerResponse>(input.Rest());
            break;
        case 2:
            Read<Players::QueryPlayersResponse>(input.Rest());
            break;
        default:
            Read<Players::PlayerPersonalDataResponse>(input.Rest());
            break;
    }
    return 0;
}

// The gateway feature clients' answers: the clan chat's MessagePack records
// and the JSON records of the ban lookup, the costume-chest roll, the two
// session answers and the season pass's answers; the first byte picks the
// record. A MessagePack record that decodes must write back to bytes that
// decode to the same record.

#include "Fail.h"
#include "FuzzInput.h"
#include "runtime/Exception.h"
#include "server/client/gateway/EventClients.h"
#include "server/client/gateway/MessagePack.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/players/BanInfo.h"
#include "server/model/sessions/SessionRequests.h"
#include "server/ports/season_pass/SeasonPassRecords.h"

namespace Clients = Brask::Tezra::Gateway::Clients;
namespace Clans = Brask::Tezra::GameServer::Common::Models::Clans;
namespace SeasonPass = Brask::Tezra::SeasonPass;
using Brask::Tezra::GameServer::Common::WireJsonSettings;

namespace {

// Compares decoded records, not bytes, because MessagePack allows several encodings of one value:
// 5 may arrive as the single byte 05 or as CC 05, so valid input need not match what Serialize
// writes. T therefore needs an inequality operator as well as a codec.
template <class T>
void ReadPacked(const std::vector<uint8_t>& bytes) {
    using Codec = Clients::MessagePackCodec<T>;
    // A FormatException is the one accepted refusal; an exception of an unrelated type escapes and
    // stops the fuzzer.
    try {
        const auto value = Codec::Deserialize(bytes);
        if (Codec::Deserialize(Codec::Serialize(value)) != value) Fuzz::Fail("MessagePack round trip differs");
    } catch (const Runtime::FormatException&) {
    }
}

// The written text is dropped and nothing is compared, so the second step only checks that
// whatever was read can also be written. Both directions use the same wire settings.
template <class T>
void ReadJson(std::string_view text) {
    try {
        const T value = Runtime::Json::Deserialize<T>(text, WireJsonSettings);
        Runtime::Json::Serialize(value, WireJsonSettings);
    } catch (const Runtime::Exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    // The remainder picks the record, so byte 14 gives 2 and reads a MessageRequest. Changing the
    // 12 gives saved inputs another meaning: with 13, byte 12 would no longer select case 0.
    switch (input.TakeByte() % 12) {
        case 0:
            ReadPacked<std::vector<Clans::ChatMessage>>(input.RestBytes());
            break;
        case 1:
            ReadPacked<Clans::ChatMessage>(input.RestBytes());
            break;
        case 2:
            ReadPacked<Clans::MessageRequest>(input.RestBytes());
            break;
        case 3:
            ReadJson<Brask::Tezra::GameServer::Common::Models::Players::BanInfo>(input.Rest());
            break;
        case 4:
            ReadJson<Clients::CostumeChestEventRollResponse>(input.Rest());
            break;
        case 5:
            ReadJson<Brask::Tezra::GameServer::Common::Http::Sessions::LaunchSessionResponseV6>(input.Rest());
            break;
        case 6:
            ReadJson<Brask::Tezra::GameServer::Common::Http::Sessions::RefreshSessionResponseV5>(input.Rest());
            break;
        case 7:
            ReadJson<SeasonPass::Players::PlayerSeasonPassResponse>(input.Rest());
            break;
        case 8:
            ReadJson<SeasonPass::Purchases::ClaimTiersResponse>(input.Rest());
            break;
        case 9:
            ReadJson<SeasonPass::Quests::ClaimQuestResponse>(input.Rest());
            break;
        case 10:
            // Here the list itself is the record, so the text must hold a JSON array at its top
            // level.
            ReadJson<std::vector<SeasonPass::Quests::PlayerSeasonPassQuest>>(input.Rest());
            break;
        // Cases 0 to 10 take the other remainders, so only 11 arrives here, from bytes such as 11
        // and 23.
        default:
            ReadJson<SeasonPass::Purchases::PurchaseConsumptionResponse>(input.Rest());
            break;
    }
    return 0;
}

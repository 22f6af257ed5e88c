// The older REST stack's reading of server bodies: an error body (with the
// status that decides the fallback code), a raw body converted to text, a
// number or a boolean, and the JSON records of the configuration,
// notification, clan-event, public-data, event-leaderboard, in-app product (list and
// consumption) and promo-code claim answers; the first byte picks
// the reader. Every reader either gives a value or raises one of the
// runtime's errors.

#include "FuzzInput.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"  // the mapping of the bodies its requests read and write
#include "server/client/rest/ClanServices.h"
#include "server/client/rest/PlayerServices.h"
#include "server/client/rest/WebRequestSender.h"
#include "server/model/events/leaderboards/LeaderboardScoreResponse.h"

namespace Rest = Brask::Tezra::Online;

namespace {

template <class T>
void ReadJson(std::string_view text) {
    try {
        const T value = ::Online::Json::JsonHelper::DeserializeObject<T>(text);
        ::Online::Json::JsonHelper::SerializeObject(value);
    } catch (const Runtime::Exception&) {
    }
}

template <class T>
void ReadRaw(const std::string& text) {
    try {
        Rest::WebResponseHandler::ConvertRaw<T>(text);
    } catch (const Runtime::Exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const uint8_t pick = input.TakeByte();
    const std::string text(input.Rest());
    switch (pick % 13) {
        case 0:
            Rest::WebResponseHandler::ReadErrorBody(text, (pick & 0x80) ? 503 : 500);
            break;
        case 1:
            ReadRaw<int32_t>(text);
            break;
        case 2:
            ReadRaw<bool>(text);
            break;
        case 3:
            ReadRaw<std::string>(text);
            break;
        case 4:
            ReadJson<Brask::Tezra::GameServer::Common::Http::Configs::ConfigResponse>(text);
            break;
        case 5:
            ReadJson<std::vector<Brask::Tezra::GameServer::Common::Models::Configs::Notification>>(text);
            break;
        case 6:
            ReadJson<Brask::Tezra::GameServer::Common::Http::Clans::ClanEventsResponse>(text);
            break;
        case 7:
            ReadJson<Brask::Tezra::GameServer::Common::Http::Leaderboards::LeaderboardScoreResponse>(text);
            break;
        case 8:
            ReadJson<Brask::Tezra::GameServer::Common::Http::Leaderboards::LeaderboardTableResponse>(text);
            break;
        case 9:
            ReadJson<std::vector<Brask::Tezra::GameServer::Common::Models::Products::InAppProduct>>(text);
            break;
        case 10:
            ReadJson<Brask::Tezra::GameServer::Common::Http::Products::ConsumeProductResponse>(text);
            break;
        case 11:
            ReadJson<Brask::Tezra::GameServer::Common::Models::Products::PromoCodeClaimResponse>(text);
            break;
        default:
            ReadJson<Brask::Tezra::StorageGateway::Common::Http::GetPublicPlayerDataResponse>(text);
            break;
    }
    return 0;
}

// Texts the player's account keeps or is sent. The first byte picks the form:
//   0  the device's spending cache as stored: what reads must write a text that
//      reads back to the same values;
//   1  the values of a game-server ban answer (a JSON object): the ban reason is
//      a named reason and the expiry, when one reads, is a date;
//   2  another player's public document, filled into a player view.

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "player/account/BackendPlayerController.h"
#include "player/controller/GameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/controller/SocialManager.h"
#include "runtime/json/JsonRecord.h"

namespace Player = Brask::Tezra::Player;

namespace {

bool Same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

void SpendingCache(std::string_view text) {
    auto cache = Player::PlayerController::ReadPrivateProfileCache(std::string(text));
    if (!cache) return;
    const std::string written = Runtime::Json::Serialize(*cache);
    auto again = Player::PlayerController::ReadPrivateProfileCache(written);
    if (!again) Fuzz::Fail("a written spending cache does not read back", written);
    if (!Same(again->LastRemoteMoneySpent, cache->LastRemoteMoneySpent) ||
        !Same(again->LocalMoneySpentDelta, cache->LocalMoneySpentDelta) ||
        !Same(again->MaxPurchaseSeen, cache->MaxPurchaseSeen) || again->LastSeenDate != cache->LastSeenDate) {
        Fuzz::Fail("a spending cache changes when written and read", written);
    }
}

void BanAnswer(std::string_view text) {
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return;
    Brask::Tezra::Online::DetailedErrorResponse error;
    for (const auto& [key, value] : json.items()) error.Params[key] = Runtime::Json::JsonValue(value);
    using Controller = Player::BackendPlayers::BackendPlayerController;
    const auto reason = Controller::GetReason(error);
    std::string name;
    if (!Runtime::EnumTableOf<decltype(reason)>().TryGetName(Runtime::EnumRaw(reason), name)) {
        Fuzz::Fail("a ban reason that names no reason", std::string(text));
    }
    (void)Controller::GetBanExpiry(error);
}

void PublicDocument(std::string_view text) {
    static auto gameData = [] {
        auto provider = std::make_shared<Player::GameDataProvider>(nullptr);
        provider->Init(nullptr);
        return provider;
    }();
    Player::SocialManager manager(gameData);
    Player::TEZRAUser user("fuzzed");
    manager.FillFromPublicDocument(user, std::string(text));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    switch (input.TakeByte() % 3) {
        case 0:
            SpendingCache(input.Rest());
            break;
        case 1:
            BanAnswer(input.Rest());
            break;
        default:
            PublicDocument(input.Rest());
            break;
    }
    return 0;
}

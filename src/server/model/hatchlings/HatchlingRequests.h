#pragma once
// Bodies of the game server's hatchling calls.
//
// BuyHatchlingFoodRequest carries its amounts as a signed binary payload so
// the server can tell they were not altered. The signing key texts are handed
// out at run time; they are only read while signing and never kept.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/common/ValidationResult.h"
#include "server/model/hatchlings/HatchlingState.h"
#include "server/model/hatchlings/PlayerHatchlingResponse.h"

namespace Brask::Tezra::GameServer::Common::Http::Hatchlings {

using Models::Hatchlings::HatchlingDailyFoodEntry;
using Models::Hatchlings::HatchlingState;
using Models::Hatchlings::PlayerHatchlingResponse;

struct HatchlingStatusResponse {
    int32_t Id = 0;
    int32_t Level = 0;
    HatchlingState State = HatchlingState::Unknown;
    int32_t ScoreMultiplier = 0;
    // When the state changes next.
    std::optional<Runtime::DateTime> TimeTillNextStateChange;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Level", s.Level);
        v("State", s.State);
        v("ScoreMultiplier", s.ScoreMultiplier);
        v("TimeTillNextStateChange", s.TimeTillNextStateChange);
    }
};
TEZRA_JSON_RECORD(HatchlingStatusResponse);

// The player's configuration groups; a request sets only the one it needs,
// and the groups left unset are not written.
struct HatchlingPlayerData {
    std::optional<std::string> ConfigGroup;
    std::optional<std::string> IapGroup;
    std::optional<std::string> DailyFoodGroup;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ConfigGroup", s.ConfigGroup);
        v("IapGroup", s.IapGroup);
        v("DailyFoodGroup", s.DailyFoodGroup);
    }
};
TEZRA_JSON_RECORD(HatchlingPlayerData);

struct HatchlingDailyFoodResponse {
    std::vector<HatchlingDailyFoodEntry> Entries;
    // The day the entries belong to.
    Runtime::DateTime Date;
    bool DisableFoodGiveaway = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Entries", s.Entries);
        v("Date", s.Date);
        v("DisableFoodGiveaway", s.DisableFoodGiveaway);
    }
};
TEZRA_JSON_RECORD(HatchlingDailyFoodResponse);

struct GetHatchlingRequest {
    // The player started the request.
    bool TriggeredByUser = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("TriggeredByUser", s.TriggeredByUser);
    }
};
TEZRA_JSON_RECORD(GetHatchlingRequest);

class SpawnHatchlingRequest final : public Validation::IValidator {
public:
    std::optional<std::string> Name;
    std::optional<HatchlingPlayerData> PlayerData;

    // The context is not used.
    Validation::ValidationResult Validate(Validation::IValidationContext& context) override;
    Validation::ValidationResult Validate() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Name", s.Name);
        v("PlayerData", s.PlayerData);
    }
};
TEZRA_JSON_RECORD(SpawnHatchlingRequest);

struct FinishSpawnHatchlingRequest {
    int32_t HatchlingId = 0;
    // Finish hatching now, for gems.
    bool SpeedUp = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("HatchlingId", s.HatchlingId);
        v("SpeedUp", s.SpeedUp);
    }
};
TEZRA_JSON_RECORD(FinishSpawnHatchlingRequest);

struct FinishSpawnHatchlingResponse {
    std::optional<PlayerHatchlingResponse> Hatchling;
    int32_t SpeedupCost = 0;
    int32_t PlayerHatchlingFood = 0;
    bool IsFirstHatchling = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Hatchling", s.Hatchling);
        v("SpeedupCost", s.SpeedupCost);
        v("PlayerHatchlingFood", s.PlayerHatchlingFood);
        v("IsFirstHatchling", s.IsFirstHatchling);
    }
};
TEZRA_JSON_RECORD(FinishSpawnHatchlingResponse);

struct FeedHatchlingRequest {
    int32_t HatchlingId = 0;
    int32_t FoodGiven = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("HatchlingId", s.HatchlingId);
        v("FoodGiven", s.FoodGiven);
    }
};
TEZRA_JSON_RECORD(FeedHatchlingRequest);

struct FeedHatchlingResponse {
    std::optional<PlayerHatchlingResponse> Hatchling;
    // The player's food afterwards.
    int32_t UpdatedHatchlingFood = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Hatchling", s.Hatchling);
        v("UpdatedHatchlingFood", s.UpdatedHatchlingFood);
    }
};
TEZRA_JSON_RECORD(FeedHatchlingResponse);

struct LevelUpHatchlingRequest {
    int32_t HatchlingId = 0;
    bool SpeedUp = false;
    // The level being reached.
    int32_t ForLevel = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("HatchlingId", s.HatchlingId);
        v("SpeedUp", s.SpeedUp);
        v("ForLevel", s.ForLevel);
    }
};
TEZRA_JSON_RECORD(LevelUpHatchlingRequest);

struct LevelUpHatchlingResponse {
    std::optional<PlayerHatchlingResponse> Hatchling;
    int32_t GemCost = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Hatchling", s.Hatchling);
        v("GemCost", s.GemCost);
    }
};
TEZRA_JSON_RECORD(LevelUpHatchlingResponse);

struct ClaimDailyFoodRequest {
    // Ids of the daily-food entries claimed.
    std::vector<Runtime::Guid> ClaimedEntries;
    std::optional<HatchlingPlayerData> PlayerData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ClaimedEntries", s.ClaimedEntries);
        v("PlayerData", s.PlayerData);
    }
};
TEZRA_JSON_RECORD(ClaimDailyFoodRequest);

struct ClaimDailyFoodResponse {
    int32_t UpdatedPlayerFood = 0;
    std::optional<HatchlingDailyFoodResponse> DailyFood;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("UpdatedPlayerFood", s.UpdatedPlayerFood);
        v("DailyFood", s.DailyFood);
    }
};
TEZRA_JSON_RECORD(ClaimDailyFoodResponse);

struct BuyHatchlingFoodRequest {
    // Base64 of the signed payload.
    std::string Data;

    // Version 1 payload: the version byte, then food, price and the gem
    // balance before the purchase, each a little-endian signed 32-bit
    // integer (13 bytes). Other versions sign an empty payload. Data becomes
    // Base64(payload + HMAC-SHA256(payload)); the HMAC key is the Base64
    // decoding of keyText followed directly by secondKeyText. A key that is
    // not Base64 raises FormatException and leaves the request unchanged.
    BuyHatchlingFoodRequest& Create(int32_t version, int32_t food, int32_t price, int32_t gems,
                                    std::string_view keyText, std::string_view secondKeyText);

    // HMAC-SHA256 of the payload under the Base64 decoding of keyText.
    static std::vector<uint8_t> Sign(std::string_view keyText, std::span<const uint8_t> payload);
    // The unsigned payload Create signs.
    static std::vector<uint8_t> Payload(int32_t version, int32_t food, int32_t price, int32_t gems);

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Data", s.Data);
    }
};
TEZRA_JSON_RECORD(BuyHatchlingFoodRequest);

struct BuyHatchlingFoodResponse {
    // The player's food afterwards.
    int32_t UpdatedHatchlingFood = 0;
    // Food added.
    int32_t Delta = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("UpdatedHatchlingFood", s.UpdatedHatchlingFood);
        v("Delta", s.Delta);
    }
};
TEZRA_JSON_RECORD(BuyHatchlingFoodResponse);

}  // namespace Brask::Tezra::GameServer::Common::Http::Hatchlings

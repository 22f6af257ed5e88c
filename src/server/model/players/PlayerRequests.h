#pragma once
// The player requests that check themselves before they are sent. The create
// and update requests must not carry what the server assigns itself (ids,
// GUIDs, clan data).

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/json/JsonFwd.h"
#include "server/model/common/CommonsConfig.h"
#include "server/model/common/ValidationResult.h"
#include "server/model/players/PublicPlayer.h"

namespace Brask::Tezra::GameServer::Common::Http::Players {

class PlayerRequestV3 : public Validation::IValidator {
public:
    std::optional<Models::Players::Player> Player;

    // Every finding, in a fixed order; an absent player is the only one
    // then. The context is not used.
    Validation::ValidationResult Validate(Validation::IValidationContext& context) override;
    Validation::ValidationResult Validate() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Player", s.Player);
    }
};
TEZRA_JSON_RECORD(PlayerRequestV3);

class CreatePlayerRequestV3 final : public PlayerRequestV3 {};
TEZRA_JSON_RECORD(CreatePlayerRequestV3);

class UpdatePlayerRequestV3 final : public PlayerRequestV3 {};
TEZRA_JSON_RECORD(UpdatePlayerRequestV3);

class UpdatePlayerFlockPowerRequest : public Validation::IValidator {
public:
    int32_t FlockPower = 0;
    int32_t HiddenFlockPower = CommonsConfig::PlayerConfig::FlockPower.MinValue();

    // Both powers against the flock-power range. The context is not used.
    Validation::ValidationResult Validate(Validation::IValidationContext& context) override;
    Validation::ValidationResult Validate() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("FlockPower", s.FlockPower);
        v("HiddenFlockPower", s.HiddenFlockPower);
    }
};
TEZRA_JSON_RECORD(UpdatePlayerFlockPowerRequest);

// The real-name registration some regions require. Every member is personal
// data: it travels only in the request body and is never logged or turned
// into text, not even in validation messages.
class StoreChinesePlayerInformationRequest : public Validation::IValidator {
public:
    // The identity-card number.
    std::optional<std::string> chineseId;
    std::optional<std::string> realName;
    std::optional<std::string> phoneNumber;

    // The identity number must have 18 characters and the name must not be
    // empty; the phone number is not checked. The context is not used.
    Validation::ValidationResult Validate(Validation::IValidationContext& context) override;
    Validation::ValidationResult Validate() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("chineseId", s.chineseId);
        v("realName", s.realName);
        v("phoneNumber", s.phoneNumber);
    }
};
TEZRA_JSON_RECORD(StoreChinesePlayerInformationRequest);

}  // namespace Brask::Tezra::GameServer::Common::Http::Players

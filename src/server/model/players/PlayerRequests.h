#pragma once
// The player create and update requests, which check themselves before they
// are sent: the server assigns ids, GUIDs and clan data, so a request must
// not carry them.

#include <optional>

#include "runtime/json/JsonFwd.h"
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

}  // namespace Brask::Tezra::GameServer::Common::Http::Players

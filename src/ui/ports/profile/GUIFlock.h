#pragma once
// What the home screen's flock row uses of the profile's card row of a flock: it is set up on an
// interaction layer for the player's own flock with the pet's status, asks its owner for the bird
// ids of its card places, and rebuilds its cards on demand. Declared here until the player
// profile brings the row; the row implements it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/model/hatchlings/HatchlingState.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Profile {

class IGUIFlock {
public:
    struct HatchlingStatus {
        int32_t Level = -1;
        GameServer::Common::Models::Hatchlings::HatchlingState State =
            GameServer::Common::Models::Hatchlings::HatchlingState::None;
    };
    struct Card {
        Engine::Transform* Transform = nullptr;
        bool Locked = false;
    };

    virtual ~IGUIFlock() = default;
    // The player's own flock (not a friend's profile), on `layer`.
    virtual void Init(std::shared_ptr<UI::UIInteractionLayer> layer, HatchlingStatus hatchlingStatus) = 0;
    // The number of card places of the row.
    virtual int32_t CardPlaceCount() const = 0;
    // Where the row takes the ids of its cards from (the row's place count is passed).
    virtual void SetCardIdSource(std::function<std::vector<std::string>(int32_t places)> source) = 0;
    // Rebuilds the cards from the id source; the cards in row order.
    virtual std::vector<Card> RecreateCards() = 0;
};

}  // namespace Brask::Tezra::Profile

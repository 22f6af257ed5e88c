#pragma once
// The clan avatar widget: a member's avatar and frame in a clan row. Screens of other features
// find it among a row's descendants and hand it the member to show. Main thread only.

namespace Brask::Tezra::GameServer::Common::Models::Players {
class PublicPlayer;
}

namespace Brask::Tezra::Social {

class IGUIClanAvatar {
public:
    virtual ~IGUIClanAvatar() = default;
    virtual void Init(const GameServer::Common::Models::Players::PublicPlayer& member) = 0;
};

}  // namespace Brask::Tezra::Social

#pragma once
// The player's and the PvP opponent's pictures beside the PvP score meter, each in its season
// frame. Each picture object carries the profile's photo-or-avatar widget.
//
// Main thread only.

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::GameServer::Common::Models::Players {
class PublicPlayer;
}

namespace Brask::Tezra::RunScreens {

class GUIPVPScoreMeterPortraits : public Engine::Behaviour {
public:
    // The opponent's pictures stand in for a missing avatar with this one.
    static constexpr int32_t kOpponentFallbackAvatar = 1;

    // The local player's values come from the player controller of the service locator; without
    // one only the opponent is shown (logged).
    void Init(const GameServer::Common::Models::Players::PublicPlayer& opponent);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_opponentProfilePic", s.m_opponentProfilePic);
        v("m_playerProfilePic", s.m_playerProfilePic);
    }

    Engine::Ref<Engine::GameObject> m_opponentProfilePic;
    Engine::Ref<Engine::GameObject> m_playerProfilePic;
};

}  // namespace Brask::Tezra::RunScreens

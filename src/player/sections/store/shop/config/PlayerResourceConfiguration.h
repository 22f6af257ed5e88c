#pragma once
// A section of the master configuration (key "PlayerResourceConfiguration"): whether the wallet is
// copied into the game server's player resources after every cloud sync.

namespace Brask::Tezra::Shop {

struct PlayerResourceConfiguration {
    // False: nothing is uploaded.
    bool UpdateFromPlayerState = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("UpdateFromPlayerState", s.UpdateFromPlayerState);
    }
};

}  // namespace Brask::Tezra::Shop

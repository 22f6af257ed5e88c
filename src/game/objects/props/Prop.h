#pragma once
// A prop placed in a room from a tower's record: the room item beside its Destructible. A stand-in
// of the level-object subsystem, which brings the prop's behaviour; this much is what the
// room construction places, reads and removes. Water breaks props that fall into it.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Level {
struct PropData;
}

namespace Brask::Tezra::Run {

class Prop : public RoomItem {
public:
    int32_t ID() const override { return m_id; }

    // The tower record the prop was placed from; null for a prop of the content.
    std::shared_ptr<const Level::PropData> PropData;
    int32_t m_id = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_id", s.m_id);
    }
};

}  // namespace Brask::Tezra::Run

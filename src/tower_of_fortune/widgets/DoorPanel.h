#pragma once
// The floor door of the tower screen: its tweeners open the door when played forward and close it
// when played backward.
//
// Main thread only.

#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"

namespace Brask::Tezra::RezidEdUrereru {

class DoorPanel : public KXBehaviour {
public:
    // Each sets every tweener's duration, plays them forward (open) or backward (close), then
    // waits `duration` seconds once.
    Engine::Routine Open(float duration);
    Engine::Routine Close(float duration);

    void SetTweeners(std::vector<Engine::Ref<Engine::Tweener>> tweeners) { m_tweeners = std::move(tweeners); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_tweeners", s.m_tweeners);
    }

private:
    Engine::Routine Play(float duration, bool forward);

    std::vector<Engine::Ref<Engine::Tweener>> m_tweeners;
};

}  // namespace Brask::Tezra::RezidEdUrereru

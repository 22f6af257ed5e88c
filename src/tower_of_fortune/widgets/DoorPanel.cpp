/*
 * Plays a door's tweeners together in one direction and ends after a single wait.
 */
#include "tower_of_fortune/widgets/DoorPanel.h"

#include "engine/routines/YieldInstruction.h"

namespace Brask::Tezra::RezidEdUrereru {

Engine::Routine DoorPanel::Open(float duration) { return Play(duration, true); }

Engine::Routine DoorPanel::Close(float duration) { return Play(duration, false); }

Engine::Routine DoorPanel::Play(float duration, bool forward) {
    for (const Engine::Ref<Engine::Tweener>& ref : m_tweeners) {
        Engine::Tweener* tweener = ref.Get();
        if (!tweener) continue;
        tweener->SetDuration(duration);
        tweener->Play(forward);
    }
    // One wait covers the whole set because the tweeners share a duration; with none bound the
    // wait still takes place.
    co_yield Engine::WaitForSeconds(duration);
}

}  // namespace Brask::Tezra::RezidEdUrereru

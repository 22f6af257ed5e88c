#pragma once
// TapInteractor: makes a scene object react to the player tapping it. The tap detectors call Tap
// with every transform hit by one tap, this object's own included; the object's behaviours hear
// Interact. A blocking tag lets the object ignore a tap that also hit an object carrying that tag
// (a foreground object taking the tap), its own object included.
//
// Main thread only. Handlers may subscribe and unsubscribe from inside a raise.

#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "runtime/Event.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Gameplay::TapInteraction {

class TapInteractor : public KXBehaviour {
public:
    // Raised for every accepted tap.
    Runtime::EventSource<>& Interact() { return m_interact; }

    // A tap with the transforms of every object it hit, in the order the detector found them.
    void Tap(const std::vector<Engine::Transform*>& allCollidedTransforms);

    // Empty: nothing blocks.
    std::string m_blockTapsOverTag;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_blockTapsOverTag", s.m_blockTapsOverTag);
    }

private:
    Runtime::Event<> m_interact;
};

}  // namespace Brask::Tezra::Gameplay::TapInteraction

namespace Brask::Tezra::Run {
using Gameplay::TapInteraction::TapInteractor;
}

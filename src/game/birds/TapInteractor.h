#pragma once
// The shared tap target of level props and pigs: raises Interact when the tap detectors tap it,
// unless one of the tapped transforms carries its blocking tag. Stand-in of the birds and
// abilities subsystem (12), which brings the interactor's own set-up; this much is what the props,
// the pig scenarios and the tap detectors rely on.
//
// Main thread only.

#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "runtime/Event.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Run {

class TapInteractor : public KXBehaviour {
public:
    // Raised for every tap that is not blocked.
    Runtime::EventSource<>& Interact() { return m_interact; }

    // A tap with every transform hit under the pointer; an empty blocking tag blocks nothing.
    void Tap(const std::vector<Engine::Transform*>& hits);

    std::string m_blockingTag;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_blockingTag", s.m_blockingTag);
    }

private:
    Runtime::Event<> m_interact;
};

}  // namespace Brask::Tezra::Run

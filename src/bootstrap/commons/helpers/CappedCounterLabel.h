#pragma once
// Shows "current/maximum" on a label (shop and purchase counters) and hides with its object.
// Main thread only.

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine::Widgets {
class Label;
}

namespace Brask::Tezra::Commons::UI {

class CappedCounterLabel final : public Engine::Behaviour {
public:
    // An amount above the maximum is logged as an error and shown all the same. Activates the object.
    void Show(int32_t currentAmount, int32_t maxAmount);
    void Hide();

    void SetLabel(Engine::Widgets::Label* label);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_label", s.m_label);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_label;
};

}  // namespace Brask::Tezra::Commons::UI

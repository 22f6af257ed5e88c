#pragma once
// The start-screen button of a feature that has not come yet: its click opens nothing (the
// operation it returns is finished at once), and where the feature decides its own visibility it
// has nothing to show. The features' own buttons replace the classes derived from it.
//
// Main thread only.

#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::UI {

class UIInteractionLayer;
namespace GUI {
class Button;
}

class StandInFeatureButton : public KXBehaviour {
public:
    // Binds the click of m_button, when there is one, on the layer.
    void Init(std::shared_ptr<UIInteractionLayer> layer);
    GUI::Button* Button() const { return m_button.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_button", s.m_button);
    }

    Engine::Ref<GUI::Button> m_button;
};

}  // namespace Brask::Tezra::UI

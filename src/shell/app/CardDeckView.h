#pragma once
// The picture of a card deck, and its locked look (every card tinted) for the locked deck indicator
// of the start screen's and the home screen's flock. Also the markers of buttons for UI test
// automation, which have no behaviour of their own.
//
// Main thread only.

#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class CardDeckView : public Engine::Behaviour {
public:
    // Missing cards are skipped.
    void SetLocked();

    std::vector<Engine::Ref<Engine::SpriteRenderer>> m_cards;
    Engine::Color m_lockedTint{};

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cards", s.m_cards);
        v("m_lockedTint", s.m_lockedTint);
    }
};

namespace UIAutomation::Configs {

// A configuration asset without fields that names a kind of button.
class ButtonType {};

}  // namespace UIAutomation::Configs

namespace UIAutomation {

class Button : public KXBehaviour {
public:
    std::shared_ptr<Configs::ButtonType> ButtonType;
};

}  // namespace UIAutomation

#pragma once
// The bird picture on the single card of the out-of-birds offer (the golden-pig challenge's card):
// the bird and its shadow show the same sprite.

#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Sprite.h"

namespace Brask::Tezra::RunScreens {

class OutOfBirdsCardBirdView : public KXBehaviour {
public:
    virtual void SetSprite(const std::string& spriteName) {
        m_spriteName = spriteName;
        if (auto* bird = m_bird.Get()) bird->SetSpriteName(spriteName);
        if (auto* shadow = m_shadow.Get()) shadow->SetSpriteName(spriteName);
    }
    // The sprite last set.
    const std::string& SpriteName() const noexcept { return m_spriteName; }
    void Bind(Engine::Widgets::Sprite* bird, Engine::Widgets::Sprite* shadow) {
        m_bird = bird;
        m_shadow = shadow;
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("bird", s.m_bird);
        v("shadow", s.m_shadow);
    }

private:
    Engine::Ref<Engine::Widgets::Sprite> m_bird;
    Engine::Ref<Engine::Widgets::Sprite> m_shadow;
    std::string m_spriteName;
};

}  // namespace Brask::Tezra::RunScreens

#pragma once
// The tweeners of a widget's look: alpha and colour. Each acts on the first
// component of its object that offers the value (IAlphaTarget, IColorTarget;
// see TweenTargets.h) and does nothing while there is none.

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/Tweener.h"

namespace Engine {

class AlphaTween : public Tweener {
public:
    float From() const noexcept { return m_from; }
    void SetFrom(float from) noexcept { m_from = from; }
    float To() const noexcept { return m_to; }
    void SetTo(float to) noexcept { m_to = to; }

    // The target's alpha; 0 without a target.
    float Value();
    void SetValue(float value);
    void SetStartToCurrentValue() override { m_from = Value(); }
    void SetEndToCurrentValue() override { m_to = Value(); }

    static AlphaTween* Begin(Engine::GameObject* gameObject, float duration, float alpha);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tweener::SceneFields(v, s);
        v("from", s.m_from);
        v("to", s.m_to);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    IAlphaTarget* Target();

    float m_from = 1.0f;
    float m_to = 1.0f;
    Ref<IAlphaTarget> m_target;
};

class ColorTween : public Tweener {
public:
    Engine::Color From() const noexcept { return m_from; }
    void SetFrom(Engine::Color from) noexcept { m_from = from; }
    Engine::Color To() const noexcept { return m_to; }
    void SetTo(Engine::Color to) noexcept { m_to = to; }

    // The target's colour; clear without a target.
    Engine::Color Value();
    void SetValue(Engine::Color value);
    void SetStartToCurrentValue() override { m_from = Value(); }
    void SetEndToCurrentValue() override { m_to = Value(); }

    static ColorTween* Begin(Engine::GameObject* gameObject, float duration, Engine::Color color);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tweener::SceneFields(v, s);
        v("from", s.m_from);
        v("to", s.m_to);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    IColorTarget* Target();

    Engine::Color m_from = Engine::Color::White();
    Engine::Color m_to = Engine::Color::White();
    Ref<IColorTarget> m_target;
};

}  // namespace Engine

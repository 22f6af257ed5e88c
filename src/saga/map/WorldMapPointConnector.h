#pragma once
// A straight flat strip drawn from a point of the map back to the previous one, in the locked or
// the unlocked colour. Hidden until set up; whatever builds a chapter's scenery places and sets up
// its connectors. Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Brask::Tezra::Saga {

class IMapLevelPoint;

class WorldMapPointConnector : public ::KXBehaviour {
public:
    // Nothing without a previous point. Otherwise shows the connector, turns it towards the
    // previous point and builds its strip: width `m_lineWidth`, length the distance between the
    // two, texture v running to length / width times the uv scale's y.
    void Setup(const IMapLevelPoint* previousPoint, bool unlocked);
    // The midpoint between the connector and the previous point, once set up.
    Engine::Vector3 GetCenterPoint() const noexcept { return m_centerPoint; }

    void SetLook(Engine::Color lockedColor, Engine::Color unlockedColor, float lineWidth, Engine::Vector2 uvScale);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_lockedColor", s.m_lockedColor);
        v("m_unlockedColor", s.m_unlockedColor);
        v("m_lineWidth", s.m_lineWidth);
        v("m_uvScale", s.m_uvScale);
    }

protected:
    void Awake() override;

private:
    Engine::Color m_lockedColor;
    Engine::Color m_unlockedColor;
    float m_lineWidth = 1.0f;
    Engine::Vector2 m_uvScale = Engine::Vector2::One();
    Engine::Vector3 m_centerPoint;
};

}  // namespace Brask::Tezra::Saga

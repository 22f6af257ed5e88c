#pragma once
// The lift dial of the tower screen: a column of floor labels (from the shown floor upwards) on a
// rotating centre over a scrolling background, turned one floor per step, with the jackpot disco
// on jackpot floors.
//
// Each label is a scene object with a Label; its first child Sprite is the label's background.
// Frame times are the scaled game time. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Texture;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::RezidEdUrereru {

class ElevatorFloorIndicator : public KXBehaviour {
public:
    static constexpr float DEGREES_PER_FLOOR = 27.5f;
    static constexpr float BACKGROUND_SCROLL_PER_FLOOR = 3.0f;
    static constexpr float MAX_FLICKER_SECONDS = 0.2f;

    void Awake() override;
    void Update() override;

    void Init(const RezidEdUrereruConfiguration& config);
    void SetFloor(int32_t floorNumber);
    void SetFloorWithoutRefresh(int32_t floorNumber) { m_activeFloor = floorNumber; }
    int32_t ActiveFloor() const noexcept { return m_activeFloor; }
    int32_t ExpressEffectFloorsShownAtEnd() const noexcept { return m_expressEffectFloorsShownAtEnd; }

    // Starts a one-floor step of 1 s.
    void NextFloor();
    // One floor step, then an ordinary redraw.
    Engine::Routine TransitionToNextFloor(float duration);
    // One floor step of an express ride to `targetFloor`, then an express redraw; an extra floor
    // (a bonus turn of the ride) blanks every label.
    Engine::Routine TransitionToNextFloor(float duration, int32_t targetFloor, bool isExtraFloor);

    void SetJackpotDiscoActive(bool enable);
    bool IsJackpotDiscoActive() const noexcept { return m_isJackpotFloor; }

    void TestTransitionToNextFloor() { NextFloor(); }
    void TestJackpotFloorEnable() { SetJackpotDiscoActive(true); }

    // The bus the sound requests go to; the service locator's when none is set.
    void SetEventManager(std::shared_ptr<GameStates::IEventManager> events) { m_events = std::move(events); }

    // Test and builder access to the scene-bound parts.
    void SetParts(std::vector<Engine::Ref<Engine::GameObject>> floorList,
                  std::vector<Engine::Ref<Engine::GameObject>> speedLines, Engine::Ref<Engine::Transform> rotCenter,
                  Engine::Ref<Engine::Widgets::Texture> scrollingBackground,
                  Engine::Ref<Engine::GameObject> jackpotPanel, Engine::Ref<Engine::GameObject> floorButtonGlow);
    void SetTransitionCurve(Engine::AnimationCurve curve) { m_transitionCurve = std::move(curve); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_floorList", s.m_floorList);
        v("m_speedLines", s.m_speedLines);
        v("m_rotCenter", s.m_rotCenter);
        v("m_activeFloor", s.m_activeFloor);
        v("m_transitionCurve", s.m_transitionCurve);
        v("m_scrollingBackgroundTexture", s.m_scrollingBackgroundTexture);
        v("m_jackpotPanel", s.m_jackpotPanel);
        v("m_floorButtonGlow", s.m_floorButtonGlow);
        v("m_defaultBackgroundColor", s.m_defaultBackgroundColor);
        v("m_regularJackpotBackgroundColor", s.m_regularJackpotBackgroundColor);
        v("m_superJackpotBackgroundColor", s.m_superJackpotBackgroundColor);
        v("m_expressEffectFloorsShownAtStart", s.m_expressEffectFloorsShownAtStart);
        v("m_expressEffectFloorsShownAtEnd", s.m_expressEffectFloorsShownAtEnd);
    }

private:
    void RefreshLabels(int32_t targetFloor, bool isExtraFloor);
    Engine::Routine Step(float duration, std::optional<int32_t> targetFloor, bool isExtraFloor);
    void SetGlow(bool shown);
    void Send(const auto& message);

    std::vector<Engine::Ref<Engine::GameObject>> m_floorList;
    std::vector<Engine::Ref<Engine::GameObject>> m_speedLines;
    Engine::Ref<Engine::Transform> m_rotCenter;
    int32_t m_activeFloor = 0;
    Engine::AnimationCurve m_transitionCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Ref<Engine::Widgets::Texture> m_scrollingBackgroundTexture;
    Engine::Ref<Engine::GameObject> m_jackpotPanel;
    Engine::Ref<Engine::GameObject> m_floorButtonGlow;
    Engine::Color m_defaultBackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color m_regularJackpotBackgroundColor{150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1.0f};
    Engine::Color m_superJackpotBackgroundColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    int32_t m_expressEffectFloorsShownAtStart = 9;
    int32_t m_expressEffectFloorsShownAtEnd = 5;
    bool m_isJackpotFloor = false;
    float m_jackpotTimer = 0.0f;
    float m_jackpotTimerChange = 0.0f;
    Engine::Rect m_scrollRect{0.0f, 0.0f, 1.0f, 1.0f};
    RezidEdUrereruConfiguration m_config;
    std::shared_ptr<GameStates::IEventManager> m_events;
};

}  // namespace Brask::Tezra::RezidEdUrereru

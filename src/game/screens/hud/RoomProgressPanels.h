#pragma once
// Two small HUD panels of how far the player is in the level: the room grid (a row of room
// markers with a bird marker that walks to the current room; used for runs of 2 to 8 rooms) and
// the hunt level panel (hunt objects collected against the level's target).
//
// The grid reads the current run from the service locator's RunInfo on its first frame and
// follows the room events on the service locator's bus while it exists. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Texture.h"

namespace Brask::Tezra::RunScreens {

class GUIRoomSlot : public KXBehaviour {
public:
    static inline const std::string HighlightedSprite = "hud_run_red";
    static inline const std::string PlainSprite = "hud_run_blue";

    void SetHighlight(bool highlighted);
    // The last room has no arrow toward a next one.
    void SetLast();
    Engine::Transform* BirdPosition() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_sprite", s.m_sprite);
        v("m_arrow", s.m_arrow);
        v("m_birdPosition", s.m_birdPosition);
        v("m_sizeMultiplier", s.m_sizeMultiplier);
    }
    Engine::Ref<Engine::Widgets::Sprite> m_sprite;
    Engine::Ref<Engine::Widgets::Sprite> m_arrow;
    Engine::Ref<Engine::Transform> m_birdPosition;
    float m_sizeMultiplier = 1.0f;

protected:
    void Awake() override;
};

class GUIRoomSlotPanel : public KXBehaviour {
public:
    static inline const std::string SlotNamePrefix = "RoomSlot_";
    // Seconds of game time the bird marker waits before walking, and takes to walk, to the
    // next room while the panel is on screen.
    static constexpr float MarkerDelay = 0.6f;
    static constexpr float MarkerWalkDuration = 2.8f;
    static constexpr float MarkerFirstMoveDuration = 0.1f;

    // Builds the slots for the current run; runs on the panel's first frame.
    void Init();
    void HighlightRoomSlot(int32_t roomSlotIndex);
    void Hide();
    void Show();
    // Keeping the label deactivates only the grid and the marker.
    void Deactivate(bool keepLabel);

    const std::vector<Engine::Ref<GUIRoomSlot>>& RoomSlots() const noexcept { return m_roomSlots; }
    int32_t CurrentRoomSlotIndex() const noexcept { return m_currentRoomSlotIndex; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_roomSlotTemplate", s.m_roomSlotTemplate);
        v("m_grid", s.m_grid);
        v("m_birdSprite", s.m_birdSprite);
    }
    // An inactive slot kept in the HUD template; each room gets a copy under the grid.
    Engine::Ref<GUIRoomSlot> m_roomSlotTemplate;
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    Engine::Ref<Engine::Widgets::Sprite> m_birdSprite;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void MoveBirdMarker(Engine::Transform* target, float duration);
    Engine::Routine MoveBirdMarkerLater(Engine::Ref<Engine::Transform> target);

    std::shared_ptr<GameStates::IEventManager> m_bus;
    GameStates::EventHandlerKey m_roomHandler{};
    bool m_registered = false;
    std::vector<Engine::Ref<GUIRoomSlot>> m_roomSlots;
    int32_t m_currentRoomSlotIndex = 0;
};

class GUIHuntLevelPanel : public KXBehaviour {
public:
    static inline const std::string HuntObjectTexturePath = std::string("HuntObjectTextures/") + "CakeHunt";

    void Init(int32_t targetAmount);
    void UpdateLabel(int32_t huntObjectsCollected);
    void HuntObjectCollected(float progressionPercent, int32_t huntObjectsCollected);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_slider", s.m_slider);
        v("m_label", s.m_label);
        v("m_huntObjectIcon", s.m_huntObjectIcon);
    }
    Engine::Ref<Engine::Widgets::ProgressBar> m_slider;
    Engine::Ref<Engine::Widgets::Label> m_label;
    Engine::Ref<Engine::Widgets::Texture> m_huntObjectIcon;

private:
    int32_t m_targetAmountOfHuntObjects = 0;
};

}  // namespace Brask::Tezra::RunScreens

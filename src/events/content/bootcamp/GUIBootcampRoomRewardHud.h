#pragma once
// The bootcamp run's room-reward strip: one slot per room with its eagle coins, the current room's
// slot marked active. Each completed room's slot turns inactive; a room whose reward was not
// claimed in an earlier run plays the collect animation, the coin counter (which pushes the score
// panel aside meanwhile), the coin sound and five coins flying to the counter. Between the first
// and the last room the strip then slides one cell to the left, and the next slot turns active.
// Completed rooms are worked off one after the other; rooms past the last change nothing. A run
// without room rewards shows no strip.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "game/ports/events/BootcampRoomRewardHud.h"
#include "ui/widgets/ParticleHelpers.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Grid;
class Label;
class Sprite;
class Widget;
}  // namespace Engine::Widgets
namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
}

namespace Brask::Tezra::Events::Bootcamp {

// The glow of a coin, through the competitive modes' view on `glowObject` (none: no glow).
void BootcampSetCoinGlow(Engine::GameObject* glowObject, bool active);

class GUIBootcampRoomRewardSlot : public KXBehaviour {
public:
    static constexpr Engine::Color TintColor{0.396f, 0.396f, 0.396f, 1.0f};
    static constexpr float TINT_DURATION = 0.66f;

    void SetText(const std::string& text);
    // Coin and amount tinted, the checkmark shown.
    void SetClaimed();
    void SetCoinGlowActive(bool active);
    void DisableConnector();
    void SetSpriteActive(bool active);
    // Punches the coin, pops the checkmark in and tints the coin and amount; the glow goes at once.
    Engine::Tweening::Sequence PlayCollectAnimation();
    Engine::Tweening::Sequence GetTintSequence();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_label", s.m_label);
        v("m_coinIcon", s.m_coinIcon);
        v("m_checkmarkIcon", s.m_checkmarkIcon);
        v("m_slotSprite", s.m_slotSprite);
        v("m_connectorSprite", s.m_connectorSprite);
        v("m_activeSprite", s.m_activeSprite);
        v("m_inactiveSprite", s.m_inactiveSprite);
        v("m_eagleCoinGlowView", s.m_eagleCoinGlowView);
    }

    Engine::Ref<Engine::Widgets::Label> m_label;
    Engine::Ref<Engine::Widgets::Widget> m_coinIcon;
    Engine::Ref<Engine::Transform> m_checkmarkIcon;
    Engine::Ref<Engine::Widgets::Sprite> m_slotSprite;
    Engine::Ref<Engine::GameObject> m_connectorSprite;
    std::string m_activeSprite;
    std::string m_inactiveSprite;
    Engine::Ref<Engine::GameObject> m_eagleCoinGlowView;
};

class GUIBootcampRoomRewardCounter : public KXBehaviour {
public:
    static constexpr float IN_OUT_DURATION = 0.7f;
    static constexpr float PUNCH_DELAY = 0.9f;
    static constexpr float PUNCH_DURATION = 0.5f;
    static constexpr float DISPLAY_INTERVAL = 1.2f;
    static constexpr float MOVE_DISTANCE = 350.0f;

    // Label "0", parked out of sight to the right.
    void Init(bool coinShouldGlow);
    // Slides in, punches while adding `reward` to the total, and slides out again.
    Engine::Tweening::Sequence PlayDisplayAnimation(int32_t reward);
    Engine::Tweening::Sequence GetPunchSequence();
    void UpdateCoinCount();
    // The full length of the last display animation, in seconds.
    float AnimationDuration() const noexcept { return m_totalAnimDuration; }
    int32_t CoinCount() const noexcept { return m_coinCount; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_label", s.m_label);
        v("m_coinIcon", s.m_coinIcon);
        v("m_eagleCoinGlowView", s.m_eagleCoinGlowView);
    }

    Engine::Ref<Engine::Widgets::Label> m_label;
    Engine::Ref<Engine::Transform> m_coinIcon;
    Engine::Ref<Engine::GameObject> m_eagleCoinGlowView;

private:
    Engine::Tweening::Tween MoveX(float x, float duration);

    int32_t m_coinCount = 0;
    int32_t m_reward = 0;
    float m_totalAnimDuration = 0.0f;
    Engine::Vector3 m_inPos{};
    Engine::Vector3 m_outPos{};
};

class GUIBootcampRoomRewardHud : public KXBehaviour, public IGUIBootcampRoomRewardHud {
public:
    static constexpr float COUNTER_POS_OFFSET = 55.0f;
    static constexpr float GRID_MOVE_DURATION = 2.0f;
    static constexpr int32_t COIN_PARTICLES = 5;
    static constexpr const char* COIN_SOUND = "Interface/DsC/Shop/AquilorCoin";
    static constexpr float COIN_SOUND_DELAY = 1.0f;

    void Init(int32_t claimedRewards, const std::vector<int32_t>& roomRewards, bool coinsShouldGlow) override;

    void OnGameRoomEvent(const GameStates::GameRoomEventArgs& args);
    Engine::Routine OnCompletedRoom();
    Engine::Routine IncrementCounter();
    Engine::Routine AdvanceGrid();
    Engine::Tweening::Tween PlayAdvanceGridAnimation();
    void InitializeCoinCounter();
    void PlayCoinsEffect(Engine::Vector3 position);
    bool HasCompletedLastRoom() const;
    bool IsFirstRoom() const;
    bool IsLastRoom() const;

    int32_t CurrentRoomIndex() const noexcept { return m_currentRoomIndex; }
    const std::vector<GUIBootcampRoomRewardSlot*>& Slots() const noexcept { return m_slots; }
    GUIBootcampRoomRewardCounter* CoinCounter() const noexcept { return m_coinCounter; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_slotTemplate", s.m_slotTemplate);
        v("m_coinCounterTemplate", s.m_coinCounterTemplate);
        v("m_coinCounterParent", s.m_coinCounterParent);
        v("m_coinsEffect", s.m_coinsEffect);
    }

    Engine::Ref<Engine::GameObject> m_slotTemplate;
    Engine::Ref<Engine::GameObject> m_coinCounterTemplate;
    Engine::Ref<Engine::Transform> m_coinCounterParent;
    Engine::Ref<UI::ParticleSystemLerper> m_coinsEffect;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateSlots();
    void SetInitialPosition();
    Engine::Routine WorkOffCompletedRooms();
    float CellWidth() const;

    Engine::Ref<Engine::Widgets::Grid> m_grid;
    std::vector<GUIBootcampRoomRewardSlot*> m_slots;
    int32_t m_roomsClaimed = 0;
    int32_t m_currentRoomIndex = 0;
    std::vector<int32_t> m_roomRewards;
    GUIBootcampRoomRewardSlot* m_currentSlot = nullptr;
    GUIBootcampRoomRewardCounter* m_coinCounter = nullptr;
    bool m_coinsShouldGlow = false;
    int32_t m_pendingRooms = 0;
    bool m_workingOff = false;
    Run::BusSubscriptions m_subscriptions;
};

// Registers the strip's components that templates name.
void RegisterBootcampRoomRewardComponents();

}  // namespace Brask::Tezra::Events::Bootcamp

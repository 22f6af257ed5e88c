#pragma once
// The popup that hands over a spell found on the saga map: a large view of the spell with the
// found message, a tap hint that fades in after a moment, and any tap (after the first second)
// or the gamepad's A closes it. Opening it records the pickup: the player data controller hears
// the pickup event, marks the level's pickup collected, adds the spell cards and saves, whether
// or not the player ever taps. The callers wait until it is closed.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Vector.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Label.h"
#include "player/sections/saga/ILevelResources.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/ports/shell/OutInput.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Level {
class LevelProxy;
}

namespace Brask::Tezra::RunScreens {

// For the audio: with a pickup, the spell's load sound and "Misc/WhooshMid"; with a close sound,
// that sound.
struct SpellUnlockedAudioEventArgs {
    std::optional<Levels::LevelPickup> LevelPickup;
    std::optional<std::string> PopupCloseAudio;
};

struct UnlockSpellPopupServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    std::function<std::string(const std::string& key)> Localize;
    // The name key of the card template of a spell; empty when there is none.
    std::function<std::string(const std::string& spellId)> SpellNameKey;
    // The visual template of a spell; null when there is none.
    std::function<const Engine::GameObject*(const std::string& spellId)> SpellVisualTemplate;
    // A touch began, or a key went down, this frame.
    std::function<bool()> InputActivity;

    static UnlockSpellPopupServices FromServiceLocator();
    std::string Text(const std::string& key) const { return Localize ? Localize(key) : key; }
};

class GUIUnlockSpellPopup : public UI::GUIFullscreenPopup, public StartScreen::IOutInput {
public:
    static constexpr const char* TopMessageKey = "Chest-Spell-Message";
    static constexpr const char* CloseSound = "Misc/WhooshLow";
    static constexpr const char* QuickHintSpell = "MagicDuck";
    static constexpr float QuickHintSeconds = 1.0f;
    static constexpr float HintSeconds = 4.0f;

    // No layer of its own, the back button shown, interaction blocked.
    struct InitContext : InitContextBase {
        InitContext() : InitContextBase(nullptr, false, true) {}
        Levels::LevelPickup Pickup;
        std::shared_ptr<Level::LevelProxy> LevelProxy;
        // None: the service locator's.
        std::optional<UnlockSpellPopupServices> Services;
    };

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    // The A short press while the popup owns the keys closes it at the next accepted frame.
    void OnInputEvent(const StartScreen::OnOutInputEvent& input) override;

    Engine::GameObject* SpellView() const { return m_spellView.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_contentParent", s.m_contentParent);
        v("m_contentRenderQueue", s.m_contentRenderQueue);
        v("m_visualsScale", s.m_visualsScale);
        v("m_durationBeforeAcceptingInput", s.m_durationBeforeAcceptingInput);
        v("m_topMessage", s.m_topMessage);
        v("m_tapLabelTween", s.m_tapLabelTween);
    }

    Engine::Ref<Engine::Transform> m_contentParent;
    int32_t m_contentRenderQueue = 0;
    Engine::Vector3 m_visualsScale = Engine::Vector3::One();
    float m_durationBeforeAcceptingInput = 1.0f;
    Engine::Ref<Engine::Widgets::Label> m_topMessage;
    Engine::Ref<Engine::AlphaTween> m_tapLabelTween;

protected:
    // Waits out the input delay (game time), then closes on the first input.
    void Update() override;
    void OnDestroy() override;

private:
    void ShowSpell();
    Engine::Routine ShowHint(float seconds);
    void Close();
    void StopListeningToInput();

    UnlockSpellPopupServices m_services;
    Levels::LevelPickup m_pickup;
    std::shared_ptr<Level::LevelProxy> m_levelProxy;
    Engine::Ref<Engine::GameObject> m_spellView;
    bool isClickd = false;
    // Seconds of game time until input counts; none before Init and after the close.
    std::optional<float> m_inputDelayLeft;
    Engine::Coroutine m_hint;
    std::optional<uint64_t> m_inputHandler;
};

}  // namespace Brask::Tezra::RunScreens

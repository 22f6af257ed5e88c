#pragma once
// The screen the gameplay event hub shows when the bird reaches the end of the board, and the
// flock that celebrates on it: one bird for single-bird and guest-bird events, the whole flock
// for the anniversary event, the template's flock for any other kind.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "ui/ports/events/GameplayCompletionScreen.h"

namespace Engine {
class PlayTween;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::UI {
class VisualBirdFlock;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Saga {
class IGuestBirdSelection;
}

namespace Brask::Tezra::Events::Gameplay {

class IGuiGameplayEventVisualCompletion {
public:
    virtual ~IGuiGameplayEventVisualCompletion() = default;
    virtual void ShowFlock() = 0;
};

class GuiGameplayEventVisualCompletionBase : public IGuiGameplayEventVisualCompletion {
public:
    // The flock is a scene component: it must outlive ShowFlock.
    GuiGameplayEventVisualCompletionBase(UI::VisualBirdFlock* flock,
                                         std::shared_ptr<const GameServer::Common::Models::Events::Event> evt)
        : m_visualBirdFlock(flock), m_evt(std::move(evt)) {}
    void ShowFlock() override {}

protected:
    UI::VisualBirdFlock* m_visualBirdFlock;
    std::shared_ptr<const GameServer::Common::Models::Events::Event> m_evt;
};

// One bird at the bird transform: the event's own (single-bird events, the feather meter).
class GuiGameplaySingleBirdEventVisualCompletion : public GuiGameplayEventVisualCompletionBase {
public:
    GuiGameplaySingleBirdEventVisualCompletion(UI::VisualBirdFlock* flock,
                                               std::shared_ptr<const GameServer::Common::Models::Events::Event> evt,
                                               Engine::Transform* birdTransform);
    void ShowFlock() override;
    // The bird last shown; empty before ShowFlock.
    const std::string& ShownBird() const noexcept { return m_shownBird; }

protected:
    void ShowBird(const std::string& birdId);
    Engine::Transform* m_birdTransform;
    std::string m_shownBird;
};

// One bird at the bird transform: the selected guest bird.
class GuiGameplayGuestBirdsEventVisualCompletion final : public GuiGameplaySingleBirdEventVisualCompletion {
public:
    GuiGameplayGuestBirdsEventVisualCompletion(UI::VisualBirdFlock* flock,
                                               std::shared_ptr<const GameServer::Common::Models::Events::Event> evt,
                                               std::shared_ptr<Saga::IGuestBirdSelection> guestBirdController,
                                               Engine::Transform* birdTransform);
    void ShowFlock() override;

private:
    std::shared_ptr<Saga::IGuestBirdSelection> m_guestBirdController;
};

// The whole flock, guest birds left out.
class GuiGameplayTenthAnniversaryEventVisualCompletion final : public GuiGameplayEventVisualCompletionBase {
public:
    using GuiGameplayEventVisualCompletionBase::GuiGameplayEventVisualCompletionBase;
    void ShowFlock() override;
};

class GuiGameplayEventVisualCompletionHandler {
public:
    static constexpr int32_t CompletionRenderQueue = 3610;
    // Picks the first matching kind and shows its flock at once; other kinds leave the flock as it
    // is. A guest-bird event without a guest-bird controller shows nothing and logs.
    void SetVisualFlock(UI::VisualBirdFlock* flock,
                        std::shared_ptr<const GameServer::Common::Models::Events::Event> evt,
                        std::shared_ptr<Saga::IGuestBirdSelection> guestBirdController,
                        Engine::Transform* birdTransform);
    // None when the kind has no flock of its own.
    const IGuiGameplayEventVisualCompletion* EventVisualCompletion() const { return m_eventVisualCompletion.get(); }

private:
    std::unique_ptr<IGuiGameplayEventVisualCompletion> m_eventVisualCompletion;
};

class GUIGameplayCompletionScreen : public KXBehaviour, public IGUIGameplayCompletionScreen {
public:
    // The shipped screen, for owners that instantiate it under their completion parent.
    static constexpr const char* TemplatePath = "UI/Events/GUIGameplayCompletionScreen";
    static constexpr const char* WhooshSound = "Misc/WhooshMid";
    static constexpr const char* ConfettiSound = "Interface/Clans/ClanChest/Confetti";
    static constexpr float ConfettiDelay = 0.5f;

    // Left empty: the service locator's.
    void SetGuestBirds(std::shared_ptr<Saga::IGuestBirdSelection> guestBirds) { m_guestBirds = std::move(guestBirds); }
    void SetLocalization(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization) {
        m_localization = std::move(localization);
    }
    const GuiGameplayEventVisualCompletionHandler& VisualCompletion() const { return m_visualCompletion; }

    void SetExited(std::function<void()> exited) override { m_exited = std::move(exited); }
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer,
              std::shared_ptr<const GameServer::Common::Models::Events::Event> event) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_visualBirdFlock", s.m_visualBirdFlock);
        v("m_singleBirdTransform", s.m_singleBirdTransform);
        v("m_messageLabel", s.m_messageLabel);
        v("m_waitTime", s.m_waitTime);
        v("m_playTween", s.m_playTween);
    }

private:
    Engine::Routine WaitAndExit();
    Engine::Routine PostDelayed(std::string sound, float delay);

    std::function<void()> m_exited;
    Engine::Ref<UI::VisualBirdFlock> m_visualBirdFlock;
    Engine::Ref<Engine::Transform> m_singleBirdTransform;
    Engine::Ref<Engine::Widgets::Label> m_messageLabel;
    float m_waitTime = 3.0f;
    Engine::Ref<Engine::PlayTween> m_playTween;
    std::shared_ptr<Saga::IGuestBirdSelection> m_guestBirds;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    GuiGameplayEventVisualCompletionHandler m_visualCompletion;
};

}  // namespace Brask::Tezra::Events::Gameplay

#pragma once
// The screens around a run of a gameplay event's level: the result screen the post-run handler
// shows (won or lost, with the event's bird), the information button of the hat adventure, and
// the service that shows the result screen for the post-run handler.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "game/ports/events/PostRunEventServices.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine
namespace Brask::Tezra::Run {
class GUIFlairBanner;
}
namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
class VisualBirdFlock;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Costumes {
class ICostumeLoader;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Social {
class IMoreInfoPopups;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class Event;
class GameplayEventConfiguration;
}

namespace Brask::Tezra::Events::Gameplay {

class GUIGameplayEventResultScreen : public UI::GUIFullscreenPopup {
public:
    static constexpr const char* TemplatePath = "UI/Events/GUIGameplayEventResultScreen";
    // The bird shown for events without one of their own.
    static constexpr const char* DefaultBird = "DarEzid";

    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        InitContext(int32_t level, bool completedLevel,
                    std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration> event)
            : InitContextBase(nullptr, false, true),
              Level(level),
              CompletedLevel(completedLevel),
              Event(std::move(event)) {}
        // 1-based, counting level tiles only.
        int32_t Level;
        // The run was won.
        bool CompletedLevel;
        std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration> Event;
    };

    // Left empty: the service locator's and the process's localisation; without a costume loader
    // a costume event shows the default bird (logged).
    struct Services {
        std::shared_ptr<Costumes::ICostumeLoader> CostumeLoader;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // ArgumentException without a result context.
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void Show(std::function<void()> onDone = {}) override;

    // Real seconds the post-run handler lets the screen stand.
    float IdleTime() const noexcept { return m_idleTime; }
    UI::VisualBirdFlock* VisualBirdFlock() const;
    // The bird and set the flock was asked to show (empty before Init).
    const std::string& ShownBird() const noexcept { return m_shownBird; }
    const std::string& ShownSet() const noexcept { return m_shownSet; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("IdleTime", s.m_idleTime);
        v("m_animator", s.m_animator);
        v("m_titleFlair", s.m_titleFlair);
        v("m_infoFlair", s.m_infoFlair);
        v("m_delayBeforeText", s.m_delayBeforeText);
        v("m_birdParent", s.m_birdParent);
        v("m_birdFlock", s.m_birdFlock);
    }

private:
    void ShowBird();
    Engine::Routine WriteBanners(std::string title, std::string info, float delay);

    float m_idleTime = 3.0f;
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Run::GUIFlairBanner> m_titleFlair;
    Engine::Ref<Run::GUIFlairBanner> m_infoFlair;
    float m_delayBeforeText = 0.5f;
    Engine::Ref<Engine::GameObject> m_birdParent;
    Engine::Ref<UI::VisualBirdFlock> m_birdFlock;
    std::shared_ptr<InitContext> m_context;
    std::vector<Engine::Ref<Engine::Animator>> m_birdAnimator;
    std::string m_shownBird;
    std::string m_shownSet;
    Services m_services;
};

// The hub's information button: shown for the hat adventure only.
class GUIGameplayEventInfoHandler : public KXBehaviour {
public:
    static constexpr const char* InfoHeader = "Clan-Event-Information-Header";

    // Left empty: the service locator's.
    void SetMoreInfoPopups(std::shared_ptr<Social::IMoreInfoPopups> popups) { m_moreInfo = std::move(popups); }
    void Initialize(std::shared_ptr<UI::UIInteractionLayer> layer,
                    std::shared_ptr<const GameServer::Common::Models::Events::Event> event);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_infoPopupButton", s.m_infoPopupButton);
    }

private:
    std::shared_ptr<UI::UIOperation> OnInfoPressed();

    Engine::Ref<UI::GUI::Button> m_infoPopupButton;
    std::shared_ptr<Social::IMoreInfoPopups> m_moreInfo;
};

// Shows the gameplay event's result screen and the eagle bootcamp's room reward popup from their
// templates on the full-screen popup stack.
class GameplayEventResultScreens final : public IEventResultScreens {
public:
    // Null: the UI core's stack at each call.
    explicit GameplayEventResultScreens(std::function<UI::IFullScreenPopupStack*()> popupStack = {});

    std::optional<float> ShowGameplayEventResultScreen(
        int32_t level, bool completedLevel,
        std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration> event) override;
    std::shared_ptr<IBootcampRoomRewardPopup> ShowBootcampRoomRewardPopup(
        int32_t roomsCleared, int32_t coinsRewarded, std::optional<int32_t> coinRushMultiplier) override;

private:
    std::function<UI::IFullScreenPopupStack*()> m_popupStack;
};

// Registers the gameplay event screens' components that templates name.
void RegisterGameplayEventScreenComponents();

}  // namespace Brask::Tezra::Events::Gameplay

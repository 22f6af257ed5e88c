#pragma once
// The bootcamp lobby's first-visit walkthrough: the advisor ("Aquilor") explains the lobby in five
// steps, lifting the eagle-points and the avatar panels above the popup while it speaks of them
// (an explicit render queue, restored with the panel's own mode afterwards);
// each step waits its time, then for a tap (a tap during the wait does not count). The popup
// closes itself at the end.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Panel.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::ScoreTournament {

// The bootcamp's advisor came on screen (true) or left it (false).
struct AquilorAdvisorAudioEventArgs {
    bool IsOnScreen = false;
};
// The tutorial highlights a part of the lobby.
struct DailyScoreChallengeTutorialAudioEventArgs {
    bool OnHighlight = false;
};

class GUIDailyScoreChallengeTutorial final : public UI::GUIPopup {
public:
    static constexpr int32_t HIGHLIGHTED_RENDER_QUEUE = 3620;
    static constexpr const char* AdvisorCharacter = "Aquilor";

    struct InitContext final : UI::GUIPopup::InitContextBase {
        Engine::Ref<Engine::Widgets::Panel> AquilorPoints;
        Engine::Ref<Engine::Widgets::Panel> PlayerInfo;
        Engine::Ref<Engine::PlayTween> EaglePointsPlayTween;
        Engine::Ref<Engine::PlayTween> AvatarPlayTween;
    };

    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        // The advisor says the localised text of the key (infinitely long, on the right, as
        // AdvisorCharacter); AdvisorHide hides it.
        std::function<void(const std::string& key)> AdvisorSay;
        std::function<void()> AdvisorHide;
        // A tap this frame.
        std::function<bool()> InputActivity;
        // Closes the popup; its own BackAfterTween by default.
        std::function<void()> Close;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    // Keeps the context, announces the advisor and starts the walkthrough (Init's last step).
    void StartWalkthrough(std::shared_ptr<InitContext> context);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_waitBeforeInteraction", s.m_waitBeforeInteraction);
        v("m_waitBeforeEnd", s.m_waitBeforeEnd);
        v("m_seasonTab", s.m_seasonTab);
    }
    float m_waitBeforeInteraction = 0.0f;
    float m_waitBeforeEnd = 0.0f;
    Engine::Ref<Engine::GameObject> m_seasonTab;

private:
    static Engine::Routine Walkthrough(Engine::Ref<GUIDailyScoreChallengeTutorial> self);
    static Engine::Routine WaitThenTap(Engine::Ref<GUIDailyScoreChallengeTutorial> self);
    void Say(const std::string& key);
    void Highlight(bool on);
    void Lift(Engine::Widgets::Panel* panel);
    void Restore(Engine::Widgets::Panel* panel);

    Services m_services;
    std::shared_ptr<InitContext> m_context;
    int32_t m_oldRenderQueue = 0;
    Engine::Widgets::RenderQueueMode m_oldRenderQueueMode = Engine::Widgets::RenderQueueMode::Automatic;
};

}  // namespace Brask::Tezra::ScoreTournament

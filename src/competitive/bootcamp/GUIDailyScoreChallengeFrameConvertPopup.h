#pragma once
// The popup that turns the finished season's frame into eagle coins: it shows the player's frame
// and the coins paid, plays the conversion and, 4 seconds of real time after it opened, counts the
// eagle coin bar up by the amount (nothing for 0). Its OK button closes it. Open shows it from its
// template on the UI core's popup stack; the routine ends when it has closed.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "competitive/bootcamp/DailyScoreChallengeRewardOverlay.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "ui/core/GUIPopup.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::UI::Components {
class IAnimatedInventoryBarPresenter;
}

namespace Brask::Tezra::ScoreTournament {

// Sent for the sounds of the reward flow ("FrameToReward", "AquilorCoin").
struct DailyScoreChallengeRewardFlowAudioEventArgs {
    explicit DailyScoreChallengeRewardFlowAudioEventArgs(std::string eventName) : EventName(std::move(eventName)) {}
    std::string EventName;
};

class GUIDailyScoreChallengeFrameConvertPopup final : public UI::GUIPopup {
public:
    static constexpr float CoinBarDelaySeconds = 4.0f;
    static constexpr const char* ConvertState = "FrameConvertToReward";
    static constexpr const char* TemplatePath = "UI/DailyScoreChallenge/GUIDailyScoreChallengeFrameConvertPopup";

    struct InitContext final : UI::GUIPopup::InitContextBase {
        FrameConvertRequest Request;
    };
    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<Frameworks::Localization::ILocale> Locale;
        // Puts the player's frame and picture on the photo-or-avatar widget; by default the widget
        // on m_photoOrAvatar, with the local player's avatar.
        std::function<void(const FrameConvertRequest&)> SetFrame;
        std::function<std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter>()> EagleCoinBar;
        std::function<int32_t()> EagleCoins;
        // Closes the popup; its own BackAfterTween by default.
        std::function<void()> Close;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // Shows the popup for the request at once and answers a routine that ends when it has closed;
    // a failure to show it is logged and the routine ends at once.
    static Engine::Routine Open(FrameConvertRequest request);

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    // Init's own part.
    void Setup(std::shared_ptr<InitContext> context);
    std::shared_ptr<UI::UIOperation> OnOkPressed();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_animator", s.m_animator);
        v("m_photoOrAvatar", s.m_photoOrAvatar);
        v("m_okButton", s.m_okButton);
        v("m_effectContainer", s.m_effectContainer);
        v("m_amountLabel", s.m_amountLabel);
    }
    Engine::Ref<Engine::Animator> m_animator;
    // The object carrying the photo-or-avatar widget.
    Engine::Ref<Engine::GameObject> m_photoOrAvatar;
    Engine::Ref<UI::AnimatedButton> m_okButton;
    Engine::Ref<Engine::GameObject> m_effectContainer;
    Engine::Ref<Engine::Widgets::Label> m_amountLabel;

private:
    static Engine::Routine UntilClosed(Engine::Ref<GUIDailyScoreChallengeFrameConvertPopup> popup);
    static Engine::Routine CountCoins(Engine::Ref<GUIDailyScoreChallengeFrameConvertPopup> self, int32_t amount);
    void ResolveServices();
    void ShowLocalPlayersFrame(const FrameConvertRequest& request);

    Services m_services;
    std::shared_ptr<InitContext> m_context;
};

}  // namespace Brask::Tezra::ScoreTournament

#pragma once
// An end screen of the jetpack run (no flow opens it yet): it slides in with the ending texts,
// hands out one reward after a wait and slides out once it has stayed its time. Both waits run in
// real time. The reward's hand-out alone ends the screen: Exited runs, then the screen goes
// inactive.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "rewards/core/IReward.h"
#include "server/model/rewards/RewardSource.h"

namespace Engine {
class GameObject;
class PlayTween;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Events::JetpackRun {

class GUIJetpackCompletionScreen final : public KXBehaviour {
public:
    static constexpr const char* HeaderKey = "Flappy-Hatchling-Ending-Top";
    static constexpr const char* WhooshSound = "Misc/WhooshMid";
    static constexpr const char* ConfettiSound = "Interface/Clans/ClanChest/Confetti";
    static constexpr float ConfettiDelay = 0.5f;
    static constexpr int32_t RewardRenderQueue = 4000;

    struct Services {
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        static Services FromServiceLocator();
    };

    // Services missing at Init are the service locator's.
    void SetServices(Services services) { m_services = std::move(services); }
    // `bottomMessage` is a localisation key. Starts the stay and the hand-out.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, const std::string& bottomMessage,
              Rewards::RewardPtr reward, GameServer::Common::Models::Rewards::RewardSource rewardSource);

    // Run once the reward has been handed out.
    std::function<void()> Exited;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_headerLabel", s.m_headerLabel);
        v("m_messageLabel", s.m_messageLabel);
        v("m_waitTime", s.m_waitTime);
        v("m_rewardStartTime", s.m_rewardStartTime);
        v("m_playTweenIn", s.m_playTweenIn);
        v("m_playTweenOut", s.m_playTweenOut);
        v("m_rewardArtParent", s.m_rewardArtParent);
        v("m_rewardContainer", s.m_rewardContainer);
    }

    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_messageLabel;
    float m_waitTime = 0.0f;
    float m_rewardStartTime = 0.0f;
    std::vector<Engine::Ref<Engine::PlayTween>> m_playTweenIn;
    std::vector<Engine::Ref<Engine::PlayTween>> m_playTweenOut;
    // Not used by the screen.
    Engine::Ref<Engine::GameObject> m_rewardArtParent;
    Engine::Ref<Engine::GameObject> m_rewardContainer;

private:
    static Engine::Routine Stay(Engine::Ref<GUIJetpackCompletionScreen> self);
    static Engine::Routine HandOut(Engine::Ref<GUIJetpackCompletionScreen> self);
    static Engine::Routine PostLater(Engine::Ref<GUIJetpackCompletionScreen> self, std::string sound, float delay);

    Services m_services;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    Rewards::RewardList m_rewards;
    GameServer::Common::Models::Rewards::RewardSource m_rewardSource{};
};

}  // namespace Brask::Tezra::Events::JetpackRun

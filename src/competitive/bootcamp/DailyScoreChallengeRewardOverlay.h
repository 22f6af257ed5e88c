#pragma once
// What the bootcamp lobby hands out: the previous tournament's eagle points and eagle coins
// through the reward system's handout (with the finishing position as caption), the season's
// reward through the frame-convert popup, and the Aquilor message popup that speaks a list of
// messages, each closed by a tap after its wait (a tap during the wait does not count). A message
// popup given no message closes at once.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "competitive/bootcamp/GUIDailyScoreChallengeTutorial.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardData.h"
#include "rewards/core/RewardRecords.h"
#include "server/model/tournaments/ScoreTournamentRequests.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards

namespace Brask::Tezra::ScoreTournament {

// What the frame-convert popup is opened with.
struct FrameConvertRequest {
    std::string PlayerId;
    int32_t FrameXp = 0;
    int32_t LastSeason = 0;
    int32_t Amount = 0;
};

class GUIDailyScoreChallengeRewardOverlay final : public KXBehaviour {
public:
    static constexpr const char* GlobalFinishKey = "AQB-Global-Finish";
    static constexpr const char* LocalFinishKey = "AQB-Local-Finish";
    using RewardResponse = GameServer::Common::Http::Tournaments::ScoreTournamentRewardResponse;
    using SeasonReward = GameServer::Common::Models::Tournaments::ScoreTournamentSeasonReward;

    struct Services {
        std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        std::shared_ptr<GameStates::IEventManager> Events;
        std::function<std::string(const std::string& key)> Localize;
        std::function<std::string()> LocalPlayerId;
        std::function<int32_t()> LastSeason;
        // Shows the frame-convert popup when called; the routine ends when it has closed.
        std::function<Engine::Routine(FrameConvertRequest)> ShowFrameConvert;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // Positions are 1-based ranks; without a local one no coins are handed out here.
    Engine::Routine ClaimTournamentRewards(RewardResponse rewardResponse, std::optional<int32_t> localPosition,
                                           int32_t globalPosition);
    Engine::Routine ClaimSeasonRewards(SeasonReward response);

    static bool HasPointsReward(int32_t newXp, int32_t oldXp) { return newXp - oldXp > 0; }
    static int32_t GetXpEarned(int32_t newXp, int32_t oldXp) { return newXp - oldXp; }
    static bool HasCoinReward(int32_t earnedCoins, std::optional<int32_t> localPosition) {
        return localPosition.has_value() && earnedCoins > 0;
    }
    // {"RewardType": "EagleCoin", "Amount": coins} and "CoinRushMultiplier" only with a multiplier.
    static Rewards::RewardData CreateRewardData(int32_t earnedCoins, std::optional<int32_t> coinRushMultiplier);
    static Rewards::RewardData CreatePointsRewardData(int32_t xpEarned);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_headerLabel", s.m_headerLabel);
        v("m_topMessageLabel", s.m_topMessageLabel);
    }
    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_topMessageLabel;

private:
    static Engine::Routine Tournament(Engine::Ref<GUIDailyScoreChallengeRewardOverlay> self, RewardResponse response,
                                      std::optional<int32_t> localPosition, int32_t globalPosition);
    static Engine::Routine Season(Engine::Ref<GUIDailyScoreChallengeRewardOverlay> self, SeasonReward response);
    void ResolveServices();
    void ShowLabels(bool shown);
    void Caption(const std::string& text);

    Services m_services;
};

class GUIDailyScoreChallengeAquilorMessage final : public UI::GUIPopup {
public:
    struct InitContext final : UI::GUIPopup::InitContextBase {
        // Already localised.
        std::vector<std::string> Messages;
    };
    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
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
    // Init's own part: the character smiles, the advisor sound, then the messages (or, with none,
    // the close).
    void Setup(std::shared_ptr<InitContext> context);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_loader", s.m_loader);
        v("m_bubbleAnimator", s.m_bubbleAnimator);
        v("m_waitBeforeEnd", s.m_waitBeforeEnd);
        v("m_waitBeforeInteraction", s.m_waitBeforeInteraction);
        v("m_speechLabel", s.m_speechLabel);
    }
    Engine::Ref<Engine::GameObject> m_loader;
    Engine::Ref<Engine::Animator> m_bubbleAnimator;
    float m_waitBeforeEnd = 0.0f;
    float m_waitBeforeInteraction = 0.0f;
    Engine::Ref<Engine::Widgets::Label> m_speechLabel;

private:
    static Engine::Routine Speak(Engine::Ref<GUIDailyScoreChallengeAquilorMessage> self);
    void Leave();

    Services m_services;
    Engine::Ref<Engine::Animator> m_characterAnimator;
    std::shared_ptr<InitContext> m_context;
};

}  // namespace Brask::Tezra::ScoreTournament

#pragma once
// The full-panel sequences the bracket tournament's tabs play over themselves: a message over the
// duel tab, the result of a finished round, the reward bar's progress after a won round, and the
// hand-out of the final reward. Each is a content component whose Show runs as a routine and hides
// the content at its end; GUIBracketTournamentOverlay runs one content at a time (the first of its
// list of the context's type) and lets a caller wait for the running one. Also the five-step reward
// bar with its reward icon, which the bracket tab shows too.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "competitive/bracket/BracketTournamentAvatar.h"
#include "competitive/bracket/BracketTournamentPlayerInMatch.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/core/IReward.h"
#include "runtime/Enum.h"
#include "server/model/rewards/Reward.h"
#include "ui/components/AnimatedProgressBar.h"

namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards

namespace Brask::Tezra::Competitive::Bracket {

enum class BracketOverlayType : int32_t { Message = 0, EndRoundResult = 1, RewardBarProgression = 2, RewardFlow = 3 };
TEZRA_ENUM(BracketOverlayType, Message, EndRoundResult, RewardBarProgression, RewardFlow)

// What the overlays read outside themselves; members left empty are the process's services.
struct BracketOverlayServices {
    // The localised text of a key.
    std::function<std::string(const std::string& key)> Text;
    // A number in the player's locale.
    std::function<std::string(int32_t value)> Number;
    std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
    std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
    // The icon of a reward with its amount, placed under `parent`; null when none can be made.
    std::function<Engine::GameObject*(const Rewards::RewardPtr& reward, Engine::Transform* parent)> CreateRewardIcon;
    std::function<void(const std::string& eventName)> PostSound;
    static BracketOverlayServices FromServiceLocator();
    // Fills the empty members from `located`.
    void FillFrom(BracketOverlayServices located);
};

class GUIBracketOverlayContentBase : public KXBehaviour {
public:
    class IOverlayContext {
    public:
        virtual ~IOverlayContext() = default;
        virtual BracketOverlayType OverlayType() const = 0;
    };

    void SetServices(BracketOverlayServices services) { m_services = std::move(services); }

    // Waits a frame, then shows the content.
    virtual Engine::Routine Show(std::shared_ptr<IOverlayContext> context);
    virtual void Hide();

protected:
    BracketOverlayServices& Services();
    std::string Text(const std::string& key);
    std::string Number(int32_t value);

private:
    BracketOverlayServices m_services;
    bool m_resolved = false;
};

class GUIBracketRewardProgressBar final : public KXBehaviour {
public:
    using RewardModel = GameServer::Common::Models::Rewards::Reward;

    struct BracketRewardIconSettings {
        GameServer::Common::Models::Rewards::RewardType rewardType{};
        Engine::Vector3 position{};
        // Local Euler angles in degrees.
        Engine::Vector3 rotation{};
        Engine::Vector3 scale{};

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("rewardType", s.rewardType);
            v("position", s.position);
            v("rotation", s.rotation);
            v("scale", s.scale);
        }
    };

    void SetServices(BracketOverlayServices services) { m_services = std::move(services); }

    // "current/total" on the amount label and the bar at once at filledSteps / totalSteps.
    void Init(int32_t currentValue, int32_t totalValue, int32_t filledSteps, int32_t totalSteps,
              const RewardModel& rewardModel);
    // Animates the bar to toStep / the total steps, with the bar's sound, and ends with the animation.
    Engine::Routine Animate(int32_t toStep);
    // Empties the amount, removes the icon and sets the bar to 0 at once.
    void Reset();
    int32_t TotalSteps() const noexcept { return m_totalSteps; }

    Engine::Ref<Engine::Widgets::Label> m_amount;
    Engine::Ref<UI::Components::AnimatedProgressBar> m_progressBar;
    Engine::Ref<Engine::GameObject> m_rewardIcon;
    std::vector<BracketRewardIconSettings> m_iconSettings;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_amount", s.m_amount);
        v("m_progressBar", s.m_progressBar);
        v("m_rewardIcon", s.m_rewardIcon);
        v("m_iconSettings", s.m_iconSettings);
    }

private:
    void InitReward(const RewardModel& rewardModel);
    void CreateRewardContainer(const Rewards::RewardPtr& reward);
    BracketOverlayServices& Services();

    BracketOverlayServices m_services;
    bool m_resolved = false;
    int32_t m_totalSteps = 0;
};

class GUIMessageBracketOverlayContent final : public GUIBracketOverlayContentBase {
public:
    enum class EffectType : int32_t { None = 0, Winning = 1, Losing = 2 };

    struct MessageOverlayContext final : IOverlayContext {
        BracketOverlayType OverlayType() const override { return BracketOverlayType::Message; }
        // Already localised; empty when not shown.
        std::string DisplayText;
        std::string TopText;
        std::string DownText;
        EffectType Effect = EffectType::None;
    };

    struct DisplayEffect {
        EffectType effectType = EffectType::None;
        Engine::Ref<Engine::GameObject> effectRoot;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("effectType", s.effectType);
            v("effectRoot", s.effectRoot);
        }
    };

    Engine::Routine Show(std::shared_ptr<IOverlayContext> context) override;
    void Hide() override;

    Engine::Ref<Engine::Widgets::Label> m_screenText;
    Engine::Ref<Engine::Widgets::Label> m_topText;
    Engine::Ref<Engine::Widgets::Label> m_downText;
    std::vector<DisplayEffect> m_effectList;
    Engine::Ref<Engine::Animator> m_animator;
    std::string m_winAnimationName = "BTE_MessageWinningOverlay";
    std::string m_loseAnimationName = "BTE_MessageLosingOverlay";

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_screenText", s.m_screenText);
        v("m_topText", s.m_topText);
        v("m_downText", s.m_downText);
        v("m_effectList", s.m_effectList);
        v("m_animator", s.m_animator);
        v("m_winAnimationName", s.m_winAnimationName);
        v("m_loseAnimationName", s.m_loseAnimationName);
    }

private:
    Engine::Routine StartOverlayFlow();
    void ActivateEffects(EffectType type, bool active);

    std::shared_ptr<MessageOverlayContext> m_context;
};

TEZRA_ENUM(GUIMessageBracketOverlayContent::EffectType, None, Winning, Losing)

class GUIEndRoundResultOverlayContent final : public GUIBracketOverlayContentBase {
public:
    struct EndRoundResultOverlayContext final : IOverlayContext {
        EndRoundResultOverlayContext(BracketTournamentPlayerInMatch localPlayer,
                                     BracketTournamentPlayerInMatch remotePlayer, std::string roundName)
            : LocalPlayer(std::move(localPlayer)),
              RemotePlayer(std::move(remotePlayer)),
              RoundName(std::move(roundName)) {}
        BracketOverlayType OverlayType() const override { return BracketOverlayType::EndRoundResult; }
        BracketTournamentPlayerInMatch LocalPlayer;
        BracketTournamentPlayerInMatch RemotePlayer;
        std::string RoundName;
    };

    Engine::Routine Show(std::shared_ptr<IOverlayContext> context) override;
    void Hide() override;
    // A draw counts as a loss.
    bool IsLocalPlayerWinner() const noexcept { return m_isLocalPlayerWinner; }

    Engine::Ref<BracketTournamentAvatar> m_playerAvatar;
    Engine::Ref<BracketTournamentAvatar> m_opponentAvatar;
    Engine::Ref<Engine::Widgets::Label> m_titleLabel;
    Engine::Ref<Engine::Widgets::Label> m_messageLabel;
    Engine::Ref<Engine::Animator> m_animator;
    std::string m_endRoundWinAnimationName = "BTE_EndRoundResultWinOverlay";
    std::string m_endRoundLoseAnimationName = "BTE_EndRoundResultLoseOverlay";

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_playerAvatar", s.m_playerAvatar);
        v("m_opponentAvatar", s.m_opponentAvatar);
        v("m_titleLabel", s.m_titleLabel);
        v("m_messageLabel", s.m_messageLabel);
        v("m_animator", s.m_animator);
        v("m_endRoundWinAnimationName", s.m_endRoundWinAnimationName);
        v("m_endRoundLoseAnimationName", s.m_endRoundLoseAnimationName);
    }

private:
    void SetAvatars();
    void SetTexts();
    void MarkAsDefeated();

    std::shared_ptr<EndRoundResultOverlayContext> m_context;
    bool m_isLocalPlayerWinner = true;
};

class GUIRewardBarProgressionOverlayContent final : public GUIBracketOverlayContentBase {
public:
    struct RewardBarProgressionOverlayContext final : IOverlayContext {
        BracketOverlayType OverlayType() const override { return BracketOverlayType::RewardBarProgression; }
        int32_t CurrentEarned = 0;
        int32_t MaxTotalReward = 0;
        int32_t LatestEarnedStep = 0;
        int32_t NextEarnedStep = 0;
        int32_t TotalSteps = 0;
        GameServer::Common::Models::Rewards::Reward RewardModel;
        bool TournamentChampion = false;
    };

    Engine::Routine Show(std::shared_ptr<IOverlayContext> context) override;
    void Hide() override;

    Engine::Ref<GUIBracketRewardProgressBar> m_progressBar;
    Engine::Ref<Engine::Widgets::Label> m_title;
    Engine::Ref<Engine::Widgets::Label> m_message;
    float m_showOverlayIdleTime = 1.5F;
    Engine::Ref<Engine::GameObject> m_thumb;
    Engine::Ref<Engine::Animator> m_animator;
    std::string m_startAnimationName = "PopIn";
    std::string m_idleAnimationName = "RewardBarPopIdle";
    std::string m_endAnimationName = "RewardBarPopOut";

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_progressBar", s.m_progressBar);
        v("m_title", s.m_title);
        v("m_message", s.m_message);
        v("m_showOverlayIdleTime", s.m_showOverlayIdleTime);
        v("m_thumb", s.m_thumb);
        v("m_animator", s.m_animator);
        v("m_startAnimationName", s.m_startAnimationName);
        v("m_idleAnimationName", s.m_idleAnimationName);
        v("m_endAnimationName", s.m_endAnimationName);
    }

private:
    Engine::Routine StartOverlayFlow();

    std::shared_ptr<RewardBarProgressionOverlayContext> m_context;
};

class GUIRewardFlowOverlayContent final : public GUIBracketOverlayContentBase {
public:
    struct RewardFlowOverlayContext final : IOverlayContext {
        BracketOverlayType OverlayType() const override { return BracketOverlayType::RewardFlow; }
        GameServer::Common::Models::Rewards::Reward RewardModel;
    };

    // Hands out a reward already claimed on the server; the content itself stays hidden.
    Engine::Routine Show(std::shared_ptr<IOverlayContext> context) override;

private:
    Engine::Routine RewardFlow();

    std::shared_ptr<RewardFlowOverlayContext> m_context;
};

struct BracketOverlayContent {
    BracketOverlayType Type = BracketOverlayType::Message;
    Engine::Ref<GUIBracketOverlayContentBase> Content;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Type", s.Type);
        v("Content", s.Content);
    }
};

class GUIBracketTournamentOverlay final : public KXBehaviour {
public:
    using IOverlayContext = GUIBracketOverlayContentBase::IOverlayContext;

    // Ends when the content of the context's type has finished; a type without an entry is logged
    // and ends at once.
    Engine::Routine Show(std::shared_ptr<IOverlayContext> context);
    // Ends once no overlay runs; at once when idle.
    Engine::Routine WaitForCurrentOverlay();
    bool IsRunning() const noexcept { return static_cast<bool>(m_runningOverlay); }

    std::vector<BracketOverlayContent> m_bracketOverlay;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_bracketOverlay", s.m_bracketOverlay);
    }

protected:
    void Awake() override;

private:
    Engine::Coroutine m_runningOverlay;
};

void RegisterBracketOverlaySceneComponents();

}  // namespace Brask::Tezra::Competitive::Bracket

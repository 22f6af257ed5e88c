#pragma once
// The handout visualizations of the common reward kinds: avatars, black
// pearls, the wallet currencies, spells, time-limited rewards, eagle points
// and feathers for a bird's card.
//
// Each is created once by the handout screen and shows one reward after the
// other: Initialize takes the reward (InvalidCastException for a reward of
// another class than the one it reads) and resets what the previous reward
// left (the continue flag, texts, containers, panels); Visualize runs until
// the player has pressed continue and cleans up. Text-out waits count real
// time; the eagle points' waits count game time.
//
// Services left empty are read from the service locator when the reward is
// initialised; a missing one leaves its part out.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/routines/Coroutine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/ports/flock/LevellingUpWidgets.h"
#include "rewards/ports/profile/CurrencyBarParticles.h"
#include "rewards/ports/profile/PhotoOrAvatarWidget.h"
#include "rewards/ui/handout/CurrencyRewardVisualizationPresenter.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "runtime/Event.h"

namespace Brask::Tezra::Events {
class IEventController;
}
namespace Brask::Tezra::Rewards::Classes {
class IRewardTuning;
}

namespace Brask::Tezra::Rewards::UI {

[[noreturn]] void ThrowWrongRewardClass(const RewardPtr& reward, const char* visualization);

// The reward as the class a visualization reads; InvalidCastException naming
// the visualization otherwise.
template <class T>
T& RequireReward(const RewardPtr& reward, const char* visualization) {
    auto* typed = dynamic_cast<T*>(reward.get());
    if (!typed) ThrowWrongRewardClass(reward, visualization);
    return *typed;
}

// What several members share: the continue flag, the received line with its
// tweens, and the reward container placed under m_rewardContentParent.
class ReceivedRewardVisualization : public GUIRewardVisualization {
public:
    void SetFastForward(bool value) override { m_fastForward = value; }
    bool FastForward() const noexcept { return m_fastForward; }
    // Null between rewards.
    Engine::GameObject* Container() const { return m_rewardContainer.Get(); }

    Engine::Ref<Engine::Transform> m_rewardContentParent;
    Engine::Ref<Engine::Widgets::Label> m_receivedText;
    Engine::Ref<Engine::AlphaTween> m_textTweenIn;
    Engine::Ref<Engine::AlphaTween> m_textTweenOut;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rewardContentParent", s.m_rewardContentParent);
        v("m_receivedText", s.m_receivedText);
        v("m_textTweenIn", s.m_textTweenIn);
        v("m_textTweenOut", s.m_textTweenOut);
    }

protected:
    // The large container with art (drawn 50 above the render queue) from the
    // reward art of the service locator, placed at the content parent; the
    // container of an earlier reward goes first.
    void CreateContainer(const RewardPtr& reward, int32_t renderQueue);
    void DestroyContainer();
    void PlayTextIn();
    void SetReceivedText(const std::string& text);
    // "Shop-Bonus-System-Earned" with the amount and the reward's name.
    static std::string EarnedText(const IReward& reward);
    // The text fades out in 0.1 s of real time.
    Engine::Routine HideText();
    Engine::Routine WaitForFastForward();
    static void SendRewardSound(const RewardPtr& reward);

    bool m_fastForward = false;

private:
    Engine::Ref<Engine::GameObject> m_rewardContainer;
};

// An avatar for the profile: the picture with the player's frame until
// continue.
class GUIAvatarRewardVisualization final : public GUIRewardVisualization {
public:
    struct PlayerFrame {
        std::string PlayerId;
        int32_t FrameXp = 0;
        int32_t LastSeason = 0;
    };
    struct Services {
        // The local player's frame; by default the player controller's.
        std::function<PlayerFrame()> Frame;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void SetFastForward(bool value) override { m_fastForward = value; }
    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    Engine::Routine Visualize() override;

    // The avatar of a raw identifier: its decimal value, 0 when it is not a number.
    static int32_t AvatarIdOf(const std::string& identifier);

    Engine::Ref<Profile::IPhotoOrAvatarWidget> m_avatar;
    Engine::Ref<Engine::Widgets::Label> m_receivedText;
    Engine::Ref<Engine::AlphaTween> m_textTweenIn;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_avatar", s.m_avatar);
        v("m_receivedText", s.m_receivedText);
        v("m_textTweenIn", s.m_textTweenIn);
    }

private:
    Services m_services;
    RewardPtr m_reward;
    bool m_fastForward = false;
};

// Black pearls: the container, the pearl bar counting up, and the pearl
// party's art while that party runs for a reward whose amount follows events.
class GUIBlackPearlRewardVisualization final : public ReceivedRewardVisualization {
public:
    struct Services {
        std::shared_ptr<Events::IEventController> EventController;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    Engine::Routine Visualize() override;
    // Null unless the party's art is shown.
    Engine::GameObject* PartyArt() const { return m_pearlEventArt.Get(); }

    Engine::Ref<Engine::GameObject> m_pearlEventArtTemplate;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        ReceivedRewardVisualization::SceneFields(v, s);
        v("m_pearlEventArtTemplate", s.m_pearlEventArtTemplate);
    }

private:
    void DestroyPartyArt();

    Services m_services;
    RewardPtr m_reward;
    Engine::Ref<Engine::GameObject> m_pearlEventArt;
};

// The wallet currencies (gems, tickets, keys, food, tokens, event currency,
// saga energy). The screen initialises it with the reward's presenter.
class GUICurrencyRewardVisualization final : public ReceivedRewardVisualization {
public:
    struct Services {
        std::shared_ptr<Profile::ICurrencyBarParticles> Particles;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // NotSupportedException "Not used, this method will be removed from the
    // interface!": the screen calls the presenter's form.
    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    // ArgumentNullException for a null presenter.
    void Initialize(Tezra::UI::UIInteractionLayer* layer,
                    std::shared_ptr<CurrencyRewardVisualizationPresenter> presenter, int32_t renderQueue);
    // The bar counts up; particles fly to it for more than one unit.
    Engine::Routine Visualize() override;

    // The bar a currency's particles fly to; none for the kinds without one.
    static std::optional<Profile::CurrencyBar> BarOf(RewardModels::RewardType type);

private:
    Services m_services;
    std::shared_ptr<CurrencyRewardVisualizationPresenter> m_presenter;
};

// Spells: the container and the spell bar's refresh.
class GUISpellRewardVisualization final : public ReceivedRewardVisualization {
public:
    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    Engine::Routine Visualize() override;

private:
    RewardPtr m_reward;
};

// The received line of a time-limited reward type.
struct RewardReceivedText {
    RewardModels::RewardType RewardType = RewardModels::RewardType::HardCurrency;
    std::string LocalizationKey;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("RewardType", s.RewardType);
        v("LocalizationKey", s.LocalizationKey);
    }
};

// Time-limited rewards: the container and the line of the reward's type
// (formatted with the amount), else the reward's localised name.
class TimedRewardVisualization final : public ReceivedRewardVisualization {
public:
    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    Engine::Routine Visualize() override;

    std::vector<RewardReceivedText> m_rewardReceivedTexts;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        ReceivedRewardVisualization::SceneFields(v, s);
        v("m_rewardReceivedTexts", s.m_rewardReceivedTexts);
    }

private:
    RewardPtr m_reward;
};

// Eagle points: the amount, the player's picture and the frame XP filling
// up. LevellingUpActive is raised with true when the XP transfer starts and
// false once the frame has stopped levelling up.
class GUIEaglePointRewardVisualization final : public GUIRewardVisualization {
public:
    struct PlayerPicture {
        std::string FacebookId;
        int32_t AvatarId = 0;
        int32_t FallbackAvatarId = 1;
    };
    struct Services {
        // The player's frame XP, the reward's included; by default the player controller's.
        std::function<int32_t()> FrameXp;
        std::function<PlayerPicture()> Picture;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void SetFastForward(bool value) override { m_fastForward = value; }
    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    Engine::Routine Visualize() override;
    void SetLevellingState(bool active) { m_levellingUpActive.Raise(active); }
    Runtime::EventSource<bool>& LevellingUpActive() { return m_levellingUpActive; }

    Engine::Ref<Engine::Widgets::Label> m_amountLabel;
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Flock::IFrameLevellingUpWidget> m_frameLevellingUp;
    Engine::Ref<Profile::IPhotoOrAvatarWidget> m_photoOrAvatar;
    float m_giveTokensDelay = 0.5f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_amountLabel", s.m_amountLabel);
        v("m_animator", s.m_animator);
        v("m_frameLevellingUp", s.m_frameLevellingUp);
        v("m_photoOrAvatar", s.m_photoOrAvatar);
        v("m_giveTokensDelay", s.m_giveTokensDelay);
    }

private:
    Engine::Routine AnimateContent();

    Services m_services;
    std::shared_ptr<Tezra::UI::UIInteractionLayer> m_layer;
    int32_t m_gainedXp = 0;
    bool m_fastForward = false;
    Engine::Coroutine m_animation;
    Runtime::Event<bool> m_levellingUpActive;
};

// Feathers for a bird the player has: the card counts the tokens up (with
// its level-ups), with the frenzy's note while a feather frenzy runs for a
// reward whose amount follows events.
class GUIFeatherRewardVisualization final : public GUIRewardVisualization {
public:
    struct Services {
        // The tokens of the player's card of the bird, the reward's included.
        std::function<int32_t(const std::string& birdIdentifier)> CardTokens;
        std::shared_ptr<Events::IEventController> EventController;
        std::shared_ptr<Classes::IRewardTuning> Tuning;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void SetFastForward(bool value) override { m_fastForward = value; }
    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    Engine::Routine Visualize() override;

    Engine::Ref<Flock::ICardLevellingUpWidget> m_cardLevellingUp;
    Engine::Ref<Engine::GameObject> m_eventContainer;
    Engine::Ref<Engine::Widgets::Label> m_featherFrenzyLabel;
    Engine::Ref<Engine::Widgets::Label> m_receivedText;
    Engine::Ref<Engine::AlphaTween> m_textTweenIn;
    Engine::Ref<Engine::AlphaTween> m_textTweenOut;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardLevellingUp", s.m_cardLevellingUp);
        v("m_eventContainer", s.m_eventContainer);
        v("m_featherFrenzyLabel", s.m_featherFrenzyLabel);
        v("m_receivedText", s.m_receivedText);
        v("m_textTweenIn", s.m_textTweenIn);
        v("m_textTweenOut", s.m_textTweenOut);
    }

private:
    void ShowFrenzyNote();

    Services m_services;
    RewardPtr m_reward;
    std::shared_ptr<Tezra::UI::UIInteractionLayer> m_layer;
    bool m_fastForward = false;
};

// A layer handle that does not own the screen's layer (the screen outlives
// its visualizations); null for null.
std::shared_ptr<Tezra::UI::UIInteractionLayer> BorrowLayer(Tezra::UI::UIInteractionLayer* layer);

// Registers the visualizations of the common kinds, the local-event family
// and the jackpot egg by name for object templates.
void RegisterHandoutVisualizationComponents();

}  // namespace Brask::Tezra::Rewards::UI

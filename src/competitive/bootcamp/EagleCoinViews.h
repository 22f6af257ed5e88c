#pragma once
// The eagle-coin views: the handout screen's step for an eagle-coin reward (the coin container,
// the "earned" text, the coin-rush art when the coins were earned under a multiplier above 1, and
// the eagle-coin bar counting up), the coin-rush art's label, and the glow of an eagle-coin slot.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"

namespace Brask::Tezra::ScoreTournament {

class EagleCoinReward;

class CoinRushRewardArtView final : public ::KXBehaviour {
public:
    void SetText(const std::string& text);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_label", s.m_label);
    }

    Engine::Ref<Engine::Widgets::Label> m_label;
};

class EagleCoinGlowView final : public ::KXBehaviour {
public:
    // Activates or deactivates the glow object.
    void SetGlowVisibility(bool visible);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_glowObject", s.m_glowObject);
    }

    Engine::Ref<Engine::GameObject> m_glowObject;
};

class EagleCoinRewardVisualization final : public Rewards::UI::GUIRewardVisualization {
public:
    static constexpr const char* COIN_RUSH_LOCA_KEY = "AQB-Coin-Craze-Event-SubHeader";
    static constexpr const char* EARNED_LOCA_KEY = "Shop-Bonus-System-Earned";

    // What the step uses; each left empty is the service locator's at Initialize.
    struct Services {
        std::function<Engine::GameObject*(Rewards::RewardPtr reward, int32_t renderQueue)> CreateContainer;
        std::function<std::string(const std::string& locaKey, int32_t multiplier)> CoinRushText;
        std::function<void(const Rewards::RewardPtr& reward)> PlayRewardSound;
        // The game-server player record's coins and the bar; see EagleCoinBarUpdate.
        std::function<int32_t()> EagleCoins;
        std::function<void(int32_t coins)> SetEagleCoins;
        std::function<void(int32_t from, int32_t to)> AnimateBar;
    };

    void SetServices(Services services) { m_services = std::move(services); }
    void SetFastForward(bool value) override { m_fastForward = value; }
    // ArgumentException for a reward that is not an eagle-coin reward.
    void Initialize(Tezra::UI::UIInteractionLayer* layer, Rewards::RewardPtr reward, int32_t renderQueue) override;
    // Plays the reward sound and counts the bar up, then waits for continue and removes the
    // coin-rush art and the container. Without the player record or the bar the count is
    // skipped with a warning.
    Engine::Routine Visualize() override;

    Engine::GameObject* Container() const { return m_rewardContainer.Get(); }
    CoinRushRewardArtView* CoinRushArt() const { return m_coinRushEventArtView.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rewardContentParent", s.m_rewardContentParent);
        v("m_receivedText", s.m_receivedText);
        v("m_textTweenIn", s.m_textTweenIn);
        v("m_textTweenOut", s.m_textTweenOut);
        v("m_coinRushArtTemplate", s.m_coinRushArtTemplate);
    }

    Engine::Ref<Engine::Transform> m_rewardContentParent;
    Engine::Ref<Engine::Widgets::Label> m_receivedText;
    Engine::Ref<Engine::AlphaTween> m_textTweenIn;
    Engine::Ref<Engine::AlphaTween> m_textTweenOut;
    Engine::Ref<CoinRushRewardArtView> m_coinRushArtTemplate;

private:
    void FillFromLocator();
    void UpdateBar();

    Services m_services;
    Engine::Ref<CoinRushRewardArtView> m_coinRushEventArtView;
    Engine::Ref<Engine::GameObject> m_rewardContainer;
    std::shared_ptr<const EagleCoinReward> m_reward;
    Rewards::RewardPtr m_rewardPtr;
    bool m_fastForward = false;
};

// The scene loader's names of these views.
void RegisterEagleCoinViewSceneComponents();

}  // namespace Brask::Tezra::ScoreTournament

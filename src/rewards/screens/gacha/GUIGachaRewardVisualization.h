#pragma once
// The card table of an opened gacha chest on the handout screen: the chest's
// box opens, a row of face-down cards is dealt, the player picks one, and the
// picked card turns over in the middle while the others show what else the
// chest held. The reward decides at the pick what the player gets; the table
// only tells it which card was picked and shows its answer. When repicks are
// allowed the picked card goes onto a pile, the remaining rewards are dealt
// face up and the player leaves through the close button (a repick, bound to
// the repick button, spends gems and deals the remaining rewards face down).
//
// A tap while the box opens speeds the game up (scale 2, through the time-scale
// port) until the deal animation ends; the table ends that speed-up however it
// ends itself (Reset, destruction), so a closed screen leaves the scale as it
// was. When fewer rewards remain than the smallest layout deals, the table
// ends instead of dealing cards it has no reward for.
//
// Services come from the service locator unless a test hands them in.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/CallbackList.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/ports/tower_of_fortune/GUIMadnessCard.h"
#include "rewards/screens/GachaCardContainer.h"
#include "rewards/screens/GachaType.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/gacha/GachaOpeningFood.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
class IRewardPlayerController;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Game {
class IHandoutTimeScaleState;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
struct AndroidBackButtonPressedEventArgs;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {
class ConfirmationHandlerFactory;
class ConfirmationHandler;
}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI
namespace Brask::Tezra::Rewards::Gacha {
class IGachaReward;
}
namespace Brask::Tezra::Rewards::UI {
class IFeatherBonusConfigurationProvider;
}

namespace Brask::Tezra::Rewards::Screens {

// The box template shown for a gacha type.
struct GachaTemplatePair {
    GachaType Type = GachaType::Free;
    std::string Template;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Type", s.Type);
        v("Template", s.Template);
    }
};

class GUIGachaRewardVisualization final : public UI::GUIRewardVisualization, public IGamepadCardTable {
public:
    static constexpr int32_t FEATHER_BONUS_RENDER_QUEUE = 4600;

    // What the table uses beyond its template; an empty member is read from
    // the service locator when it is needed.
    struct Services {
        std::shared_ptr<RezidEdUrereru::IGUIMadnessCardFactory> Cards;
        std::shared_ptr<Player::IGameDataProvider> GameData;
        std::shared_ptr<Game::IHandoutTimeScaleState> TimeScale;
        std::shared_ptr<UI::IFeatherBonusConfigurationProvider> FeatherBonus;
        std::shared_ptr<Compliance::PaymentServicesAct::UI::ConfirmationHandler> Confirmation;
        std::shared_ptr<Player::IRewardPlayerController> Player;
        std::shared_ptr<IGachaOpeningFood> Food;
        // Opens the gem shop for a repick the wallet cannot pay; the operation
        // finishes when the shop closes.
        std::function<void(std::shared_ptr<Tezra::UI::AsyncOperation>)> OpenGemShop;
    };

    GUIGachaRewardVisualization();
    ~GUIGachaRewardVisualization() override;

    void SetServices(Services services) { m_services = std::move(services); }

    // Kept but not read: the table ends only through its close button.
    void SetFastForward(bool value) override { m_fastForward = value; }
    // InvalidCastException for a reward that is not a gacha chest. Opens the
    // box of the gacha type (none for BlackBox and Custom) and deals the
    // configured number of cards face down, hidden until the box has opened.
    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    // Opens the box, deals, waits until the player leaves the table, resets.
    Engine::Routine Visualize() override;

    std::shared_ptr<Tezra::UI::UIOperation> OnCardPressed(int32_t index);
    std::shared_ptr<Tezra::UI::UIOperation> OnRepickButtonPressed();
    std::shared_ptr<Tezra::UI::UIOperation> OnCloseButtonPressed();
    // Acts as the close button only while the repick panel shows.
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args);

    // Gamepad (IGamepadCardTable).
    bool IsCardSelected() const override { return m_isSelect; }
    int32_t CardCount() const override { return static_cast<int32_t>(m_cards.size()); }
    void OnCardSelect(int32_t index) override;
    void OnInputShortPressA(int32_t index) override;
    Engine::CallbackList& OnReset() override { return m_onReset; }

    const std::vector<std::shared_ptr<RezidEdUrereru::GUIMadnessCard>>& GetCards() const { return m_cards; }
    bool GetIsSelect() const noexcept { return m_isSelect; }
    bool HasAdAvailable() const noexcept { return false; }
    bool HasCompletedSelection() const noexcept { return m_hasCompletedSelection; }
    int32_t NumberOfCardsLeft() const noexcept { return m_numberOfCardsLeft; }
    GachaCardContainer* CardContainer() const { return m_cardContainer.Get(); }
    Engine::GameObject* GachaBoxRoot() const { return m_gachaBoxRoot.Get(); }
    bool IsSpeedingUp() const noexcept;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardContainerConfiguration", s.m_cardContainerConfiguration);
        v("m_repickButton", s.m_repickButton);
        v("m_closeButton", s.m_closeButton);
        v("m_repickButtonsParent", s.m_repickButtonsParent);
        v("m_smokeEffects", s.m_smokeEffects);
        v("m_rewardsLabel", s.m_rewardsLabel);
        v("m_rewardsLabelTween", s.m_rewardsLabelTween);
        v("m_middleSlot", s.m_middleSlot);
        v("m_gachaTemplates", s.m_gachaTemplates);
        v("m_gachaContainer", s.m_gachaContainer);
        v("m_headerText", s.m_headerText);
        v("m_topMessageText", s.m_topMessageText);
        v("m_featherBonusEffectTemplate", s.m_featherBonusEffectTemplate);
        v("m_featherBonusEffectParent", s.m_featherBonusEffectParent);
        v("pickedCardTransforms", s.pickedCardTransforms);
    }

    GachaCardContainerConfiguration m_cardContainerConfiguration;
    Engine::Ref<Tezra::UI::GUI::Button> m_repickButton;
    Engine::Ref<Tezra::UI::GUI::Button> m_closeButton;
    Engine::Ref<Engine::GameObject> m_repickButtonsParent;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_smokeEffects;
    Engine::Ref<Engine::Widgets::Label> m_rewardsLabel;
    Engine::Ref<Engine::AlphaTween> m_rewardsLabelTween;
    Engine::Ref<Engine::Transform> m_middleSlot;
    std::vector<GachaTemplatePair> m_gachaTemplates;
    Engine::Ref<Engine::GameObject> m_gachaContainer;
    Engine::Ref<Engine::Widgets::Label> m_headerText;
    Engine::Ref<Engine::Widgets::Label> m_topMessageText;
    // The feather-bonus effect's template path.
    std::string m_featherBonusEffectTemplate;
    Engine::Ref<Engine::Transform> m_featherBonusEffectParent;
    // The picked pile, first pick first.
    std::vector<Engine::Ref<Engine::Transform>> pickedCardTransforms;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    class SpeedUp;

    void ReadSupportedCardCounts();
    bool ReactToTaps() const;
    std::shared_ptr<Player::IGameDataProvider> GameData() const;
    void CreateCards(int32_t numberOfCards);
    void DestroyLayout();
    void BindCard(const std::shared_ptr<RezidEdUrereru::GUIMadnessCard>& card, int32_t index);
    Engine::Routine OpenBox();
    Engine::Routine EndSpeedUpWhenDealt();
    Engine::Routine PostDealSound();
    Engine::Routine TurnOver(int32_t index, std::shared_ptr<Tezra::UI::AsyncOperation> operation);
    Engine::Routine TurnOverInteractive(int32_t index, std::shared_ptr<Tezra::UI::AsyncOperation> operation);
    // The picked card lifted for its turn: larger, in front, with the food on the first pick.
    std::shared_ptr<RezidEdUrereru::GUIMadnessCard> LiftPicked(int32_t index);
    Engine::Routine AfterPick(std::shared_ptr<RezidEdUrereru::GUIMadnessCard> picked,
                              std::shared_ptr<Tezra::UI::AsyncOperation> operation);
    Engine::Routine Repick(std::shared_ptr<Tezra::UI::AsyncOperation> operation);
    Engine::Routine CompleteAfter(float realSeconds);
    void ShowFeatherBonus();
    void RemoveFromGemsBar();
    void Reset();
    bool RepicksAllowed() const;

    Services m_services;
    std::shared_ptr<Gacha::IGachaReward> m_reward;
    RewardPtr m_rewardHolder;
    RewardPtr m_foodDrop;
    Tezra::UI::UIInteractionLayer* m_layer = nullptr;
    int32_t m_renderQueue = 0;
    Engine::Ref<Engine::GameObject> m_gachaBoxRoot;
    Engine::Ref<Engine::Animator> m_gachaBoxAnimator;
    Engine::Ref<GachaCardContainer> m_cardContainer;
    Engine::Ref<Engine::Animator> m_gachaAnimator;
    std::vector<std::shared_ptr<RezidEdUrereru::GUIMadnessCard>> m_cards;
    std::shared_ptr<UI::IFeatherBonusConfigurationProvider> m_featherBonusConfigurationProvider;
    std::shared_ptr<GameStates::IEventManager> m_eventManagerAdapter;
    std::optional<uint64_t> m_backHandler;
    std::unique_ptr<SpeedUp> m_speedUp;
    Engine::CallbackList m_onReset;
    int32_t m_numberOfCardsLeft = 0;
    int32_t m_minimumNumberOfCardsSupported = 0;
    int32_t m_maximumNumberOfCardsSupported = 0;
    bool m_hasCompletedSelection = false;
    bool m_isSelect = false;
    bool isSelect = false;
    bool m_fastForward = false;
};

}  // namespace Brask::Tezra::Rewards::Screens

/*
 * Binds the scene objects of the give-up popup to the interfaces it is driven through, and
 * declares the factory that puts a presenter over it. Each component names its scene references in
 * a SceneFields list, which is how a template's objects reach the members. After that the view is
 * handed its popup frame, its button sources and a weak link to the presenter, and the button
 * sources must arrive before the presenter sets the popup up. Run-dependent choices stay in the
 * factory, while the view keeps what one showing needs.
 */
#pragma once
// The give-up confirmation's scene side and its factory. `ConfirmPopupView` is the popup's
// component (beside the `GUIPopup` that is its frame) and implements `IConfirmPopupView`;
// `SpeechBubbleView` and `ConfirmRewardDisplayView` are its bubble and the reward list of each
// layout. `ConfirmPopupFactory` makes the view hidden on the popup stack and prices the offer
// for the current run's progress; `ConfirmPopupFactoryConstructor` gathers its services from the
// service locator.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "game/screens/out_of_birds/ConfirmPopup.h"
#include "game/screens/out_of_birds/PurchaseHandler.h"
#include "game/screens/out_of_birds/TimeoutCountdown.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
}

namespace Brask::Tezra::RunScreens {

// One component stands behind two interfaces, so the same object can fill both the bubble and the
// heart argument of SagaSpeechBubblePresenter, while DefaultSpeechBubblePresenter needs only the
// bubble. Both presenters keep plain references to it, so it must outlive them.
class SpeechBubbleView final : public KXBehaviour, public ISpeechBubbleView, public IHeartIconView {
public:
    // Switches the bubble object alone and leaves the text as it was. Set the text first, as both
    // presenters do, or the bubble appears with its previous words.
    void Show() override { SetActive(m_speechBubble, true); }
    void SetText(const std::string& text) override;
    // The icon and its label are set separately: the saga presenter turns the icon on and then
    // writes "-1" into the label.
    void SetHeartIconVisible(bool visible) override { SetActive(m_heartIcon, visible); }
    void SetHeartText(const std::string& text) override;
    // Clears only the bubble's own flag. The heart, bulb and spot objects keep the flags last
    // given to them, so a reused bubble needs each of them set again.
    void Hide() { SetActive(m_speechBubble, false); }
    void SetBrokenBulbVisible(bool visible) { SetActive(m_brokenBulb, visible); }
    void SetStreakBulbsVisible(bool visible) { SetActive(m_streakBulbs, visible); }
    void SetSpotVisible(bool visible) { SetActive(m_grxSpot, visible); }
    void SetStreakBulbsText(const std::string& text);

    // The visitor receives each name with its member. Self is deduced, so the one list serves
    // const and non-const objects alike. A reference added to the class also needs a line here, or
    // the visitor never sees it.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_speechBubble", s.m_speechBubble);
        v("m_speechBubbleText", s.m_speechBubbleText);
        v("m_brokenBulb", s.m_brokenBulb);
        v("m_streakBulbs", s.m_streakBulbs);
        v("m_streakBulbsLabel", s.m_streakBulbsLabel);
        v("m_grxSpot", s.m_grxSpot);
        v("m_heartIcon", s.m_heartIcon);
        v("m_heartLabel", s.m_heartLabel);
    }

protected:
    void Awake() override;

private:
    // The inline switches above all go through this helper, so how an unassigned reference is
    // treated is decided in one place.
    static void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active);

    Engine::Ref<Engine::GameObject> m_speechBubble;
    Engine::Ref<Engine::Widgets::Label> m_speechBubbleText;
    Engine::Ref<Engine::GameObject> m_brokenBulb;
    Engine::Ref<Engine::GameObject> m_streakBulbs;
    Engine::Ref<Engine::Widgets::Label> m_streakBulbsLabel;
    Engine::Ref<Engine::GameObject> m_grxSpot;
    Engine::Ref<Engine::GameObject> m_heartIcon;
    Engine::Ref<Engine::Widgets::Label> m_heartLabel;
};

// The reward list of one layout. The two scale getters only report values set in the scene, and
// SetRewardScale takes whatever scale it is given, so the choice between the single and the
// multiple scale lies with the caller.
class ConfirmRewardDisplayView final : public KXBehaviour, public IConfirmRewardDisplayView {
public:
    float SingleRewardScale() const override { return m_singleRewardScale; }
    float MultipleRewardsScale() const override { return m_multipleRewardsScale; }
    void Show() override;
    void Hide() override;
    void ReparentCharacter() override;
    void SetRewardScale(float scale) override;
    void AddReward(Engine::Transform* reward) override;
    void ShowCharacter() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rewardGridParent", s.m_rewardGridParent);
        v("m_rewardDisplay", s.m_rewardDisplay);
        v("m_characterParent", s.m_characterParent);
        v("m_characterContent", s.m_characterContent);
        v("m_singleRewardScale", s.m_singleRewardScale);
        v("m_multipleRewardsScale", s.m_multipleRewardsScale);
    }

private:
    Engine::Ref<Engine::GameObject> m_rewardGridParent;
    Engine::Ref<Engine::GameObject> m_rewardDisplay;
    Engine::Ref<Engine::GameObject> m_characterParent;
    Engine::Ref<Engine::GameObject> m_characterContent;
    // A scale of 1 is neutral: while both fields keep this default, one reward and several rewards
    // are offered the same size.
    float m_singleRewardScale = 1.0f;
    float m_multipleRewardsScale = 1.0f;
};

// The reward list a layout of the popup shows.
struct ConfirmRewardLayoutEntry {
    // Names the layout that the list belongs to. A layout without an entry simply has no reward
    // list, so callers of RewardDisplayView must allow for null.
    std::string LayoutName;
    Engine::Ref<ConfirmRewardDisplayView> Display;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("LayoutName", s.LayoutName);
        v("Display", s.Display);
    }
};

// Joins three roles on one object: a scene component, the view interface used for the
// confirmation, and the receiver of the popup frame through Initialize. Until Init has run, the
// button sources are empty, with no run, no loader and no configuration, so no continue button can
// be based on them.
class ConfirmPopupView final : public KXBehaviour, public IConfirmPopupView, public UI::IPopupViewInitializable {
public:
    static constexpr const char* TemplatePath = "UI/ConfirmPopupView";

    // What the continue buttons are made from: the current run's context picks the template.
    struct ButtonSources {
        // A plain pointer that does not keep the run alive, unlike the shared loader and
        // configuration beside it. The run must last as long as the view may still make buttons
        // from it.
        const Run::IRun* CurrentRun = nullptr;
        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> Loader;
        std::shared_ptr<const OutOfBirdsConfiguration> Configuration;
    };

    // Only the address is stored, so PopupView gives null until this call has been made.
    void Initialize(UI::IPopupView& popupView) override { m_popupView = &popupView; }
    // Before the presenter's set-up: the bundle strip stays hidden until it is loaded.
    void Init(ButtonSources sources);
    // Held weakly so that the view never keeps its presenter alive and the two cannot own each
    // other in a cycle. The presenter may therefore be gone by the time a callback arrives, and
    // each use has to lock the pointer and check the result.
    void SetPresenter(std::weak_ptr<ConfirmPopupPresenter> presenter) { m_presenter = std::move(presenter); }

    void Show() override;
    void SetGiveUpButtonVisibility(bool visible) override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    void Dismiss() override;
    void ShowCharacter(bool show) override;
    void ShowCustomContent(Engine::GameObject* content) override;
    void SetBossLevel() override;
    void SetHardLevel() override;
    void AddCloseButtonsClickDelegate(ClickAsync onClose) override;
    void HideAllGiveUpStates() override;
    GiveUpState* GetGiveUpState(GiveUpType type) override;
    void ShowGiveUpSpeechBubble(const std::string& text) override;
    void ShowLoseEnergySpeechBubble() override;
    void SetLabel(const std::string& text) override;
    // The callback is taken by value, but whatever it captures by reference or plain pointer must
    // still exist when the countdown runs out.
    void SetupCountDown(bool useCountdown, int32_t totalSeconds, int32_t redFromSecond, int32_t currentSecond,
                        std::function<void()> onTimeOut) override;
    void StopCountdown() override;
    OutOfBirdsContinueButton* InstantiateContinueButton(ClickAsync onClick, Player::InventoryChangeType type) override;
    OutOfBirdsContinueButton* InstantiateSelectBirdsButton(ClickAsync onClick,
                                                           Player::InventoryChangeType type) override;
    void SetSubtitle(const std::string& text) override;
    void SetLayout(const std::string& layoutName) override;
    void InitShopBundleHandler() override;

    // The reward list of the active layout; none when the layout has none.
    ConfirmRewardDisplayView* RewardDisplayView() const;
    // This and the accessors below hand out plain pointers without ownership. Fetch them when
    // needed instead of keeping them beyond the view's life.
    SpeechBubbleView* SpeechBubble() const { return m_speechBubbleView.Get(); }
    TimeoutCountdown* Countdown() const { return m_timeoutCountdown.Get(); }
    UI::IPopupView* PopupView() const { return m_popupView; }
    UI::GUI::Button* GiveUpButton() const { return m_giveUpButton.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_subtitle", s.m_subtitle);
        // This key has no "m_" prefix, unlike the others in the list. The string is what the
        // visitor is given, independent of the member's name, so changing it to match would also
        // change the key a template has to use.
        v("buttonGrid", s.m_buttonGrid);
        v("m_giveUpButton", s.m_giveUpButton);
        v("m_bossLevelSprite", s.m_bossLevelSprite);
        v("m_hardLevelSprite", s.m_hardLevelSprite);
        v("m_giveUpSpeechBubble", s.m_giveUpSpeechBubble);
        v("m_loseEnergySpeechBubble", s.m_loseEnergySpeechBubble);
        v("m_giveUpStates", s.m_giveUpStates);
        v("m_rewardLayoutReference", s.m_rewardLayoutReference);
        v("m_speechBubbleView", s.m_speechBubbleView);
        v("m_timeoutCountdown", s.m_timeoutCountdown);
        v("m_label", s.m_label);
        v("m_character", s.m_character);
        v("m_contentRoot", s.m_contentRoot);
        v("m_layoutSwitcher", s.m_layoutSwitcher);
        v("m_bundleHandler", s.m_bundleHandler);
    }

protected:
    void OnDestroy() override;

private:
    // Takes the template path through a provider, the one argument that the two public button
    // makers do not have. That leaves room for both to share the rest of the work.
    OutOfBirdsContinueButton* InstantiateButton(std::shared_ptr<IAssetPathProvider> pathProvider, ClickAsync onClick,
                                                Player::InventoryChangeType type);
    void RepositionGrid();

    Engine::Ref<Engine::Widgets::Label> m_subtitle;
    Engine::Ref<Engine::GameObject> m_buttonGrid;
    Engine::Ref<UI::GUI::Button> m_giveUpButton;
    Engine::Ref<Engine::GameObject> m_bossLevelSprite;
    Engine::Ref<Engine::GameObject> m_hardLevelSprite;
    Engine::Ref<Engine::GameObject> m_giveUpSpeechBubble;
    Engine::Ref<Engine::GameObject> m_loseEnergySpeechBubble;
    // The states are stored by value, and GetGiveUpState hands out plain pointers. Adding to or
    // replacing this vector while such a pointer to an element is in use would leave it dangling.
    std::vector<GiveUpState> m_giveUpStates;
    std::vector<ConfirmRewardLayoutEntry> m_rewardLayoutReference;
    Engine::Ref<SpeechBubbleView> m_speechBubbleView;
    Engine::Ref<TimeoutCountdown> m_timeoutCountdown;
    Engine::Ref<Engine::Widgets::Label> m_label;
    Engine::Ref<Engine::GameObject> m_character;
    Engine::Ref<Engine::GameObject> m_contentRoot;
    Engine::Ref<UI::Components::LayoutSwitcher> m_layoutSwitcher;
    Engine::Ref<Engine::GameObject> m_bundleHandler;

    // The frame on the same object; it lives as long as the view.
    UI::IPopupView* m_popupView = nullptr;
    // A member, not a local in SetupCountDown, so the time-out link remains within reach after
    // that call and can still be cut later.
    Runtime::Connection m_timeOutConnection;
    ButtonSources m_sources;
    std::weak_ptr<ConfirmPopupPresenter> m_presenter;
};

// Holds its services and providers for its whole life, so one factory can serve repeated showings.
// What differs from one showing to the next comes in through the arguments of Create.
class ConfirmPopupFactory final : public IConfirmPopupFactory {
public:
    struct Parts {
        // Where the view is made; none: the UI core's stack of the moment.
        std::shared_ptr<UI::IPopupStack> PopupStack;
        std::shared_ptr<Player::IGameDataProvider> GameData;
        std::shared_ptr<Run::ICurrentRunProvider> CurrentRun;
        PurchaseHandler::Services Purchase;
        std::shared_ptr<IConfirmationPopupAnalytics> Analytics;
        std::shared_ptr<Rewards::UI::IRewardArtFactory> RewardArt;
        std::shared_ptr<Frameworks::Localization::ILocale> Locale;
        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> Loader;
        // The presenter's services that do not depend on the showing (events, localisation,
        // spending confirmation, arena content, server time, purchase history, select birds).
        ConfirmPopupPresenter::Services Presenter;
    };

    // The cost provider and the card-amount provider are required (ArgumentNullException); no
    // select-birds cost provider means no select-birds alternative, no bird-id provider no bird.
    ConfirmPopupFactory(Parts parts, std::shared_ptr<IContinueCostProvider> costProvider,
                        std::shared_ptr<IContinueCostProvider> selectBirdsCostProvider,
                        std::shared_ptr<IOutOfBirdsCardAmountProvider> cardAmountProvider,
                        std::shared_ptr<IOutOfBirdsBirdIdProvider> birdIdProvider);

    // The presenter over a new hidden view. InvalidOperationException when no view can be made.
    std::shared_ptr<ConfirmPopupPresenter> Create(bool showVideoAd, ConfirmPopupVariant variant) override;

    // Only Arena is singled out, and it maps to BuyRestartMatchInRun. Any other variant gives
    // BuyMoreCardsInRun, so a newly added variant takes that type silently unless it gets its own
    // case here.
    static Player::InventoryChangeType GetInventoryChangeTypeForVariant(ConfirmPopupVariant variant) {
        return variant == ConfirmPopupVariant::Arena ? Player::InventoryChangeType::BuyRestartMatchInRun
                                                     : Player::InventoryChangeType::BuyMoreCardsInRun;
    }
    // The returned pointer shares ownership of the presenter but not of the view. The speech
    // bubble presenters keep references to their views, so `view` has to outlive the result.
    std::shared_ptr<ISpeechBubblePresenter> CreateSpeechBubblePresenter(SpeechBubbleView& view,
                                                                        ConfirmPopupVariant variant);

private:
    Parts m_parts;
    std::shared_ptr<IContinueCostProvider> m_costProvider;
    // May be null, unlike m_costProvider, and needs a check before use. Both have the same type,
    // so the compiler does not notice if the two constructor arguments are swapped.
    std::shared_ptr<IContinueCostProvider> m_selectBirdsCostProvider;
    std::shared_ptr<IOutOfBirdsCardAmountProvider> m_cardAmountProvider;
    std::shared_ptr<IOutOfBirdsBirdIdProvider> m_birdIdProvider;
};

// Has no state of its own. Construct still takes the four providers from its caller, since they
// depend on the kind of run, and only the general services come from the locator.
class ConfirmPopupFactoryConstructor {
public:
    // The factory over the service locator's services.
    static std::shared_ptr<ConfirmPopupFactory> Construct(
        std::shared_ptr<IContinueCostProvider> costProvider,
        std::shared_ptr<IContinueCostProvider> selectBirdsCostProvider,
        std::shared_ptr<IOutOfBirdsCardAmountProvider> cardAmountProvider,
        std::shared_ptr<IOutOfBirdsBirdIdProvider> birdIdProvider);
    // Public, so the gathered parts can be adjusted and passed to the ConfirmPopupFactory
    // constructor directly.
    static ConfirmPopupFactory::Parts PartsFromServiceLocator();
};

// The popup's components, for its template.
void RegisterConfirmPopupSceneComponents();

}  // namespace Brask::Tezra::RunScreens

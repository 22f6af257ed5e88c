#pragma once
// The give-up confirmation: before a run is given up it asks once more, shows what the player
// loses and offers the continue again (and the select-birds alternative) at the out-of-birds
// popup's price, with an optional countdown. `ConfirmPopupPresenter` holds its rules over the
// narrow `IConfirmPopupView`; `ConfirmRewardDisplayPresenter` lays out the rewards to lose.
//
// A presenter serves one showing and answers once: a purchase that was paid, a give-up (back or
// give-up button, countdown, or the popup gone without an answer), or a watched video. Presses
// are exclusive; a press stops the countdown before anything is asked, and no payment is taken
// once the answer is set. A failure after a payment still answers with the purchase, so what was
// paid is never lost.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/run/entry/SpellUseRules.h"
#include "game/screens/ConfirmRewardDisplay.h"
#include "game/screens/out_of_birds/ConfirmationContent.h"
#include "game/screens/out_of_birds/ContinueCost.h"
#include "game/screens/out_of_birds/OutOfBirdsConfirmationData.h"
#include "game/screens/out_of_birds/OutOfBirdsContinueButton.h"
#include "player/controller/InventoryChange.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "player/sections/game/run/config/RunConfiguration.h"
#include "player/sections/game/screens/config/OutOfBirdsConfiguration.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {
class ConfirmationHandler;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
class ILocale;
}  // namespace Brask::Tezra::Frameworks::Localization
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Rewards::UI {
class IRewardArtFactory;
}
namespace Brask::Tezra::Run {
class IRun;
}
namespace Brask::Tezra::Shop {
class IPurchaseHistoryService;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::RunScreens {

class PurchaseHandler;
class SelectBirdsFactory;

using CardList = std::vector<std::shared_ptr<Cards::Card>>;

enum class ConfirmChoice : int32_t { GaveUp = 0, Purchased = 1, WatchedVideo = 2 };
TEZRA_ENUM(ConfirmChoice, GaveUp, Purchased, WatchedVideo)

enum class GiveUpType : int32_t {
    Default = 0,
    Heart = 1,
    LosingStreak = 2,
    DailyPro = 3,
    DailyChallengeWithoutReset = 4,
    DailyProWithShortcutEvent = 5,
};
TEZRA_ENUM(GiveUpType, Default, Heart, LosingStreak, DailyPro, DailyChallengeWithoutReset, DailyProWithShortcutEvent)

struct ConfirmPopupData {
    std::string Subtitle;
    bool WithGiveUpButton = false;
    ConfirmPopupVariant PopupVariant = ConfirmPopupVariant::None;
    PopupVisualDifficulty Difficulty = PopupVisualDifficulty::Normal;
    RunScreens::GiveUpType GiveUpType = RunScreens::GiveUpType::Default;
    bool IncludeAdditionalChili = false;
    bool ShowRewardsToLose = false;
    Rewards::RewardList RewardsToLose;
    std::string Label;
    bool UseCountdown = false;
    int32_t CountdownTotalSeconds = 0;
    int32_t CountdownRedFromSecond = 0;
    int32_t CountdownCurrentSecond = 0;
    std::shared_ptr<IOutOfBirdsCustomContentProvider> CustomContentProvider;
};

struct ConfirmResult {
    ConfirmChoice Choice = ConfirmChoice::GaveUp;
    RunScreens::OutOfBirdsCurrencyType OutOfBirdsCurrencyType = RunScreens::OutOfBirdsCurrencyType::Free;
    int32_t CardsBought = 0;
    // Set only for a select-birds purchase.
    std::optional<CardList> SelectedCustomCards;
};

// One give-up state of the popup's template: its icon and the speech bubble it may show.
struct GiveUpState {
    RunScreens::GiveUpType Type = RunScreens::GiveUpType::Default;
    Engine::Ref<Engine::GameObject> Icon;
    bool ShowSpeechBubble = false;
    std::string SpeechBubbleLocalizationKey;

    // Switches the icon.
    void SetActive(bool active);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Type", s.Type);
        v("Icon", s.Icon);
        v("ShowSpeechBubble", s.ShowSpeechBubble);
        v("SpeechBubbleLocalizationKey", s.SpeechBubbleLocalizationKey);
    }
};

class IConfirmationPopupAnalytics {
public:
    virtual ~IConfirmationPopupAnalytics() = default;
    virtual void PopupShown() = 0;
    virtual void PurchasedContinue() = 0;
    virtual void PopupClosed() = 0;
    virtual void WatchedVideo() = 0;
};

// The popup as its presenter drives it. Buttons that the template lacks are left out quietly.
class IConfirmPopupView {
public:
    using ClickAsync = std::function<Runtime::Task<void>()>;

    virtual ~IConfirmPopupView() = default;
    // Opens the popup (the open tween runs on).
    virtual void Show() = 0;
    // The give-up button shows exactly when `visible`, the back button exactly when not.
    virtual void SetGiveUpButtonVisibility(bool visible) = 0;
    // The closing tween, then the popup is gone.
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    // The popup goes at once, without its tween (a set-up that failed).
    virtual void Dismiss() = 0;
    virtual void ShowCharacter(bool show) = 0;
    // Places the content under the popup's content root.
    virtual void ShowCustomContent(Engine::GameObject* content) = 0;
    virtual void SetBossLevel() = 0;
    virtual void SetHardLevel() = 0;
    // The back button and the give-up button both run `onClose`.
    virtual void AddCloseButtonsClickDelegate(ClickAsync onClose) = 0;
    // Every state's icon, the speech bubble, the give-up bubble and the lose-energy bubble go.
    virtual void HideAllGiveUpStates() = 0;
    // The first state of that type; none when the template has none.
    virtual GiveUpState* GetGiveUpState(GiveUpType type) = 0;
    virtual void ShowGiveUpSpeechBubble(const std::string& text) = 0;
    virtual void ShowLoseEnergySpeechBubble() = 0;
    virtual void SetLabel(const std::string& text) = 0;
    // Starts the countdown; its time-out runs `onTimeOut`.
    virtual void SetupCountDown(bool useCountdown, int32_t totalSeconds, int32_t redFromSecond, int32_t currentSecond,
                                std::function<void()> onTimeOut) = 0;
    virtual void StopCountdown() = 0;
    // A copy of the continue button's template under the button grid, its click bound to `onClick`
    // and booked under `type`; none when the template cannot be had.
    virtual OutOfBirdsContinueButton* InstantiateContinueButton(ClickAsync onClick,
                                                                Player::InventoryChangeType type) = 0;
    virtual OutOfBirdsContinueButton* InstantiateSelectBirdsButton(ClickAsync onClick,
                                                                   Player::InventoryChangeType type) = 0;
    virtual void SetSubtitle(const std::string& text) = 0;
    virtual void SetLayout(const std::string& layoutName) = 0;
    // The shop bundle strip, where the template has one.
    virtual void InitShopBundleHandler() = 0;
};

// The reward list of the active layout of the popup.
class IConfirmRewardDisplayView {
public:
    virtual ~IConfirmRewardDisplayView() = default;
    virtual float SingleRewardScale() const = 0;
    virtual float MultipleRewardsScale() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void ReparentCharacter() = 0;
    virtual void SetRewardScale(float scale) = 0;
    virtual void AddReward(Engine::Transform* reward) = 0;
    virtual void ShowCharacter() = 0;
};

class ConfirmRewardDisplayPresenter final : public IConfirmRewardDisplayPresenter {
public:
    // The view, the art factory and the locale outlive the presenter's use of them.
    ConfirmRewardDisplayPresenter(IConfirmRewardDisplayView& view,
                                  std::shared_ptr<Rewards::UI::IRewardArtFactory> rewardArtFactory,
                                  std::shared_ptr<Frameworks::Localization::ILocale> locale);

    // No rewards hide the display (the character stays). A reward whose art cannot be made is
    // logged and left out.
    void Show(const Rewards::RewardList& rewards) override;
    void Hide() override { m_view.Hide(); }
    void AddEntry(Engine::GameObject* entry) override;
    int32_t ObjectCount() const noexcept { return m_objectCount; }

private:
    void ApplyScale();

    IConfirmRewardDisplayView& m_view;
    std::shared_ptr<Rewards::UI::IRewardArtFactory> m_rewardArtFactory;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    int32_t m_objectCount = 0;
};

class ConfirmPopupPresenter final : public std::enable_shared_from_this<ConfirmPopupPresenter> {
public:
    // Opens the select-birds popup for that many birds, awaits the player's choice and yields it.
    using SelectBirdsFlow = std::function<Runtime::Task<CardList>(int32_t birdCount)>;

    // Empty members are services that are not there: no spending confirmation (the purchase goes
    // on), no select-birds popup (the purchase answers with no chosen cards, logged), keys as
    // texts, no shop bundle.
    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<IConfirmRewardDisplayPresenter> RewardDisplay;
        std::shared_ptr<ISpeechBubblePresenter> SpeechBubble;
        std::shared_ptr<PurchaseHandler> Purchase;
        std::shared_ptr<IConfirmationPopupAnalytics> Analytics;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::shared_ptr<Compliance::PaymentServicesAct::UI::ConfirmationHandler> SpendingConfirmation;
        std::shared_ptr<IArenaOutOfBirdsConfirmationContentProvider> ArenaContent;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<Shop::IPurchaseHistoryService> PurchaseHistory;
        SelectBirdsFlow SelectBirds;
    };

    // The offer as priced for this showing.
    struct Offer {
        ContinueCost Cost;
        // None: no select-birds alternative.
        std::optional<ContinueCost> SelectBirdsCost;
        int32_t PurchaseCount = 0;
        int32_t SelectBirdsPurchaseCount = 0;
        int32_t NumberOfCardsReceived = 0;
        std::string BirdId;
    };

    // The view must outlive the presenter's use of it; it tells the presenter when it goes
    // (`OnViewDestroyed`).
    ConfirmPopupPresenter(IConfirmPopupView& view, Offer offer, Services services,
                          Events::DailyChallengeConfiguration dailyChallengeConfiguration,
                          Run::RunConfiguration runConfiguration, Player::InventoryChangeType inventoryChangeType,
                          OutOfBirdsConfiguration outOfBirdsConfiguration);

    // Sets the popup up and opens it; the task yields the answer. A set-up that fails (a cost in an
    // unsupported currency, no state on the template for the give-up type) closes the popup,
    // reports the screen inactive again and throws.
    Runtime::Task<ConfirmResult> Show(ConfirmPopupData data);

    // The button handlers.
    Runtime::Task<void> OnContinuePressed();
    Runtime::Task<void> OnSelectBirdsPressed();
    Runtime::Task<void> GaveUp();
    void OnVideoWatched(bool watchedFullVideo);
    // The popup is gone: a showing without an answer answers as a give-up.
    void OnViewDestroyed();

    // Adds the arena content's points widget to the reward display.
    void ShowArenaPoints();
    static bool CheckForArenaCustomDisplay(ConfirmPopupVariant) { return false; }

    bool HasResult() const noexcept { return m_resultSet; }
    const Offer& GetOffer() const noexcept { return m_offer; }

private:
    void SetUp(const ConfirmPopupData& data);
    void ShowContinueButton(const ConfirmPopupData& data);
    void ShowSelectBirdsButton();
    void ShowGiveUpState(const ConfirmPopupData& data, bool showDefaultContent);
    // True when the player may spend `cost` (no confirmation needed, or confirmed).
    Runtime::Task<bool> ConfirmSpending(int32_t cost, bool selectBirds);
    Runtime::Task<void> BuyAsync();
    Runtime::Task<void> SelectBirds();
    static Runtime::Task<void> LoadShopBundle(std::weak_ptr<ConfirmPopupPresenter> presenter,
                                              Runtime::CancellationToken token);
    Runtime::Task<void> WatchedVideo();
    void SetResult(ConfirmChoice choice, std::optional<ContinueCost> cost, std::optional<CardList> selected);
    std::string Localize(const std::string& key);
    std::string LocalizeFormat(const std::string& key, int32_t argument);

    IConfirmPopupView& m_view;
    Offer m_offer;
    Services m_services;
    Events::DailyChallengeConfiguration m_dailyChallengeConfiguration;
    Run::RunConfiguration m_runConfiguration;
    Player::InventoryChangeType m_inventoryChangeType;
    OutOfBirdsConfiguration m_outOfBirdsConfiguration;
    // The answer being closed towards: what a popup destroyed meanwhile answers.
    struct PendingAnswer {
        ConfirmChoice Choice = ConfirmChoice::GaveUp;
        std::optional<ContinueCost> Cost;
        std::optional<CardList> Selected;
    };

    std::shared_ptr<Runtime::TaskCompletionSource<ConfirmResult>> m_result;
    std::optional<PendingAnswer> m_pendingAnswer;
    std::shared_ptr<Runtime::CancellationTokenSource> m_bundleLoad;
    OutOfBirdsContinueButton* m_continueButton = nullptr;
    OutOfBirdsContinueButton* m_selectBirdsButton = nullptr;
    bool m_resultSet = false;
    bool m_shown = false;
    bool m_pressInProgress = false;
};

// Makes a presenter over a new hidden popup for each showing.
class IConfirmPopupFactory {
public:
    virtual ~IConfirmPopupFactory() = default;
    virtual std::shared_ptr<ConfirmPopupPresenter> Create(bool showVideoAd, ConfirmPopupVariant variant) = 0;
};

// The select-birds step over `factory`: the popup for that many birds, then the chosen cards.
// None without a factory.
ConfirmPopupPresenter::SelectBirdsFlow SelectBirdsFlowOver(std::shared_ptr<SelectBirdsFactory> factory);
// Over the service locator's select-birds factory.
ConfirmPopupPresenter::SelectBirdsFlow DefaultSelectBirdsFlow();

}  // namespace Brask::Tezra::RunScreens

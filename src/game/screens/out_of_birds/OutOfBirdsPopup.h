#pragma once
// The out-of-birds popup: when a run's hand is empty it offers to continue with more bird cards
// (gems, one free bird token, or free), beside it the select-birds alternative, and leaving it
// gives the run up, through the give-up confirmation where that is switched on.
//
// The presenter answers exactly once: MoreBirdsPurchased or OutOfBirdsPopupClosed. Every path
// ends in one of them, so the run awaiting it never hangs: a failure before the payment, or the
// popup gone without an answer, is a close; a failure after the payment is a purchase of what
// was paid for (without the chosen cards). The listener hears the result before the awaiting
// caller resumes; later results are ignored.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/screens/out_of_birds/OutOfBirdsConfirmationData.h"
#include "player/sections/game/deck/config/CardsRefillTimerConfiguration.h"
#include "player/sections/game/screens/config/ConfirmationPopupConfiguration.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Analytics {
class IPopupAnalytics;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Run {
class ICurrentRunProvider;
class IRun;
struct RunConfiguration;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::RunScreens {

class TimeoutCountdown;
class SelectBirdsPresenter;

using OutOfBirdsPopupInitContext = GameStates::OutOfBirdsOfferContext;
using GameStates::OutOfBirdsResult;
using GameStates::OutOfBirdsResultType;

// The title and aftermath text of the popup as localisation keys. An empty optional leaves the
// label as the template has it; the argument, when set, is the text's {0}.
struct OutOfBirdsAftermathTexts {
    std::optional<std::string> TitleKey;
    std::optional<std::string> TextKey;
    std::optional<std::string> Argument;
};

// What the aftermath texts depend on, read from the run.
struct OutOfBirdsAftermathSituation {
    bool InRun = false;
    bool IsBracketTournament = false;
    bool IsScoreLevel = false;
    int32_t TargetScore = 0;
    int32_t TotalScore = 0;
    std::string PopupVersion = "Default";
    bool IsLastRoom = true;
    int32_t NumberOfRooms = 1;
    // From 0.
    int32_t RoomIndex = 0;
    bool IsBossRoom = false;
    std::string BossName;
    int32_t LivingPigs = 0;
    int32_t Pigs = 0;

    static OutOfBirdsAftermathSituation FromRun(const Run::IRun* run, const std::string& popupVersion);
};

// The rules of the aftermath table, tested in its order; nothing outside a run.
OutOfBirdsAftermathTexts DescribeAftermath(const OutOfBirdsAftermathSituation& situation);

// The lost-gift box: the reward type of the first gift picked up and its label key, or none (box
// hidden) when nothing was picked up, hiding is forced, or the gift is of a kind the packs do
// not know (logged).
struct OutOfBirdsLostGift {
    int32_t RewardType = 0;
    std::string LabelKey;
};
std::optional<OutOfBirdsLostGift> DescribeLostGift(const std::vector<std::string>& giftsPickedUp, bool forceHide);

// What the player-info bar shows while the popup is up.
enum class OutOfBirdsCurrencyBar : int32_t { None = 0, FreeBirdTokens = 1, GemsHidden = 2 };

// One continue button's offer.
struct OutOfBirdsContinueOffer {
    int32_t Cards = 0;
    bool AdditionalChili = false;
    int32_t Cost = 0;
    CurrencyType Currency = CurrencyType::Gems;
    std::string BirdId;
    bool SelectBirds = false;
    int32_t PurchaseCount = 0;
};

// The popup as its presenter drives it (OutOfBirdsPopupView, or a test's fake).
class IOutOfBirdsPopupScreen {
public:
    virtual ~IOutOfBirdsPopupScreen() = default;
    // The presenter's answer to a continue button's hand-over; the task ends once the popup has
    // taken the purchase.
    using ContinueHandler = std::function<Runtime::Task<void>(int32_t cost, int32_t cards, bool additionalChili,
                                                              bool selectBirds, OutOfBirdsCurrencyType currency)>;
    virtual void SetContinueHandler(ContinueHandler handler) = 0;
    // Raised once when the popup's object is destroyed.
    virtual Runtime::EventSource<>& Closed() = 0;
    // Null when the template has none.
    virtual TimeoutCountdown* Countdown() = 0;

    virtual void SetDifficulty(PopupVisualDifficulty difficulty) = 0;
    // None hides the box.
    virtual void SetLostGift(const std::optional<OutOfBirdsLostGift>& gift) = 0;
    // Keys resolved by the view; an empty optional keeps the label.
    virtual void SetAftermath(const OutOfBirdsAftermathTexts& texts) = 0;
    virtual void SetEnergyDeductionBubble(bool visible, int32_t energyCost) = 0;
    virtual void SetCurrencyBar(OutOfBirdsCurrencyBar bar) = 0;
    // The popup frame's back button disabled and hidden.
    virtual void HideExitButton() = 0;
    virtual void SetLayout(const std::string& layout) = 0;
    virtual void SetBottomText(const std::string& text) = 0;
    virtual Runtime::Task<void> ShowAsync() = 0;
    // The character shows unless a feature's content replaces it.
    virtual void InitContent(bool showDefaultContent) = 0;
    virtual void ShowContinueButton(const OutOfBirdsContinueOffer& offer) = 0;
    // Labels: the select-birds button "OOB-Pay-For-Plus-3-Birds-Pay-Button", the continue button
    // "OOB-Pay-For-Plus-3-Birds-Random-Button", each with its own cards.
    virtual void ShowSelectBirdsButton(const OutOfBirdsContinueOffer& offer) = 0;
    // The closing tween; the popup's object is destroyed at its end.
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
};

struct OutOfBirdsPopupServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    std::shared_ptr<Run::ICurrentRunProvider> CurrentRun;
    std::shared_ptr<const OutOfBirdsConfiguration> OutOfBirds;
    std::shared_ptr<const ConfirmationPopupConfiguration> Confirmation;
    std::shared_ptr<const Cards::CardsRefillTimerConfiguration> Timer;
    std::shared_ptr<const Run::RunConfiguration> RunConfiguration;
    // The free bird tokens in the wallet.
    std::function<int32_t()> FreeBirdTokens;
    std::shared_ptr<Analytics::IPopupAnalytics> Analytics;
    // The saga winning streak learns the run failed.
    std::function<void()> NotifyRunFailed;
    // The game state machine is in the saga run state.
    std::function<bool()> IsSagaRunState;
    // The energy a saga level of that total number costs; 0 when it costs none or saga energy is
    // off. None: no energy bubble.
    std::function<int32_t(int32_t)> SagaEnergyCost;
    // The give-up confirmation flow over its data (the out-of-birds confirmation flow); none:
    // leaving gives up without it.
    std::function<Runtime::Task<void>(OutOfBirdsConfirmationData)> Confirm;
    // The select-birds popup for that many cards, hidden on the stack.
    std::function<std::shared_ptr<SelectBirdsPresenter>(int32_t)> CreateSelectBirds;

    static OutOfBirdsPopupServices FromServiceLocator();
};

class OutOfBirdsPopupPresenter final : public std::enable_shared_from_this<OutOfBirdsPopupPresenter> {
public:
    static constexpr const char* AnalyticsContext = "outofcards_popup";

    // The view must outlive the presenter's use of it: it is destroyed only through its own
    // closing, which the presenter hears. Missing configurations read as their defaults.
    OutOfBirdsPopupPresenter(IOutOfBirdsPopupScreen& view, OutOfBirdsPopupInitContext context,
                             OutOfBirdsPopupServices services);
    ~OutOfBirdsPopupPresenter();

    // Shows the popup; a failure is logged and, before any payment, answers a close.
    Runtime::Task<void> ShowAsync();
    Runtime::Task<OutOfBirdsResult> WaitForResultAsync() { return m_result->Task(); }
    void SetResultListener(std::function<void(const OutOfBirdsResult&)> listener) {
        m_resultListener = std::move(listener);
    }

    bool HasFreeBirdTokens() const;
    bool HasGemCost() const;
    int32_t RedrawCost() const;
    bool HasSelectBirdsButton() const;
    int32_t TimesExtraCardsWasBought() const;
    int32_t TimesFreeExtraCardsWasBought() const;
    bool IncludesAdditionalChili() const noexcept { return m_includeAdditionalChili; }
    ConfirmPopupVariant PopupVariant() const noexcept { return m_confirmPopupVariant; }
    bool HasResult() const noexcept { return m_hasResult; }

private:
    Run::IRun* CurrentRun() const;
    const Run::RunProgress* Progress() const;
    void InitView();
    void ShowButtons();
    Runtime::Task<void> OnContinueChosen(int32_t cost, int32_t cards, bool additionalChili, bool selectBirds,
                                         OutOfBirdsCurrencyType currency);
    Runtime::Task<void> ShowSelectBirdsPopup(int32_t cost, int32_t cards, bool additionalChili,
                                             OutOfBirdsCurrencyType currency);
    void OnClosed();
    Runtime::Task<void> OpenConfirmationPopup(OutOfBirdsConfirmationData data);
    OutOfBirdsConfirmationData CreateConfirmationData();
    void MoreCardsBought(int32_t cost, int32_t cards, bool additionalChili,
                         std::vector<std::shared_ptr<Cards::Card>> customCards, OutOfBirdsCurrencyType currency);
    void GaveUp();
    void Complete(OutOfBirdsResult result);
    std::string AnalyticsDetails(int32_t price) const;
    void SendScreenActive(bool enabled);

    IOutOfBirdsPopupScreen* m_view;
    OutOfBirdsPopupInitContext m_context;
    OutOfBirdsPopupServices m_services;
    std::shared_ptr<Runtime::TaskCompletionSource<OutOfBirdsResult>> m_result;
    std::function<void(const OutOfBirdsResult&)> m_resultListener;
    Runtime::Connection m_closedConnection;
    Runtime::Connection m_timeOutConnection;
    bool m_includeAdditionalChili = false;
    ConfirmPopupVariant m_confirmPopupVariant = ConfirmPopupVariant::None;
    bool m_hasResult = false;
    // A continue was chosen (and paid): the closing popup is no give-up.
    bool m_continueChosen = false;
    // What was paid, for the answer when the rest of the purchase fails.
    std::optional<OutOfBirdsResult> m_paid;
    bool m_viewClosed = false;
    bool m_timedOut = false;
};

}  // namespace Brask::Tezra::RunScreens

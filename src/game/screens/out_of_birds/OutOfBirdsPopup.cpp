/*
 * Drives the out-of-birds popup from its offer to a single answer for the run: more birds
 * purchased, or popup closed. FromServiceLocator gathers the services, and the presenter's
 * constructor fills the view through InitView. ShowAsync then brings the popup up and places the
 * buttons. From there control returns through the continue handler, the view's closed signal, the
 * time-out or the give-up confirmation. These paths share m_continueChosen, m_viewClosed and
 * m_hasResult, which decide who may still answer. Complete delivers the result, and the destructor
 * supplies one if nothing else has.
 */
#include "game/screens/out_of_birds/OutOfBirdsPopup.h"

#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/birds/BossStates.h"
#include "game/deck/refill/CardsRefillExtraRewardController.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/saga/EnergyServices.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunPackHandler.h"
#include "game/run/RunProgress.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/screens/out_of_birds/ConfirmPopupLaunchers.h"
#include "game/screens/out_of_birds/ContinueCost.h"
#include "game/screens/out_of_birds/TimeoutCountdown.h"
#include "game/screens/run_end/SelectBirds.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/document/Wallet.h"
#include "player/controller/PlayerController.h"
#include "player/sections/game/run/config/RunConfiguration.h"
#include "player/sections/game/screens/config/OutOfBirdsConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::RunScreens {

namespace {

constexpr const char* kAlternativeTitle = "NewOOB-LoseWarning";
constexpr const char* kAbTestV2 = "ABTest_V2";
// The one reward type that DescribeLostGift gives the treasure label; every other type it
// recognises gets the apples label.
constexpr int32_t kPremiumGachaRewardType = 14;

// Rethrows the stored exception to learn its type, since an exception_ptr can't be inspected
// directly. A null pointer, or something thrown that is neither exception type, gives "unknown
// error", so callers can put the return value straight into a log line.
std::string DescribeFault(const std::exception_ptr& fault) {
    try {
        if (fault) std::rethrow_exception(fault);
    } catch (const Runtime::Exception& exception) {
        return exception.Message();
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
    }
    return "unknown error";
}

}  // namespace

// Takes a snapshot of the run as plain values, so that DescribeAftermath can choose its texts
// without touching the run. With no run or no progress, InRun stays at its default and only the
// popup version is filled in.
OutOfBirdsAftermathSituation OutOfBirdsAftermathSituation::FromRun(const Run::IRun* run,
                                                                   const std::string& popupVersion) {
    OutOfBirdsAftermathSituation situation;
    situation.PopupVersion = popupVersion;
    if (run == nullptr || run->RunProgress() == nullptr) return situation;
    situation.InRun = true;
    const auto& info = run->StartRunInfo();
    // A dynamic_cast on a null pointer yields null, so a run without start info simply skips this,
    // as does a run that isn't an event run.
    if (const auto* eventInfo = dynamic_cast<const GameStates::StartEventRunInfo*>(info.get())) {
        situation.IsBracketTournament = eventInfo->EventType == Run::EventRunType::BracketTournament;
    }
    situation.IsScoreLevel = run->RunType() == Run::RunType::ScoreLevel;
    if (info && info->LevelDefinition) situation.TargetScore = info->LevelDefinition->m_targetScore;
    situation.TotalScore = run->RunProgress()->GetTotalScore();
    situation.IsLastRoom = run->IsAtLastRoom();
    situation.NumberOfRooms = run->NumRooms();
    // Without a current room the room index, the boss flag and the pig counts keep their defaults,
    // and the boss lookup below depends on that flag.
    if (Run::IRoom* room = run->CurrentRoom()) {
        situation.RoomIndex = room->RoomIndex();
        situation.IsBossRoom = room->IsBossRoom();
        situation.Pigs = static_cast<int32_t>(room->Pigs().size());
        situation.LivingPigs = room->GetNumberOfAlivePigs();
    }
    if (situation.IsBossRoom) {
        if (auto boss = ::ServiceLocator<Run::IBossStateController>::Service()) {
            situation.BossName = boss->GetBossPigNameForActiveBoss();
        }
    }
    return situation;
}

// The first matching case wins, so the order matters: bracket tournament, score level, a version
// other than "Default", rooms still ahead, and finally the last room. A tournament or score level
// therefore keeps its own texts whatever the popup version, apart from the tournament's ABTest_V2
// title.
OutOfBirdsAftermathTexts DescribeAftermath(const OutOfBirdsAftermathSituation& s) {
    OutOfBirdsAftermathTexts texts;
    if (!s.InRun) return texts;
    const bool abTestV2 = s.PopupVersion == kAbTestV2;
    if (s.IsBracketTournament) {
        texts.TitleKey = abTestV2 ? kAlternativeTitle : "Run-Out-Of-Birds-Screen-Title";
        texts.TextKey = "";
        return texts;
    }
    if (s.IsScoreLevel) {
        // Single precision, as the score panel compares.
        if (static_cast<float>(s.TargetScore) * 0.9f > static_cast<float>(s.TotalScore)) {
            texts.TitleKey = "Run-Out-Of-Birds-Screen-Title";
            texts.TextKey = "Out-Of-Birds-Popup-Score-Level-Message";
        } else {
            texts.TitleKey = "Out-Of-Birds-Popup-Title2";
            texts.TextKey = "Out-Of-Birds-Popup-Score-Level-Message2";
        }
        return texts;
    }
    if (s.PopupVersion != "Default") {
        texts.TitleKey = kAlternativeTitle;
        texts.TextKey = "NewOOB-Subtitle1";
        return texts;
    }
    if (!s.IsLastRoom) {
        texts.TitleKey = "Run-Out-Of-Birds-Screen-Title";
        texts.TextKey = "Out-Of-Birds-Popup-Message-Plural";
        // With 5 rooms and a room index of 2 the message is given "3".
        texts.Argument = std::to_string(s.NumberOfRooms - s.RoomIndex);
        return texts;
    }
    texts.TitleKey = abTestV2 ? kAlternativeTitle : "Out-Of-Birds-Popup-Title2";
    if (s.IsBossRoom) {
        texts.TextKey = "Out-Of-Birds-Popup-Message-Boss";
        // Tested before the single-pig case, so a room whose one pig is still alive (1 of 1) lands
        // here. For three pigs: 3 alive takes this message, 2 alive the plural one with "2", and 1
        // alive the Message2 singular. With none alive, TextKey stays at its default.
        texts.Argument = s.BossName;
    } else if (s.LivingPigs > 0 && s.LivingPigs == s.Pigs) {
        texts.TextKey = "Out-Of-Birds-Popup-Message-Singular";
    } else if (s.LivingPigs == 1) {
        texts.TextKey = "Out-Of-Birds-Popup-Message2-Singular";
    } else if (s.LivingPigs >= 2) {
        texts.TextKey = "Out-Of-Birds-Popup-Message2-Plural";
        texts.Argument = std::to_string(s.LivingPigs);
    }
    return texts;
}

// The first gift picked up decides the box, and later ones are ignored. An empty result means the
// box is hidden: nothing was picked up, the caller forces it, or the pack id is out of range. Any
// other exception from the id lookup passes through to the caller.
std::optional<OutOfBirdsLostGift> DescribeLostGift(const std::vector<std::string>& giftsPickedUp, bool forceHide) {
    if (forceHide || giftsPickedUp.empty()) return std::nullopt;
    OutOfBirdsLostGift gift;
    try {
        gift.RewardType = Run::RunPackIdentifiers::PackIdToRewardType(giftsPickedUp.front());
    } catch (const Runtime::ArgumentOutOfRangeException&) {
        Engine::Debug::LogError("[OutOfBirdsPopup] The gift \"" + giftsPickedUp.front() +
                                "\" is of no known kind; the lost-gift box stays hidden.");
        return std::nullopt;
    }
    gift.LabelKey = gift.RewardType == kPremiumGachaRewardType ? "Losing-Items-Treasure" : "Hatchling-Apples";
    return gift;
}

OutOfBirdsPopupServices OutOfBirdsPopupServices::FromServiceLocator() {
    OutOfBirdsPopupServices services;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    services.CurrentRun = ::ServiceLocator<Run::ICurrentRunProvider>::Service();
    // Each configuration may stay null here; the presenter's constructor replaces null ones with
    // default-constructed configurations.
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        if (auto master = gameData->GameMasterData()) {
            services.OutOfBirds = master->OutOfBirdsConfiguration;
            services.Confirmation = master->ConfirmationPopupConfiguration;
            services.Timer = master->CardsRefillTimerConfiguration;
            services.RunConfiguration = master->RunConfiguration;
        }
    }
    services.Analytics = Analytics::PopupAnalyticsFactory::Create();
    // Looks the player up on every call instead of keeping a count, so a change in the wallet
    // shows at the next question. No player or no wallet counts as zero tokens.
    services.FreeBirdTokens = [] {
        auto player = ::ServiceLocator<Player::PlayerController>::Service();
        auto wallet = player ? player->GetWallet() : nullptr;
        return wallet ? wallet->FreeBirdTokens : 0;
    };
    services.Confirm = [](OutOfBirdsConfirmationData data) {
        return OutOfBirdsConfirmationFlow(std::move(data)).Confirm();
    };
    // Zero stands for "no energy system" as well as "no cost"; InitView hides the speech bubble
    // for both.
    services.SagaEnergyCost = [](int32_t totalLevelNumber) {
        auto energy = ::ServiceLocator<Saga::IEnergyProvider>::Service();
        return energy && energy->IsSagaEnergyEnabled() ? energy->GetEnergyCostForLevel(totalLevelNumber) : 0;
    };
    // The composition root registers the select-birds popup's factory; without one the birds bought
    // are dealt at random.
    if (auto selectBirds = ::ServiceLocator<SelectBirdsFactory>::Service()) {
        // The factory is captured now, so one registered after this call isn't picked up. If
        // CreateSelectBirds stays empty, ShowSelectBirdsPopup throws and catches its own
        // exception, then completes the purchase without chosen cards.
        services.CreateSelectBirds = [selectBirds](int32_t cards) { return selectBirds->Create(cards); };
    }
    services.NotifyRunFailed = [] {
        if (auto streak = ::ServiceLocator<Saga::ISagaWinningStreakController>::Service()) streak->NotifyRunFailed();
    };
    services.IsSagaRunState = [] {
        auto machine = ::ServiceLocator<GameStates::IGameStateMachine>::Service();
        return machine && machine->HasCurrentState() && machine->CurrentState() == ::Code::System::GameState::Run;
    };
    return services;
}

// Runs before any shared_ptr owns the object, so neither this nor InitView may call
// shared_from_this. The presenter must be held by a shared_ptr before ShowAsync or the continue
// handler runs, because both take a reference to themselves first.
OutOfBirdsPopupPresenter::OutOfBirdsPopupPresenter(IOutOfBirdsPopupScreen& view, OutOfBirdsPopupInitContext context,
                                                   OutOfBirdsPopupServices services)
    : m_view(&view),
      m_context(std::move(context)),
      m_services(std::move(services)),
      m_result(std::make_shared<Runtime::TaskCompletionSource<OutOfBirdsResult>>()) {
    // From here on the four configurations are never null, and the rest of the class dereferences
    // them without checking.
    if (!m_services.OutOfBirds) m_services.OutOfBirds = std::make_shared<const OutOfBirdsConfiguration>();
    if (!m_services.Confirmation) m_services.Confirmation = std::make_shared<const ConfirmationPopupConfiguration>();
    if (!m_services.Timer) m_services.Timer = std::make_shared<const Cards::CardsRefillTimerConfiguration>();
    if (!m_services.RunConfiguration) m_services.RunConfiguration = std::make_shared<const Run::RunConfiguration>();
    if (m_context.CardsRefillExtraRewardController) {
        if (Run::IRun* run = CurrentRun()) {
            // Decided once, from all extra refills so far: bought, received for free and paid by
            // token. With 2 bought, 1 free and 1 token used, the controller is asked about 4. The
            // gem offers and the confirmation popup then share this answer, so they can't
            // disagree.
            m_includeAdditionalChili = m_context.CardsRefillExtraRewardController->IsAdditionalChiliActivated(
                TimesExtraCardsWasBought() + TimesFreeExtraCardsWasBought(), *run);
        }
    }
    m_confirmPopupVariant = m_services.IsSagaRunState && m_services.IsSagaRunState() ? ConfirmPopupVariant::Saga
                                                                                     : ConfirmPopupVariant::None;
    m_view->SetContinueHandler(
        [this](int32_t cost, int32_t cards, bool chili, bool selectBirds, OutOfBirdsCurrencyType currency) {
            return OnContinueChosen(cost, cards, chili, selectBirds, currency);
        });
    // Subscribed before InitView, so the close handler is in place before the popup is shown.
    m_closedConnection = m_view->Closed().Subscribe([this] { OnClosed(); });
    InitView();
}

OutOfBirdsPopupPresenter::~OutOfBirdsPopupPresenter() {
    // Let go without an answer (the popup torn down with its scene): the run still gets one.
    if (!m_hasResult) {
        OutOfBirdsResult result;
        // A payment was taken but its answer never went out, for instance while the birds were
        // still being chosen. The run gets the purchase recorded in OnContinueChosen, without
        // custom cards, rather than a close that would lose what was paid for.
        if (m_paid) {
            result = *m_paid;
        } else {
            result.Type = OutOfBirdsResultType::OutOfBirdsPopupClosed;
        }
        m_hasResult = true;
        m_result->TrySetResult(result);
    }
}

Run::IRun* OutOfBirdsPopupPresenter::CurrentRun() const {
    return m_services.CurrentRun ? m_services.CurrentRun->GetCurrentRun() : nullptr;
}

const Run::RunProgress* OutOfBirdsPopupPresenter::Progress() const {
    Run::IRun* run = CurrentRun();
    return run ? run->RunProgress() : nullptr;
}

bool OutOfBirdsPopupPresenter::HasFreeBirdTokens() const {
    return m_services.FreeBirdTokens && m_services.FreeBirdTokens() > 0;
}

// True when neither a free refill nor an allowed, available token covers the continue. With tokens
// allowed and 2 in the wallet it is false; with the same wallet but tokens not allowed it is true.
// ShowAsync uses it to report a price of 0 for offers that cost no gems.
bool OutOfBirdsPopupPresenter::HasGemCost() const {
    if (m_context.AllowUseOfFreeBirdTokens) return !HasFreeBirdTokens() && !m_context.CardsRefillForFree;
    return !m_context.CardsRefillForFree;
}

// Asks the provider afresh each time, because the price is worked out from the run's current
// progress. Without a provider or a run it is 0.
int32_t OutOfBirdsPopupPresenter::RedrawCost() const {
    const Run::RunProgress* progress = Progress();
    if (!m_context.ContinueCostProvider || progress == nullptr) return 0;
    return m_context.ContinueCostProvider->GetCost(*progress).CurrencyAmount;
}

// A true result guarantees that SelectBirdsContinueCostProvider is set. ShowButtons and
// AnalyticsDetails rely on this when they dereference it.
bool OutOfBirdsPopupPresenter::HasSelectBirdsButton() const {
    return m_services.RunConfiguration->EnableSelectBirdsOption && !m_context.CardsRefillForFree &&
           m_context.SelectBirdsContinueCostProvider != nullptr;
}

int32_t OutOfBirdsPopupPresenter::TimesExtraCardsWasBought() const {
    const Run::RunProgress* progress = Progress();
    return progress ? progress->TimesExtraBirdsWasBought : 0;
}

// Counts refills received for free together with those paid by token. ShowButtons uses the sum to
// size a free offer, while token and gem offers are sized by the bought count.
int32_t OutOfBirdsPopupPresenter::TimesFreeExtraCardsWasBought() const {
    const Run::RunProgress* progress = Progress();
    return progress ? progress->TimesExtraBirdsWasReceivedForFree + progress->TimesFreeBirdTokensUsed : 0;
}

void OutOfBirdsPopupPresenter::InitView() {
    Run::IRun* run = CurrentRun();
    m_view->SetDifficulty(m_context.VisualDifficulty);
    // Both flags are needed: a free refill whose exit button stays visible can still be declined,
    // so the lost-gift box remains.
    const bool hideForFree = m_context.CardsRefillForFree && m_context.HideFreeCardExitButton;
    const Run::RunProgress* progress = Progress();
    m_view->SetLostGift(DescribeLostGift(progress ? progress->GiftsPickedup : std::vector<std::string>{}, hideForFree));
    m_view->SetAftermath(
        DescribeAftermath(OutOfBirdsAftermathSituation::FromRun(run, m_services.OutOfBirds->PopupVersion)));
    // Opens the screen-active span. It is ended by OnClosed, by OpenConfirmationPopup when the
    // confirmation follows, or by ShowAsync when showing fails.
    SendScreenActive(true);
    if (TimeoutCountdown* countdown = m_view->Countdown()) {
        const auto& timer = *m_services.Timer;
        countdown->Init(timer.UseCardsRefillTimer, timer.TimeoutInSeconds, timer.RedTimerFromSecond, -1);
        // The time-out leaves the popup as its back button does.
        m_timeOutConnection = countdown->OnTimeOut().Subscribe([this] {
            // Set before the popup starts closing, so that OnClosed sees it and gives the run up
            // directly instead of opening the confirmation.
            m_timedOut = true;
            Runtime::Forget(m_view->BackAfterTweenAsync());
        });
    }
    bool energyBubble = false;
    int32_t energyCost = 0;
    if (m_context.ShowEnergyDeductionSpeechBubble && m_services.SagaEnergyCost && run && run->StartRunInfo() &&
        Run::IsSagaRunType(run->RunType())) {
        energyCost = m_services.SagaEnergyCost(run->StartRunInfo()->TotalLevelNumber);
        energyBubble = energyCost > 0;
    }
    m_view->SetEnergyDeductionBubble(energyBubble, energyCost);
    // The cases run in the same order as in ShowButtons: free refill first, then token, then gems.
    // Keep the two in step, or the bar would show another currency than the button charges.
    if (m_context.CardsRefillForFree) {
        m_view->SetCurrencyBar(OutOfBirdsCurrencyBar::None);
    } else if (m_context.AllowUseOfFreeBirdTokens && HasFreeBirdTokens()) {
        m_view->SetCurrencyBar(OutOfBirdsCurrencyBar::FreeBirdTokens);
    } else {
        m_view->SetCurrencyBar(OutOfBirdsCurrencyBar::GemsHidden);
    }
}

Runtime::Task<void> OutOfBirdsPopupPresenter::ShowAsync() {
    // Holds the presenter alive across the awaits, even if its owner lets go while the popup is
    // still animating.
    auto self = shared_from_this();
    bool failed = false;
    try {
        if (m_context.CardsRefillForFree && m_context.HideFreeCardExitButton) m_view->HideExitButton();
        // The two-button layout takes precedence over the configured popup version, because
        // ShowButtons will place a second button under the same condition.
        m_view->SetLayout(HasSelectBirdsButton() ? "TwoButtons" : m_services.OutOfBirds->PopupVersion);
        if (!m_context.BottomMessage.empty()) m_view->SetBottomText(m_context.BottomMessage);
        Runtime::Task<void> showing = m_view->ShowAsync();
        co_await showing;
        // The popup may have been closed during its opening animation. OnClosed has then already
        // taken over, so no buttons are placed and no "shown" event is logged.
        if (m_viewClosed) co_return;
        m_view->InitContent(!m_context.CustomContentProvider ||
                            m_context.CustomContentProvider->ShouldShowDefaultContent());
        ShowButtons();
        if (m_services.Analytics) {
            Analytics::PopupShownContext shown;
            shown.Context = AnalyticsContext;
            shown.Details = AnalyticsDetails(HasGemCost() ? RedrawCost() : 0);
            m_services.Analytics->LogPopupShown(shown);
        }
    } catch (...) {
        Engine::Debug::LogError("[OutOfBirdsPopup] Showing the popup failed: " +
                                DescribeFault(std::current_exception()) + "; the run is given up.");
        failed = true;
    }
    // Nothing was paid: a close, and the half-shown popup goes.
    if (failed && !m_continueChosen) {
        GaveUp();
        if (!m_viewClosed) {
            // Set before closing so that OnClosed returns at once; otherwise it could handle this
            // close a second time. OnClosed's screen-inactive event is therefore sent here.
            m_viewClosed = true;
            SendScreenActive(false);
            Runtime::Forget(m_view->BackAfterTweenAsync());
        }
    }
}

void OutOfBirdsPopupPresenter::ShowButtons() {
    const int32_t bought = TimesExtraCardsWasBought();
    std::string birdId = m_context.BirdIdProvider ? m_context.BirdIdProvider->Get() : std::string();
    // The second argument tells the provider whether the refill is free, and the first is the
    // matching count of earlier refills. Without a provider the offer shows 0 cards.
    auto cards = [this](int32_t times, bool isFree) {
        return m_context.CardAmountProvider ? m_context.CardAmountProvider->Get(times, isFree) : 0;
    };
    OutOfBirdsContinueOffer offer;
    offer.BirdId = birdId;
    if (m_context.CardsRefillForFree) {
        offer.Cards = cards(TimesFreeExtraCardsWasBought(), true);
        offer.Cost = 0;
        offer.Currency = CurrencyType::Gems;
    } else if (m_context.AllowUseOfFreeBirdTokens && HasFreeBirdTokens()) {
        offer.Cards = cards(bought, false);
        // The price is one token, not gems, and the purchase count and additional chili keep their
        // defaults.
        offer.Cost = 1;
        offer.Currency = CurrencyType::FreeBirdToken;
    } else {
        offer.Cards = cards(bought, false);
        offer.Cost = RedrawCost();
        offer.AdditionalChili = m_includeAdditionalChili;
        offer.Currency = CurrencyType::Gems;
        offer.PurchaseCount = bought;
    }
    m_view->ShowContinueButton(offer);
    if (!HasSelectBirdsButton()) return;
    const Run::RunProgress* progress = Progress();
    OutOfBirdsContinueOffer select;
    select.BirdId = birdId;
    // This amount comes from the run configuration, not from the card amount provider, so earlier
    // purchases don't change it. Price and purchase count follow the select-birds purchases
    // separately from the ordinary continue.
    select.Cards = m_services.RunConfiguration->SelectBirdsCardAmount;
    select.AdditionalChili = m_includeAdditionalChili;
    select.Cost = progress ? m_context.SelectBirdsContinueCostProvider->GetCost(*progress).CurrencyAmount : 0;
    select.Currency = CurrencyType::Gems;
    select.SelectBirds = true;
    select.PurchaseCount = progress ? progress->GetTimesSelectExtraBirdsWasBought() : 0;
    m_view->ShowSelectBirdsButton(select);
}

Runtime::Task<void> OutOfBirdsPopupPresenter::OnContinueChosen(int32_t cost, int32_t cards, bool additionalChili,
                                                               bool selectBirds, OutOfBirdsCurrencyType currency) {
    auto self = shared_from_this();
    // Accepts one continue per presenter; a second one, or one arriving after the answer, ends
    // without effect.
    if (m_hasResult || m_continueChosen) co_return;
    // The button has taken the payment by now: whatever fails from here answers a purchase.
    m_continueChosen = true;
    OutOfBirdsResult paid;
    paid.Type = OutOfBirdsResultType::MoreBirdsPurchased;
    paid.Cost = cost;
    paid.CardsPurchased = cards;
    paid.AdditionalChili = additionalChili;
    paid.CurrencyType = static_cast<int32_t>(currency);
    // Kept for the destructor, which answers with it if the presenter goes away before
    // MoreCardsBought.
    m_paid = paid;
    if (selectBirds) {
        Runtime::Task<void> selecting = ShowSelectBirdsPopup(cost, cards, additionalChili, currency);
        co_await selecting;
        co_return;
    }
    // The answer goes out before the closing animation, so a failure while closing is only logged
    // and can't undo the purchase.
    MoreCardsBought(cost, cards, additionalChili, {}, currency);
    try {
        Runtime::Task<void> closing = m_view->BackAfterTweenAsync();
        co_await closing;
    } catch (...) {
        Engine::Debug::LogError("[OutOfBirdsPopup] Closing after the purchase failed: " +
                                DescribeFault(std::current_exception()));
    }
}

// Closes the out-of-birds popup, lets the player pick, and then reports the purchase. Every
// failure on the way, including one while closing, ends in MoreCardsBought with an empty list, so
// the paid birds are still delivered.
Runtime::Task<void> OutOfBirdsPopupPresenter::ShowSelectBirdsPopup(int32_t cost, int32_t cards, bool additionalChili,
                                                                   OutOfBirdsCurrencyType currency) {
    auto self = shared_from_this();
    std::vector<std::shared_ptr<Cards::Card>> chosen;
    try {
        // The popup may already have closed, and it shouldn't be sent back twice.
        if (!m_viewClosed) {
            Runtime::Task<void> closing = m_view->BackAfterTweenAsync();
            co_await closing;
        }
        if (!m_services.CreateSelectBirds) throw Runtime::InvalidOperationException("There is no select-birds popup.");
        std::shared_ptr<SelectBirdsPresenter> selectBirds = m_services.CreateSelectBirds(cards);
        if (!selectBirds) throw Runtime::InvalidOperationException("The select-birds popup could not be made.");
        Runtime::Task<void> choosing = selectBirds->ShowAsync();
        co_await choosing;
        chosen = selectBirds->GetSelectedCards();
    } catch (...) {
        Engine::Debug::LogError("[OutOfBirdsPopup] Choosing the birds failed: " +
                                DescribeFault(std::current_exception()) + "; the birds bought are dealt at random.");
        chosen.clear();
    }
    MoreCardsBought(cost, cards, additionalChili, std::move(chosen), currency);
}

void OutOfBirdsPopupPresenter::OnClosed() {
    // Makes the handler run once, and also mutes it when ShowAsync closes a popup that failed to
    // show.
    if (m_viewClosed) return;
    m_viewClosed = true;
    // A countdown that runs out after this point must not try to close the popup again.
    m_timeOutConnection.Disconnect();
    OutOfBirdsConfirmationData data;
    // The confirmation is offered only to a player who left unprompted: not after a continue, an
    // answer or a time-out, and only with the feature enabled and a launcher present. The screen
    // then stays marked active until OpenConfirmationPopup ends.
    if (!m_continueChosen && !m_hasResult && m_services.Confirmation->FeatureEnabled && !m_timedOut &&
        m_services.Confirm) {
        data = CreateConfirmationData();
        if (TimeoutCountdown* countdown = m_view->Countdown()) countdown->FillConfirmData(data);
        Runtime::Forget(OpenConfirmationPopup(std::move(data)));
        return;
    }
    // A chosen continue answers on its own path (select birds once its popup is done).
    if (!m_continueChosen) GaveUp();
    SendScreenActive(false);
}

OutOfBirdsConfirmationData OutOfBirdsPopupPresenter::CreateConfirmationData() {
    OutOfBirdsConfirmationData data;
    // The callbacks hold the presenter weakly, so confirmation data that outlives it neither keeps
    // it alive nor calls into a destroyed object.
    std::weak_ptr<OutOfBirdsPopupPresenter> weak = weak_from_this();
    data.Subtitle = m_context.ConfirmPopupSubtitle;
    data.ShowVideoAd = m_context.ShowVideoAd;
    data.VisualDifficulty = m_context.VisualDifficulty;
    data.OnClose = [weak](bool) {
        if (auto self = weak.lock()) {
            // Closing the confirmation after a purchase must not report a failed run or log a
            // second close.
            if (self->m_hasResult) return;
            if (self->m_services.NotifyRunFailed) self->m_services.NotifyRunFailed();
            if (self->m_services.Analytics) {
                Analytics::PopupClosedContext closed;
                closed.Context = AnalyticsContext;
                closed.Details = self->AnalyticsDetails(self->RedrawCost());
                closed.Status = Analytics::PopupStatus::Closed;
                self->m_services.Analytics->LogPopupClosed(closed);
            }
            OutOfBirdsResult result;
            result.Type = OutOfBirdsResultType::OutOfBirdsPopupClosed;
            self->Complete(result);
        }
    };
    data.OnMoreCardsBought = [weak](int32_t cards, bool chili, std::vector<std::shared_ptr<Cards::Card>> custom,
                                    OutOfBirdsCurrencyType currency) {
        if (auto self = weak.lock())
            self->MoreCardsBought(self->RedrawCost(), cards, chili, std::move(custom), currency);
    };
    data.IncludeAdditionalChili = m_includeAdditionalChili;
    data.RewardsToLose = m_context.RewardsToLose;
    data.PopupVariant = m_confirmPopupVariant;
    // Asks for the paid amount (isFree is false) at the current bought count, the same question
    // ShowButtons asks for a gem offer.
    data.AmountOfCardsToReceive =
        m_context.CardAmountProvider ? m_context.CardAmountProvider->Get(TimesExtraCardsWasBought(), false) : 0;
    data.ContinueCostProvider = m_context.ContinueCostProvider;
    data.SelectBirdsContinueCostProvider = m_context.SelectBirdsContinueCostProvider;
    data.CardAmountProvider = m_context.CardAmountProvider;
    data.BirdIdProvider = m_context.BirdIdProvider;
    data.CustomContentProvider = m_context.CustomConfirmationContentProvider;
    return data;
}

Runtime::Task<void> OutOfBirdsPopupPresenter::OpenConfirmationPopup(OutOfBirdsConfirmationData data) {
    auto self = shared_from_this();
    try {
        Runtime::Task<void> confirming = m_services.Confirm(std::move(data));
        co_await confirming;
    } catch (...) {
        // No payment was made in the out-of-birds popup; the confirmation's own purchase answers
        // through its callback before it can fail here.
        Engine::Debug::LogError("[OutOfBirdsPopup] The give-up confirmation failed: " +
                                DescribeFault(std::current_exception()) + "; the run is given up.");
    }
    // Covers a confirmation that failed or ended without calling either callback. If one of them
    // answered, m_hasResult is already set and that answer stands.
    if (!m_hasResult) GaveUp();
    SendScreenActive(false);
}

void OutOfBirdsPopupPresenter::MoreCardsBought(int32_t cost, int32_t cards, bool additionalChili,
                                               std::vector<std::shared_ptr<Cards::Card>> customCards,
                                               OutOfBirdsCurrencyType currency) {
    // Complete would ignore a second answer anyway, but the check is needed here to keep a second
    // success event out of the analytics.
    if (m_hasResult) return;
    if (m_services.Analytics) {
        Analytics::PopupClosedContext closed;
        closed.Context = AnalyticsContext;
        closed.Details = AnalyticsDetails(cost);
        closed.Status = Analytics::PopupStatus::Success;
        m_services.Analytics->LogPopupClosed(closed);
    }
    OutOfBirdsResult result;
    result.Type = OutOfBirdsResultType::MoreBirdsPurchased;
    result.Cost = cost;
    result.CardsPurchased = cards;
    result.AdditionalChili = additionalChili;
    result.CustomCards = std::move(customCards);
    result.CurrencyType = static_cast<int32_t>(currency);
    Complete(std::move(result));
}

void OutOfBirdsPopupPresenter::GaveUp() {
    OutOfBirdsResult result;
    result.Type = OutOfBirdsResultType::OutOfBirdsPopupClosed;
    Complete(result);
}

// The single gate for answers while the presenter lives: the first caller wins and later ones are
// dropped.
void OutOfBirdsPopupPresenter::Complete(OutOfBirdsResult result) {
    if (m_hasResult) return;
    // Set before the listener runs, so a listener that calls back into the presenter can't produce
    // a second answer.
    m_hasResult = true;
    // The listener hears the result before the task's waiters do. Its exceptions are caught so
    // that the task is completed regardless; otherwise whoever awaits the result would wait on.
    if (m_resultListener) {
        try {
            m_resultListener(result);
        } catch (...) {
            Engine::Debug::LogError("[OutOfBirdsPopup] The result listener failed: " +
                                    DescribeFault(std::current_exception()));
        }
    }
    m_result->TrySetResult(std::move(result));
}

// One price, or both when the select-birds button is offered: 10 alone gives "10", and 10 with a
// select-birds price of 25 gives "10;25".
std::string OutOfBirdsPopupPresenter::AnalyticsDetails(int32_t price) const {
    if (!HasSelectBirdsButton()) return std::to_string(price);
    const Run::RunProgress* progress = Progress();
    const int32_t selectPrice =
        progress ? m_context.SelectBirdsContinueCostProvider->GetCost(*progress).CurrencyAmount : 0;
    return Runtime::Format("{0};{1}", price, selectPrice);
}

void OutOfBirdsPopupPresenter::SendScreenActive(bool enabled) {
    if (m_services.Events) m_services.Events->Send(GameStates::OutOfBirdsScreenActiveEventArgs{enabled});
}

}  // namespace Brask::Tezra::RunScreens

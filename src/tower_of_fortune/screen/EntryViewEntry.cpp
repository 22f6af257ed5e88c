// The ways into a run on the tower screen (free, gems, entry ticket, express ticket), the
// permission check, the disabled press and the start of play.
#include <cmath>
#include <exception>
#include <string>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "player/account/Wallets.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "player/sections/tower_of_fortune/PersistentToFData.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/text/Format.h"
#include "server/client/status/IConnectionChecker.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"
#include "tower_of_fortune/glue/persistence/TofSaveStateHandler.h"
#include "tower_of_fortune/glue/popups/TowerConfirmationPopups.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "tower_of_fortune/widgets/TowerAudioMessages.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Tower = Brask::Tezra::RezidEdUrereru;
namespace TezraUI = Brask::Tezra::UI;
namespace Player = Brask::Tezra::Player;

namespace {

constexpr const char* ADVISOR = "DarEzid";
constexpr int32_t GEM_SHOP_ENTRY_POINT_TOWER_ENTRY = 15;

// A stored exception can only be examined by throwing it again, so the handlers sort it by type.
// Cancellation is the normal end of a wait on a closed screen and stays silent; the last handler
// covers thrown values that carry no message.
void LogFailure(const char* what, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Runtime::OperationCanceledException&) {
        // The screen went first; nothing was lost.
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(what) + e.what());
    } catch (...) {
        Engine::Debug::LogError(std::string(what) + "unknown error");
    }
}

// Starts a task the caller does not wait for; a failure is logged, never lost.
void Forget(Runtime::Task<void> task, const char* what) {
    Utility::Async::AsyncHelper::Forget(std::move(task), {},
                                        [what](std::exception_ptr error) { LogFailure(what, error); });
}

// A reference that no longer resolves is skipped, so the start sequence goes on without that
// animation.
void SetTrigger(const Engine::Ref<Engine::Animator>& animator, const char* trigger) {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

// Cuts off fractions of a millisecond: 0.25 becomes 250 and 1.2345 becomes 1234. Zero and negative
// times become 0, so a delay built from the result does not get a negative length.
int32_t WholeMilliseconds(float seconds) { return seconds > 0.0f ? static_cast<int32_t>(seconds * 1000.0f) : 0; }

}  // namespace

void EntryView::ForgetLogged(Runtime::Task<void> task, const char* what,
                             std::shared_ptr<TezraUI::AsyncOperation> operation) {
    // The callback shares ownership of the operation, so it can still be finished after the caller
    // has returned. It is finished here on failure only; on success that is left to the task
    // itself.
    Utility::Async::AsyncHelper::Forget(std::move(task), {}, [what, operation](std::exception_ptr error) {
        if (operation) operation->MarkAsFinished();
        LogFailure(what, error);
    });
}

std::string EntryView::Localize(const std::string& key) const {
    // Falls back to the key itself, so a screen without a localizer shows keys rather than blank
    // text.
    return m_services.Localize ? m_services.Localize(key) : key;
}

// Takes text that is already localized, for messages put together from several parts; Say is the
// variant that looks up a key first. With no advisor wired in, both are silent.
void EntryView::SayLocalized(const std::string& text, float seconds) {
    if (m_services.Advisor)
        m_services.Advisor->ShowLocalized(text, seconds, Brask::Tezra::StartScreen::AdvisorSide::Right, ADVISOR,
                                          Engine::Vector3());
}

void EntryView::Say(const std::string& key, float seconds) { SayLocalized(Localize(key), seconds); }

// Names just the largest unit: 2 hours 30 minutes gives "2 " and the hours text, 45 minutes gives
// "45 " and the minutes text. Below one minute there is no suffix, and the caller has to handle
// the empty result.
std::optional<std::string> EntryView::OpeningTimeSuffix(
    Runtime::TimeSpan untilOpen, const std::function<std::string(const std::string&)>& localize) {
    auto text = [&](const char* key) { return localize ? localize(key) : std::string(key); };
    // Exactly 1 picks the singular key. The minutes are looked at once the hour part is 0.
    if (untilOpen.Hours() >= 1)
        return std::to_string(untilOpen.Hours()) + " " +
               text(untilOpen.Hours() == 1 ? "Time-Duration-Hour" : "Time-Duration-Hours");
    if (untilOpen.Minutes() >= 1)
        return std::to_string(untilOpen.Minutes()) + " " +
               text(untilOpen.Minutes() == 1 ? "Time-Duration-Minute" : "Time-Duration-Minutes");
    return std::nullopt;
}

std::shared_ptr<TezraUI::UIOperation> EntryView::OnDisabledInfoButtonPressed() {
    const Runtime::TimeSpan untilOpen =
        m_services.Controller ? m_services.Controller->TimeUntilTowerIsOpened() : Runtime::TimeSpan();
    std::optional<std::string> suffix = OpeningTimeSuffix(untilOpen, m_services.Localize);
    if (!suffix) Say("No-Connection-Window-Title", 3.0f);
    SayLocalized(Localize("Tower-Of-Fortune-Information-Message4") + " " + suffix.value_or(""), 3.0f);
    // Nothing is left running when the method returns, so the button gets an operation that is
    // already finished.
    return std::make_shared<TezraUI::FinishedOperation>();
}

// The gate the entry handlers pass before they spend or start anything. True means the server
// answered and its time is in sync. False comes with an advisor message, and the caller just
// stops. A failed check or a closed screen ends in an exception, so code after the await can rely
// on the screen being there.
Runtime::Task<bool> EntryView::EnsureIsAllowedToPlayAsync(bool showConnectionPopup) {
    // The check may answer after the screen has gone: the screen is only touched while it is there.
    Engine::Ref<EntryView> self(this);
    // The local pointer keeps the popup reachable for hiding after the screen and its m_services
    // have gone.
    std::shared_ptr<Tower::UI::IConnectingPopup> popup = m_services.ConnectingPopup;
    if (popup) popup->Show();
    bool allowed = false;
    std::exception_ptr failure;
    try {
        if (m_services.ConnectionChecker) {
            Runtime::Task<bool> check =
                m_services.ConnectionChecker->CheckConnectionAsync(showConnectionPopup, false, false);
            allowed = co_await check;
        }
    } catch (...) {
        // C++ does not allow co_await inside a catch block, so the error is kept and thrown again
        // once the popup has been hidden.
        failure = std::current_exception();
    }
    const bool screenGone = self.Get() == nullptr;
    if (!screenGone) {
        // A good connection is not enough: the server time must be synced too. A missing
        // connection checker or time service counts as not allowed.
        allowed = allowed && m_services.ServerTime && m_services.ServerTime->IsSyncedWithServer();
        // A failed check gets no advisor line, as its exception is passed on to the caller
        // instead.
        if (!allowed && !failure) Say("No-Connection-Window-Message", 2.0f);
    }
    // The connecting popup closes on every path, a failed check and a closed screen included.
    if (popup) {
        // The screen can also close during this wait, hence the second look at self further down.
        Runtime::Task<void> hide = popup->Hide();
        co_await hide;
    }
    // The check's own error takes precedence over the cancellation for a closed screen.
    if (failure) std::rethrow_exception(failure);
    // Whoever waits goes no further on a screen that is no longer there.
    if (screenGone || self.Get() == nullptr) throw Runtime::OperationCanceledException("The tower screen has closed.");
    co_return allowed;
}

Runtime::Task<void> EntryView::OnPlayButtonPressed() {
    Runtime::Task<bool> allowedTask = EnsureIsAllowedToPlayAsync(true);
    const bool allowed = co_await allowedTask;
    if (!allowed) co_return;
    // Not awaited, so the press handler can finish while the start goes on; StartTowerPlayAsync
    // tracks an operation of its own for the time after that.
    Forget(StartAsync(false), "The tower run could not start: ");
    if (m_services.SetPlayedOnceForFeature) m_services.SetPlayedOnceForFeature();
    if (Brask::Tezra::TowerOfFortune::PersistentToFData* data = m_services.ToFData ? m_services.ToFData() : nullptr) {
        // Counted up before sending, so the event of a player with 0 earlier visits carries 1.
        ++data->VisitCount;
        if (m_services.Events)
            m_services.Events->Send(Brask::Tezra::TowerOfFortune::RezidEdUrereruOpenedEventArgs{data->VisitCount});
    }
}

Runtime::Task<void> EntryView::OnBuyButtonPressed() {
    // Read once and captured by the confirmation, so the amount the player confirms is also the
    // amount withdrawn.
    const int32_t gemCost = (m_services.ReadConfiguration ? m_services.ReadConfiguration() : m_config).BuyEntryGemCost;
    if (!m_services.ConfirmGemSpending) {
        Runtime::Task<void> buy = BuyAsync(gemCost);
        co_await buy;
        co_return;
    }
    // The confirmation may answer after the screen has gone: then nothing is bought.
    Engine::Ref<EntryView> self(this);
    // The purchase runs from the confirmation's callback, which returns the task so that the
    // confirmation can wait for it. The callback holds a Ref instead of this because it may be
    // called late.
    Runtime::Task<void> confirmation = m_services.ConfirmGemSpending(gemCost, gemCost > 0, [self, gemCost] {
        if (EntryView* screen = self.Get()) return screen->BuyAsync(gemCost);
        return Runtime::CompletedTask();
    });
    co_await confirmation;
}

Runtime::Task<void> EntryView::BuyAsync(int32_t gemCost) {
    // The permission check comes before the withdrawal, so no gems are taken when it says no or
    // throws.
    Runtime::Task<bool> allowedTask = EnsureIsAllowedToPlayAsync(true);
    const bool allowed = co_await allowedTask;
    if (!allowed) co_return;
    if (!m_services.Player) {
        Engine::Debug::LogError("The tower entry cannot be bought: no player controller.");
        co_return;
    }
    const Player::PurchaseStatus status =
        m_services.Player->RequestGemWithdrawal(gemCost, Player::InventoryChangeType::EntryRezidEdUrereru, "");
    if (status == Player::PurchaseStatus::Success) {
        // The model has to record the paid entry before StartAsync runs, because StartAsync saves
        // the model's state at its beginning when UseSaveData is on.
        m_gameModel->StartTowerThroughBuyEntry();
        if (m_services.Events) {
            std::shared_ptr<Player::Wallet> wallet = Wallet();
            const int32_t gems = wallet ? wallet->Gems : 0;
            // Both fields carry the same balance, read after the withdrawal.
            m_services.Events->Send(::Core::Player::Wallets::UpdateGemsVisually{gems, gems});
        }
        Forget(StartAsync(false), "The tower run could not start: ");
        co_return;
    }
    // Reached for a status other than success. The method waits for the shop call and then ends
    // without starting a run.
    if (m_services.OpenGemShop) {
        Runtime::Task<void> shop = m_services.OpenGemShop(GEM_SHOP_ENTRY_POINT_TOWER_ENTRY);
        co_await shop;
    }
}

Runtime::Task<void> EntryView::OnBuyButtonEntryTicketPressed() {
    Runtime::Task<bool> allowedTask = EnsureIsAllowedToPlayAsync(true);
    const bool allowed = co_await allowedTask;
    if (!allowed) co_return;
    // A missing ticket service counts as a failed withdrawal, so the entry is not given without a
    // ticket.
    const Player::PurchaseStatus status =
        m_services.EntryTickets ? m_services.EntryTickets->RequestTOFEntryTicketWithdrawal(
                                      ENTRY_TICKETS_NEEDED, Player::InventoryChangeType::EntryRezidEdUrereru, "")
                                : Player::PurchaseStatus::Failed;
    if (status != Player::PurchaseStatus::Success) {
        // Unlike the gem purchase, a failure here does not lead to a shop; the advisor gives a
        // general error and the press ends.
        Say("Generic-Error-Message", 2.0f);
        co_return;
    }
    // As in BuyAsync, the entry is recorded before StartAsync saves the state.
    m_gameModel->StartTowerThroughBuyEntry();
    if (m_services.Events) {
        std::shared_ptr<Player::Wallet> wallet = Wallet();
        const int32_t tickets = wallet ? wallet->TOFEntryTickets : 0;
        m_services.Events->Send(Brask::Tezra::Profile::UpdateTOFEntryTicketsVisually{tickets, tickets});
    }
    Forget(StartAsync(false), "The tower run could not start: ");
    if (m_services.Events) m_services.Events->Send(Tower::UI::OnPurchaseWithTicketAudioEventArgs{"Entry"});
}

Runtime::Task<void> EntryView::OnBuyButtonExpressTicketPressed() {
    Runtime::Task<bool> allowedTask = EnsureIsAllowedToPlayAsync(true);
    const bool allowed = co_await allowedTask;
    if (!allowed) co_return;
    // Without the confirmation service an express press has no effect.
    if (!m_services.OpenExpressTicketConfirmation) co_return;
    // The confirmation may be answered after the screen has closed; a yes given then starts
    // nothing.
    Engine::Ref<EntryView> self(this);
    Runtime::Task<bool> confirmation = m_services.OpenExpressTicketConfirmation();
    const bool confirmed = co_await confirmation;
    if (confirmed && self.Get() != nullptr) ActivateExpressFlow();
}

void EntryView::ActivateExpressFlow() {
    Forget(m_gameModel->StartTowerThroughExpressBuyEntryAsync(), "The express start failed: ");
    Forget(StartAsync(false), "The tower run could not start: ");
}

// The flag has two uses: a resumed run is not saved again at its start, and StartTowerPlayAsync
// leaves out its animation waits.
Runtime::Task<void> EntryView::StartAsync(bool loadingSavedState) {
    if (m_config.UseSaveData && !loadingSavedState && m_services.SaveStateHandler)
        m_services.SaveStateHandler->Save(m_gameModel->State(), false, false);
    m_towerStarted = true;
    // Hidden before the first wait, so the back button cannot be pressed in the middle of the
    // start.
    if (TezraUI::GUI::Button* back = BackButton()) back->GameObject()->SetActive(false);
    Engine::Ref<EntryView> self(this);
    Runtime::Task<void> play = StartTowerPlayAsync(loadingSavedState);
    co_await play;
    // Dependencies are let go once the play call has completed. An exception from the start skips
    // this step, and a closed screen must not be touched at all.
    if (self.Get() != nullptr) RemoveDependencies();
}

Runtime::Task<void> EntryView::StartTowerPlayAsync(bool skipAnimations) {
    // The waits of the start end with the screen (cancelled), so the start never goes on without it.
    auto operation = std::make_shared<TezraUI::AsyncOperation>();
    // Tracking needs both the coordinator and the layer. Without one of them the operation still
    // exists for the floor routines but is not tracked.
    if (std::shared_ptr<TezraUI::UICoordinator> coordinator = GetUICoordinator())
        if (std::shared_ptr<TezraUI::UIInteractionLayer> layer = GetInteractionLayer())
            coordinator->TrackOperation(*layer, operation);
    // The buttons stay blocked until the play has started, however the start ends.
    struct Finish {
        std::shared_ptr<TezraUI::AsyncOperation> operation;
        ~Finish() { operation->MarkAsFinished(); }
    } finish{operation};

    SetTrigger(m_infoAnimator, "Exit");
    SetTrigger(m_introButtonAnimator, "Exit");
    if (!skipAnimations) {
        // Gives the two exit animations time to play before the intro popup is switched off below.
        Runtime::Task<void> wait = Runtime::Delay(WholeMilliseconds(m_outIntroTime), DestroyCancellationToken());
        co_await wait;
    }
    if (Engine::GameObject* intro = m_introPopup.Get()) intro->SetActive(false);
    if (Engine::GameObject* container = m_gameContainer.Get()) container->SetActive(true);
    // In the tutorial the controller decides by floor whether the player may leave; outside it the
    // exit button is not touched here.
    if (IsTutorialActive() && m_services.TutorialController)
        EnableExitButton(m_services.TutorialController->ShouldEnableExitButton(m_gameModel->FloorNumber()), true);
    SendAudio("WhooshMid", false, 0.0f);
    SendAudio("ClockDrop", false, 0.2f);
    // An express start hides the autoplay button and does not switch on the loot table.
    // ShowLootTable and ShowInventoryInfo take care of them during the ride.
    if (m_gameModel->DidBuyExpress()) {
        if (TezraUI::GUI::Button* autoPlay = m_autoPlayButton.Get()) autoPlay->GameObject()->SetActive(false);
        SetTrigger(m_introAnimator, "PlayExpress");
    } else {
        SetTrigger(m_introAnimator, "Play");
        if (Engine::Transform* parent = m_lootTableInfoParent.Get()) parent->GameObject()->SetActive(true);
        // Without the loot table (UseJackPotDisplay off) there is no scroll to wait for.
        if (m_config.UseJackPotDisplay) {
            Runtime::Task<void> scroll = MoveLootTableToInitialItemAsync();
            co_await scroll;
        }
        SetAutoplayButtonStates();
    }
    SendAudio("Button/Plop", false, 0.5f);
    if (!skipAnimations) {
        const Engine::Animator* intro = m_introAnimator.Get();
        // The wait lasts as long as the state the intro animator reports for layer 0; with no
        // animator the length is 0.
        const float length = intro ? intro->GetCurrentAnimatorStateInfo(0).length : 0.0f;
        Runtime::Task<void> wait = Runtime::Delay(WholeMilliseconds(length), DestroyCancellationToken());
        co_await wait;
    }
    if (Engine::Widgets::Label* text = m_jackpotTextLabel.Get()) {
        text->GameObject()->SetActive(true);
        // The empty argument blanks a placeholder in the localized text, as the floor number goes
        // into a label of its own below.
        text->SetText(Runtime::Format(Localize("Tower-Of-Fortune-Information-Message3"), ""));
    }
    if (Engine::Widgets::Label* number = m_jackpotNumberLabel.Get()) {
        number->GameObject()->SetActive(true);
        number->SetText(std::to_string(m_gameModel->GetNextSuperJackpotFloor()));
    }
    // Both ways are awaited, so Finish marks the operation when the floor set-up ends at the
    // latest.
    if (IsTutorialActive()) {
        Runtime::Task<void> practice = PracticeTowerIntroRoutineAsync(operation);
        co_await practice;
    } else {
        Runtime::Task<void> floor = FloorSetupRoutineAsync(operation);
        co_await floor;
    }
}

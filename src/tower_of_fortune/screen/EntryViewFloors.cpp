// The tower screen's floor flow: the card views and the loot table it makes once, the floor set-up
// at the start of play, entering a floor, the ride up one floor, the express ride, lining the cards
// up and clearing them away, and the pig detector's sweep at floor entry.
#include <algorithm>
#include <exception>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/screens/GUIRewardList.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "tower_of_fortune/glue/analytics/AnalyticsTracker.h"
#include "tower_of_fortune/live_events/ITowerManiaFacade.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "tower_of_fortune/widgets/ElevatorFloorIndicator.h"
#include "tower_of_fortune/widgets/DoorPanel.h"
#include "tower_of_fortune/widgets/TowerAudioMessages.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"

namespace Tower = Brask::Tezra::RezidEdUrereru;
namespace TezraUI = Brask::Tezra::UI;
using Tower::UI::CardFlip;

namespace {

// Render queues rise by four from card to card: index 0 gets 3200, index 2 gets 3208. The step
// leaves three free values between neighbours.
constexpr int32_t CARD_RENDER_QUEUE_BASE = 3200;
constexpr int32_t CARD_RENDER_QUEUE_STEP = 4;
// Distance between neighbouring slot centres, in the slots' local units;
// RepositionNormalCardTransforms builds the row from it.
constexpr float CARD_SLOT_SPACING = 160.0f;
constexpr float CARD_ROW_OFFSET = 5.0f;
// Between two cards of a deal or a clear-away; game time, not scaled by the speed.
constexpr float CARD_PAUSE_SECONDS = 0.03f;
constexpr float PIG_DETECTION_SECONDS = 1.2f;
// Share of the express ride that must be exceeded before the extra dial turns and the delayed
// panels start.
constexpr float EXPRESS_HALF_WAY = 0.5f;
constexpr int32_t EXPRESS_EFFECT_END_EXTRA_FLOORS = 4;

}  // namespace

// A factor for durations, not for speeds: an autoplay speed of 2 gives 0.5, which halves the waits
// multiplied by it. Without autoplay the factor is 1, and a speed of 0 or less also gives 1, which
// avoids dividing by zero.
float EntryView::SpeedMultiplier() const {
    if (!m_autoPlaying || m_tweakDataConfiguration.AutoPlayToFSpeed <= 0.0f) return 1.0f;
    return 1.0f / m_tweakDataConfiguration.AutoPlayToFSpeed;
}

// Zero while there is no game model or no dealt hand, so loops over the hand simply do not run.
int32_t EntryView::HandSize() const {
    return m_gameModel && m_gameModel->CardContents() ? static_cast<int32_t>(m_gameModel->CardContents()->size()) : 0;
}

// Hidden cards do not count. The result sets how wide the row of slots is laid out before a deal.
int32_t EntryView::VisibleCardCount() const {
    int32_t visible = 0;
    for (int32_t i = 0; i < HandSize(); ++i)
        if (HandCard(i)->IsVisible()) ++visible;
    return visible;
}

// An index outside the hand gives null. The deal loops run to CardCount, which may be more than
// the hand holds, and depend on this instead of checking the size themselves.
Tower::Cards::CardPtr EntryView::HandCard(int32_t index) const {
    if (index < 0 || index >= HandSize()) return nullptr;
    return (*m_gameModel->CardContents())[static_cast<size_t>(index)];
}

// Starts the move and returns at once, so several cards can be under way together; callers wait
// for the duration themselves. An index without a view is ignored, which allows for the gaps
// CreateCards may leave in m_cards.
void EntryView::StartCardMove(int32_t index, Engine::Transform* target, float duration, CardFlip flip,
                              Tower::Cards::CardPtr content, bool inFocus) {
    if (index < 0 || index >= static_cast<int32_t>(m_cards.size()) || !m_cards[static_cast<size_t>(index)]) return;
    StartCoroutine(m_cards[static_cast<size_t>(index)]->Move(target, duration, flip, std::move(content), inFocus));
}

namespace {

// The loot pile's list on the screen: small containers with art and header number.
class RewardListLootList final : public Brask::Tezra::RezidEdUrereru::UI::ILootListView {
public:
    // `runner` steps the list's clear while the list itself is hidden (its own routines cannot run);
    // it is the screen, which the list belongs to.
    RewardListLootList(Brask::Tezra::Rewards::Screens::GUIRewardList* list, Engine::Behaviour* runner)
        : m_list(list), m_runner(runner) {}

    void AddReward(const Brask::Tezra::Rewards::RewardPtr& reward) override {
        Brask::Tezra::Rewards::Screens::GUIRewardList* list = m_list.Get();
        if (list == nullptr) return;
        try {
            // One reward that cannot be shown is logged and left out, so filling the list goes on
            // with the next.
            list->AddReward(reward, Brask::Tezra::Rewards::Size::Small,
                            Brask::Tezra::Rewards::RewardContainerType::WithArtAndHeaderNumber);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("The tower's loot list cannot show a reward: ") + e.what());
        }
    }
    void ReplaceExistingReward(const Brask::Tezra::Rewards::RewardPtr& merged) override {
        if (Brask::Tezra::Rewards::Screens::GUIRewardList* list = m_list.Get()) list->ReplaceExistingReward(merged);
    }
    void RefreshAmountLabels() override {
        if (Brask::Tezra::Rewards::Screens::GUIRewardList* list = m_list.Get()) list->RefreshAmountLabels();
    }
    void RemoveReward(const Brask::Tezra::Rewards::RewardPtr& reward) override {
        if (Brask::Tezra::Rewards::Screens::GUIRewardList* list = m_list.Get()) list->RemoveReward(reward);
    }
    void Clear() override {
        Brask::Tezra::Rewards::Screens::GUIRewardList* list = m_list.Get();
        if (list == nullptr) return;
        // A hidden list cannot run its own routine, so the screen steps the clear in its place. If
        // the screen is gone as well, nothing is cleared.
        Engine::Behaviour* runner = list->GameObject()->ActiveInHierarchy() ? list : m_runner.Get();
        if (runner != nullptr) runner->StartCoroutine(list->Clear());
    }

private:
    // Both are held as Refs, since this adapter is shared through m_services and may outlive the
    // list and the screen.
    Engine::Ref<Brask::Tezra::Rewards::Screens::GUIRewardList> m_list;
    Engine::Ref<Engine::Behaviour> m_runner;
};

}  // namespace

void EntryView::FindRewardList() {
    // A loot list that was supplied from outside is kept; the screen's own is looked up only when
    // there is none.
    if (m_services.LootList) return;
    if (auto* list = GetComponentInChildren<Brask::Tezra::Rewards::Screens::GUIRewardList>(true))
        m_services.LootList = std::make_shared<RewardListLootList>(list, this);
}

void EntryView::CreateCards() {
    if (!m_services.CreateCardView) {
        Engine::Debug::LogError("The tower screen has no card views to deal into.");
        return;
    }
    // Makes one view for each configured card and parks it at the elevator target with a move of
    // zero duration, ready for the first deal. A slot that is missing from the transforms is
    // passed on as null.
    for (int32_t i = 0; i < m_config.CardCount; ++i) {
        Engine::Transform* slot = i < static_cast<int32_t>(m_normalCardTransforms.size())
                                      ? m_normalCardTransforms[static_cast<size_t>(i)].Get()
                                      : nullptr;
        std::shared_ptr<Tower::UI::ITowerCardView> card =
            m_services.CreateCardView(slot, i, CARD_RENDER_QUEUE_BASE + CARD_RENDER_QUEUE_STEP * i);
        if (card) {
            // The index is captured by value, so a press reports the card's place in m_cards,
            // which is also its place in the hand.
            card->BindPress(GetInteractionLayer(), GetUICoordinator(), [this, i] { return HandleCardPressedAsync(i); });
            StartCoroutine(card->Move(m_cardTweenTargetElevator.Get(), 0.0f, CardFlip::None, nullptr, false));
        }
        // A view that could not be made is stored as null too. Skipping it would shift the later
        // views away from their hand indices.
        m_cards.push_back(std::move(card));
    }
}

void EntryView::CreateLootInfoTable() {
    if (!m_services.CreateLootTable) return;
    m_lootTable = m_services.CreateLootTable(m_lootTableInfoParent.Get(), GetInteractionLayer(), m_floorRewards);
    // The autoplay button belongs to the loot table, so m_autoPlayButton stays as it was until a
    // table with such a button exists.
    if (m_lootTable && m_lootTable->AutoPlayButton())
        m_autoPlayButton = Engine::Ref<TezraUI::GUI::Button>(m_lootTable->AutoPlayButton());
}

Runtime::Task<void> EntryView::MoveLootTableToInitialItemAsync() {
    // A missing table yields a finished task, so the start does not wait for a scroll that cannot
    // happen.
    if (!m_lootTable) return Runtime::CompletedTask();
    return RunAsTask(m_lootTable->MoveScrollToInitialItem());
}

Engine::Routine EntryView::CompleteWhenDone(Engine::Routine routine,
                                            std::shared_ptr<Runtime::TaskCompletionSource<void>> done) {
    // A routine that throws fails its task, so whoever awaits it is not left waiting.
    std::exception_ptr error;
    try {
        // The wrapped routine runs to its end inside this yield; only then is the task completed
        // below.
        co_yield std::move(routine);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) done->TrySetException(error);
    else done->TrySetResult();
}

// Bridge from frame-stepped routines to awaitable tasks. CompleteWhenDone reports the result, and
// the source is also kept in m_routineTasks so that OnDestroy can cancel it if the routine is cut
// off.
Runtime::Task<void> EntryView::RunAsTask(Engine::Routine routine) {
    auto done = std::make_shared<Runtime::TaskCompletionSource<void>>();
    // Finished sources are dropped at the next call, which keeps the list from growing over a long
    // run.
    std::erase_if(m_routineTasks, [](const auto& source) { return source->Task().IsCompleted(); });
    // Stored before the routine starts, so OnDestroy can reach the source from its first step on.
    m_routineTasks.push_back(done);
    StartCoroutine(CompleteWhenDone(std::move(routine), done));
    return done->Task();
}

void EntryView::OnDestroy() {
    // A routine ends with the screen; whoever awaits it hears so instead of waiting forever.
    for (const auto& source : m_routineTasks) source->TrySetCanceled();
    m_routineTasks.clear();
    GUIPopup::OnDestroy();
}

Runtime::Task<void> EntryView::FloorSetupRoutineAsync(std::shared_ptr<TezraUI::AsyncOperation> operation) {
    return RunAsTask(FloorSetupRoutine(std::move(operation)));
}

// Picks how play begins from the model's state: a new run rides up to floor 1, a completed run
// goes straight to collecting, an express run takes the long ride, and another resumed run enters
// its floor without a ride. Afterwards it takes up a pig answer or a collection that was still
// open.
Engine::Routine EntryView::FloorSetupRoutine(std::shared_ptr<TezraUI::AsyncOperation> operation) {
    if (!m_canAutoPlay) AdvisoryBirdMessage(Localize("Tower-Of-Fortune-Welcome-Message"));
    // The loot pile so far (a resumed run's) goes on the on-screen list, in pile order.
    if (std::shared_ptr<Tower::UI::ILootListView> list = m_services.LootList)
        for (const Brask::Tezra::Rewards::RewardPtr& reward : m_gameModel->RewardsInLootPile())
            if (reward) list->AddReward(reward);
    Tower::ElevatorFloorIndicator* dial = m_elevatorFloorIndicator.Get();
    // An express run is left out here even on floor 1, because it needs its own ride further down.
    if (m_gameModel->FloorNumber() == 1 && !m_gameModel->DidBuyExpress()) {
        co_yield GoToNextFloorRoutine();
    } else if (m_gameModel->HasCompletedToFRun()) {
        // A completed run has no floor to enter, so the dial shows the top floor and the jackpot
        // labels are emptied before collecting.
        if (dial) dial->SetFloor(m_config.AmountOfFloors);
        if (Engine::Widgets::Label* text = m_jackpotTextLabel.Get()) text->SetText("");
        if (Engine::Widgets::Label* number = m_jackpotNumberLabel.Get()) number->SetText("");
        if (m_analyticsTracker) m_analyticsTracker->SendEvent("collect", m_runningCostumeEvent);
        Runtime::Task<void> collect = CollectRewardsAsync(nullptr);
        while (!collect.IsCompleted()) co_yield nullptr;
        co_return;
    } else if (m_gameModel->DidBuyExpress()) {
        // The express ride counts up from the bottom, so the dial is set to 0 first.
        if (dial) dial->SetFloor(0);
        co_yield EnterExpressFloorRoutine();
    } else {
        // On a resumed run the dial jumps to the saved floor, as there is no transition to carry
        // it there.
        if (dial) dial->SetFloor(m_gameModel->FloorNumber());
        co_yield EnterCurrentFloorRoutine();
    }
    // FloorFailed has already arranged the way out. Going on would work with a hand that was not
    // dealt and mark the tutorial as played.
    if (m_floorFailed) co_return;

    if (m_gameModel->State().WaitingForPigResponse) {
        // Stays -1 when no card in the hand hides a pig, which the check after the loop tells
        // apart from index 0.
        int32_t pig = -1;
        for (int32_t i = 0; i < HandSize(); ++i)
            if (m_gameModel->IsPigBehindCard(i)) {
                pig = i;
                break;
            }
        if (pig >= 0) {
            // Shows the bad card again, so the player can answer the question that was open when
            // the run was saved.
            co_yield BadCardRoutine(pig, operation);
        } else {
            // A resumed run dealt anew without a pig: nothing is waiting for a pig any more, so the
            // picks and the back key work again.
            m_gameModel->State().WaitingForPigResponse = false;
        }
    } else if (m_gameModel->State().Collecting) {
        Runtime::Task<void> collect = CollectRewardsAsync(nullptr);
        while (!collect.IsCompleted()) co_yield nullptr;
    }
    if (!HasPlayedToFTutorial()) SetToFTutorialAsPlayed();
    if (m_lootTable) m_lootTable->RepositionGrid();
}

// Moves only the dial. The floor that is entered comes from the model's FloorNumber, so the model
// has to be on the right floor before this runs.
Engine::Routine EntryView::GoToNextFloorRoutine() {
    SendAudio("Transition", false, 0.0f);
    if (Tower::ElevatorFloorIndicator* dial = m_elevatorFloorIndicator.Get())
        co_yield dial->TransitionToNextFloor(m_config.FloorIndicatorDuration * SpeedMultiplier());
    co_yield EnterCurrentFloorRoutine();
}

// A routine cannot return a value, so the outcome is written to the shared flag: true when the
// floor may be set up, false after FloorFailed has been called. Callers must read it right after
// the yield and stop on false.
Engine::Routine EntryView::AwaitDeal(std::shared_ptr<bool> dealt) {
    Runtime::Task<> deal = m_gameModel->CurrentDeal();
    // No deal task means there is nothing to wait for, and the hand is used as it is.
    if (!deal.IsValid()) {
        *dealt = true;
        co_return;
    }
    while (!deal.IsCompleted()) co_yield nullptr;
    if (deal.IsCompletedSuccessfully()) {
        *dealt = true;
        co_return;
    }
    *dealt = false;
    // This text stays for a cancelled deal; a faulted one replaces it with its error message.
    std::string reason = "the deal was cancelled";
    if (deal.IsFaulted()) {
        // The deal's own error, not the aggregate that wraps it.
        std::exception_ptr error = deal.Exception();
        try {
            std::rethrow_exception(error);
        } catch (const Runtime::AggregateException& aggregate) {
            // The first inner error names the cause. An aggregate without any falls back to its
            // own message.
            const std::vector<std::exception_ptr>& inner = aggregate.InnerExceptions();
            reason = Runtime::MessageOf(inner.empty() ? error : inner.front());
        } catch (...) {
            reason = Runtime::MessageOf(error);
        }
    }
    FloorFailed(reason);
}

void EntryView::FloorFailed(const std::string& reason) {
    // The saved run stays as it is, so the run can be resumed from the start screen.
    m_floorFailed = true;
    Engine::Debug::LogError("The tower floor could not be set up: " + reason);
    // With no popup to show, the screen leaves for the start screen immediately.
    if (!m_services.ShowErrorPopup) {
        Runtime::Task<void> exit = GoToStartScreenByExiting();
        (void)exit;
        return;
    }
    // The start screen follows once the player has closed the popup.
    Engine::Ref<EntryView> self(this);
    // The callback runs when the player closes the popup, by which time the screen may be gone, so
    // it looks the screen up through the Ref.
    m_services.ShowErrorPopup([self] {
        if (EntryView* screen = self.Get()) {
            Runtime::Task<void> exit = screen->GoToStartScreenByExiting();
            (void)exit;
        }
    });
}

// The order matters: the hand must be dealt before its visible cards are counted, the slots must
// be placed before cards fly to them, and the door opens before the deal is shown. The detector
// sweep comes last because it turns over a card that already lies in the row.
Engine::Routine EntryView::EnterCurrentFloorRoutine() {
    auto dealt = std::make_shared<bool>(false);
    co_yield AwaitDeal(dealt);
    if (!*dealt) co_return;
    co_yield PigAnimationTrigger("Enter");
    SendAudio("DoorOpen", false, 0.0f);
    const int32_t floor = m_gameModel->FloorNumber();
    if (m_lootTable) m_lootTable->UpdateFloorStates(floor);
    if (m_gameModel->IsOnRegularJackpotFloor()) {
        if (Engine::Widgets::Label* number = m_jackpotNumberLabel.Get()) number->GameObject()->SetActive(false);
        if (Engine::Widgets::Label* text = m_jackpotTextLabel.Get()) {
            text->GameObject()->SetActive(true);
            // The super jackpot header is considered only inside the regular jackpot check, so a
            // super floor must also count as a regular one to get it.
            text->SetText(
                Localize(m_gameModel->IsOnSuperJackpotFloor() ? "ToF-Jackpot-Header4" : "ToF-Jackpot-Header3"));
        }
        if (Tower::ElevatorFloorIndicator* dial = m_elevatorFloorIndicator.Get()) dial->SetJackpotDiscoActive(true);
        MakeAdvisorBirdCommentOnJackpotFloor();
    }
    // Spoken on the first floor past the first super jackpot: with a period of 10 that is floor
    // 11.
    if (floor == m_config.SuperJackpotPeriod + 1)
        AdvisoryBirdMessage(
            Runtime::Format(Localize("Tower-Of-Fortune-Information-Message6"), m_config.AmountOfFloors));
    if (IsTutorialActive()) {
        if (m_services.TutorialController->CanAutoPlay(floor)) {
            // Started on the side, so enabling autoplay does not hold up the door and the cards.
            StartCoroutine(EnableAutoPlayRoutine());
        } else if (m_services.TutorialController->ShouldExitOnFloor(floor)) {
            StartCoroutine(EndTutorialRoutine());
            // The tutorial ends on this floor, so the door stays closed and no cards are lined up.
            co_return;
        }
    }
    // Centres the slots for the cards that will be seen, not for the size of the hand.
    RepositionNormalCardTransforms(VisibleCardCount());
    if (Tower::DoorPanel* door = m_door.Get()) co_yield door->Open(m_config.DoorOpenDuration * SpeedMultiplier());
    co_yield LineUpCardsRoutine();
    co_yield PigAnimationTrigger("Exit");
    co_yield RemovePigsUsingPigDetector();
}

// Drives the dial through the target's floors one transition at a time, with the panels appearing
// on the way, and then sets the floor up much like EnterCurrentFloorRoutine. The deal is awaited
// after the ride, so a slow deal can use the ride's time.
Engine::Routine EntryView::EnterExpressFloorRoutine() {
    const int32_t target = m_gameModel->FloorNumber();
    // Additional dial turns for the look of a longer ride: 30 rotations and a target of 10 give
    // 20. A target above the rotations gives a negative number, and the loop over it does not run.
    const int32_t extraSteps = m_expressFloorIndicatorAnimationRotations - target;
    Engine::Animator* info = m_infoAnimator.Get();
    if (info) info->SetTrigger("PlayExpress");
    if (m_services.Events) m_services.Events->Send(Tower::OnToFExpressTicketUsedAudioEventArgs{"Start"});
    Tower::ElevatorFloorIndicator* dial = m_elevatorFloorIndicator.Get();
    bool pastHalfWay = false;
    for (int32_t i = 0; i < target; ++i) {
        const float progress = static_cast<float>(i) / static_cast<float>(target);
        // The curve is read at the share of the ride already done, so the transitions can speed up
        // or slow down along the way.
        const float duration =
            m_config.FloorIndicatorDuration * SpeedMultiplier() * m_expressTicketFloorNumberCurve.Evaluate(progress);
        // True at one step only, thanks to the flag. With a target of 10, i = 5 gives exactly 0.5
        // and does not count; i = 6 gives 0.6 and does.
        if (!pastHalfWay && progress > EXPRESS_HALF_WAY) {
            pastHalfWay = true;
            for (int32_t b = 0; b < extraSteps; ++b)
                if (dial) co_yield dial->TransitionToNextFloor(duration, target, true);
            // The extra turns are not part of the count, so the dial is put back to i before the
            // remaining transitions lead to the target.
            if (dial) dial->SetFloorWithoutRefresh(i);
            // Both panels run beside the ride with delays of their own, so the dial does not stop
            // for them.
            StartCoroutine(ShowLootTable());
            StartCoroutine(ShowInventoryInfo());
        }
        if (dial) {
            co_yield dial->TransitionToNextFloor(duration, target, false);
            // Ends the express effect a little before the arrival. With 3 floors shown at the end
            // and a target of 20, the step i = 13 matches, since 20 - 13 = 7.
            if (target - i == dial->ExpressEffectFloorsShownAtEnd() + EXPRESS_EFFECT_END_EXTRA_FLOORS) {
                // Looked up again because the animator may have gone during the yields since the
                // start of the ride.
                if ((info = m_infoAnimator.Get())) info->SetTrigger("ExitExpress");
                if (m_services.Events) m_services.Events->Send(Tower::OnToFExpressTicketUsedAudioEventArgs{"Stop"});
            }
        }
    }
    while (!m_lootTableVisible) co_yield nullptr;
    // Counted from the moment the loot table is visible, in real time.
    co_yield Engine::WaitForSecondsRealtime{m_express_delay_cardAppear};

    auto dealt = std::make_shared<bool>(false);
    co_yield AwaitDeal(dealt);
    if (!*dealt) co_return;
    co_yield PigAnimationTrigger("Enter");
    SendAudio("DoorOpen", false, 0.0f);
    if (m_lootTable) m_lootTable->UpdateFloorStates(m_gameModel->FloorNumber());
    if (m_gameModel->IsOnRegularJackpotFloor()) {
        if (Engine::Widgets::Label* number = m_jackpotNumberLabel.Get()) number->GameObject()->SetActive(false);
        if (Engine::Widgets::Label* text = m_jackpotTextLabel.Get()) {
            text->GameObject()->SetActive(true);
            text->SetText(
                Localize(m_gameModel->IsOnSuperJackpotFloor() ? "ToF-Jackpot-Header4" : "ToF-Jackpot-Header3"));
        }
        if (dial) dial->SetJackpotDiscoActive(true);
        MakeAdvisorBirdCommentOnJackpotFloor();
    }
    if (m_gameModel->FloorNumber() == m_config.SuperJackpotPeriod + 1)
        AdvisoryBirdMessage(
            Runtime::Format(Localize("Tower-Of-Fortune-Information-Message6"), m_config.AmountOfFloors));
    // As on a normal floor, the slots must be centred before the cards are sent to them.
    RepositionNormalCardTransforms(VisibleCardCount());
    if (Tower::DoorPanel* door = m_door.Get()) co_yield door->Open(m_config.DoorOpenDuration * SpeedMultiplier());
    co_yield LineUpCardsRoutine();
    co_yield PigAnimationTrigger("Exit");
}

Engine::Routine EntryView::ShowLootTable() {
    // Real time, so the delay does not depend on the game's time scale.
    co_yield Engine::WaitForSecondsRealtime{m_express_delay_lootTableAppear};
    if (Engine::Transform* parent = m_lootTableInfoParent.Get()) parent->GameObject()->SetActive(true);
    // EnterExpressFloorRoutine holds the deal back until this is set, so it must be set even when
    // the table's parent is missing.
    m_lootTableVisible = true;
}

Engine::Routine EntryView::ShowInventoryInfo() {
    co_yield Engine::WaitForSecondsRealtime{m_express_delay_inventoryInfo};
    if (Engine::Animator* intro = m_introAnimator.Get()) intro->SetTrigger("ExitExpress");
    // The express start hid the autoplay button, so its state is worked out again once the intro
    // animator leaves the express view.
    SetAutoplayButtonStates();
}

Engine::Routine EntryView::LineUpCardsRoutine() {
    // Either way the routine ends with the visible cards lying face down in their slots.
    if (m_config.ShowCardContentsBeforeSelect) {
        co_yield ShowCardContentsAndLineUpRoutine();
    } else {
        co_yield LineUpCardsWithoutShowingContentsRoutine();
    }
}

// Deals the cards face down from where they are parked. Null is passed as content because no face
// is shown on the way.
Engine::Routine EntryView::LineUpCardsWithoutShowingContentsRoutine() {
    const float duration = m_config.LineUpCardsDuration * SpeedMultiplier();
    // The visible cards take the first slots, which were centred for their number; a hidden card
    // leaves no gap.
    int32_t k = 0;
    // Index i follows the hand while k follows the slots: with four cards and the third hidden,
    // cards 0, 1 and 3 go to slots 0, 1 and 2.
    for (int32_t i = 0; i < m_config.CardCount; ++i) {
        Tower::Cards::CardPtr card = HandCard(i);
        if (card && card->IsVisible() && i < static_cast<int32_t>(m_cards.size()) && m_cards[static_cast<size_t>(i)]) {
            m_cards[static_cast<size_t>(i)]->SetShown(true);
            m_cards[static_cast<size_t>(i)]->ResetAndShowBack();
            Engine::Transform* slot = k < static_cast<int32_t>(m_normalCardTransforms.size())
                                          ? m_normalCardTransforms[static_cast<size_t>(k)].Get()
                                          : nullptr;
            StartCardMove(i, slot, duration, CardFlip::None, nullptr);
            SendAudio("DrawCard", true, 0.0f);
            ++k;
        }
        // Hidden cards take up the pause as well, so the length of the deal does not depend on how
        // many are hidden.
        co_yield Engine::WaitForSeconds{CARD_PAUSE_SECONDS};
    }
    // The last card started just before, so a full move duration has to pass before the row is
    // complete.
    co_yield Engine::WaitForSeconds{duration};
}

// Shows the faces in shuffled slots for a while, then lets MoveToMiddleAndShowBackAndLineUpRoutine
// gather the cards and lay them out face down.
Engine::Routine EntryView::ShowCardContentsAndLineUpRoutine() {
    const float duration = m_config.LineUpCardsDuration * SpeedMultiplier();
    // The lower bound of 0 keeps a negative CardCount from turning into a huge size.
    std::vector<int32_t> order(static_cast<size_t>(std::max(0, m_config.CardCount)));
    std::iota(order.begin(), order.end(), 0);
    // Its own random source: the run's draws stay as the server reproduces them.
    std::shuffle(order.begin(), order.end(), std::mt19937(std::random_device{}()));
    for (int32_t i = 0; i < m_config.CardCount; ++i) {
        Tower::Cards::CardPtr card = HandCard(i);
        if (card && card->IsVisible() && i < static_cast<int32_t>(m_cards.size()) && m_cards[static_cast<size_t>(i)]) {
            // The card's slot while its face is shown. The final row is filled in hand order, so
            // where a face was seen does not tell where that card ends up.
            const int32_t s = order[static_cast<size_t>(i)];
            auto& view = m_cards[static_cast<size_t>(i)];
            view->SetShown(true);
            view->ResetAndShowBack();
            // Follows the slot and not the hand index, so the drawing order matches the row: slot
            // 3 gets 3212.
            view->SetRenderQueue(s * CARD_RENDER_QUEUE_STEP + CARD_RENDER_QUEUE_BASE);
            Engine::Transform* slot = s < static_cast<int32_t>(m_normalCardTransforms.size())
                                          ? m_normalCardTransforms[static_cast<size_t>(s)].Get()
                                          : nullptr;
            StartCardMove(i, slot, duration, CardFlip::ShowFront, card);
            SendAudio("DrawCard", true, 0.0f);
        }
        co_yield Engine::WaitForSeconds{CARD_PAUSE_SECONDS};
    }
    co_yield Engine::WaitForSeconds{duration};
    // Time for the player to study the faces; autoplay shortens it through the multiplier.
    co_yield Engine::WaitForSeconds{m_config.LookAtAllTheCardsDuration * SpeedMultiplier()};
    co_yield MoveToMiddleAndShowBackAndLineUpRoutine();
}

// Works in two passes: the cards go to the middle together and turn over there, then they are
// dealt back to the slots one after another.
Engine::Routine EntryView::MoveToMiddleAndShowBackAndLineUpRoutine() {
    const float duration = m_config.LineUpCardsDuration * SpeedMultiplier();
    // The smaller of the two counts, so no place beyond the hand or the configured cards is
    // visited.
    const int32_t count = std::min<int32_t>(m_config.CardCount, HandSize());
    for (int32_t i = 0; i < count; ++i) {
        Tower::Cards::CardPtr card = HandCard(i);
        if (!card || !card->IsVisible()) continue;
        StartCardMove(i, m_cardTweenTargetMiddle.Get(), duration, CardFlip::ShowBack, card);
        SendAudio("DrawCard", true, 0.0f);
    }
    // The first pass has no pauses between cards, so one duration covers the moves of the whole
    // hand.
    co_yield Engine::WaitForSeconds{duration};
    int32_t k = 0;
    for (int32_t i = 0; i < m_config.CardCount; ++i) {
        Tower::Cards::CardPtr card = HandCard(i);
        if (card && card->IsVisible() && i < static_cast<int32_t>(m_cards.size()) && m_cards[static_cast<size_t>(i)]) {
            m_cards[static_cast<size_t>(i)]->SetShown(true);
            // Replaces the queue from the shuffled showing, so the drawing order follows the hand
            // index again.
            m_cards[static_cast<size_t>(i)]->SetRenderQueue(i * CARD_RENDER_QUEUE_STEP + CARD_RENDER_QUEUE_BASE);
            Engine::Transform* slot = k < static_cast<int32_t>(m_normalCardTransforms.size())
                                          ? m_normalCardTransforms[static_cast<size_t>(k)].Get()
                                          : nullptr;
            // The backs are showing by now, so this move needs no flip.
            StartCardMove(i, slot, duration, CardFlip::None, card);
            SendAudio("DrawCard", true, 0.0f);
            ++k;
        }
        co_yield Engine::WaitForSeconds{CARD_PAUSE_SECONDS};
    }
    co_yield Engine::WaitForSeconds{duration};
}

// Sends the cards back to the elevator target without asking whether they are visible; an index
// without a view is skipped by StartCardMove. The reward art is scraped off as each card leaves.
Engine::Routine EntryView::MakeAllCardsDisappear() {
    const float duration = m_config.CardDisappearDuration * SpeedMultiplier();
    for (int32_t i = 0; i < m_config.CardCount; ++i) {
        StartCardMove(i, m_cardTweenTargetElevator.Get(), duration, CardFlip::None, nullptr);
        ScrapeOffRewardArtFromCard(i);
        SendAudio("DrawCard", false, 0.0f);
        co_yield Engine::WaitForSeconds{CARD_PAUSE_SECONDS};
    }
    // Waits for the last card's move, so whoever awaits this finds the row cleared.
    co_yield Engine::WaitForSeconds{duration};
}

// Goes through RunAsTask, so closing the screen cancels the wait for the caller.
Runtime::Task<void> EntryView::MakeAllCardsDisappearAsync() { return RunAsTask(MakeAllCardsDisappear()); }

// The trigger is taken by value because the routine may run on after the caller's string has gone.
// The closing yield is reached without a pig as well, so callers lose a step either way.
Engine::Routine EntryView::PigAnimationTrigger(std::string trigger) {
    if (Engine::GameObject* pig = m_animatedPig.Get())
        if (pig->Transform()->ChildCount() > 0)
            if (auto* animator = pig->GetComponentInChildren<Engine::Animator>(true)) animator->SetTrigger(trigger);
    co_yield nullptr;
}

// Centres count slots around the row offset and changes nothing but x. With three cards x becomes
// -155, 5 and 165; with four it becomes -235, -75, 85 and 245. Slots beyond count keep their
// place, and a count of 0 moves nothing.
void EntryView::RepositionNormalCardTransforms(int32_t count) {
    for (int32_t j = 0; j < count && j < static_cast<int32_t>(m_normalCardTransforms.size()); ++j) {
        Engine::Transform* slot = m_normalCardTransforms[static_cast<size_t>(j)].Get();
        if (!slot) continue;
        Engine::Vector3 position = slot->LocalPosition();
        position.x = static_cast<float>(j) * CARD_SLOT_SPACING -
                     static_cast<float>(count - 1) * 0.5f * CARD_SLOT_SPACING + CARD_ROW_OFFSET;
        slot->SetLocalPosition(position);
    }
}

// Plays the detector's find on a lined-up card: the scan, the turn to its face, a short look and
// the effect that takes it away. It ends at once when the model reports no detection.
Engine::Routine EntryView::RemovePigsUsingPigDetector() {
    int32_t index = -1;
    if (!m_gameModel->TryToDetectAndRemovePig(index)) co_return;
    // The index comes from the model, while the views may have gaps, so it is checked before use.
    if (index < 0 || index >= static_cast<int32_t>(m_cards.size()) || !m_cards[static_cast<size_t>(index)]) co_return;
    // A shared pointer of its own keeps the view alive over the waits that follow.
    std::shared_ptr<Tower::UI::ITowerCardView> view = m_cards[static_cast<size_t>(index)];
    if (TezraUI::AnimatedCounterLabel* charges = m_pigDetectorChargesLabel.Get())
        charges->SetAmount(m_gameModel->State().PigDetectorCharges, true);
    co_yield view->ShowAndAnimatePigDetection(PIG_DETECTION_SECONDS * SpeedMultiplier());
    Engine::Transform* slot = index < static_cast<int32_t>(m_normalCardTransforms.size())
                                  ? m_normalCardTransforms[static_cast<size_t>(index)].Get()
                                  : nullptr;
    co_yield view->Move(slot, m_config.LineUpCardsDuration * SpeedMultiplier(), CardFlip::ShowFront, HandCard(index),
                        true);
    // One second at normal speed, half a second at an autoplay speed of 2.
    co_yield Engine::WaitForSeconds{SpeedMultiplier()};
    if (Engine::ParticleSystem* effect = m_pigDisappearEffect.Get()) {
        // The effect is moved to the card's slot before it plays; without a slot it plays where it
        // stands.
        if (slot) effect->Transform()->SetPosition(slot->Position());
        effect->Play();
    }
    view->RemoveArt();
    // Hidden after the art is gone, so the view does not stay in the row as an empty card.
    view->SetShown(false);
}

// Goes from the rarest floor to the most common, since one floor can meet several of the
// conditions. The last floor wins over both jackpots. While the mania event runs, the super
// jackpot line is left out and the regular one is spoken if the floor also counts as regular.
void EntryView::MakeAdvisorBirdCommentOnJackpotFloor() {
    if (m_gameModel->IsOnLastFloor()) {
        AdvisoryBirdMessage(Localize("Daily-Challenge-Completed-Advisor-Message1"));
    } else if (m_gameModel->IsOnSuperJackpotFloor() && !(m_towerManiaFacade && m_towerManiaFacade->IsEventRunning())) {
        AdvisoryBirdMessage(Localize("Tower-Of-Fortune-Information-Message2"));
    } else if (m_gameModel->IsOnRegularJackpotFloor()) {
        AdvisoryBirdMessage(Localize("Tower-Of-Fortune-Information-Message1"));
    }
}

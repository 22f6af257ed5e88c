// The tower screen's picks: the card press, and the good card from its reveal through the
// duplicate and pig-detector messages, the reward's flight to the loot list, the repick and the
// end of the floor. The press ends only when its operation is finished, and it is finished on
// every path, a failing flow included.
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/classes/RewardClasses.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Format.h"
#include "server/model/rewards/RewardType.h"
#include "tower_of_fortune/data_driven/dealer/CapacityResources.h"
#include "tower_of_fortune/glue/analytics/AnalyticsTracker.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/model/cards/Card.h"
#include "tower_of_fortune/model/cards/CardSelection.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "tower_of_fortune/screen/TowerStageViews.h"
#include "tower_of_fortune/widgets/DoorPanel.h"
#include "tower_of_fortune/widgets/ElevatorFloorIndicator.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/CounterLabels.h"

namespace Tower = Brask::Tezra::RezidEdUrereru;
namespace TezraUI = Brask::Tezra::UI;
namespace Cards = Brask::Tezra::RezidEdUrereru::Cards;
namespace RewardModels = Brask::Tezra::GameServer::Common::Models::Rewards;
using Tower::UI::CardFlip;

namespace {

// The door closes at a fixed pace, whatever the speed.
constexpr float DOOR_CLOSE_SECONDS = 0.5f;

// A null reward matches no type, so callers can pass a reward straight from the selection without
// testing it first.
bool HasType(const Brask::Tezra::Rewards::RewardPtr& reward, RewardModels::RewardType type) {
    return reward && reward->RewardType() == type;
}

// Finishes the press's operation however the scope ends, so the screen's layer never stays busy.
struct FinishPress {
    explicit FinishPress(std::shared_ptr<TezraUI::AsyncOperation> pressed) : operation(std::move(pressed)) {}
    std::shared_ptr<TezraUI::AsyncOperation> operation;
    // Not copyable: the destructor of a copy would finish the operation while the press was still
    // running.
    FinishPress(const FinishPress&) = delete;
    FinishPress& operator=(const FinishPress&) = delete;
    ~FinishPress() {
        if (operation) operation->MarkAsFinished();
    }
};

// Rethrows the stored exception so that the catch clauses can sort it by type. The pointer must
// hold an exception, because rethrowing a null one is undefined; the caller tests IsFaulted before
// it asks.
void EntryViewPicksLogFailure(const char* what, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Runtime::AggregateException& aggregate) {
        // The first inner exception is logged in place of its wrapper, through as many layers as
        // there are: an aggregate around an aggregate around "no network" logs the prefix and "no
        // network". Further inner exceptions are dropped, and an empty aggregate falls back to its
        // own text.
        if (!aggregate.InnerExceptions().empty())
            return EntryViewPicksLogFailure(what, aggregate.InnerExceptions().front());
        Engine::Debug::LogError(std::string(what) + aggregate.what());
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(what) + e.what());
    } catch (...) {
        Engine::Debug::LogError(std::string(what) + "unknown error");
    }
}

}  // namespace

// The pointer is borrowed from m_cards. It is null for an index outside the list and for an empty
// entry, so callers test it before use.
Tower::UI::ITowerCardView* EntryView::CardView(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(m_cards.size())) return nullptr;
    return m_cards[static_cast<size_t>(index)].get();
}

// Null stands both for an index outside the slots and for a transform that is gone.
Engine::Transform* EntryView::Slot(const std::vector<Engine::Ref<Engine::Transform>>& slots, int32_t index) const {
    return index >= 0 && index < static_cast<int32_t>(slots.size()) ? slots[static_cast<size_t>(index)].Get() : nullptr;
}

// Runs one press from the cloud check to the end of the chosen flow. The flow, the line after the
// try and the guard can each finish the same operation, so MarkAsFinished has to tolerate repeated
// calls.
Runtime::Task<void> EntryView::HandleCardPressedAsync(int32_t cardIndex) {
    if (!m_gameModel) co_return;
    // The check comes before the operation exists and before the model selects a card, so a
    // refusal leaves nothing picked and nothing to finish.
    if (m_gameModel->ShouldSynchronizeWithCloud()) {
        Runtime::Task<bool> allowed = EnsureIsAllowedToPlayAsync(true);
        const bool isAllowed = co_await allowed;
        if (!isAllowed) co_return;
    }
    auto released = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    auto operation = std::make_shared<TezraUI::AsyncOperation>();
    // Attached before anything can finish the operation, so the wait at the end cannot miss the
    // signal.
    operation->AddListener([released] { released->TrySetResult(true); });
    FinishPress guard{operation};

    // A refused pick (a pig lock, for one) fails the press: nothing is revealed.
    Runtime::Task<Tower::CardSelectionContext> selecting = m_gameModel->SelectCardAtIndexAsync(cardIndex);
    // The try below covers the flow alone. A throw from the selection leaves through the guard,
    // which finishes the operation, and goes on to whoever awaits the press.
    Tower::CardSelectionContext selection = co_await selecting;

    // Whatever is not a PigCard takes the good path, the pig detector included. The selection is
    // moved on that path alone, after the cast has read it.
    Runtime::Task<void> flow = std::dynamic_pointer_cast<Cards::PigCard>(selection.SelectedCard)
                                   ? HandleBadCardAsync(cardIndex, operation)
                                   : HandleGoodCardAsync(cardIndex, operation, std::move(selection));
    // A cancelled flow passes in silence and other standard exceptions are logged. Neither is
    // rethrown, so a reveal that breaks halfway does not fail the press.
    try {
        co_await flow;
    } catch (const Runtime::OperationCanceledException&) {
        // The screen went first; nothing is left to free.
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("The card pick failed: ") + e.what());
    }
    // Each flow finishes the operation at its end; a flow that failed on the way does not.
    operation->MarkAsFinished();
    // The screen may be gone after a cancelled flow, so the end of the press uses locals and no
    // member.
    Runtime::Task<bool> done = released->Task();
    co_await done;
}

Runtime::Task<void> EntryView::HandleGoodCardAsync(int32_t index, std::shared_ptr<TezraUI::AsyncOperation> operation,
                                                   Tower::CardSelectionContext selection) {
    // The routine advances frame by frame; RunAsTask gives the press a task to await. The
    // selection moves into the routine's frame, where it outlives the yields.
    return RunAsTask(GoodCardRoutine(index, std::move(operation), std::move(selection)));
}

Runtime::Task<void> EntryView::HandleBadCardAsync(int32_t index, std::shared_ptr<TezraUI::AsyncOperation> operation) {
    // This task lasts until the bad-card question has closed, and the press lasts with it.
    return RunAsTask(BadCardRoutine(index, std::move(operation)));
}

// Plays a good pick in a fixed order: event, reveal, pause, message, flight to the loot, then the
// repick or the end of the floor. Whichever ending runs takes over the duty to finish the
// operation.
Engine::Routine EntryView::GoodCardRoutine(int32_t index, std::shared_ptr<TezraUI::AsyncOperation> operation,
                                           Tower::CardSelectionContext selection) {
    if (m_services.CapacityResourceCache) m_services.CapacityResourceCache->AddPickedCard(selection.SelectedCard);
    // Refers into the selection held in this coroutine's frame. It must not be read once the
    // selection has been moved into RepickRoutine at the end.
    const std::optional<Tower::CardSelectRewardInfo>& info = selection.RewardInfo;
    if (info && m_services.Events) {
        // The first entry for the picked floor sends the event, and the break keeps a second entry
        // for the same floor from sending it again. The event carries the original reward, not
        // what replaces a duplicate.
        for (const Tower::FloorRewardInfo& floorReward : m_floorRewards) {
            if (floorReward.Floor != selection.FloorNumber) continue;
            m_services.Events->Send(Tower::ToFFloorRewardPickedArgs(
                Tower::ToFFloorRewardPick{info->OriginalReward, selection.FloorNumber}));
            break;
        }
    }
    Tower::UI::ITowerCardView* view = CardView(index);

    if (selection.IsRepick) {
        SetAutoPlayActive(false);
        co_yield RevealCardsForRepick(index, selection.CardContentListAtTimeOfSelect);
    } else {
        co_yield RevealCardsBottom(index, selection);
    }

    // Judged by the original reward, so a costume that proves to be a duplicate still gets the
    // costume pause.
    const bool costume = info && HasType(info->OriginalReward, RewardModels::RewardType::Costume);
    // The floor bound is exclusive. With a bound of 3, a slower multiplier of 1.5, a pause of 2 s
    // and a speed multiplier of 0.5, floor 2 waits 2 * 1.5 * 0.5 = 1.5 s and floor 3 waits 2 * 1 *
    // 0.5 = 1 s.
    const float slowerPacing =
        m_gameModel->FloorNumber() < m_config.SlowerPacingUntilFloorNumber ? m_config.SlowerPacingMultiplier : 1.0f;
    const float pause = costume ? m_config.LookAtCardPauseDurationForCostume : m_config.LookAtCardPauseDuration;
    co_yield Engine::WaitForSeconds{pause * slowerPacing * SpeedMultiplier()};

    // These defaults describe a plain new reward: an empty key skips the whole message block, and
    // the art flies to the loot.
    bool fly = true;
    std::string messageKey;
    bool keepArt = false;
    if (info) {
        if (HasType(info->OriginalReward, RewardModels::RewardType::Jackpot)) m_shouldRatchetUpJackpotEgg = true;
        if (info->GotDuplicateReward) {
            // A duplicate handed out as DuplicateCostume keeps the art already on the card. For
            // other duplicates the art is swapped after the message, so that the card shows what
            // the player really gets before it flies.
            keepArt = HasType(info->RewardToBeHandedOut, RewardModels::RewardType::DuplicateCostume);
            messageKey = keepArt ? "Duplicate-Hat-Event-Description4" : "Duplicate-Hat-Set-Message1";
        }
    } else {
        // A good pick without a reward is the pig detector.
        messageKey = "Pig-Detector-Description";
        fly = false;
    }
    if (!messageKey.empty()) {
        if (view) view->SetDuplicateTextActive(true, Localize(messageKey));
        co_yield Engine::WaitForSeconds{m_config.DuplicateTextDuration * SpeedMultiplier()};
        if (view) view->SetDuplicateTextActive(false, std::string());
        if (!info) {
            // The label takes the total from the model's state rather than adding one, so it
            // cannot drift from the real count.
            if (TezraUI::AnimatedCounterLabel* charges = m_pigDetectorChargesLabel.Get())
                charges->SetAmount(m_gameModel->State().PigDetectorCharges, true);
        } else if (!keepArt) {
            if (view) {
                view->RemoveArt();
                view->SpawnRewardArt(info->RewardToBeHandedOut);
            }
            SendAudio("SwitchRewards", true, 0.0f);
            co_yield Engine::WaitForSeconds{m_config.DuplicateReplacementDuration * SpeedMultiplier()};
        }
    }

    // The list changes after the flight, when the art has arrived. Without a view the flight is
    // skipped, but the loot is still listed.
    if (fly && info) {
        SendAudio("RewardFly", false, 0.0f);
        if (view) co_yield view->MoveRewardArtTo(m_cardTweenTargetLoot.Get());
        UpdateLootList(*info);
    }

    if (selection.IsRepick) co_yield RepickRoutine(operation, index, std::move(selection));
    else co_yield EndGoodCardRoutine(operation);
}

// Brings the list in line with what the model did with the reward: a new entry is added, a merged
// one replaces the entry it was merged into.
void EntryView::UpdateLootList(const Tower::CardSelectRewardInfo& info) {
    std::shared_ptr<Tower::UI::ILootListView> list = m_services.LootList;
    if (!list || !info.RewardToBeHandedOut) return;
    if (info.IntegrationResult == Tower::IntegrationResult::AddedAsNewReward) {
        list->AddReward(info.RewardToBeHandedOut);
        return;
    }
    // Set for spells alone. Two different spells share one reward type, so they need the
    // identifier as well; other rewards are matched by type.
    const auto* spell =
        dynamic_cast<const Brask::Tezra::Rewards::Classes::SpellReward*>(info.RewardToBeHandedOut.get());
    for (const Brask::Tezra::Rewards::RewardPtr& pile : m_gameModel->RewardsInLootPile()) {
        if (!pile || pile->RewardType() != info.RewardToBeHandedOut->RewardType()) continue;
        if (spell) {
            const auto* named = dynamic_cast<const Brask::Tezra::Rewards::IRewardWithIdentifier*>(pile.get());
            if (!named || named->Identifier() != spell->Identifier()) continue;
        }
        // The pile's reward is shown, not the pick: if 50 were merged into a pile of 100, the list
        // has to show the pile's 150.
        list->ReplaceExistingReward(pile);
        list->RefreshAmountLabels();
        return;
    }
    // The model merged what it no longer holds: show the pick as it came rather than lose it.
    Engine::Debug::LogWarning("The merged loot reward was not found in the loot pile; it is listed as new.");
    list->AddReward(info.RewardToBeHandedOut);
}

// Moves the whole hand at once, the picked card to the middle and the others to their lowered
// slots, then waits as long as the moves take.
Engine::Routine EntryView::RevealCardsBottom(int32_t index, Tower::CardSelectionContext selection) {
    const float duration = m_config.RevealCardDuration * SpeedMultiplier();
    const std::shared_ptr<Cards::CardList>& cards = selection.CardContentListAtTimeOfSelect;
    // Bounded by both sizes: with a CardCount of 4 and a list of 3, positions 0 to 2 are handled.
    // A null list gives 0, and the wait still runs.
    const int32_t count = cards ? std::min<int32_t>(m_config.CardCount, static_cast<int32_t>(cards->size())) : 0;
    for (int32_t p = 0; p < count; ++p) {
        const Cards::CardPtr& card = (*cards)[static_cast<size_t>(p)];
        if (!card || !card->IsVisible()) continue;
        if (p == index) {
            if (Tower::UI::ITowerCardView* view = CardView(p)) view->SetRenderQueue(CARD_ON_TOP_RENDER_QUEUE);
            StartCardMove(p, m_cardTweenTargetMiddle.Get(), duration, CardFlip::ShowFront, card);
        } else {
            StartCardMove(p, Slot(m_loweredCardTransforms, p), duration, CardFlip::ShowFront, card, false);
        }
    }
    co_yield Engine::WaitForSeconds{duration};
}

// Unlike RevealCardsBottom, this waits for the picked card to reach the middle before the others
// turn, and leaves those in their normal slots, ready for another pick.
Engine::Routine EntryView::RevealCardsForRepick(int32_t index, std::shared_ptr<Cards::CardList> cards) {
    const float duration = m_config.RevealCardDuration * SpeedMultiplier();
    if (Tower::UI::ITowerCardView* picked = CardView(index)) {
        picked->SetRenderQueue(CARD_ON_TOP_RENDER_QUEUE);
        co_yield picked->Move(m_cardTweenTargetMiddle.Get(), duration, CardFlip::ShowFront, HandCard(index), true);
    }
    const int32_t count = cards ? std::min<int32_t>(m_config.CardCount, static_cast<int32_t>(cards->size())) : 0;
    for (int32_t p = 0; p < count; ++p) {
        const Cards::CardPtr& card = (*cards)[static_cast<size_t>(p)];
        if (p == index || !card || !card->IsVisible()) continue;
        // Turned face up where it stands.
        StartCardMove(p, Slot(m_normalCardTransforms, p), duration, CardFlip::ShowFront, card, false);
    }
    co_yield Engine::WaitForSeconds{duration};
    co_yield Engine::WaitForSeconds{m_config.LookAtCardPauseDuration * SpeedMultiplier()};
}

Engine::Routine EntryView::RemoveSelectedCard(int32_t index, Cards::CardPtr selectedCard) {
    if (Tower::UI::ITowerCardView* view = CardView(index))
        co_yield view->Move(m_cardTweenTargetElevator.Get(), m_config.CardDisappearDuration * SpeedMultiplier(),
                            CardFlip::None, nullptr, false);
    // The art is scraped off and the card marked invisible after the move, so it stays whole while
    // on its way. The mark matters later: the reveals skip invisible cards.
    ScrapeOffRewardArtFromCard(index);
    if (selectedCard) selectedCard->SetIsVisible(false);
}

Engine::Routine EntryView::RepickRoutine(std::shared_ptr<TezraUI::AsyncOperation> operation, int32_t index,
                                         Tower::CardSelectionContext selection) {
    co_yield RemoveSelectedCard(index, selection.SelectedCard);
    // Decides whether the player picks again on this floor. True lines up the remaining cards;
    // false ends the floor as a plain pick would.
    Runtime::Task<bool> repicking = m_gameModel->HandleRepickAsync();
    while (!repicking.IsCompleted()) co_yield nullptr;
    if (repicking.Result()) {
        // The slots are laid out for the cards still visible before the cards move to them. The
        // selected card was removed above, so it no longer takes a slot.
        RepositionNormalCardTransforms(VisibleCardCount());
        co_yield MoveToMiddleAndShowBackAndLineUpRoutine();
        operation->MarkAsFinished();
        co_return;
    }
    co_yield EndGoodCardRoutine(operation);
}

Engine::Routine EntryView::EndGoodCardRoutine(std::shared_ptr<TezraUI::AsyncOperation> operation) {
    co_yield MakeAllCardsDisappear();
    const int32_t floor = m_gameModel->FloorNumber();
    // The model's number is already one past the floor just played. With 10 floors, a pick on
    // floor 10 reads 11 here, which marks the last floor, and the reward event below reports 11 -
    // 1 = 10. An AmountOfFloors of 0 means there is no last floor.
    const bool wasLastFloor = m_config.AmountOfFloors != 0 && floor == m_config.AmountOfFloors + 1;
    if (Tower::ElevatorFloorIndicator* dial = m_elevatorFloorIndicator.Get()) dial->SetJackpotDiscoActive(false);
    if (!wasLastFloor) {
        Engine::Widgets::Label* text = m_jackpotTextLabel.Get();
        Engine::Widgets::Label* number = m_jackpotNumberLabel.Get();
        if (text) text->GameObject()->SetActive(true);
        if (number) number->GameObject()->SetActive(true);
        // With 10 floors, readings up to 9 get a fresh text and jackpot floor; at 10 the labels
        // are shown with the text they have.
        if (floor < m_config.AmountOfFloors) {
            if (text) text->SetText(Runtime::Format(Localize("Tower-Of-Fortune-Information-Message3"), std::string()));
            if (number) number->SetText(std::to_string(m_gameModel->GetNextSuperJackpotFloor()));
        }
    }
    SendAudio("DoorClose", false, 0.0f);
    if (Tower::DoorPanel* door = m_door.Get()) co_yield door->Close(DOOR_CLOSE_SECONDS);
    const int32_t gemsSpent = m_gameModel->Stats().GemsSpent;
    if (m_analyticsTracker) m_analyticsTracker->SendEvent("gained_reward", floor - 1, gemsSpent, m_runningCostumeEvent);
    if (wasLastFloor) {
        if (m_analyticsTracker) m_analyticsTracker->SendEvent("collect", floor, gemsSpent, m_runningCostumeEvent);
        // The null operation is accepted by CollectRewardsAsync and leaves the press's own
        // operation with this routine. The task is polled rather than awaited, so a failure can be
        // read from it and logged.
        Runtime::Task<void> collecting = CollectRewardsAsync(nullptr);
        while (!collecting.IsCompleted()) co_yield nullptr;
        // Collecting closes the screen; a failure there is told, and the press still ends.
        if (collecting.IsFaulted()) EntryViewPicksLogFailure("Collecting the loot failed: ", collecting.Exception());
    } else {
        // Awaited before the operation is finished, so the press covers the whole move to the next
        // floor.
        co_yield GoToNextFloorRoutine();
    }
    operation->MarkAsFinished();
}

void EntryView::ScrapeOffRewardArtFromCard(int32_t index) {
    if (Tower::UI::ITowerCardView* view = CardView(index)) view->ScrapeOffRewardArt();
}

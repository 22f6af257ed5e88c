/*
 * Runs a climb as a loop of deal, pick and step up around one run state. StartDeal empties the
 * hand and starts a numbered deal; SelectCardAtIndex resolves a pick against the finished hand and
 * then locks on a pig, holds the floor for a repick or calls GoToNextFloor, which starts the next
 * deal. A pig lock is released by ContinueAndTrackPayment, a held floor is settled by
 * HandleRepickAsync. Deals, picks and the fiddler share one seeded random source, so adding,
 * dropping or reordering a draw can change the later results of a seed.
 */
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "backend/ports/pet/PetSessionData.h"
#include "bootstrap/commons/system/IRandom.h"
#include "bootstrap/commons/system/RandomAdapter.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "player/ports/season_pass/QuestActions.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardExtensions.h"
#include "runtime/Exception.h"
#include "tower_of_fortune/data_driven/configuration/TowerDataDrivenConfigurationChecker.h"
#include "tower_of_fortune/data_driven/picker/DataDrivenCardPicker.h"
#include "tower_of_fortune/glue/persistence/PersistenceMappers.h"
#include "tower_of_fortune/glue/persistence/TofSaveStateHandler.h"
#include "tower_of_fortune/live_events/ITowerManiaFacade.h"
#include "tower_of_fortune/live_events/LiveEventRunner.h"
#include "tower_of_fortune/model/ProbabilityFiddler.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"
#include "tower_of_fortune/model/cards/ICardDealer.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"

namespace Brask::Tezra::RezidEdUrereru {

namespace {

using GameServer::Common::Models::Rewards::RewardSource;
using GameServer::Common::Models::Rewards::RewardType;
using FoodSource = GameServer::Common::Models::Hatchlings::HatchlingFoodSource;

// Non-negative remainders are not needed: a period of 0 is never divided by.
bool IsMultiple(int32_t floor, int32_t period) { return period != 0 && static_cast<int64_t>(floor) % period == 0; }

// True until a continue or the pig detector has hidden a card of this hand; an empty hand also
// counts as all visible.
bool AllVisible(const Cards::CardList& cards) {
    return std::all_of(cards.begin(), cards.end(), [](const Cards::CardPtr& card) { return card->IsVisible(); });
}

std::string KindName(const Cards::Card& card) {
    if (dynamic_cast<const Cards::PigCard*>(&card)) return "PigCard";
    if (dynamic_cast<const Cards::RewardCard*>(&card)) return "RewardCard";
    if (dynamic_cast<const PigDetectorCard*>(&card)) return "PigDetectorCard";
    return "Card";
}

// Builds the quest argument as JSON text, for example {"Floor":20,"UsingExpressTicket":true}.
std::string ReachFloorArgument(int32_t floor, bool express) {
    return "{\"Floor\":" + std::to_string(floor) + ",\"UsingExpressTicket\":" + (express ? "true" : "false") + "}";
}

Runtime::Task<> ReportReachedFloor(int32_t floor, bool express) {
    std::shared_ptr<SeasonPass::IQuestActionProcessor> quests =
        ::ServiceLocator<SeasonPass::IQuestActionProcessor>::Service();
    // Without a registered quest processor the report counts as done, so callers can await it
    // either way.
    if (!quests) return Runtime::CompletedTask();
    return quests->ProcessAsync("ReachLevelTof", ReachFloorArgument(floor, express), 1, Runtime::CancellationToken());
}

}  // namespace

// The seed is read from the member, not from the parameter, which has been moved from by then;
// this relies on m_services being declared before m_initialSeed.
RezidEdUrereruGameModel::RezidEdUrereruGameModel(Services services)
    : m_services(std::move(services)), m_initialSeed(m_services.Seed) {
    if (!m_services.Config) throw Runtime::ArgumentNullException("config");
    if (!m_services.RewardGenerator) throw Runtime::ArgumentNullException("rewardGenerator");
    // The food list is fetched once per model. Deals offer its first entry and picks remove the
    // claimed ones.
    if (m_services.FoodController) m_food = m_services.FoodController->GetAllFoodBySource(FoodSource::RezidEdUrereru);
    m_random = std::make_shared<Brask::Tezra::Commons::System::RandomAdapter>(
        std::make_shared<Brask::Tezra::Commons::System::SystemRandom>(m_services.Seed));
    RezidEdUrereruConfiguration& config = *m_services.Config;
    // Any other feather type falls back to plain feathers. The configuration is a shared object,
    // so its other holders see the corrected value too.
    if (config.FeatherRewardType != RewardType::Feathers && config.FeatherRewardType != RewardType::RainbowFeathers)
        config.FeatherRewardType = RewardType::Feathers;
    // The fiddler asks the model about costumes; it never outlives the model.
    std::shared_ptr<ICostumeStatusHandler> self(std::shared_ptr<void>(), static_cast<ICostumeStatusHandler*>(this));
    m_fiddler =
        std::make_unique<ProbabilityFiddler>(m_services.CostumeController, self, m_services.PlayerProgressProvider,
                                             m_services.Config, m_random, [](const std::string&) {});
    m_currentDeal = Runtime::CompletedTask();
    // The deal comes last because it already uses the random source and the food list set up
    // above.
    StartDeal();
}

// Deals still suspended hold their own reference to this flag and stop at it instead of touching
// the destroyed model.
RezidEdUrereruGameModel::~RezidEdUrereruGameModel() { *m_alive = false; }

void RezidEdUrereruGameModel::Log(const std::string&) const {}

GameServer::Common::Models::Rewards::RewardType RezidEdUrereruGameModel::FeatherRewardType() const {
    return m_services.Config->FeatherRewardType;
}
bool RezidEdUrereruGameModel::ShouldShowGemBundleInBadCardPopup() const {
    return m_services.Config->ShowGemBundleInBadCardPopup;
}
// Counts the regular jackpot floors strictly below the current one. With a period of 10, floor 10
// gives floor(0.9) = 0 and floor 11 gives 1, so a jackpot floor does not count itself.
int32_t RezidEdUrereruGameModel::JackpotFloorsPassed() const {
    const int32_t period = m_services.Config->RegularJackpotPeriod;
    if (period == 0) return 0;
    return static_cast<int32_t>(std::floor(static_cast<double>(m_state.FloorNumber - 1) / period));
}

bool RezidEdUrereruGameModel::IsDataDriven() const {
    return m_services.DataDrivenConfigurationChecker &&
           m_services.DataDrivenConfigurationChecker->IsDataDrivenDealerEnabled();
}
bool RezidEdUrereruGameModel::IsTutorialActive() const {
    return m_services.TutorialController && m_services.TutorialController->IsTutorialActive();
}

// --- starts ---

void RezidEdUrereruGameModel::MarkComplete() {
    // Only the run state and the statistics start over. The random source and the remaining food
    // carry on, and the caller has to start a deal itself, for instance through SetFloorNumber.
    m_state = GameState();
    m_stats = RezidEdUrereruStats();
}

// The flag keeps CountFreeEntry from booking the first pick on floor 1 as a free entry.
void RezidEdUrereruGameModel::StartTowerThroughBuyEntry() { m_state.DidBuyEntry = true; }

Runtime::Task<> RezidEdUrereruGameModel::StartTowerThroughExpressBuyEntryAsync() {
    m_state.DidBuyEntry = true;
    m_state.DidBuyExpress = true;
    m_state.FloorNumber = EXPRESS_TICKET_TARGET_FLOOR;
    // The deal starts before the report: the screen lines up the hand while the report may still
    // be under way, and floor 1's hand must not be offered on floor 20.
    StartDeal();
    // The local copy keeps hold of this deal even if m_currentDeal is replaced while the report is
    // awaited.
    Runtime::Task<> dealing = m_currentDeal;
    Runtime::Task<> reporting = ReportReachedFloor(EXPRESS_TICKET_TARGET_FLOOR, true);
    co_await reporting;
    co_await dealing;
}

Runtime::Task<> RezidEdUrereruGameModel::StartTowerThroughSaveStateAsync(
    Persistence::SaveState::PersistenceSaveState saveState) {
    if (!m_services.GameStateMapper) throw Runtime::InvalidOperationException("No mapper for a saved run");
    m_state = m_services.GameStateMapper->Map(saveState);
    // A resumed run does not count as started with an express ticket, whatever the save says. The
    // hand is dealt afresh for the restored floor.
    m_state.DidBuyExpress = false;
    StartDeal();
    Runtime::Task<> dealing = m_currentDeal;
    co_await dealing;
}

// --- floors ---

void RezidEdUrereruGameModel::SetFloorNumber(int32_t floorNumber) {
    m_state.FloorNumber = floorNumber;
    StartDeal();
}
bool RezidEdUrereruGameModel::IsOnGraceFloor() const {
    return m_state.FloorNumber <= m_services.Config->AmountOfGraceFloors;
}
bool RezidEdUrereruGameModel::IsOnLastFloor() const { return m_state.FloorNumber == m_services.Config->AmountOfFloors; }
// The pick on the last floor still moves up by one, so a finished run stands one floor above the
// top: with 100 floors, on 101.
bool RezidEdUrereruGameModel::HasCompletedToFRun() const {
    return m_state.FloorNumber > m_services.Config->AmountOfFloors;
}
// Floor 0 is excluded explicitly because 0 is a multiple of every period.
bool RezidEdUrereruGameModel::IsOnRegularJackpotFloor() const {
    return m_state.FloorNumber != 0 && IsMultiple(m_state.FloorNumber, m_services.Config->RegularJackpotPeriod);
}
bool RezidEdUrereruGameModel::IsOnSuperJackpotFloor() const {
    return m_state.FloorNumber != 0 && IsMultiple(m_state.FloorNumber, m_services.Config->SuperJackpotPeriod);
}
int32_t RezidEdUrereruGameModel::GetNextSuperJackpotFloor() const {
    const int64_t period = m_services.Config->SuperJackpotPeriod;
    if (period == 0) return m_state.FloorNumber;
    // On a super jackpot floor this gives the following one, not the current one. With a period of
    // 25, floor 26 gives 26 + 25 - 1 = 50, and floor 25 gives 25 + 25 - 0 = 50.
    return static_cast<int32_t>(m_state.FloorNumber + period - (m_state.FloorNumber % period));
}
bool RezidEdUrereruGameModel::ShouldSynchronizeWithCloud() const {
    return ShouldSynchronizeWithCloud(m_state.FloorNumber);
}
bool RezidEdUrereruGameModel::ShouldSynchronizeWithCloud(int32_t floorNumber) const {
    // A saving rate of 0 means no floor asks for a synchronisation.
    return IsMultiple(floorNumber, m_services.Config->SavingRateInFloors);
}

// --- deals ---

void RezidEdUrereruGameModel::StartDeal() {
    // The hand of the floor below is not offered while the new one is dealt, nor after it failed.
    m_state.CardContents = std::make_shared<Cards::CardList>();
    // The new deal is started before the old task is handed over for retirement. Starting it
    // raises the deal number, which makes a deal still under way stale.
    RetireDeal(std::exchange(m_currentDeal, DealCurrentFloorAsync()));
}

void RezidEdUrereruGameModel::RetireDeal(const Runtime::Task<>& replaced) {
    // Nobody waits for a replaced deal any more: its failure is taken here, so that it does not
    // surface later as an unobserved one.
    if (!replaced.IsValid()) return;
    if (replaced.IsCompleted()) {
        (void)replaced.Exception();
        return;
    }
    // A deal still running is not cancelled; the continuation only collects its error once it
    // ends.
    Runtime::Task<> retired = replaced.ContinueWith([](const Runtime::Task<>& deal) { (void)deal.Exception(); });
    (void)retired;
}

Runtime::Task<> RezidEdUrereruGameModel::DealCurrentFloorAsync() {
    const RezidEdUrereruConfiguration& config = *m_services.Config;
    std::optional<FoodEntry> food;
    if (m_services.FoodDropRate) {
        if (std::optional<int32_t> dropRate = m_services.FoodDropRate()) {
            // The roll is drawn before the other conditions are looked at, so jackpot floors, an
            // empty food list or a disabled giveaway use up the same number of draws as a floor
            // that may get food.
            const float roll = static_cast<float>(m_random->NextDouble() * 100.0);
            bool giveaway = true;
            if (m_services.FoodController) {
                if (auto daily = m_services.FoodController->DailyFood()) giveaway = !daily->DisableFoodGiveaway;
            }
            // Food is left out on jackpot floors and on the last floor. The comparison is strict:
            // a rate of 25 accepts rolls below 25, and a rate of 0 accepts none.
            if (!m_food.empty() && !IsOnRegularJackpotFloor() && !IsOnSuperJackpotFloor() && !IsOnLastFloor() &&
                roll < static_cast<float>(*dropRate) && giveaway)
                food = m_food.front();
        }
    }
    int32_t floor = m_state.FloorNumber;
    if (IsDataDriven()) {
        // The data-driven dealer gets a zero-based floor, so floor 1 is passed as 0. Past the top
        // it wraps to the first: with 100 floors, floor 101 becomes 100 and then 0.
        floor = m_state.FloorNumber - 1;
        if (floor >= config.AmountOfFloors) floor = 0;
    }
    // Taken before the wait, because after it the model's members may no longer exist.
    const std::shared_ptr<bool> alive = m_alive;
    const uint64_t dealNumber = ++m_dealNumber;
    Runtime::Task<Cards::CardHand> dealing =
        m_services.RewardGenerator->BuildAsync(floor, JackpotFloorsPassed(), food, m_random);
    Cards::CardHand hand = co_await dealing;
    // The alive flag has to be tested first, since m_dealNumber is itself a member of the model. A
    // stale deal leaves without storing its hand, so a slow deal for an earlier floor cannot
    // overwrite the hand of a later one.
    if (!*alive || dealNumber != m_dealNumber) co_return;
    m_state.CardContents = std::make_shared<Cards::CardList>(hand.Cards());
    // Costumes are swapped in the stored list itself, before the deal task completes, so whoever
    // awaits the deal sees the final hand.
    if ((IsOnRegularJackpotFloor() || IsOnSuperJackpotFloor()) && m_services.TowerManiaFacade)
        m_services.TowerManiaFacade->SwapCostumes(*m_state.CardContents);
}

void RezidEdUrereruGameModel::GoToNextFloor() {
    // The flag belongs to the floor being left; kept set, it would switch the fiddler off on the
    // next floor as well.
    m_state.PigHasBeenDrawnOnCurrentFloor = false;
    m_state.FloorNumber += 1;
    StartDeal();
    // Saving after the increment makes a resumed run start on the floor reached, not on the one
    // just cleared.
    if (m_services.Config->UseSaveData && m_services.SaveStateHandler)
        m_services.SaveStateHandler->Save(m_state, false, false);
}

// --- pick ---

Runtime::Task<CardSelectionContext> RezidEdUrereruGameModel::SelectCardAtIndexAsync(int32_t index) {
    // The report goes out before the pick is checked, so a refused pick and a second pick on the
    // same floor report the floor too.
    Runtime::Task<> reporting = ReportReachedFloor(m_state.FloorNumber, false);
    co_await reporting;
    Runtime::Task<> dealing = m_currentDeal;
    co_await dealing;
    CardSelectionContext selection = SelectCardAtIndex(index);
    const int32_t rate = m_services.Config->SavingRateInFloors;
    // The floor is read after the pick, which has normally moved up already. With a rate of 5, the
    // pick on floor 5 ends on 6 and 5 % 5 = 0 synchronises. A pig or a repick leaves the floor as
    // it was, so a pig on floor 6 synchronises as well.
    if (rate != 0 && static_cast<int64_t>(m_state.FloorNumber - 1) % rate == 0 && m_services.PlayerDataCloudSync) {
        Runtime::Task<> syncing = m_services.PlayerDataCloudSync->SynchronizeWithCloudAsync();
        co_await syncing;
    }
    co_return selection;
}

void RezidEdUrereruGameModel::CountFreeEntry() {
    // Picks after a continue or a repick on floor 1 are stopped by FreeEntryCounted, so a run uses
    // up one free entry at most.
    if (m_state.FloorNumber != 1 || m_state.DidBuyEntry || m_state.FreeEntryCounted) return;
    if (!m_services.PlayerProgressProvider) return;
    std::shared_ptr<Player::PlayerProgress> progress = m_services.PlayerProgressProvider->Value();
    // Without progress data the flag stays clear, and a later pick on floor 1 tries again.
    if (!progress) return;
    if (m_services.Time) progress->RezidEdUrereruPlayedTimestamp = m_services.Time->Now();
    progress->FreeRezidEdUrereruEntriesUsed += 1;
    progress->HasPlayedToFBefore = true;
    m_state.FreeEntryCounted = true;
}

CardSelectionContext RezidEdUrereruGameModel::SelectCardAtIndex(int32_t index) {
    if (!m_currentDeal.IsCompleted())
        throw Runtime::InvalidOperationException("Can't select card while the floor is being dealt.");
    // A failed deal is reported with its own error here, ahead of the index check, which would
    // otherwise blame the index for the empty hand.
    if (m_currentDeal.IsFaulted()) std::rethrow_exception(m_currentDeal.Exception());
    // The lock comes first: a refused pick changes nothing.
    if (m_state.WaitingForPigResponse)
        throw Runtime::InvalidOperationException(
            "Can't select card while locked down because of pig. Only continue or forfeit is possible.");
    Cards::CardList& cards = *m_state.CardContents;
    if (index < 0 || index >= static_cast<int32_t>(cards.size())) throw Runtime::ArgumentOutOfRangeException("index");

    const bool dataDriven = IsDataDriven();
    if (!dataDriven) {
        // The outcome is drawn at random among the visible cards and moved to where the player
        // tapped. With cards 0, 1 and 3 visible, k = 2 selects card 3; for a tap on 0, cards 3 and
        // 0 trade places. Hidden cards are not drawn, so a pig already paid for does not come
        // back.
        std::vector<size_t> visible;
        for (size_t i = 0; i < cards.size(); ++i)
            if (cards[i]->IsVisible()) visible.push_back(i);
        const int32_t k = m_random->Next(0, static_cast<int32_t>(visible.size()));
        if (!visible.empty() && static_cast<int32_t>(visible.at(static_cast<size_t>(k))) != index)
            std::swap(cards[visible[static_cast<size_t>(k)]], cards[static_cast<size_t>(index)]);
    }
    // Done after the checks, so a refused pick costs no entry, and before the floor moves, because
    // it only counts on floor 1.
    CountFreeEntry();

    CardSelectionContext selection;
    // The selection shares the hand. GoToNextFloor puts a new list into the state, and this
    // reference keeps the old one, and with it the local reference cards, alive until the caller
    // is done with it.
    selection.CardContentListAtTimeOfSelect = m_state.CardContents;
    selection.SelectedCard = cards[static_cast<size_t>(index)];
    selection.FloorNumber = m_state.FloorNumber;
    selection.SelectedCardIndex = index;

    auto* facade = m_services.TowerManiaFacade.get();
    auto* runner = m_services.LiveEventRunner.get();
    // At most one of these three rearranges the hand, in this order of precedence. The two event
    // hooks need a hand with no card hidden yet; the fiddler also stays out on grace floors and
    // once a pig has been met on this floor.
    if (facade && facade->CanRollBigReward(cards) && AllVisible(cards)) {
        facade->RollChanceForBigReward(selection);
    } else if (runner && runner->IsActivated() && AllVisible(cards)) {
        runner->ModifyCardSelection(m_state.FloorNumber, selection);
    } else if (m_services.Config->FiddleAroundWithProbability && !dataDriven && !IsOnGraceFloor() &&
               !m_state.PigHasBeenDrawnOnCurrentFloor) {
        m_fiddler->Fiddle(selection, static_cast<float>(JackpotFloorsPassed()));
    }

    if (dataDriven && m_services.CardPicker) {
        // The picker names a card, which is then moved to the tapped position. A card that is not
        // in the hand leaves the order alone.
        Cards::CardPtr picked = m_services.CardPicker->PickCard(cards, m_state.PigHasBeenDrawnOnCurrentFloor);
        auto found = std::find(cards.begin(), cards.end(), picked);
        if (found != cards.end()) std::iter_swap(found, cards.begin() + index);
    }
    // The tutorial comes last, so its choice overrides every rearrangement above.
    if (IsTutorialActive()) m_services.TutorialController->ChangeSelectedCard(index, m_state.FloorNumber, cards);

    // Read again because the steps above may have put another card at this index.
    selection.SelectedCard = cards[static_cast<size_t>(index)];
    Cards::Card& card = *selection.SelectedCard;
    // A pig ends the pick early: no loot is added, the floor stays, and further picks are refused
    // until the lock is cleared.
    if (dynamic_cast<Cards::PigCard*>(&card)) {
        m_state.WaitingForPigResponse = true;
        m_state.PigHasBeenDrawnOnCurrentFloor = true;
        m_stats.PigsEncountered += 1;
        return selection;
    }
    if (auto* detector = dynamic_cast<PigDetectorCard*>(&card)) {
        // The state holds the balance that detections spend, while the statistics keep the total
        // gained.
        m_state.PigDetectorCharges += detector->Detector().Charges;
        m_stats.PigDetectorChargedGained += detector->Detector().Charges;
    } else if (auto* rewardCard = dynamic_cast<Cards::RewardCard*>(&card)) {
        Rewards::RewardPtr reward = rewardCard->Reward();
        if (reward && reward->RewardType() == RewardType::Food) {
            if (const auto* food = dynamic_cast<const Rewards::IFoodReward*>(reward.get())) {
                const std::vector<Runtime::Guid> claimed = food->ClaimIds();
                // Claimed food has to leave the list before GoToNextFloor, because the next deal
                // offers the first entry that remains.
                std::erase_if(m_food, [&](const FoodEntry& entry) {
                    return std::find(claimed.begin(), claimed.end(), entry.Id) != claimed.end();
                });
            }
        }
        CardSelectRewardInfo info;
        info.OriginalReward = reward;
        info.RewardToBeHandedOut = reward;
        // Ownership is checked before the reward joins the loot pile; afterwards the costume would
        // find itself there and be taken for a duplicate.
        if (reward && reward->RewardType() == RewardType::Costume &&
            IsRewardAnOwnedCostume(Rewards::CostumeRewardExtensions::GetCostumePartId(*reward))) {
            info.GotDuplicateReward = true;
            info.RewardToBeHandedOut = m_services.RewardGenerator->CreateReplacementRewardForOwnedCostume(reward);
        }
        // Statistics and loot pile both use the replacement for a duplicate; the costume drawn
        // stays available as OriginalReward.
        m_stats.TrackSelectedReward(info.RewardToBeHandedOut);
        info.IntegrationResult = IntegrateIntoLootPile(info.RewardToBeHandedOut);
        selection.RewardInfo = std::move(info);
    } else {
        throw Runtime::NotImplementedException("Don't know how to handle " + KindName(card));
    }

    if ((facade && facade->CanRepick(selection, m_state.FloorNumber)) ||
        (runner && runner->CanRepick(selection, m_state.FloorNumber))) {
        // The floor is held, with its hand, until HandleRepickAsync decides whether the player
        // picks again or moves up.
        selection.IsRepick = true;
    } else {
        GoToNextFloor();
    }
    return selection;
}

bool RezidEdUrereruGameModel::IsPigBehindCard(int32_t cardIndex) const {
    const Cards::CardList& cards = *m_state.CardContents;
    // Any index is outside the empty hand shown while a deal runs, so the answer is then false.
    if (cardIndex < 0 || cardIndex >= static_cast<int32_t>(cards.size())) return false;
    return dynamic_cast<const Cards::PigCard*>(cards[static_cast<size_t>(cardIndex)].get()) != nullptr;
}

bool RezidEdUrereruGameModel::IsRewardAnOwnedCostume(const Costumes::CostumePartId& costumePart) {
    // Costumes won earlier in this climb count as owned although they have not been handed out
    // yet; otherwise the same part could be won twice in one run.
    for (const Rewards::RewardPtr& reward : m_state.RewardsInLootPile) {
        if (!reward || reward->RewardType() != RewardType::Costume) continue;
        const auto* costume = dynamic_cast<const Rewards::ICostumeReward*>(reward.get());
        if (costume && costume->CostumePartId() == costumePart) return true;
    }
    return m_services.CostumeController && m_services.CostumeController->IsPartOwned(costumePart);
}

IntegrationResult RezidEdUrereruGameModel::IntegrateIntoLootPile(const Rewards::RewardPtr& reward) {
    Rewards::RewardList& pile = m_state.RewardsInLootPile;
    Rewards::RewardPtr existing;
    // Merging needs both a stackable partner and a factory; without either the reward becomes an
    // entry of its own.
    if (reward && reward->TryFindStackable(pile, existing) && existing && m_services.RewardFactory) {
        Rewards::RewardPtr merged =
            m_services.RewardFactory->MergeRewards(reward, existing, RewardSource::RezidEdUrereru, IsTutorialActive());
        // The merged reward takes the place of the old one, so the order of the pile stays the
        // same.
        std::replace(pile.begin(), pile.end(), existing, merged);
        return IntegrationResult::IncreasedAmountInExistingReward;
    }
    pile.push_back(reward);
    return IntegrationResult::AddedAsNewReward;
}

Runtime::Task<bool> RezidEdUrereruGameModel::HandleRepickAsync() {
    bool repicked = false;
    if (m_services.TowerManiaFacade) {
        Runtime::Task<bool> facade =
            m_services.TowerManiaFacade->HandleRepickAsync(*m_state.CardContents, GetContinueCost());
        repicked = co_await facade;
    }
    // The runner is asked even when the facade has already granted a repick; one yes from either
    // is enough.
    if (m_services.LiveEventRunner) {
        Runtime::Task<bool> runner =
            m_services.LiveEventRunner->HandleRepickAsync(*m_state.CardContents, GetContinueCost());
        const bool byRunner = co_await runner;
        repicked = repicked || byRunner;
    }
    // Makes up for the step that SelectCardAtIndex held back. Calling this after a pick that was
    // not marked as a repick would move up a second floor.
    if (!repicked) GoToNextFloor();
    co_return repicked;
}

std::optional<Rewards::RewardList> RezidEdUrereruGameModel::CollectRewards() {
    m_state.Collecting = true;
    if (m_state.RewardsInLootPile.empty()) return std::nullopt;
    Rewards::RewardList rewards = std::move(m_state.RewardsInLootPile);
    // A moved-from vector is only guaranteed to be valid, not empty. Clearing it makes a second
    // collection return none instead of leftovers.
    m_state.RewardsInLootPile.clear();
    return rewards;
}

// --- pig answers ---

int32_t RezidEdUrereruGameModel::GetContinueCost() const {
    if (IsTutorialActive()) return 0;
    return IsDiscountActive() ? GetDiscountedContinueCost() : GetDefaultContinueCost();
}

namespace {
int32_t PriceAt(const std::vector<int32_t>& prices, int32_t step) {
    // An empty list has to be refused before the clamp, whose upper bound would be -1, below its
    // lower bound of 0.
    if (prices.empty()) throw Runtime::InvalidOperationException("The continue price list is empty");
    const int32_t last = static_cast<int32_t>(prices.size()) - 1;
    // Steps past the end keep the last price. For prices 10, 20, 40, step 1 costs 20 and step 5
    // still costs 40.
    return prices[static_cast<size_t>(std::clamp(step, 0, last))];
}
}  // namespace

int32_t RezidEdUrereruGameModel::GetDefaultContinueCost() const {
    return PriceAt(m_services.Config->ContinueCostSequence, m_state.ContinueStep);
}
int32_t RezidEdUrereruGameModel::GetDiscountedContinueCost() const {
    // Both price lists share one step counter, so a continue paid at either price moves both on.
    return PriceAt(m_services.Config->DiscountedContinueCostSequence, m_state.ContinueStep);
}

void RezidEdUrereruGameModel::ContinueAndTrackPayment(int32_t pigCardIndex, bool videoContinue) {
    if (videoContinue) m_state.RewardVideoAdsWatched += 1;
    else m_stats.GemsSpent += GetContinueCost();
    // Hiding the pig takes it out of later random draws and keeps the event hooks from rearranging
    // this hand. An index outside the hand throws here, before the lock is released.
    m_state.CardContents->at(static_cast<size_t>(pigCardIndex))->SetIsVisible(false);
    // A continue paid by video raises the price of the next one too.
    m_state.ContinueStep += 1;
    m_state.WaitingForPigResponse = false;
}

bool RezidEdUrereruGameModel::ShowVideoRewardContinueButton() const {
    if (IsTutorialActive()) return m_services.TutorialController->ShowVideoRewardContinueButton(m_state.FloorNumber);
    // With a maximum of 2, the button shows after 0 or 1 watched videos and is gone after the
    // second. The tutorial decides for itself and ignores this limit.
    return m_services.Config->VideoRewardContinueEnabled &&
           m_state.RewardVideoAdsWatched < m_services.Config->MaxRewardedVideosPerRun;
}

void RezidEdUrereruGameModel::StartDiscountTimer(float extraAnimationTime) {
    if (!m_services.Config->DiscountEnabled || !m_services.Time) return;
    // The extra animation time is added to the countdown: 10 seconds plus 1.5 ends 11.5 seconds
    // from now. A restart also clears an earlier stop.
    m_state.DiscountEndTime =
        m_services.Time->Now() + Runtime::TimeSpan::FromSeconds(
                                     static_cast<double>(m_services.Config->DiscountTimeSeconds + extraAnimationTime));
    m_state.DiscountTimerStopped = false;
}

bool RezidEdUrereruGameModel::IsDiscountActive() const {
    if (!m_services.Config->DiscountEnabled) return false;
    // Stopping the timer freezes the discount as active instead of ending it; from then on the
    // price no longer depends on the clock.
    if (m_state.DiscountTimerStopped) return true;
    return GetDiscountTimeLeft() >= Runtime::TimeSpan();
}

Runtime::TimeSpan RezidEdUrereruGameModel::GetDiscountTimeLeft() const {
    // A negative rest stands for no timer or no clock, so that IsDiscountActive, which still
    // accepts exactly 0, reads it as expired.
    if (!m_state.DiscountEndTime || !m_services.Time) return Runtime::TimeSpan::FromSeconds(-1);
    return *m_state.DiscountEndTime - m_services.Time->Now();
}

float RezidEdUrereruGameModel::GetDiscountTimeSeconds() const { return m_services.Config->DiscountTimeSeconds; }

// --- pig detector ---

bool RezidEdUrereruGameModel::TryToDetectAndRemovePig(int32_t& pigIndex) {
    pigIndex = -1;
    // A charge is spent only when a pig is found; a hand without one returns false and leaves the
    // balance alone.
    if (m_state.PigDetectorCharges == 0) return false;
    Cards::CardList& cards = *m_state.CardContents;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (!dynamic_cast<Cards::PigCard*>(cards[i].get())) continue;
        pigIndex = static_cast<int32_t>(i);
        // Marks the pig as met, which switches off the fiddler for the rest of this floor. Unlike
        // a picked pig it neither locks the run nor counts in PigsEncountered.
        m_state.PigHasBeenDrawnOnCurrentFloor = true;
        cards[i]->SetIsVisible(false);
        m_state.PigDetectorCharges -= 1;
        return true;
    }
    return false;
}

int32_t RezidEdUrereruGameModel::GetPigDetectorChargesOnHardCurrencyContinue() const {
    return m_services.PigDetectorConfiguration.Enabled
               ? m_services.PigDetectorConfiguration.ChargesGainedOnHardCurrencyContinue
               : 0;
}

bool RezidEdUrereruGameModel::TryAddPigDetectorOnHardCurrencyContinue() {
    const int32_t charges = GetPigDetectorChargesOnHardCurrencyContinue();
    // A disabled detector and a configured amount of 0 look the same here: nothing is added and
    // the caller gets false.
    if (charges == 0) return false;
    m_state.PigDetectorCharges += charges;
    return true;
}

}  // namespace Brask::Tezra::RezidEdUrereru

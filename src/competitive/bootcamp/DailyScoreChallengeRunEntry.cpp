/*
 * Turns a press on play into a bootcamp run, free or paid, and a press on the gem bar into a visit
 * to the shop. OnPlayPressed picks the route and hands back an operation at once; StartRun then
 * asks the server and, once accepted, starts the run on the controller behind the loading screen.
 * The callbacks and the coroutine can outlive this object, so they share its m_alive flag and test
 * it before they touch a member.
 */
#include "competitive/bootcamp/DailyScoreChallengeRunEntry.h"

#include <utility>

#include "competitive/bootcamp/AQBFreePlayController.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament {

DailyScoreChallengeRunEntry::DailyScoreChallengeRunEntry(DailyScoreChallengeLobbyFlow& lobby, Services services)
    : m_lobby(lobby), m_services(std::move(services)), m_alive(std::make_shared<bool>(true)) {}

// Pending callbacks hold a copy of this flag, so a late confirmation, shop close or server answer
// finds false and leaves the members alone.
DailyScoreChallengeRunEntry::~DailyScoreChallengeRunEntry() { *m_alive = false; }

std::shared_ptr<UI::AsyncOperation> DailyScoreChallengeRunEntry::OnPlayPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    const std::shared_ptr<IAQBFreePlayController>& freePlay = m_lobby.GetServices().FreePlay;
    if (freePlay && freePlay->HasFreePlayAvailable()) {
        Runtime::Forget(StartRun(operation, true));
        return operation;
    }
    const int32_t cost = m_services.EntryCost;
    const int32_t gems = m_services.Gems ? m_services.Gems() : 0;
    // Strictly less: at a cost of 50, 50 gems go on to the confirmation and 49 lead to the shop.
    // Closing the shop only finishes the operation; the run needs another press on play, which
    // checks the gems again.
    if (gems < cost) {
        auto openShop = [this, operation, alive = m_alive] {
            if (!*alive) {
                operation->MarkAsFinished();
                return;
            }
            if (m_services.OpenGemShop) {
                m_services.OpenGemShop(GemShopEntryPoint, operation, [operation] { operation->MarkAsFinished(); });
            } else {
                operation->MarkAsFinished();
            }
        };
        if (m_services.UsePsaConsent && m_services.UsePsaConsent() && m_services.ShowSpendingConfirmation) {
            m_services.ShowSpendingConfirmation(operation, cost, openShop);
        } else {
            openShop();
        }
        return operation;
    }
    // Without a confirmation to show, a priced run does not start either: it falls through to the
    // finish below, so no gems go unasked.
    if (cost >= 1 && m_services.ShowSpendingConfirmation) {
        m_services.ShowSpendingConfirmation(operation, cost, [this, operation, alive = m_alive] {
            if (!*alive) {
                operation->MarkAsFinished();
                return;
            }
            Runtime::Forget(StartRun(operation, false));
        });
        return operation;
    }
    // A paid run that costs nothing is not offered.
    operation->MarkAsFinished();
    return operation;
}

std::shared_ptr<UI::AsyncOperation> DailyScoreChallengeRunEntry::OnGemShopPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (m_services.ShowGetMoreButton) m_services.ShowGetMoreButton(false);
    if (!m_services.OpenGemShop) {
        if (m_services.ShowGetMoreButton) m_services.ShowGetMoreButton(true);
        operation->MarkAsFinished();
        return operation;
    }
    // The button hidden above comes back only if this object still lives; the operation is
    // finished either way, as the callback owns a share of it.
    m_services.OpenGemShop(GemShopEntryPoint, operation, [this, operation, alive = m_alive] {
        if (*alive && m_services.ShowGetMoreButton) m_services.ShowGetMoreButton(true);
        operation->MarkAsFinished();
    });
    return operation;
}

Runtime::Task<void> DailyScoreChallengeRunEntry::StartRun(std::shared_ptr<UI::AsyncOperation> operation,
                                                          bool freeEntry) {
    // Copied into the coroutine's frame, because m_alive itself is gone if the object is destroyed
    // during the await.
    std::shared_ptr<bool> alive = m_alive;
    // The destructor finishes the operation on each way out of the coroutine, an exception
    // included.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> operation;
        ~Finish() { operation->MarkAsFinished(); }
    } finish{std::move(operation)};
    const std::shared_ptr<IScoreTournamentController> controller = m_lobby.GetServices().Controller;
    if (!controller) co_return;

    // Stopped only after the controller check, so that the early return above leaves the
    // countdowns running.
    m_lobby.StopTicker();
    if (m_services.SetPlayedOnce) m_services.SetPlayedOnce();
    HttpResponse<TournamentHttp::ScoreTournamentStartRunResponse> answer =
        co_await controller->StartTournamentRunAsync();
    if (!*alive) co_return;
    if (!answer.IsSuccessful()) {
        // The lobby stays: its countdowns and the return to the start screen go on.
        m_lobby.StartTicker();
        co_return;
    }
    if (freeEntry) {
        if (const auto& freePlay = m_lobby.GetServices().FreePlay) freePlay->ConsumeFreePlay();
        if (m_services.RestartFreePlayLabel) m_services.RestartFreePlayLabel();
        if (m_services.RefreshPlayBadge) m_services.RefreshPlayBadge();
    }
    TournamentHttp::ScoreTournamentStartRunResponse start = std::move(answer.Response);
    // May run well after the answer, so it tests the flag again and reads the lobby's response
    // afresh. Without a current leaderboard it returns before PayCost, and a paid run that cannot
    // begin takes no gems.
    auto begin = [this, alive, controller, freeEntry, start] {
        if (!*alive) return;
        const auto& response = m_lobby.Response();
        if (!response || !response->CurrentLeaderboard) return;
        const TournamentModels::ScoreTournamentLeaderboard& current = *response->CurrentLeaderboard;
        const int32_t highScore =
            current.PlayerEntry && current.PlayerEntry->Attempt ? current.PlayerEntry->Attempt->PlayerScore : 0;
        if (!freeEntry) PayCost();
        controller->StartTournamentRun(
            response->RunSettings.value_or(GameServer::Common::Models::Shared::RunSettings{}), highScore,
            start.RoomsCleared, start.RewardMultiplier, start.RoomRewards,
            current.Tournament ? current.Tournament->EndTime : Runtime::DateTime());
    };
    if (m_services.ShowLoadingScreen) {
        m_services.ShowLoadingScreen(std::move(begin));
    } else {
        begin();
    }
}

void DailyScoreChallengeRunEntry::PayCost() {
    const int32_t cost = m_services.EntryCost;
    if (m_services.ConsumeGems) m_services.ConsumeGems(cost);
    if (m_services.SendInventoryChange) {
        Player::InventoryChangeEventArgs change;
        change.HardCurrencyDelta = -cost;
        change.Type = Player::InventoryChangeType::DailyScoreChallengeEntry;
        change.CurrencyType = Player::InventoryChangeCurrencyType::Gems;
        m_services.SendInventoryChange(change);
    }
    // Read after the gems were consumed, so the old amount is rebuilt by adding the cost. With 120
    // gems and a cost of 50, Gems then gives 70 and the display goes from 120 to 70.
    const int32_t gems = m_services.Gems ? m_services.Gems() : 0;
    if (m_services.UpdateGemsVisually) m_services.UpdateGemsVisually(gems + cost, gems);
    if (m_services.SaveToLocalStorage) m_services.SaveToLocalStorage();
}

}  // namespace Brask::Tezra::ScoreTournament

#pragma once
// A bootcamp run started from the lobby: a free play when one is available, else a run paid in
// gems after the spending confirmation (or the gem shop when the gems do not reach), the start
// request, then the run behind the loading screen.
//
// Nothing is spent before the game server accepted the start: the free play is consumed and the
// gems are paid only after it. A refused start gives the lobby its ticker back (the countdowns and
// the return to the start screen go on) and changes nothing else.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "backend/partners/ports/MilestoneEvents.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyScreen.h"
#include "player/controller/InventoryChange.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
}

namespace Brask::Tezra::ScoreTournament {

class DailyScoreChallengeRunEntry {
public:
    static constexpr Shop::IAPScreenEntryPointType GemShopEntryPoint =
        Shop::IAPScreenEntryPointType::DailyScoreChallenge;

    struct Services {
        // Gems of one paid run (tweak data).
        int32_t EntryCost = DailyScoreChallengeLobbyFlow::DefaultEntryCost;
        std::function<int32_t()> Gems;
        // Under the payment-services act a spending confirmation comes before the gem shop too.
        std::function<bool()> UsePsaConsent;
        // The spending confirmation of the bootcamp (its strategy, the price); `continuation` runs
        // when the player accepts.
        std::function<void(std::shared_ptr<UI::AsyncOperation> operation, int32_t price,
                           std::function<void()> continuation)>
            ShowSpendingConfirmation;
        // Opens the gem shop at the entry point; `done` runs when it closes.
        std::function<void(Shop::IAPScreenEntryPointType entryPoint, std::shared_ptr<UI::AsyncOperation> operation,
                           std::function<void()> done)>
            OpenGemShop;
        std::function<void()> SetPlayedOnce;
        // The loading screen; `shown` runs once it fully shows.
        std::function<void(std::function<void()> shown)> ShowLoadingScreen;
        std::function<void(int32_t amount)> ConsumeGems;
        std::function<void(const Player::InventoryChangeEventArgs& change)> SendInventoryChange;
        std::function<void(int32_t from, int32_t to)> UpdateGemsVisually;
        std::function<void()> SaveToLocalStorage;
        // The free play's cooldown label restarts and the play badge refreshes after a free play.
        std::function<void()> RestartFreePlayLabel;
        std::function<void()> RefreshPlayBadge;
        std::function<void(bool shown)> ShowGetMoreButton;
    };

    DailyScoreChallengeRunEntry(DailyScoreChallengeLobbyFlow& lobby, Services services);
    ~DailyScoreChallengeRunEntry();
    DailyScoreChallengeRunEntry(const DailyScoreChallengeRunEntry&) = delete;
    DailyScoreChallengeRunEntry& operator=(const DailyScoreChallengeRunEntry&) = delete;

    // Both play buttons; the operation stays open until the start request is answered or the
    // confirmation or gem shop has finished with it.
    std::shared_ptr<UI::AsyncOperation> OnPlayPressed();
    std::shared_ptr<UI::AsyncOperation> OnWatchVideoComplete() { return OnPlayPressed(); }
    // The gem bar's get-more button.
    std::shared_ptr<UI::AsyncOperation> OnGemShopPressed();
    Runtime::Task<void> StartRun(std::shared_ptr<UI::AsyncOperation> operation, bool freeEntry);
    void PayCost();

private:
    DailyScoreChallengeLobbyFlow& m_lobby;
    Services m_services;
    std::shared_ptr<bool> m_alive;
};

}  // namespace Brask::Tezra::ScoreTournament

#pragma once
// What the flock's and the deck's info popups use of the more-info popup pieces and the info popup
// view factory, which sit above the flock: showing a more-info popup of a type with its header,
// analytics and mode, and waiting until it closes; the launcher that does so for one kind of popup;
// and the launcher that opens one by its type's name. Declared here in the owner's namespace; the social subsystem
// implements them.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Social {

// The more-info popup's page kinds, by their event type values.
enum class InfoPopupType : int32_t {
    ClanStreakEvent = 0,
    ClanBattleEvent = 1,
    DailyScoreEvent = 2,
    ClanChestEventInfo = 3,
    HatchlingLifecycleInfo = 4,
    ExtraBirdInfo = 5,
    FlockpowerInfo = 6,
    BracketTournament = 7,
    WardrobeInfo = 8,
    CurrencyEvent = 9,
    EvolutionEvent = 10,
    ArenaInfo = 11,
    BuildYourDeckInfo = 12,
    ArenaShopInfo = 13,
    SagaWinningStreakInfo = 14,
    SeasonPassInfo = 15,
    CostumeChestInfo = 16,
    CostumeChestShopInfo = 17,
    WheelOfFortuneInfo = 18,
    SeasonPassPurchaseInfo = 19,
    PigThiefInfo = 20,
    PowerGrind = 21,
    PigsTreasureTroveInfo = 22,
    ClanLeagueInfo = 23,
    NoAdsOfferInfo = 24,
};

// How far the player paged through one more-info popup: the furthest page index reached
// (0-based, 0 before any paging) and the popup's page count (0 until the popup reports it).
class IInfoPopupPageTracker {
public:
    virtual ~IInfoPopupPageTracker() = default;
    virtual int32_t MaxPageIndex() const = 0;
    virtual int32_t TotalPages() const = 0;
    // Paging back keeps the furthest page.
    virtual void PageVisited(int32_t pageIndex) = 0;
    virtual void SetTotalPages(int32_t totalPages) = 0;
};

// Each launch counts with a tracker of its own. PageShown, HighestPage and ReachedLastPage are
// the same counts in page numbers from 1 (HighestPage is 0 before any page was shown).
class InfoPopupPageTracker final : public IInfoPopupPageTracker {
public:
    int32_t MaxPageIndex() const override { return m_maxPageIndex; }
    int32_t TotalPages() const override { return m_totalPages; }
    void PageVisited(int32_t pageIndex) override {
        if (pageIndex > m_maxPageIndex) m_maxPageIndex = pageIndex;
        if (pageIndex + 1 > m_highestPage) m_highestPage = pageIndex + 1;
        if (m_totalPages > 0 && m_highestPage >= m_totalPages) m_reachedLastPage = true;
    }
    void SetTotalPages(int32_t totalPages) override {
        m_totalPages = totalPages;
        if (m_totalPages > 0 && m_highestPage >= m_totalPages) m_reachedLastPage = true;
    }

    void PageShown(int32_t page, int32_t pageCount) {
        if (pageCount > 0) SetTotalPages(pageCount);
        PageVisited(page - 1);
    }
    int32_t HighestPage() const noexcept { return m_highestPage; }
    bool ReachedLastPage() const noexcept { return m_reachedLastPage; }

private:
    int32_t m_maxPageIndex = 0;
    int32_t m_totalPages = 0;
    int32_t m_highestPage = 0;
    bool m_reachedLastPage = false;
};

struct MoreInfoPopupRequest {
    InfoPopupType Type = InfoPopupType::BuildYourDeckInfo;
    std::string HeaderKey;
    // The name the popup's analytics report under: the first-time analytics of the deck info, the
    // info popup analytics' context of the flock power info.
    std::string AnalyticsName;
    bool FirstTime = false;
    // Where the popup was opened from, for the info popup analytics; empty when it reports none.
    std::string EntryPoint;
};

class IMoreInfoPopups {
public:
    virtual ~IMoreInfoPopups() = default;
    // Ends when the popup has closed.
    virtual Runtime::Task<void> ShowAsync(MoreInfoPopupRequest request) = 0;
    // The same, counting the pages shown with the tracker.
    virtual Runtime::Task<void> ShowAsync(MoreInfoPopupRequest request, std::shared_ptr<InfoPopupPageTracker> tracker) {
        (void)tracker;
        return ShowAsync(std::move(request));
    }
};

// Opens the info popup named by its type's name (application-wide; the shell implements it).
class ISimpleInfoPopupLauncher {
public:
    virtual ~ISimpleInfoPopupLauncher() = default;
    // Ends when the popup has closed; faults for a type name that names no info type.
    virtual Runtime::Task<void> Launch(std::string popupType, std::string analyticsKey, std::string headerLocaKey) = 0;
};

class IInfoPopupLauncher {
public:
    virtual ~IInfoPopupLauncher() = default;
    // Ends when the popup has closed; `isFtue` shows it in first-time mode.
    virtual Runtime::Task<void> Launch(bool isFtue) = 0;
};

}  // namespace Brask::Tezra::Social

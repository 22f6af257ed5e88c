#pragma once
// The screens of the pigs' treasure trove event as its controller drives them: the start, level
// won, lost and won sequences with the event's popups, the event's visuals on the saga map (the
// competitors' crowd and the darkened map with the event's points and the treasure) and the
// progress bar in the player info bar.
//
// The presenter lives as long as the application; the crowd and the map presenter exist from
// their creation until an ending removes them (the map torn down first destroys their views).
// Popups and factories it reads from the service locator when a sequence runs; the controller is
// read there too, never held, since the controller holds the presenter.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveProgressBar.h"

namespace Engine {
class Transform;
}

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class IPopupStack;
}
namespace Brask::Tezra::Saga {
class ISagaMapPointProvider;
}

namespace Brask::Tezra::Saga::TreasureTrove {

class FtuePopupFactory;
class IntroPopupPresenterFactory;
class LosePopupPresenterFactory;
class MatchmakingPopupPresenterFactory;
class PigsTreasureTroveCompetitorsController;
class SagaMapPresenter;
class SagaMapPresenterFactory;
class WinPopupPresenterFactory;

class IPigsTreasureTroveEventPresenter {
public:
    using Callback = std::function<Runtime::Task<void>()>;

    virtual ~IPigsTreasureTroveEventPresenter() = default;
    // Run when the progress bar's entry animation ends.
    virtual void SetProgressBarEntryCallback(Callback onProgressBarEntry) = 0;
    // Run when the progress bar's timer expires.
    virtual void SetEventTimerExpiredCallback(Callback onEventTimerExpired) = 0;
    // The start screens; `matchmakingAction` runs once the intro is closed.
    virtual Runtime::Task<void> StartEventAsync(int32_t playerAtLevel, int32_t totalLevelsInEvent,
                                                int32_t numberOfPlayers, Runtime::DateTime eventEndTime,
                                                std::function<void()> matchmakingAction) = 0;
    virtual Runtime::Task<void> TimeoutEventAsync() = 0;
    virtual Runtime::Task<void> WinLevelAsync(int32_t levelCompleted, int32_t numberOfPlayersBeforeDrop,
                                              int32_t numberOfPlayers, int32_t totalPlayers) = 0;
    virtual Runtime::Task<void> FailEventAsync() = 0;
    virtual Runtime::Task<void> CompleteEventAsync(int32_t levelCompleted, int32_t numberOfPlayersBeforeDrop,
                                                   int32_t numberOfPlayers, int32_t totalPlayers) = 0;
    // Builds the event's map visuals when `isEventActive`.
    virtual void InitializeSagaMapVisuals(bool isEventActive, int32_t playerAtLevel, Engine::Transform* mapRoot,
                                          ISagaMapPointProvider* sagaMapPointProvider) = 0;
    // Moves the competitors with the avatar and drops the eliminated ones.
    virtual void OnStartPlayerMovementToNextLevel(int32_t moveFromLevel, int32_t moveToLevel,
                                                  int32_t remainingPlayers) = 0;
    // The advisor's text for a restricted level.
    virtual std::string GetAdvisorLocaleForCompletedLevels() = 0;
};

// What the presenter reads when a sequence runs; an empty member is read from the service
// locator at that moment.
struct PigsTreasureTroveScreenServices {
    std::shared_ptr<IntroPopupPresenterFactory> IntroPopups;
    std::shared_ptr<MatchmakingPopupPresenterFactory> MatchmakingPopups;
    std::shared_ptr<WinPopupPresenterFactory> WinPopups;
    std::shared_ptr<LosePopupPresenterFactory> LosePopups;
    std::shared_ptr<IPigsTreasureTroveProgress> Progress;
};

class PigsTreasureTroveEventPresenter final : public IPigsTreasureTroveEventPresenter,
                                              public std::enable_shared_from_this<PigsTreasureTroveEventPresenter> {
public:
    using Interfaces = std::tuple<IPigsTreasureTroveEventPresenter>;
    using Dependencies = std::tuple<std::shared_ptr<UI::IPopupStack>, std::shared_ptr<Commons::ServerTime::IServerTime>,
                                    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>,
                                    std::shared_ptr<SagaMapPresenterFactory>, std::shared_ptr<FtuePopupFactory>,
                                    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader>>;

    static constexpr const char* AdvisorLocale = "PigsTreasureTrove-AdvisoryBird";
    static constexpr float EndingPopupDelay = 0.3f;

    PigsTreasureTroveEventPresenter(std::shared_ptr<UI::IPopupStack> popupStack,
                                    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                    std::shared_ptr<SagaMapPresenterFactory> sagaMapPresenterFactory,
                                    std::shared_ptr<FtuePopupFactory> ftuePopupFactory,
                                    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                                    PigsTreasureTroveScreenServices services = {});
    ~PigsTreasureTroveEventPresenter() override;

    void SetProgressBarEntryCallback(Callback onProgressBarEntry) override;
    void SetEventTimerExpiredCallback(Callback onEventTimerExpired) override;
    // The intro, then (with an action) the action, matchmaking and the visuals, then the first-time
    // popup; the end time is not used.
    Runtime::Task<void> StartEventAsync(int32_t playerAtLevel, int32_t totalLevelsInEvent, int32_t numberOfPlayers,
                                        Runtime::DateTime eventEndTime,
                                        std::function<void()> matchmakingAction) override;
    Runtime::Task<void> TimeoutEventAsync() override;
    Runtime::Task<void> WinLevelAsync(int32_t levelCompleted, int32_t numberOfPlayersBeforeDrop,
                                      int32_t numberOfPlayers, int32_t totalPlayers) override;
    Runtime::Task<void> FailEventAsync() override;
    Runtime::Task<void> CompleteEventAsync(int32_t levelCompleted, int32_t numberOfPlayersBeforeDrop,
                                           int32_t numberOfPlayers, int32_t totalPlayers) override;
    void InitializeSagaMapVisuals(bool showVisuals, int32_t playerAtLevel, Engine::Transform* mapRoot,
                                  ISagaMapPointProvider* sagaMapPointProvider) override;
    void OnStartPlayerMovementToNextLevel(int32_t moveFromLevel, int32_t moveToLevel,
                                          int32_t remainingPlayers) override;
    std::string GetAdvisorLocaleForCompletedLevels() override;

    // Keeps the bar and hands it the two callbacks.
    void SetProgressBar(std::shared_ptr<PigsTreasureTroveProgressBarPresenter> progressBar);
    PigsTreasureTroveCompetitorsController* Competitors() const { return m_competitors.get(); }
    SagaMapPresenter* MapPresenter() const { return m_mapPresenter.get(); }

private:
    Runtime::Task<void> ShowEndEventPopupAsync(PigsTreasureTroveEventAction action);
    void CreateCompetitors(int32_t levelNumber);
    void CreateMapPresenter();
    void RemoveCompetitors();
    void DisposeMapPresenter();
    std::shared_ptr<IPigsTreasureTroveProgress> Progress() const;

    std::shared_ptr<UI::IPopupStack> m_popupStack;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<SagaMapPresenterFactory> m_sagaMapPresenterFactory;
    std::shared_ptr<FtuePopupFactory> m_ftuePopupFactory;
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    PigsTreasureTroveScreenServices m_services;
    std::unique_ptr<PigsTreasureTroveCompetitorsController> m_competitors;
    std::unique_ptr<SagaMapPresenter> m_mapPresenter;
    Engine::Transform* m_mapRoot = nullptr;
    ISagaMapPointProvider* m_sagaMapPointProvider = nullptr;
    Callback m_onProgressBarEntry;
    Callback m_onEventTimerExpired;
    std::shared_ptr<PigsTreasureTroveProgressBarPresenter> m_progressBar;
};

}  // namespace Brask::Tezra::Saga::TreasureTrove

#pragma once
// The pig thief controller's view of its screens, and the screens themselves.
//
// The interface: the controller's view of its screens on the saga map: the start, each won or lost
// level, the catch, the escape and the time-out, each animated (with its popups) until the task
// completes; and the two moments the screens report back (the progress bar has finished its entry
// animation, the event timer has run out), through callbacks the controller sets once.
//
// Level numbers are total level numbers; a distance is in levels ahead of the player.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>

#include "player/sections/saga/PigThiefEventAction.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"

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
class ILocale;
class ILocalizationAdapter;
}  // namespace Brask::Tezra::Frameworks::Localization
namespace Brask::Tezra::Rewards::UI {
class IRewardContainerFactory;
}
namespace Brask::Tezra::UI {
class IPopupStack;
}

namespace Brask::Tezra::Saga {

class ISagaMapPointProvider;
class PigThiefAnalytics;
class PigThiefCharacterController;
class PigThiefProgressBarPresenter;

class IPigThiefEventPresenter {
public:
    using Callback = std::function<Runtime::Task<void>()>;

    virtual ~IPigThiefEventPresenter() = default;

    virtual void SetProgressBarEntryCallback(Callback onProgressBarEntry) = 0;
    virtual void SetEventTimerExpiredCallback(Callback onEventTimerExpired) = 0;
    virtual Runtime::Task<void> StartEventAsync(int32_t thiefLevelNumber, Runtime::DateTime eventEndTime,
                                                Rewards::RewardList rewards) = 0;
    virtual Runtime::Task<void> TimeoutEventAsync() = 0;
    // The distance and level before the change, so the screens animate from there.
    virtual Runtime::Task<void> WinLevelAsync(int32_t thiefDistance) = 0;
    virtual Runtime::Task<void> LoseLevelAsync(int32_t thiefDistance, int32_t thiefLevelNumber) = 0;
    virtual Runtime::Task<void> CompleteEventAsync(int32_t thiefDistance) = 0;
    virtual Runtime::Task<void> ThiefEscapeAsync(int32_t thiefDistance, int32_t thiefLevelNumber) = 0;
    virtual void CloseEvent() = 0;
    // The map has just been built; the point provider lives as long as the map.
    virtual void InitializeSagaMapVisuals(bool isEventActive, int32_t thiefLevelNumber, Engine::Transform* mapRoot,
                                          ISagaMapPointProvider* sagaMapPointProvider, Rewards::RewardList rewards) = 0;
};

// The pig thief's screens on the saga map: the start and end popups, the thief on the map and the
// progress bar (once the player info bar has made one). A change shown without a bar or a thief
// has nothing to animate and ends at once. Lives as long as the app.
class PigThiefEventPresenter final : public IPigThiefEventPresenter,
                                     public std::enable_shared_from_this<PigThiefEventPresenter> {
public:
    using Interfaces = std::tuple<IPigThiefEventPresenter>;
    static constexpr float EndPopupDelay = 0.3f;

    struct Services {
        std::shared_ptr<UI::IPopupStack> PopupStack;
        std::shared_ptr<Rewards::UI::IRewardContainerFactory> RewardContainerFactory;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::shared_ptr<Frameworks::Localization::ILocale> Locale;
        std::shared_ptr<PigThiefAnalytics> Analytics;
        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> AssetLoader;
    };

    explicit PigThiefEventPresenter(Services services);
    ~PigThiefEventPresenter() override;

    void SetProgressBarEntryCallback(Callback onProgressBarEntry) override;
    void SetEventTimerExpiredCallback(Callback onEventTimerExpired) override;
    Runtime::Task<void> StartEventAsync(int32_t thiefLevelNumber, Runtime::DateTime eventEndTime,
                                        Rewards::RewardList rewards) override;
    Runtime::Task<void> TimeoutEventAsync() override;
    Runtime::Task<void> WinLevelAsync(int32_t thiefDistance) override;
    Runtime::Task<void> LoseLevelAsync(int32_t thiefDistance, int32_t thiefLevelNumber) override;
    Runtime::Task<void> CompleteEventAsync(int32_t thiefDistance) override;
    Runtime::Task<void> ThiefEscapeAsync(int32_t thiefDistance, int32_t thiefLevelNumber) override;
    void CloseEvent() override;
    void InitializeSagaMapVisuals(bool isEventActive, int32_t thiefLevelNumber, Engine::Transform* mapRoot,
                                  ISagaMapPointProvider* sagaMapPointProvider, Rewards::RewardList rewards) override;

    // Keeps the bar, makes OnProgressBarEntry its entry callback and hands it the timer callback.
    // The bar is its maker's (the player info bar's), and holds the controller that holds this
    // presenter: it is kept weakly.
    void SetProgressBar(std::shared_ptr<PigThiefProgressBarPresenter> progressBar);
    std::shared_ptr<PigThiefProgressBarPresenter> ProgressBar() const noexcept { return m_progressBar.lock(); }
    // The controller shows its pending change, then the thief starts speaking.
    Runtime::Task<void> OnProgressBarEntry();
    // Replaces the thief, if any, by a new one at the level, on the last map set up.
    void CreateCharacter(int32_t thiefLevelNumber, Rewards::RewardList rewards);
    void RemoveCharacter();
    PigThiefCharacterController* CharacterController() const noexcept { return m_characterController.get(); }
    Runtime::Task<void> ShowEndEventPopupAsync(PigThiefEventAction action);

private:
    Services m_services;
    std::weak_ptr<PigThiefProgressBarPresenter> m_progressBar;
    std::unique_ptr<PigThiefCharacterController> m_characterController;
    Engine::Transform* m_mapRoot = nullptr;
    ISagaMapPointProvider* m_sagaMapPointProvider = nullptr;
    Callback m_onProgressBarEntry;
    Callback m_onEventTimerExpired;
};

}  // namespace Brask::Tezra::Saga

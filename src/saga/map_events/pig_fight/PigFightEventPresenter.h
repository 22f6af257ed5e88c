#pragma once
// The pig fight's screens as the controller drives them: forwards to the progress bar on the map
// once the player info bar has made one (SetProgressBar; its maker keeps it); without a bar
// nothing is shown and every wait ends at once. Lives as long as the app.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "saga/map_events/pig_fight/PigFightController.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Saga::PigFight {

class PigFightProgressBarPresenter;

class PigFightEventPresenter final : public IPigFightEventPresenter {
public:
    using Interfaces = std::tuple<IPigFightEventPresenter>;
    static constexpr const char* AdvisorLocale = "PigFight-AdvisoryBird";

    explicit PigFightEventPresenter(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);

    // Keeps the bar and hands it the two callbacks and the map's dependencies.
    void SetProgressBar(std::shared_ptr<PigFightProgressBarPresenter> progressBar);
    std::shared_ptr<PigFightProgressBarPresenter> ProgressBar() const noexcept { return m_progressBar.lock(); }

    void SetEventTimerExpiredCallback(std::function<Runtime::Task<void>()> callback) override;
    void SetProgressBarEntryCallback(std::function<Runtime::Task<void>()> callback) override;
    Runtime::Task<void> TimeoutEventAsync() override;
    Runtime::Task<void> CompleteEventAsync() override;
    Runtime::Task<void> UpdateQuestProgress(Runtime::TaskCompletionSource<bool> tcs, bool isCompleted) override;
    Runtime::Task<void> SendResourceParticles(int32_t particleCount, Engine::Vector3 sourcePos) override;
    void StartQuest() override;
    void CompleteQuest() override;
    std::string GetAdvisorLocaleForCompletedLevels() override;
    Runtime::Task<void> WaitForProgressBarEntryCompleted() override;
    int32_t ProgressBarEntriesBegun() override;
    void InitializeSagaMapVisuals(Engine::Transform* mapRoot, ISagaMapPointProvider* sagaMapPointProvider,
                                  ISagaMapActionsHandler* sagaMapActionsHandler) override;

private:
    void HideBar();

    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    // Held weakly: the bar belongs to the player info bar that made it, and the bar holds the
    // controller, which holds this presenter.
    std::weak_ptr<PigFightProgressBarPresenter> m_progressBar;
    std::function<Runtime::Task<void>()> m_onEventTimerExpired;
    std::function<Runtime::Task<void>()> m_onProgressBarEntryComplete;
    Engine::Transform* m_mapRoot = nullptr;
    ISagaMapPointProvider* m_sagaMapPointProvider = nullptr;
    ISagaMapActionsHandler* m_sagaMapActionsHandler = nullptr;
    // Entries of bars that were replaced, so the count never goes back.
    int32_t m_entriesOfEarlierBars = 0;
};

}  // namespace Brask::Tezra::Saga::PigFight

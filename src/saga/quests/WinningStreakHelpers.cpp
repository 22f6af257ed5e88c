/*
 * Builds the booster overlay's presenter and launches the streak's information popup, taking
 * collaborators from the caller or from the service locator. The overlay path goes from UI core to
 * popup stack to view, and a missing link ends it with a null presenter. The popup path starts the
 * popup, records that it was seen and then waits for it to close. Both paths log a missing popup
 * service and carry on without throwing.
 */
#include "saga/quests/WinningStreakHelpers.h"

#include <utility>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/persistence/IRepository.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/deck/advice/LockedBirdAdvice.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/saga/config/BoosterConfiguration.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Saga::Streak {

namespace {

// The overlay component as the presenter's view; once the overlay is destroyed it does nothing.
class OverlayViewRef final : public IBoosterActivatedOverlayView {
public:
    explicit OverlayViewRef(BoosterActivatedOverlayView* view) : m_view(view) {}
    void Show() override {
        if (BoosterActivatedOverlayView* view = m_view.Get()) view->Show();
    }
    void SetHeader(const std::string& text) override {
        if (BoosterActivatedOverlayView* view = m_view.Get()) view->SetHeader(text);
    }
    void SetBoosterSprite(const std::string& spriteName) override {
        if (BoosterActivatedOverlayView* view = m_view.Get()) view->SetBoosterSprite(spriteName);
    }

private:
    Engine::Ref<BoosterActivatedOverlayView> m_view;
};

}  // namespace

std::shared_ptr<BoosterActivatedOverlayPresenter> BoosterActivatedOverlayFactory::Create(Booster booster) {
    // An injected core wins over the locator. One found through the locator is not stored, so a
    // service registered or replaced later is picked up by the next call.
    auto uiCore = m_uiCore ? m_uiCore : ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("[SagaWinningStreak] No popup stack for the booster overlay.");
        return nullptr;
    }
    // Declared outside the try block so that an exception and a null result take the same exit
    // below.
    BoosterActivatedOverlayView* view = nullptr;
    try {
        view = stack->CreateAndInitButDontShow<BoosterActivatedOverlayView>();
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[SagaWinningStreak] The booster overlay cannot be made: " + error.Message());
    }
    if (view == nullptr) return nullptr;
    // Stays null without a game data provider; the presenter is made all the same.
    std::shared_ptr<BoosterActivatedOverlayPresenter::Configuration> configuration;
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service())
        configuration = std::make_shared<Player::ConfigurationDataProvider<BoosterConfiguration>>(gameData);
    return std::make_shared<BoosterActivatedOverlayPresenter>(
        std::make_shared<OverlayViewRef>(view), booster, std::move(configuration),
        std::make_shared<Frameworks::Localization::LocalizationAdapter>());
}

std::string BoosterAnalyticsStringProvider::GetAvailableBoostersStringForLevel(const std::string&, Run::RunType) {
    return std::string();
}

SagaWinningStreakInfoPopupLauncher::SagaWinningStreakInfoPopupLauncher()
    : SagaWinningStreakInfoPopupLauncher(::ServiceLocator<Social::IMoreInfoPopups>::Service(),
                                         ::ServiceLocator<Commons::Repositories::IRepository<bool>>::Service()) {}

SagaWinningStreakInfoPopupLauncher::SagaWinningStreakInfoPopupLauncher(
    std::shared_ptr<Social::IMoreInfoPopups> popups, std::shared_ptr<Commons::Repositories::IRepository<bool>> flags)
    : m_popups(std::move(popups)), m_hasSeen(CreateHasSeenPopupRepository(std::move(flags))) {}

std::shared_ptr<Cards::Advice::IHasSeenRepository> SagaWinningStreakInfoPopupLauncher::CreateHasSeenPopupRepository(
    std::shared_ptr<Commons::Repositories::IRepository<bool>> flags) {
    // Launch writes the flag under this key, so code that reads it through this function sees the
    // same flag.
    return std::make_shared<Cards::Advice::DirectorFlagRepository>(std::move(flags), HAS_SEEN_SAGA_WINNING_STREAK_INFO);
}

Runtime::Task<void> SagaWinningStreakInfoPopupLauncher::Launch(bool isFtue) {
    // These copies live in the coroutine's frame, so the popups outlast the launcher if it is
    // destroyed while the popup is still open.
    auto popups = m_popups;
    auto hasSeen = m_hasSeen;
    // Returning here leaves the has-seen flag untouched, since nothing was shown.
    if (!popups) {
        Engine::Debug::LogError("[SagaWinningStreak] No more-info popups to show the streak's information.");
        co_return;
    }
    Social::MoreInfoPopupRequest request{Social::InfoPopupType::SagaWinningStreakInfo,
                                         INFO_POPUP_HEADER_LOCA_KEY,
                                         INFO_POPUP_ANALYTICS_EVENT_KEY,
                                         isFtue,
                                         {}};
    // The task is kept and awaited only after the flag is set. Awaiting it here would leave the
    // flag unset for as long as the popup stays open, and a session ended in that time would not
    // count as seen.
    Runtime::Task<void> closed = popups->ShowAsync(std::move(request));
    hasSeen->SetHasSeen(true);
    co_await closed;
}

}  // namespace Brask::Tezra::Saga::Streak

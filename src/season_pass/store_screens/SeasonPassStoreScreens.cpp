/*
 * Builds two season pass services from the service locator and runs two screen flows, the info
 * popup and a gameplay event's completion screen. The factories look their services up when called
 * and throw if one is missing, while the launcher accepts missing popups and faults only at
 * launch. Both flows are coroutines that take their own references before the first wait, because
 * the launcher or component that started them may be gone when they resume.
 */
#include "season_pass/store_screens/SeasonPassStoreScreens.h"

#include <string>
#include <utility>

#include "bootstrap/commons/async/Awaitable.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "game/deck/advice/LockedBirdAdvice.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/Exception.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "season_pass/core/SeasonPassProductIdProvider.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"
#include "server/ports/season_pass/SeasonPassRecords.h"
#include "ui/ports/events/GameplayCompletionScreen.h"

namespace Brask::Tezra::SeasonPass::Purchases {

namespace {

// Turns an empty lookup into an exception whose text ends in `what`, so the factories below do not
// hand a null service on. The appender's factory reaches it from its own namespace as
// Purchases::Located.
template <class T>
std::shared_ptr<T> Located(const char* what) {
    std::shared_ptr<T> service = ::ServiceLocator<T>::Service();
    if (!service) throw Runtime::InvalidOperationException(std::string("The season pass's purchase needs ") + what);
    return service;
}

}  // namespace

std::shared_ptr<SeasonPassPurchaseAvailabilityProvider> SeasonPassPurchaseAvailabilityProviderFactory::Create() {
    auto configuration = std::make_shared<Player::ConfigurationDataProvider<SeasonPassConfiguration>>(
        Located<Player::IGameDataProvider>("the game data"));
    return std::make_shared<SeasonPassPurchaseAvailabilityProvider>(
        std::move(configuration), Located<Blueprints::SeasonalBlueprintProvider>("the seasons"),
        Located<SeasonPassPurchaseAvailabilityProvider::PlayerResources>("the player's resources"));
}

}  // namespace Brask::Tezra::SeasonPass::Purchases

namespace Brask::Tezra::SeasonPass::PlayerState {

// The lookups stand in separate statements, which fixes which missing service is named first: the
// game data, then the seasons, the resources and the clock.
std::shared_ptr<Reporting::SeasonPassPlayerStateAppender> SeasonPassPlayerStateAppenderFactory::Create() {
    auto configuration = std::make_shared<Player::ConfigurationDataProvider<SeasonPassConfiguration>>(
        Purchases::Located<Player::IGameDataProvider>("the game data"));
    auto seasons = Purchases::Located<Blueprints::SeasonalBlueprintProvider>("the seasons");
    auto resources = Purchases::Located<EndChest::PlayerResources>("the player's resources");
    // `seasons` is copied here because the appender takes it by move below; the tier controller
    // and the appender share one provider.
    auto tiers = std::make_shared<Tiers::SeasonPassTierController>(
        seasons, Purchases::Located<Commons::ServerTime::IServerTime>("the server clock"));
    return std::make_shared<Reporting::SeasonPassPlayerStateAppender>(
        configuration, std::move(resources), std::move(seasons), std::move(tiers),
        std::make_shared<Configuration::SeasonPassProductIdProvider>(configuration));
}

}  // namespace Brask::Tezra::SeasonPass::PlayerState

namespace Brask::Tezra::SeasonPass::StoreScreens {

// Looks the services up once and without a check, so a launcher can be made before the popups
// exist, but it does not pick up popups registered later.
SeasonPassInfoPopupLauncher::SeasonPassInfoPopupLauncher()
    : SeasonPassInfoPopupLauncher(::ServiceLocator<Social::IMoreInfoPopups>::Service(),
                                  ::ServiceLocator<Commons::Repositories::IRepository<bool>>::Service()) {}

SeasonPassInfoPopupLauncher::SeasonPassInfoPopupLauncher(
    std::shared_ptr<Social::IMoreInfoPopups> popups,
    std::shared_ptr<Commons::Repositories::IRepository<bool>> directorFlags)
    : m_popups(std::move(popups)),
      m_hasSeen(std::make_shared<Cards::Advice::DirectorFlagRepository>(std::move(directorFlags),
                                                                        BuildYourDeck::kHasSeenBuildYourDeckFeature)) {}

// The missing-popups check comes before the flag is touched, so a launch that faults there leaves
// the feature unseen.
Runtime::Task<void> SeasonPassInfoPopupLauncher::Launch(bool isFtue) {
    auto popups = m_popups;
    auto hasSeen = m_hasSeen;
    if (!popups) throw Runtime::InvalidOperationException("The season pass's info popup needs the more-info popups");
    Social::MoreInfoPopupRequest request{
        Social::InfoPopupType::SeasonPassInfo, INFO_POPUP_HEADER_LOCA_KEY, {}, isFtue, {}};
    // The task is kept and not awaited yet, so the flag is set as soon as the popup has been asked
    // for, not when the player closes it. An error in the task itself surfaces at the co_await,
    // after the flag was set.
    Runtime::Task<void> closed =
        popups->ShowAsync(std::move(request), std::make_shared<Social::InfoPopupPageTracker>());
    hasSeen->SetHasSeen(true);
    co_await closed;
}

Runtime::Task<void> SeasonPassCompletionScreen::Init(
    std::shared_ptr<UI::UIInteractionLayer> layer,
    std::shared_ptr<const GameServer::Common::Models::Events::Event> evt) {
    // Lets the code after the delay find out whether this component still exists; `screenRef` is a
    // copy for the same reason, so the last loop reads no member.
    Engine::Ref<SeasonPassCompletionScreen> self(this);
    Engine::Ref<KXBehaviour> screenRef = completionScreen;
    // An empty reference and a component of another type both give null here, so one check covers
    // the two.
    auto* screen = dynamic_cast<Events::IGUIGameplayCompletionScreen*>(screenRef.Get());
    if (screen == nullptr) {
        Engine::Debug::LogWarning("[SeasonPassCompletionScreen] No completion screen to show");
        co_return;
    }
    // The exit handler (it replaces any the screen had) is set before the screen starts, so an
    // exit during the line-up's delay is not missed.
    auto open = std::make_shared<bool>(true);
    // The handler owns a share of the flag, so it may still be called after this coroutine has
    // ended.
    screen->SetExited([open] { *open = false; });
    screen->Init(std::move(layer), std::move(evt));
    co_await Commons::Async::Awaitable::WaitForSecondsAsync(delayInBirdsLineup);
    // `visualBirdFlock` is a member and is read only after this check.
    if (self.Get() == nullptr) co_return;
    if (UI::VisualBirdFlock* flock = visualBirdFlock.Get()) {
        flock->Init(BIRD_FLOCK_RENDER_QUEUE, false, "", false, false, false, true);
    }
    while (*open && screenRef.Get() != nullptr) co_await Commons::Async::Awaitable::NextFrameAsync();
}

void RegisterSeasonPassStoreScreenComponents() {
    Engine::ComponentRegistry::Register<SeasonPassCompletionScreen>("SeasonPass.SeasonPassCompletionScreen");
}

}  // namespace Brask::Tezra::SeasonPass::StoreScreens

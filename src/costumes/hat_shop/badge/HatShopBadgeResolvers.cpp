/*
 * Builds the hat shop's badge as a small tree: an any-of over the chest, whirl and tutorial
 * resolvers, wrapped in an offline check. The factory collects the services first and then gives
 * each resolver shared ownership of what it reads. The resolvers defined here store no result, so
 * each query reads the current state and returns a task that is already complete.
 */
#include "costumes/hat_shop/badge/HatShopBadgeResolvers.h"

#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "costumes/ports/events/BlackPearlWhirl.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "rewards/screens/GachaServices.h"
#include "rewards/screens/gacha/GachaController.h"
#include "runtime/Exception.h"
#include "ui/ports/backend/OfflineAccess.h"
#include "ui/popups/StartScreenAccess.h"
#include "costumes/hat_shop/ftue/FtueAvailabilityProvider.h"
#include "costumes/hat_shop/ftue/more_hats/FtueMoreHatsController.h"

namespace Brask::Tezra::HatShop::NotificationBadge {

namespace {

// Turns an absent service into an exception while the badge is being built, so the resolvers never
// receive null from here. The name serves only the message.
template <class T>
std::shared_ptr<T> HatShopBadgeRequired(const char* name) {
    auto service = ::ServiceLocator<T>::Service();
    if (!service) {
        throw Runtime::InvalidOperationException(std::string("The hat shop badge needs the ") + name +
                                                 " of the service locator.");
    }
    return service;
}

}  // namespace

BlackPearlChestBadgeResolver::BlackPearlChestBadgeResolver(
    std::shared_ptr<Rewards::Screens::IBlackBoxAvailabilityProvider> blackBox,
    std::shared_ptr<Player::IGameDataProvider> gameData)
    : m_blackBox(std::move(blackBox)), m_gameData(std::move(gameData)) {
    // The members are tested, not the parameters, because the parameters have been moved from by
    // this point.
    if (!m_blackBox) throw Runtime::ArgumentNullException("blackBox");
    if (!m_gameData) throw Runtime::ArgumentNullException("gameData");
}

Runtime::Task<bool> BlackPearlChestBadgeResolver::GetNotificationState() {
    const auto tweaks = m_gameData->TweakData();
    // The null test must stay first, since it guards the read of the tuning. Without tuning the
    // badge part is simply dark, not an error.
    return Runtime::FromResult(tweaks != nullptr && tweaks->CanShowBlackBox && m_blackBox->BlackBoxAvailable());
}

HatShopFtueBadgeResolver::HatShopFtueBadgeResolver(std::shared_ptr<Ftue::FtueAvailabilityProvider> availability,
                                                   std::shared_ptr<Ftue::FtueMoreHatsController> moreHats)
    : m_availability(std::move(availability)), m_moreHats(std::move(moreHats)) {
    if (!m_availability) throw Runtime::ArgumentNullException("availability");
    if (!m_moreHats) throw Runtime::ArgumentNullException("moreHats");
}

Runtime::Task<bool> HatShopFtueBadgeResolver::GetNotificationState() {
    // The more-hats controller is asked only when the first answer is false: unavailable and
    // enabled gives true, unavailable and disabled gives false.
    return Runtime::FromResult(m_availability->IsAvailable() || m_moreHats->IsEnabled());
}

std::shared_ptr<UI::INotificationBadgeResolver> HatShopBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider&) {
    // One service after another, so that the first missing one is the one named.
    auto gachas = HatShopBadgeRequired<Gachas::GachaController>("gacha controller");
    auto gameData = HatShopBadgeRequired<Player::IGameDataProvider>("game data provider");
    auto whirl = HatShopBadgeRequired<::Brask::Tezra::Events::Currency::IBlackPearlWhirlController>(
        "black-pearl whirl controller");
    // Fetched before any resolver or tutorial object is made, although only the outermost wrapper
    // uses it, so a missing checker stops the build early.
    auto offline = HatShopBadgeRequired<Backend::UIPorts::IOfflineModeChecker>("offline mode checker");
    auto availability = Ftue::FtueAvailabilityProviderFactory::Create();
    auto moreHats = Ftue::FtueMoreHatsControllerFactory().Create();

    // The order here is the order of asking. With no chest to open but a free spin waiting, the
    // whirl lights the badge. The gacha controller is passed as the chest's availability provider.
    std::vector<std::shared_ptr<UI::INotificationBadgeResolver>> parts{
        std::make_shared<BlackPearlChestBadgeResolver>(std::move(gachas), std::move(gameData)),
        std::make_shared<::Brask::Tezra::Events::Currency::BlackPearlWhirlBadgeResolver>(std::move(whirl)),
        std::make_shared<HatShopFtueBadgeResolver>(std::move(availability), std::move(moreHats))};
    auto any = std::make_shared<UI::AnyAggregationBadgeResolver>(std::move(parts), true);
    // The offline check goes around the whole group, so it governs all three parts; a part added
    // to the list above is covered as well.
    return std::make_shared<UI::OnlineOnlyBadgeResolver>(std::move(offline), std::move(any));
}

}  // namespace Brask::Tezra::HatShop::NotificationBadge

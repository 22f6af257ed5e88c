/*
 * Supplies the hat-coin shop with its analytics, info popup launcher, items and running event. The
 * item repository looks up the running costume shop event, takes the shop id from its
 * configuration, reads that shop's items and keeps those that can be sold. The popup launcher and
 * the analytics fetch services from the service locator only when they are used, so these have to
 * be registered by then, not when the factories are built. The has-seen flag goes through the
 * chest's own repository factory, which ties both info popups to one stored value.
 */
#include "costumes/costume_chest/shop/CostumeChestShopServices.h"

#include <string>
#include <utility>

#include "analytics/core/CurrencyChangeEvent.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "server/client/gateway/ShopClients.h"
#include "server/model/events/CostumeEventConfigurations.h"

namespace Brask::Tezra::CostumeChest {

namespace {

namespace ShopServicesEvents = ::Brask::Tezra::GameServer::Common::Models::Events;

// Turns an empty slot in the locator into an exception naming the service, so the callers can use
// the result without a null check.
template <class T>
std::shared_ptr<T> ShopServicesLocated(const char* name) {
    std::shared_ptr<T> service = ::ServiceLocator<T>::Service();
    if (!service) {
        throw Runtime::InvalidOperationException(std::string("The hat-coin shop needs the ") + name +
                                                 ", which the service locator does not hold");
    }
    return service;
}

// Looks its missing collaborators up at each launch, so a launcher may be created before those
// services are registered.
class ShopServicesInfoPopupLauncher final : public Social::IInfoPopupLauncher {
public:
    ShopServicesInfoPopupLauncher(std::shared_ptr<Social::IMoreInfoPopups> popups,
                                  std::shared_ptr<Commons::Repositories::IRepository<bool>> director)
        : m_popups(std::move(popups)), m_director(std::move(director)) {}

    Runtime::Task<void> Launch(bool isFtue) override {
        auto popups = m_popups ? m_popups : ::ServiceLocator<Social::IMoreInfoPopups>::Service();
        if (!popups) {
            throw Runtime::InvalidOperationException(
                "The hat-coin shop's info popup needs the more-info popups, which the service locator does not hold");
        }
        // Created before the popup is shown: a missing flag store then faults the launch while
        // nothing is open yet.
        std::shared_ptr<Commons::Repositories::IBoolRepository> seen =
            HasSeenCostumeChestShopInfoRepositoryFactory(m_director).Create();
        Social::MoreInfoPopupRequest request{Social::InfoPopupType::CostumeChestShopInfo,
                                             CostumeChestShopInfoPopupLauncherFactory::TitleKey,
                                             CostumeChestShopInfoPopupLauncherFactory::AnalyticsName,
                                             isFtue,
                                             {}};
        // The task is kept rather than awaited at once, so the flag can be set while the popup is
        // still open. If ShowAsync throws, the flag stays unset; once it has returned, the flag is
        // set even if the popup later ends with a failure.
        Runtime::Task<void> closed =
            popups->ShowAsync(std::move(request), std::make_shared<Social::InfoPopupPageTracker>());
        seen->Set(true);
        co_await closed;
    }

private:
    std::shared_ptr<Social::IMoreInfoPopups> m_popups;
    std::shared_ptr<Commons::Repositories::IRepository<bool>> m_director;
};

}  // namespace

// One name serves as screen, status context, currency change arguments and feature type, so
// changing ShopName changes all of them together.
Shop::AnalyticsValues CostumeChestShopAnalyticsFactory::Values() {
    Shop::AnalyticsValues values;
    values.ScreenEnteredName = ShopName;
    values.ShopItemStatusContext = ShopName;
    values.CurrencyChangeEventArgs = Analytics::CurrencyChangeEventArgs{ShopName, ShopName};
    values.ShopStatus = ShopStatusEvent;
    values.FeatureType = Analytics::FeatureType{ShopName};
    return values;
}

std::shared_ptr<Shop::IShopAnalytics> CostumeChestShopAnalyticsFactory::Create() {
    // The four lookups come before anything is built, and their order decides which missing
    // service the exception names.
    auto logger = ShopServicesLocated<Analytics::IAnalyticsLogger>("analytics logger");
    auto session = ShopServicesLocated<Analytics::ISessionAnalytics>("session analytics");
    auto playerState = ShopServicesLocated<Analytics::IPlayerStateAnalytics>("player-state analytics");
    auto featureAccess = ShopServicesLocated<Analytics::IFeatureAccessTrackingService>("feature access tracking");
    Shop::AnalyticsValues values = Values();
    // Has to be built before the next statement, which moves the values away along with the
    // currency change arguments read here.
    auto currencyChange =
        std::make_shared<Analytics::CurrencyChangeEvent>(logger, session, playerState, values.CurrencyChangeEventArgs);
    return std::make_shared<Shop::ShopAnalytics>(std::move(values), logger, session, playerState,
                                                 std::move(currencyChange), featureAccess);
}

HasSeenCostumeChestShopInfoRepositoryFactory::HasSeenCostumeChestShopInfoRepositoryFactory(
    std::shared_ptr<Commons::Repositories::IRepository<bool>> director)
    : m_director(std::move(director)) {}

// Delegates to the chest's factory instead of building a repository of its own, so marking either
// popup as seen marks the other too.
std::shared_ptr<Commons::Repositories::IBoolRepository> HasSeenCostumeChestShopInfoRepositoryFactory::Create() const {
    return HasSeenCostumeChestInfoRepositoryFactory(m_director).Create();
}

CostumeChestShopInfoPopupLauncherFactory::CostumeChestShopInfoPopupLauncherFactory(
    std::shared_ptr<Social::IMoreInfoPopups> popups, std::shared_ptr<Commons::Repositories::IRepository<bool>> director)
    : m_popups(std::move(popups)), m_director(std::move(director)) {}

// Passes the collaborators on as they are, null included; creating a launcher therefore succeeds
// without the services, and a lack of them shows only at Launch.
std::shared_ptr<Social::IInfoPopupLauncher> CostumeChestShopInfoPopupLauncherFactory::Create() const {
    return std::make_shared<ShopServicesInfoPopupLauncher>(m_popups, m_director);
}

std::shared_ptr<Commons::Repositories::IBoolRepository> CostumeChestShopInfoPopupLauncherFactory::CreateRepository()
    const {
    return HasSeenCostumeChestShopInfoRepositoryFactory(m_director).Create();
}

CostumeChestShopItemRepository::CostumeChestShopItemRepository(
    std::shared_ptr<Gateway::Clients::IShopClient> shopClient, std::shared_ptr<Events::IEventFetcher> eventController)
    : m_shopClient(std::move(shopClient)), m_eventController(std::move(eventController)) {
    if (!m_shopClient) throw Runtime::ArgumentNullException("shopClient");
    if (!m_eventController) throw Runtime::ArgumentNullException("eventController");
}

// The price is tested for presence before its resource id is read. A price that names no resource
// counts as no price, while the quantity is not looked at: an item priced at 0 passes.
bool CostumeChestShopItemRepository::IsValid(const Shop::ShopItem& item) {
    return item.HasReward() && item.PriceResourceQuantity.has_value() &&
           !item.PriceResourceQuantity->ResourceId.empty();
}

Runtime::Task<std::vector<Shop::ShopItem>> CostumeChestShopItemRepository::GetAllAsync() {
    auto client = m_shopClient;
    // The event controller is used only here, before the first suspension, so it needs no local
    // copy as the client does.
    auto configuration = CostumeChestShopEventExtensions::GetRunningCostumeShopEventConfiguration(*m_eventController);
    std::vector<Shop::ShopItem> valid;
    // Without a configuration there is no shop id to ask for, so the server is not called.
    if (!configuration) co_return valid;
    Runtime::Task<std::vector<Shop::ShopItem>> reading = client->GetShopItemsAsync(configuration->ShopId);
    std::vector<Shop::ShopItem> items = co_await reading;
    // Keeps the server's order: of three items whose second has no price, the first and third
    // remain, in that order. An item is moved only once it is accepted, so the warning still reads
    // an intact id.
    for (Shop::ShopItem& item : items) {
        if (IsValid(item)) {
            valid.push_back(std::move(item));
        } else {
            Engine::Debug::LogWarning("[CostumeChestShopItemRepository] The shop item " + item.Id.ToString() +
                                      " has no reward or no price; the shop leaves it out.");
        }
    }
    co_return valid;
}

std::shared_ptr<const ShopServicesEvents::Event> CostumeChestShopEventExtensions::GetRunningCostumeShopEvent(
    Events::IEventFetcher& eventController) {
    std::vector<Events::LiveEventPtr> running =
        eventController.GetRunningEvents<ShopServicesEvents::CostumeShopEventConfiguration>();
    // With several events running at once, the controller's order decides; the shop works with the
    // first alone.
    return running.empty() ? nullptr : running.front();
}

std::shared_ptr<ShopServicesEvents::CostumeShopEventConfiguration>
CostumeChestShopEventExtensions::GetRunningCostumeShopEventConfiguration(Events::IEventFetcher& eventController) {
    auto event = GetRunningCostumeShopEvent(eventController);
    if (!event) return nullptr;
    // Stays null if the event yields no configuration of this type, and GetAllAsync then returns
    // an empty list just as it does without an event.
    std::shared_ptr<ShopServicesEvents::CostumeShopEventConfiguration> configuration;
    event->TryGetConfiguration(*event, configuration);
    return configuration;
}

}  // namespace Brask::Tezra::CostumeChest

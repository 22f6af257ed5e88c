/*
 * Reads and writes the player's server-held resources through the gateway, with locally made
 * answers while offline. Both gateway-facing classes check the offline flag first, then look up
 * the gateway's repository or setter anew for that call and keep neither afterwards. They differ
 * on errors: the reader logs them and answers zero or an empty list, the setter lets them through.
 * The uploader joins its mappers' quantities into one range for the setter interface, and the
 * arena-coin controller narrows one resource's amount to 32 bits.
 */
#include "store/shop/PlayerResources.h"

#include <exception>
#include <utility>

#include "backend/vantor/ISessionManager.h"
#include "engine/Debug.h"
#include "player/document/PlayerData.h"
#include "player/document/Wallet.h"
#include "player/storage/PlayerDataCloudSynchronizer.h"
#include "runtime/Exception.h"
#include "server/client/gateway/ApiGatewayClient.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::PlayerResources {

namespace {

constexpr const char* kRepositoryTag = "[OfflinePlayerResourceRepository] ";
constexpr const char* kUploaderTag = "[PlayerResourcesUploader] ";

// Rethrows the stored exception because an exception_ptr gives no other access to its message. The
// pointer must not be null, since rethrowing a null one is undefined; callers pass a failure they
// have just captured.
std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Shared by the four reads. The warning is what tells a zero from a failed read apart from a zero
// the server really holds, as the returned resource looks the same.
void LogReadFailure(const std::exception_ptr& failure) {
    Engine::Debug::LogWarning(std::string(kRepositoryTag) +
                              "The game server could not be read, answering 0: " + Describe(failure));
}

}  // namespace

int32_t GetAmountOrDefault(const PlayerResource* resource) {
    if (!resource) return 0;
    // Keeps the low 32 bits, as a two's complement narrowing does; spelled out so it is defined.
    const auto low = static_cast<uint32_t>(static_cast<uint64_t>(resource->Amount()) & 0xFFFFFFFFu);
    // A low half of 2147483648 or more comes out negative: 2147483648 reads -2147483648 and
    // 4294967295 reads -1.
    return static_cast<int32_t>(low);
}

PlayerResourcePtr MakeLocalResource(const std::string& resourceId, int64_t amount) {
    auto resource = std::make_shared<PlayerResource>();
    resource->SetResourceId(resourceId);
    resource->SetAmount(amount);
    return resource;
}

OfflinePlayerResourceRepository::OfflinePlayerResourceRepository(
    std::shared_ptr<GatewayRepositoriesProvider> gatewayClientProvider,
    std::shared_ptr<Backend::Vantor::ISessionManager> sessionManager)
    : m_gatewayClientProvider(std::move(gatewayClientProvider)), m_sessionManager(std::move(sessionManager)) {
    if (!m_gatewayClientProvider) throw Runtime::ArgumentNullException("gatewayClientProvider");
    if (!m_sessionManager) throw Runtime::ArgumentNullException("sessionManager");
}

bool OfflinePlayerResourceRepository::IsOffline() const { return m_sessionManager->IsOfflineMode(); }

// A missing client and a client without a repository end in the same exception. The reads call
// this inside their try blocks, so that exception too becomes a logged fallback and does not reach
// their callers.
std::shared_ptr<IReadOnlyPlayerResourceHttpRepository> OfflinePlayerResourceRepository::Online() const {
    auto repositories = m_gatewayClientProvider->GetClient();
    auto online = repositories ? repositories->PlayerResources() : nullptr;
    if (!online) throw Runtime::InvalidOperationException("The gateway has no player-resource repository.");
    return online;
}

PlayerResourcePtr OfflinePlayerResourceRepository::Get(const std::string& resourceId) {
    // Answered before the gateway is touched, so being offline costs no request and logs no
    // warning.
    if (IsOffline()) return MakeLocalResource(resourceId, 0);
    try {
        // A null answer passes through unchanged; only a thrown error is turned into an amount of
        // 0.
        return Online()->Get(resourceId);
    } catch (...) {
        LogReadFailure(std::current_exception());
        return MakeLocalResource(resourceId, 0);
    }
}

// Takes the id by value so that the coroutine frame owns it: a reference could dangle once the
// caller goes on while the read is suspended.
Runtime::Task<PlayerResourcePtr> OfflinePlayerResourceRepository::GetAsync(std::string resourceId) {
    if (IsOffline()) co_return MakeLocalResource(resourceId, 0);
    // Set only in the catch block. A successful read has already returned by then, so the lines
    // after the try block run with a captured failure and LogReadFailure gets a non-null pointer.
    std::exception_ptr failure;
    try {
        // The read holds the online repository until its answer is in.
        const std::shared_ptr<IReadOnlyPlayerResourceHttpRepository> online = Online();
        Runtime::Task<PlayerResourcePtr> reading = online->GetAsync(resourceId);
        co_return co_await reading;
    } catch (...) {
        failure = std::current_exception();
    }
    LogReadFailure(failure);
    co_return MakeLocalResource(resourceId, 0);
}

PlayerResourceList OfflinePlayerResourceRepository::GetAll() {
    // A caller cannot tell this empty list from that of a failed read or of a player without
    // resources.
    if (IsOffline()) return {};
    try {
        return Online()->GetAll();
    } catch (...) {
        LogReadFailure(std::current_exception());
        return {};
    }
}

Runtime::Task<PlayerResourceList> OfflinePlayerResourceRepository::GetAllAsync() {
    if (IsOffline()) co_return PlayerResourceList{};
    std::exception_ptr failure;
    try {
        // The read holds the online repository until its answer is in.
        const std::shared_ptr<IReadOnlyPlayerResourceHttpRepository> online = Online();
        Runtime::Task<PlayerResourceList> reading = online->GetAllAsync();
        co_return co_await reading;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached only after an exception, as in GetAsync; the whole list is given up, with no partial
    // answer.
    LogReadFailure(failure);
    co_return PlayerResourceList{};
}

}  // namespace Brask::Tezra::PlayerResources

namespace Brask::Tezra::PlayerResources::Inventories {

namespace {

// Builds the offline answer to a range without merging: quantities of 3 and 5 for the same id give
// two resources, 3 and then 5.
PlayerResourceList LocalResources(const std::vector<ResourceQuantity>& quantities) {
    PlayerResourceList resources;
    resources.reserve(quantities.size());
    for (const ResourceQuantity& quantity : quantities)
        resources.push_back(MakeLocalResource(quantity.ResourceId, quantity.Quantity));
    return resources;
}

}  // namespace

OfflinePlayerResourceHttpSetter::OfflinePlayerResourceHttpSetter(
    std::shared_ptr<GatewayRepositoriesProvider> gatewayClientProvider,
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker)
    : m_gatewayClientProvider(std::move(gatewayClientProvider)), m_offlineModeChecker(std::move(offlineModeChecker)) {
    if (!m_gatewayClientProvider) throw Runtime::ArgumentNullException("gatewayClientProvider");
    if (!m_offlineModeChecker) throw Runtime::ArgumentNullException("offlineModeChecker");
}

// Nothing in this class catches the exception thrown here, so an online write without a setter
// fails for the caller instead of passing as stored.
std::shared_ptr<IPlayerResourceHttpSetter> OfflinePlayerResourceHttpSetter::Online() const {
    auto repositories = m_gatewayClientProvider->GetClient();
    auto online = repositories ? repositories->PlayerResourceSetter() : nullptr;
    if (!online) throw Runtime::InvalidOperationException("The gateway has no player-resource setter.");
    return online;
}

PlayerResourcePtr OfflinePlayerResourceHttpSetter::Set(const ResourceQuantity& resourceQuantity) {
    // The offline answer echoes the request and is kept nowhere: an offline read through
    // OfflinePlayerResourceRepository still gives 0 for the same id afterwards.
    if (m_offlineModeChecker->IsOfflineMode())
        return MakeLocalResource(resourceQuantity.ResourceId, resourceQuantity.Quantity);
    return Online()->Set(resourceQuantity);
}

Runtime::Task<PlayerResourcePtr> OfflinePlayerResourceHttpSetter::SetAsync(ResourceQuantity resourceQuantity) {
    if (m_offlineModeChecker->IsOfflineMode())
        co_return MakeLocalResource(resourceQuantity.ResourceId, resourceQuantity.Quantity);
    // The quantity is moved into the request, so resourceQuantity must not be read below this
    // line.
    Runtime::Task<PlayerResourcePtr> sending = Online()->SetAsync(std::move(resourceQuantity));
    co_return co_await sending;
}

PlayerResourceList OfflinePlayerResourceHttpSetter::SetRange(const std::vector<ResourceQuantity>& resourceQuantities) {
    if (m_offlineModeChecker->IsOfflineMode()) return LocalResources(resourceQuantities);
    return Online()->SetRange(resourceQuantities);
}

Runtime::Task<PlayerResourceList> OfflinePlayerResourceHttpSetter::SetRangeAsync(
    std::vector<ResourceQuantity> resourceQuantities) {
    if (m_offlineModeChecker->IsOfflineMode()) co_return LocalResources(resourceQuantities);
    Runtime::Task<PlayerResourceList> sending = Online()->SetRangeAsync(std::move(resourceQuantities));
    co_return co_await sending;
}

std::vector<ResourceQuantity> WalletResourcesMapper::Get(const Player::Storage::PlayerDataAdapter& playerData) {
    std::shared_ptr<Player::IWallet> wallet = playerData.Get<Player::IWallet>("Wallet");
    // Throws instead of answering zeros, because the uploader would send zeros as real amounts.
    // With the exception, UploadAsync logs and sends nothing.
    if (!wallet) throw Runtime::InvalidOperationException("The player document has no wallet.");
    // The strings go out as the resource ids of a set request, so changing one makes the upload
    // write to a different resource. The amounts replace what is stored and are not increments.
    return {
        {"HardCurrency", wallet->GetGems()},
        {"BlackPearl", wallet->GetSecondaryCurrency()},
        {"FreeBirdToken", wallet->GetFreeBirdTokens()},
        {"TOFEntryTicket", wallet->GetTOFEntryTickets()},
        {"TOFExpressTicket", wallet->GetTOFExpressTickets()},
        {"ArenaTicket", wallet->GetArenaTickets()},
    };
}

PlayerResourcesUploader::PlayerResourcesUploader(std::vector<std::shared_ptr<IPlayerDataResourcesMapper>> mappers,
                                                 std::shared_ptr<IPlayerResourceHttpSetter> playerResourceHttpSetter,
                                                 std::shared_ptr<ConfigurationProvider> configurationProvider)
    : m_mappers(std::move(mappers)),
      m_setter(std::move(playerResourceHttpSetter)),
      m_configurationProvider(std::move(configurationProvider)) {
    // The mapper list is not checked here, because UploadAsync skips null entries; an empty list
    // is accepted too.
    if (!m_setter) throw Runtime::ArgumentNullException("playerResourceHttpSetter");
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
}

Runtime::Task<void> PlayerResourcesUploader::UploadAsync(
    std::shared_ptr<Player::Storage::PlayerDataAdapter> playerData) {
    // The copy lives in the coroutine frame and keeps the setter alive while the request is
    // pending. No member is read after the co_await, so keep it that way if code is added below.
    auto setter = m_setter;
    std::exception_ptr failure;
    try {
        // Read at each upload, so a changed setting takes effect at the next sync. The test sits
        // inside the try block so that a throwing configuration provider is logged like any other
        // failure. A null document ends the upload without a warning.
        if (!m_configurationProvider->GetConfiguration().UpdateFromPlayerState || !playerData) co_return;
        std::vector<ResourceQuantity> quantities;
        for (const auto& mapper : m_mappers) {
            if (!mapper) continue;
            // A mapper that throws ends the upload before anything is sent, so the quantities of
            // earlier mappers are dropped as well. Results are appended in mapper order, and two
            // mappers naming the same resource produce two entries.
            std::vector<ResourceQuantity> mapped = mapper->Get(*playerData);
            quantities.insert(quantities.end(), mapped.begin(), mapped.end());
        }
        Runtime::Task<PlayerResourceList> sending = setter->SetRangeAsync(std::move(quantities));
        (void)co_await sending;
    } catch (...) {
        failure = std::current_exception();
    }
    // Unlike in the reads above, a successful run also gets here, so the test is needed: Describe
    // must not be given a null pointer.
    if (failure) {
        Engine::Debug::LogWarning(std::string(kUploaderTag) +
                                  "The wallet could not be uploaded, the sync goes on: " + Describe(failure));
    }
}

}  // namespace Brask::Tezra::PlayerResources::Inventories

namespace Brask::Tezra::PlayerResources::ArenaCoins {

namespace {

// The name is made from the enum value at first use and then reused. A function-local static can
// be returned by reference and does not depend on the order in which globals are initialised.
const std::string& ArenaCoinsId() {
    static const std::string id = ::Runtime::EnumToString(GameServer::Common::Models::Rewards::RewardType::ArenaCoins);
    return id;
}

}  // namespace

ArenaCoinsController::ArenaCoinsController(
    std::shared_ptr<IReadOnlyPlayerResourceHttpRepository> playerResourceRepository)
    : m_repository(std::move(playerResourceRepository)) {
    if (!m_repository) throw Runtime::ArgumentNullException("playerResourceRepository");
}

Runtime::Task<int32_t> ArenaCoinsController::GetAsync() {
    // Held by the frame, so the pending read does not depend on this controller staying alive.
    auto repository = m_repository;
    Runtime::Task<PlayerResourcePtr> reading = repository->GetAsync(ArenaCoinsId());
    PlayerResourcePtr resource = co_await reading;
    // A null resource, meaning an id the server does not hold, also gives 0.
    co_return GetAmountOrDefault(resource);
}

int32_t ArenaCoinsController::Get() { return GetAmountOrDefault(m_repository->Get(ArenaCoinsId())); }

void ArenaCoinsController::InvalidateCache() {
    // Caching is an optional ability of the repository, found by a cast at run time: one that
    // lacks the interface yields null and is left alone.
    if (auto cached = std::dynamic_pointer_cast<Resources::Commons::HttpRepositories::ICachedPlayerResourceRepository>(
            m_repository))
        cached->InvalidateCache();
}

}  // namespace Brask::Tezra::PlayerResources::ArenaCoins

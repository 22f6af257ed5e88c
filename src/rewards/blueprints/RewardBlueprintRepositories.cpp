/*
 * Turns the compile-time tuple of gateway reward repositories into a runtime lookup table and a
 * set of container registrations. A lookup by record type goes through a program-wide cache and,
 * on a miss, scans the table; the entry found then reads the repository from a gateway client.
 * Registration walks the same tuple, so an entry added there reaches both paths without further
 * code here.
 */
#include "rewards/blueprints/RewardBlueprintRepositories.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace Brask::Tezra::Rewards::Blueprints {

namespace {

template <class Property>
RewardRepositoryPropertyInfo InfoOf() {
    return RewardRepositoryPropertyInfo{Runtime::TypeOf<typename Property::PropertyType::element_type>().Name(),
                                        std::type_index(typeid(typename Property::Record)),
                                        [](Gateway::IRewardRepositories& repositories) -> std::shared_ptr<void> {
                                            // The repository leaves as shared_ptr<void>, and
                                            // GetRepository casts it back with
                                            // static_pointer_cast, so Read has to yield a pointer
                                            // to the async interface of this same Record.
                                            return Property::Read(repositories);
                                        }};
}

template <class... Properties>
std::vector<RewardRepositoryPropertyInfo> InfosOf(std::tuple<Properties...>*) {
    return {InfoOf<Properties>()...};
}

// Held for the whole lookup, so two threads asking first for the same kind cause one search, not
// two.
std::mutex g_cacheMutex;
// Points into the static table, whose entries keep their addresses because that vector is const.
std::unordered_map<std::type_index, const RewardRepositoryPropertyInfo*> g_propertyInfoCache;
std::atomic<size_t> g_searches{0};

// Registers the kind of one table entry unless another entry serves the same kind.
template <class Property>
void RegisterKind(Runtime::DI::IContainerBuilder& builder, const std::unordered_map<std::type_index, int>& counts) {
    using Record = typename Property::Record;
    // With two entries for one record type neither is registered, since the container could not
    // tell them apart; GetPropertyInfo still answers the first of them.
    if (counts.at(std::type_index(typeid(Record))) != 1) return;
    builder
        .Register<OfflineRewardRepositoryAsync<Record>>(
            [](Runtime::DI::IObjectResolver& resolver) {
                auto provider = std::make_shared<RewardBlueprintRepositoryProvider>(
                    resolver.Resolve<Gateway::IApiGatewayClientProvider<Gateway::IBlueprintClients>>());
                return std::make_shared<OfflineRewardRepositoryAsync<Record>>(
                    provider, resolver.Resolve<Backend::Vantor::ISessionManager>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
}

template <class... Properties>
void RegisterKinds(Runtime::DI::IContainerBuilder& builder, std::tuple<Properties...>*) {
    // The counting must finish for the whole tuple before the first registration, or an early
    // entry would miss a later duplicate.
    std::unordered_map<std::type_index, int> counts;
    (++counts[std::type_index(typeid(typename Properties::Record))], ...);
    (RegisterKind<Properties>(builder, counts), ...);
}

}  // namespace

const std::vector<RewardRepositoryPropertyInfo>& RewardRepositoryPropertyInfos() {
    // The null pointer carries just the tuple type for deduction and is not dereferenced.
    static const std::vector<RewardRepositoryPropertyInfo> infos =
        InfosOf(static_cast<Gateway::RewardRepositoryProperties*>(nullptr));
    return infos;
}

const RewardRepositoryPropertyInfo& RewardBlueprintRepositoryProvider::GetPropertyInfo(std::type_index record,
                                                                                       const std::string& typeName) {
    std::lock_guard lock(g_cacheMutex);
    auto cached = g_propertyInfoCache.find(record);
    if (cached != g_propertyInfoCache.end()) return *cached->second;
    // Counted before the scan, so a record type without an entry, which is not cached, adds one at
    // each failing call.
    ++g_searches;
    for (const RewardRepositoryPropertyInfo& info : RewardRepositoryPropertyInfos()) {
        if (info.Record == record) {
            g_propertyInfoCache.emplace(record, &info);
            return info;
        }
    }
    throw Runtime::InvalidOperationException("Couldn't find " + typeName + " property for type IRewardRepositories");
}

size_t RewardBlueprintRepositoryProvider::PropertySearchCount() { return g_searches.load(); }

void RegisterRewardBlueprintRepositories(Runtime::DI::IContainerBuilder& builder) {
    RegisterKinds(builder, static_cast<Gateway::RewardRepositoryProperties*>(nullptr));
}

}  // namespace Brask::Tezra::Rewards::Blueprints

// The game server's caching blueprint repository over a loopback server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "commons/data_access/RepositoryItemBase.h"
#include "commons/net/JsonClient.h"
#include "commons/tests/JsonRepositoryTestSupport.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/net/HttpClient.h"
#include "runtime/time/TimeZoneInfo.h"
#include "server/model/blueprints/BlueprintClientRepositories.h"
#include "server/model/blueprints/BlueprintLastUpdateTimes.h"
#include "server/model/blueprints/BlueprintLastUpdateTimesProvider.h"
#include "server/model/blueprints/BlueprintTypeNames.h"
#include "server/model/clans/ClanLeague.h"
#include "server/model/common/ClanRankConfig.h"
#include "server/model/common/EventConfig.h"
#include "server/model/common/RegionConfig.h"
#include "server/model/common/ScoreTournamentConfiguration.h"
#include "server/model/common/TypeNames.h"
#include "server/model/costumes/Costume.h"
#include "server/model/rewards/RewardBase.h"
#include "server/tests/LoopbackServer.h"

namespace BlueprintRepositoryTesting {

// Carries one field of its own besides what the repository base supplies, so a merge can be seen
// to replace a record's content and not just keep its id.
struct GlimmerConfig : Brask::Commons::System::DataAccess::RepositoryItemBase<std::string> {
    int32_t Amount = 0;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // The base's fields are visited first. Ids() reads the id through the base, so without
        // this call a record read from JSON would come back without it.
        RepositoryItemBase<std::string>::JsonFields(v, s);
        v("Amount", s.Amount);
    }
};

}  // namespace BlueprintRepositoryTesting

// The specialisation has to be in the primary template's namespace and be seen before a repository
// of GlimmerConfig is instantiated, which is why the test namespace closes here and opens again
// below.
template <>
struct Brask::Tezra::GameServer::Common::Blueprints::BlueprintTypeName<BlueprintRepositoryTesting::GlimmerConfig> {
    // The optimisation test enters its update time under this same text; if the two differ, the
    // kind counts as unnamed and the request is sent.
    static constexpr const char* Value = "Tests.GlimmerConfig, Tests";
};

namespace BlueprintRepositoryTesting {

using namespace Brask::Tezra::GameServer::Common::Blueprints;
using Runtime::DateTime;
using Runtime::DateTimeKind;
using ::testing::ElementsAre;

constexpr const char* kResource = "game/1/glimmer-config";
// The cache file's name follows from the resource: slashes turn into dashes and ".json" is added.
// Change both constants together, or the file helpers look at a file the repository does not use.
constexpr const char* kFile = "game-1-glimmer-config.json";

// A family's repository, as the gateway derives one per resource.
class GlimmerRepository final : public BlueprintClientAsyncRepository<GlimmerConfig, std::string> {
public:
    using BlueprintClientAsyncRepository::BlueprintClientAsyncRepository;
};

// Holds the flag in memory and starts off, so the skipping of requests has to be asked for by the
// test that wants it.
class Switch final : public IBlueprintConfiguration {
public:
    bool EnableBlueprintUpdateDownloadOptimisation() const override { return m_on; }
    void SetEnableBlueprintUpdateDownloadOptimisation(bool value) override { m_on = value; }

private:
    bool m_on = false;
};

// Keeps the order of the records, so ElementsAre on the result checks order as well as content.
// The records must not be null.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<GlimmerConfig>>& records) {
    std::vector<std::string> ids;
    for (const auto& record : records) ids.push_back(record->Id());
    return ids;
}

// GoogleTest builds a new fixture for each test, so folder, server and switch start afresh there.
// Repositories made within one test share them, and that is how a cache file passes from one to
// the next.
class BlueprintCacheTest : public ::testing::Test {
protected:
    BlueprintCacheTest() {
        // The default member initialisers have run by now, so the server already has its address.
        // The JSON client is made here and not in an initialiser because it needs the HTTP client.
        m_httpClient->SetBaseAddress(Runtime::Net::Uri(m_server.BaseAddress()));
        m_client = std::make_shared<Brask::Commons::System::Net::Http::JsonClient>(m_httpClient, m_serializer, "/ping");
    }
    void Answer(const std::string& target, std::string body) { m_server.Answer(target, std::move(body)); }
    std::vector<std::string> Targets() { return m_server.Targets(); }

    // A new repository is a new process's: it loads once, on first use.
    std::shared_ptr<GlimmerRepository> Repository() {
        // Only the records in memory are new; a file written through an earlier repository is what
        // this one starts from.
        return std::make_shared<GlimmerRepository>(kResource, m_client, m_serializer, m_folder.Path(), m_times,
                                                   m_switch);
    }

    // Reads the file itself and not through a repository, since what is on disk and what a
    // repository hands out can differ, as the third answer below shows.
    std::vector<std::string> FileIds() const {
        return Ids(m_serializer->Deserialize<std::vector<std::shared_ptr<GlimmerConfig>>>(m_folder.Read(kFile)));
    }

    Brask::Commons::Testing::RepositoryTestFolder m_folder;
    std::shared_ptr<Brask::Commons::Testing::WireSettingsSerializer> m_serializer =
        std::make_shared<Brask::Commons::Testing::WireSettingsSerializer>();
    std::shared_ptr<BlueprintLastUpdateTimesProvider> m_times = std::make_shared<BlueprintLastUpdateTimesProvider>();
    std::shared_ptr<Switch> m_switch = std::make_shared<Switch>();
    // Members are destroyed in reverse order, so the fixture lets go of its HTTP clients before
    // the server they talk to.
    Brask::Tezra::GameServer::Testing::LoopbackServer m_server{"application/json"};
    std::shared_ptr<Runtime::Net::HttpClient> m_httpClient = std::make_shared<Runtime::Net::HttpClient>();
    std::shared_ptr<Brask::Commons::System::Net::Http::JsonClient> m_client;
};

TEST_F(BlueprintCacheTest, FirstLoadThenMergeByItemInfos) {
    // With no file yet, the request asks from the earliest date, which is written without a zone
    // suffix; the later ones, built from cached UTC dates, end in Z.
    const std::string first = "/game/1/glimmer-config/updates/?updatesAfter=0001-01-01T00%3a00%3a00.0000000";
    Answer(first, R"({"UpdatedItems":[{"Id":"a","CreatedAt":"2024-01-01T00:00:00Z","Amount":1},)"
                  R"({"Id":"b","CreatedAt":"2024-01-02T00:00:00Z","Amount":2},)"
                  R"({"Id":"c","CreatedAt":"2024-01-03T00:00:00Z","Amount":3}]})");
    EXPECT_THAT(Ids(Repository()->GetAll()), ElementsAre("a", "b", "c"));
    EXPECT_THAT(Targets(), ElementsAre(first));
    EXPECT_THAT(FileIds(), ElementsAre("a", "b", "c"));

    // b replaced, d added, c dropped, order by the infos.
    const std::string second = "/game/1/glimmer-config/updates/?updatesAfter=2024-01-03T00%3a00%3a00.0000000Z";
    // The date in the address is c's creation on 3 January, the newest in the file. Record a is in
    // the infos but not among the updated items, so it can only come from the cache.
    Answer(
        second,
        R"({"UpdatedItems":[{"Id":"b","CreatedAt":"2024-01-02T00:00:00Z","ModifiedAt":"2024-02-01T00:00:00Z","Amount":20},)"
        R"({"Id":"d","CreatedAt":"2024-02-02T00:00:00Z","Amount":4}],)"
        R"("AllItemInfos":[{"Id":"d"},{"Id":"b"},{"Id":"a"}]})");
    auto repository = Repository();
    const auto all = repository->GetAll();
    EXPECT_THAT(Ids(all), ElementsAre("d", "b", "a"));
    EXPECT_EQ(all[1]->Amount, 20);
    EXPECT_THAT(FileIds(), ElementsAre("d", "b", "a"));
    // Loaded once: a second read sends nothing; the empty id loads nothing.
    repository->GetAll();
    EXPECT_EQ(repository->Get(""), nullptr);
    // One request for each of the two repositories so far; the repeated GetAll and the Get of an
    // empty id added none.
    EXPECT_EQ(Targets().size(), 2u);

    // An answer without UpdatedItems is no change, and the file stays.
    const std::string third = "/game/1/glimmer-config/updates/?updatesAfter=2024-02-02T00%3a00%3a00.0000000Z";
    // The address now carries 2 February, d's creation, which is later than b's change on 1
    // February.
    Answer(third, R"({"AllItemInfos":[{"Id":"a"},{"Id":"d"}]})");
    // The infos still choose and order what is handed out, so b is missing and a comes before d,
    // but only in memory: the file keeps d, b, a.
    EXPECT_THAT(Ids(Repository()->GetAll()), ElementsAre("a", "d"));
    EXPECT_THAT(FileIds(), ElementsAre("d", "b", "a"));
}

TEST_F(BlueprintCacheTest, OptimisationSkipsTheRequestWhenTheServerIsNotNewer) {
    m_folder.Write(kFile, R"([{"Id":"a","CreatedAt":"2024-01-01T00:00:00Z","Amount":1}])");
    m_switch->SetEnableBlueprintUpdateDownloadOptimisation(true);
    // Equal to the creation date of the cached record: a server time that is the same as the
    // newest cached one counts as not newer, so no request goes out.
    const DateTime newest(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    m_times->SetLastUpdateTimes(BlueprintLastUpdateTimes({{"Tests.GlimmerConfig, Tests", newest}}));
    EXPECT_THAT(Ids(Repository()->GetAll()), ElementsAre("a"));
    EXPECT_TRUE(Targets().empty());

    // A kind the map does not name always asks; a failed request keeps the cache.
    m_times->SetLastUpdateTimes(BlueprintLastUpdateTimes());
    // A missing kind reads as DateTime::MaxValue, later than any cached date, so the request is
    // sent although the switch is on. No answer was set for it, and the cached record is still
    // returned.
    EXPECT_THAT(Ids(Repository()->GetAll()), ElementsAre("a"));
    EXPECT_THAT(Targets(),
                ElementsAre("/game/1/glimmer-config/updates/?updatesAfter=2024-01-01T00%3a00%3a00.0000000Z"));
}

// Pins the local time zone to UTC for the test's length, so that the
// earliest date converted to universal time is the earliest date itself.
class UtcTimeZone {
public:
    UtcTimeZone() {
        // The text is copied at once, because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* previous = std::getenv("TZ")) m_previous = previous;
        ::setenv("TZ", "UTC0", 1);
        // The runtime keeps the local zone it has read, so a change of TZ takes effect only after
        // the cache is cleared.
        Runtime::TimeZoneInfo::ClearCachedData();
    }
    ~UtcTimeZone() {
        // An unset variable and an empty one are different states, so the first is restored with
        // unsetenv.
        if (m_previous) {
            ::setenv("TZ", m_previous->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        Runtime::TimeZoneInfo::ClearCachedData();
    }

private:
    std::optional<std::string> m_previous;
};

// All records are the plain resource's request; a search is an updates one.
TEST_F(BlueprintCacheTest, TheHttpRepositoryAsksForAllRecordsAndSearchesApart) {
    // Must be in force before GetAll builds its address. In a zone five hours behind UTC, the
    // earliest date would convert to 05:00 and miss the answer set for 00:00.
    const UtcTimeZone utc;
    const auto http =
        std::make_shared<HttpBlueprintClientRepositoryAsync<GlimmerConfig, std::string>>(kResource, m_client);
    Answer("/game/1/glimmer-config?createdAfter=0001-01-01T00%3a00%3a00.0000000Z", R"([{"Id":"a"},{"Id":"b"}])");
    Answer("/game/1/glimmer-config/updates/?createdAfter=2024-03-01T00%3a00%3a00.0000000Z", R"([{"Id":"b"}])");
    EXPECT_THAT(Ids(http->GetAll()), ElementsAre("a", "b"));
    const Brask::Commons::Blueprints::BlueprintCriteria criteria(DateTime(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_THAT(Ids(http->GetByCriteria(criteria)), ElementsAre("b"));
    // The caching repository sends its search to the same address as the plain one, so the second
    // answer serves both.
    EXPECT_THAT(Ids(Repository()->GetByCriteria(criteria)), ElementsAre("b"));
    EXPECT_FALSE(m_folder.Exists(kFile)) << "a search bypasses the cache";
}

TEST(BlueprintLastUpdateTimesTest, KeysJsonAndDuplicates) {
    const DateTime at(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc);
    const BlueprintLastUpdateTimes times({{"abc", at}});
    // The JSON map is keyed by this Guid and not by the name, so a change in how it is derived
    // from the text would leave the times in a server's answer unfound.
    EXPECT_EQ(BlueprintLastUpdateTimes::GetBlueprintId("abc").ToString(), "98500190-d23c-b04f-d696-3f7d28e17f72");
    EXPECT_EQ(times.GetLastUpdateTime("abc"), at);
    // An unknown kind gives the latest date and not the earliest, so a caller comparing it with
    // its cache takes the server as newer and asks.
    EXPECT_EQ(times.GetLastUpdateTime("other"), DateTime::MaxValue());
    const std::string text = Runtime::Json::Serialize(times);
    EXPECT_NE(text.find("\"Times\":{\"98500190-d23c-b04f-d696-3f7d28e17f72\":"), std::string::npos) << text;
    EXPECT_EQ(Runtime::Json::Deserialize<BlueprintLastUpdateTimes>(text).GetLastUpdateTime("abc"), at);
    // The same name twice gives the same key, which is refused; neither time silently wins.
    EXPECT_THROW(BlueprintLastUpdateTimes({{"abc", at}, {"abc", at}}), Runtime::ArgumentException);
    EXPECT_EQ(BlueprintUpdatesUri::Get("r", DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc)),
              "r/updates/?createdAfter=2024-01-02T03%3a04%3a05.0000000Z");
}

template <class... TItems>
void ExpectModelTypeNames() {
    // Declared outside the fold, so the keys of all the types in one call are compared with each
    // other.
    std::set<Runtime::Guid> keys;
    (
        [&keys] {
            const std::string expected = Brask::Tezra::GameServer::Common::TypeNames::FullName(typeid(TItems)) + ", " +
                                         BlueprintModelAssemblyIdentity;
            EXPECT_EQ(BlueprintTypeName<TItems>::Value, expected);
            // insert reports false in second when the key was already there, meaning two kinds
            // would share one update time.
            EXPECT_TRUE(keys.insert(BlueprintLastUpdateTimes::GetBlueprintId<TItems>()).second) << expected;
        }(),
        ...);
}

// Each entry is its record's own full name in the model's module, and no two
// kinds share a key.
TEST(BlueprintTypeNameTest, EntriesNameTheirOwnRecordTypes) {
    namespace Models = Brask::Tezra::GameServer::Common::Models;
    // The uniqueness check covers only the kinds listed in this one call, so a new kind has to be
    // added to this list and not to a separate call.
    ExpectModelTypeNames<Models::Configs::EventConfig, Models::Configs::ClanBattleEventConfig,
                         Models::Configs::PlayerActivityConfig, Models::Configs::RegionConfig,
                         Models::Configs::ClanRankLevelConfig, Models::Configs::ScoreTournamentConfiguration,
                         Models::Costumes::Costume, Models::Clans::ClanLeague,
                         Models::Rewards::SeasonPassPointsReward>();
    // Spelled out in full, because the helper builds its expectation from the shared identity
    // constant and would not notice a change to that constant.
    EXPECT_STREQ(BlueprintTypeName<Models::Configs::EventConfig>::Value,
                 "Brask.Tezra.GameServer.Common.Models.Configs.EventConfig, Brask.Tezra.GameServer.Common, "
                 "Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
}

TEST(BlueprintLastUpdateTimesProviderTest, EmptyUntilTheServerSpeaksThenReplacedWhole) {
    using Brask::Tezra::GameServer::Common::Models::Configs::EventConfig;
    using Brask::Tezra::GameServer::Common::Models::Costumes::Costume;
    BlueprintLastUpdateTimesProvider provider;
    EXPECT_EQ(provider.GetLastUpdateTimes<EventConfig>(), DateTime::MaxValue());
    const DateTime at(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc);
    provider.SetLastUpdateTimes(BlueprintLastUpdateTimes({{BlueprintTypeName<EventConfig>::Value, at}}));
    EXPECT_EQ(provider.GetLastUpdateTimes<EventConfig>(), at);
    EXPECT_EQ(provider.GetLastUpdateTimes<Costume>(), DateTime::MaxValue());
    provider.SetLastUpdateTimes(BlueprintLastUpdateTimes({{BlueprintTypeName<Costume>::Value, at}}));
    // A new set of times replaces the former one and is not merged into it, so EventConfig is back
    // to the value of an unnamed kind.
    EXPECT_EQ(provider.GetLastUpdateTimes<EventConfig>(), DateTime::MaxValue());
    EXPECT_EQ(provider.GetLastUpdateTimes<Costume>(), at);
}

}  // namespace BlueprintRepositoryTesting

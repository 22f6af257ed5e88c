#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "commons/blueprints/BlueprintClientRepository.h"
#include "commons/blueprints/BlueprintCriteria.h"
#include "commons/blueprints/ConfigHandler.h"
#include "commons/blueprints/ConfigRepository.h"
#include "commons/blueprints/HttpBlueprintClientRepository.h"
#include "commons/blueprints/IConfig.h"
#include "commons/blueprints/JsonBlueprintRepositoryBase.h"
#include "commons/data_access/RepositoryItemBase.h"
#include "commons/net/JsonClient.h"
#include "commons/net/NotFoundException.h"
#include "commons/tests/HttpTestServer.h"
#include "commons/tests/HttpTestSupport.h"
#include "commons/tests/JsonRepositoryTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/net/HttpClient.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeZoneInfo.h"

namespace Brask::Commons::Blueprints::BlueprintTesting {

using Runtime::DateTime;
using Runtime::DateTimeKind;
using System::DataAccess::RepositoryItemBase;
using ::testing::ElementsAre;
using Testing::LoopbackRequest;
using Testing::LoopbackResponse;
using Testing::LoopbackServer;

struct SparkleReward : RepositoryItemBase<std::string> {
    int32_t Amount = 0;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<std::string>::JsonFields(v, s);
        v("Amount", s.Amount);
    }
};

std::vector<std::string> Ids(const std::vector<std::shared_ptr<SparkleReward>>& records) {
    std::vector<std::string> ids;
    for (const auto& record : records) ids.push_back(record->Id());
    return ids;
}

// Pins the local time zone to five hours west of UTC for the test's length.
class PinnedTimeZone {
public:
    PinnedTimeZone() {
        if (const char* previous = std::getenv("TZ")) m_previous = previous;
        ::setenv("TZ", "EST5", 1);
        Runtime::TimeZoneInfo::ClearCachedData();
    }
    ~PinnedTimeZone() {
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

constexpr const char* kResource = "game/1/sparkle-reward-config";
constexpr const char* kFile = "game-1-sparkle-reward-config.json";

class BlueprintClientTests : public ::testing::Test {
protected:
    BlueprintClientTests() {
        m_httpClient->SetBaseAddress(Runtime::Net::Uri(m_server.BaseUrl() + "/"));
        m_client = std::make_shared<System::Net::Http::JsonClient>(m_httpClient, m_serializer, "/ping");
    }

    // The body answered to a request for `target` (path and query); any
    // other target is answered 404.
    void Answer(const std::string& target, std::string body) {
        std::lock_guard lock(m_mutex);
        m_answers[target] = std::move(body);
    }
    std::vector<std::string> Targets() const {
        std::vector<std::string> targets;
        for (const auto& request : m_server.Requests()) targets.push_back(request.Target);
        return targets;
    }

    std::shared_ptr<Client::BlueprintClientRepository<SparkleReward, std::string>> Repository() {
        return std::make_shared<Client::BlueprintClientRepository<SparkleReward, std::string>>(
            kResource, m_client, m_serializer, m_folder.Path(), true);
    }

    std::vector<std::string> FileIds() const {
        return Ids(m_serializer->Deserialize<std::vector<std::shared_ptr<SparkleReward>>>(m_folder.Read(kFile)));
    }

    PinnedTimeZone m_timeZone;
    Testing::RepositoryTestFolder m_folder;
    std::shared_ptr<Testing::WireSettingsSerializer> m_serializer = std::make_shared<Testing::WireSettingsSerializer>();
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_answers;
    LoopbackServer m_server{[this](const LoopbackRequest& request) {
        std::lock_guard lock(m_mutex);
        LoopbackResponse response;
        const auto answer = m_answers.find(request.Target);
        if (answer == m_answers.end()) {
            response.Status = 404;
        } else {
            response.Body = answer->second;
            response.ContentType = "application/json";
        }
        return response;
    }};
    std::shared_ptr<Runtime::Net::HttpClient> m_httpClient = std::make_shared<Runtime::Net::HttpClient>();
    std::shared_ptr<System::Net::Http::JsonClient> m_client;
};

TEST_F(BlueprintClientTests, TheFirstLoadMergesTheUpdatesSinceTheNewestEntry) {
    m_folder.Write(kFile,
                   R"([{"Id":"a","CreatedAt":"2024-01-01T00:00:00Z","Amount":1},)"
                   R"({"Id":"b","CreatedAt":"2024-01-01T00:00:00Z","ModifiedAt":"2024-02-01T00:00:00Z","Amount":2},)"
                   R"({"Id":"c","CreatedAt":"2024-01-15T00:00:00Z","Amount":3}])");
    Answer(
        "/game/1/sparkle-reward-config?updatesAfter=2024-02-01T00%3a00%3a00.0000000Z",
        R"({"UpdatedItems":[{"Id":"b","CreatedAt":"2024-01-01T00:00:00Z","ModifiedAt":"2024-03-01T00:00:00Z","Amount":20},)"
        R"({"Id":"d","CreatedAt":"2024-03-02T00:00:00Z","Amount":4}],)"
        R"("AllItemInfos":[{"Id":"d"},{"Id":"b"},{"Id":"a"}]})");
    auto repository = Repository();

    const auto all = repository->GetAll();

    EXPECT_THAT(Ids(all), ElementsAre("d", "b", "a")) << "replaced, appended, reordered, c dropped";
    EXPECT_EQ(all[1]->Amount, 20);
    EXPECT_THAT(FileIds(), ElementsAre("d", "b", "a"));
    EXPECT_EQ(repository->Get("c"), nullptr);

    // A refresh without updated records reorders in memory only.
    const std::string written = m_folder.Read(kFile);
    Answer("/game/1/sparkle-reward-config?updatesAfter=2024-03-02T00%3a00%3a00.0000000Z",
           R"({"UpdatedItems":[],"AllItemInfos":[{"Id":"a"},{"Id":"d"}]})");
    const auto updates = Testing::AwaitOnMain(repository->GetUpdatesAsync(DateTime(), {}));
    EXPECT_EQ(updates.AllItemInfos->size(), 2u);
    EXPECT_THAT(Ids(repository->GetAll()), ElementsAre("a", "d"));
    EXPECT_EQ(m_folder.Read(kFile), written);
    EXPECT_EQ(Targets().size(), 2u);
}

TEST_F(BlueprintClientTests, UpdatedRecordsMoveToTheEndAndEmptyInfosDropEverything) {
    m_folder.Write(kFile, R"([{"Id":"a","CreatedAt":"2024-01-01T00:00:00Z","Amount":1},)"
                          R"({"Id":"b","CreatedAt":"2024-01-02T00:00:00Z","Amount":2}])");
    Answer("/game/1/sparkle-reward-config?updatesAfter=2024-01-02T00%3a00%3a00.0000000Z",
           R"({"UpdatedItems":[{"Id":"a","CreatedAt":"2024-01-01T00:00:00Z","Amount":10}]})");
    auto repository = Repository();
    EXPECT_THAT(Ids(repository->GetAll()), ElementsAre("b", "a"));
    EXPECT_THAT(FileIds(), ElementsAre("b", "a"));

    Answer("/game/1/sparkle-reward-config?updatesAfter=2024-02-01T00%3a00%3a00.0000000Z",
           R"({"UpdatedItems":[],"AllItemInfos":[]})");
    Testing::AwaitOnMain(repository->GetUpdatesAsync(DateTime(2024, 2, 1, 0, 0, 0, DateTimeKind::Utc), {}));
    EXPECT_TRUE(repository->GetAll().empty());
}

TEST_F(BlueprintClientTests, WithoutAFileOrUpdatesNothingIsWritten) {
    // No records: the earliest date, converted to universal time.
    Answer("/game/1/sparkle-reward-config?updatesAfter=0001-01-01T05%3a00%3a00.0000000Z", R"({"UpdatedItems":[]})");
    auto repository = Repository();

    EXPECT_TRUE(repository->GetAll().empty());
    EXPECT_FALSE(m_folder.Exists(kFile));
    EXPECT_THAT(Targets(), ElementsAre("/game/1/sparkle-reward-config?updatesAfter=0001-01-01T05%3a00%3a00.0000000Z"));
}

TEST_F(BlueprintClientTests, AFailedRefreshFailsTheLoadAndLoadsAgainLater) {
    auto repository = Repository();
    EXPECT_THROW(repository->GetAll(), System::Net::Http::NotFoundException);
    EXPECT_FALSE(m_folder.Exists(kFile));

    Answer("/game/1/sparkle-reward-config?updatesAfter=0001-01-01T05%3a00%3a00.0000000Z",
           R"({"UpdatedItems":[{"Id":"a","CreatedAt":"2024-01-01T00:00:00Z","Amount":1}]})");
    EXPECT_THAT(Ids(repository->GetAll()), ElementsAre("a"));
    EXPECT_THAT(FileIds(), ElementsAre("a"));
}

TEST_F(BlueprintClientTests, TheHttpRepositoryAddressesTheResource) {
    auto http =
        std::make_shared<Client::HttpBlueprintClientRepository<SparkleReward, std::string>>(kResource, m_client);
    Client::BlueprintClientRepository<SparkleReward, std::string> facade(http);
    const std::string guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    Answer("/game/1/sparkle-reward-config/sun%2Fmoon%3Fx", R"({"Id":"sun/moon?x","Amount":7})");
    Answer("/game/1/sparkle-reward-config/" + guid, R"({"Id":")" + guid + R"("})");
    Answer("/game/1/sparkle-reward-config?ids=a,b%26c", R"([{"Id":"a"}])");
    Answer("/game/1/sparkle-reward-config?createdAfter=0001-01-01T05%3a00%3a00.0000000Z", R"([{"Id":"a"},{"Id":"b"}])");
    Answer("/game/1/sparkle-reward-config?createdAfter=2024-03-01T15%3a30%3a00.0000000Z", R"([{"Id":"b"}])");

    EXPECT_EQ(facade.Get(""), nullptr);
    EXPECT_TRUE(Targets().empty()) << "an unset id asks nothing";
    EXPECT_EQ(facade.Get("sun/moon?x")->Amount, 7);
    EXPECT_EQ(http->Get(guid)->Id(), guid);
    EXPECT_THAT(Ids(facade.GetRange({"a", "b&c"})), ElementsAre("a"));
    EXPECT_THAT(Ids(facade.GetAll()), ElementsAre("a", "b"));
    EXPECT_THAT(Ids(facade.GetByCriteria(BlueprintCriteria(DateTime(2024, 3, 1, 10, 30, 0, DateTimeKind::Local)))),
                ElementsAre("b"));
    EXPECT_THROW(http->Get("missing"), System::Net::Http::NotFoundException);
    EXPECT_THROW(http->EqualityComparer(), Runtime::NotSupportedException);
}

// The serving side over a local file.
class SparkleRewardServerRepository final : public Server::JsonStringIdBlueprintRepositoryBase<SparkleReward> {
public:
    SparkleRewardServerRepository(std::shared_ptr<System::Serialization::Json::IJsonSerializer> serializer,
                                  std::shared_ptr<System::DataAccess::Json::JsonRepositoryConfig> config)
        : JsonStringIdBlueprintRepositoryBase(std::move(serializer), std::move(config), nullptr) {}
};

TEST(BlueprintServerTests, UpdatesAnswerTheChangedRecordsAndEveryId) {
    Testing::RepositoryTestFolder folder;
    folder.Write("rewards.json",
                 R"([{"Id":"old","CreatedAt":"2024-01-01T00:00:00Z"},)"
                 R"({"Id":"touched","CreatedAt":"2024-01-01T00:00:00Z","ModifiedAt":"2024-03-05T00:00:00Z"},)"
                 R"({"Id":"new","CreatedAt":"2024-03-04T00:00:00Z"}])");
    auto config = std::make_shared<System::DataAccess::Json::JsonRepositoryConfig>();
    config->RepositoryName = "rewards";
    config->RepositoryPath = folder.Path();
    SparkleRewardServerRepository repository(std::make_shared<Testing::WireSettingsSerializer>(), config);

    const auto everything = repository.GetUpdatesAsync(DateTime::MinValue(), {}).Result();
    EXPECT_FALSE(everything.AllItemInfos.has_value());
    EXPECT_THAT(Ids(*everything.UpdatedItems), ElementsAre("old", "touched", "new"));

    const auto since = repository.GetUpdatesAsync(DateTime(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc), {}).Result();
    ASSERT_TRUE(since.AllItemInfos.has_value());
    std::vector<std::string> infos;
    for (const auto& info : *since.AllItemInfos) infos.push_back(info.Id);
    EXPECT_THAT(infos, ElementsAre("old", "touched", "new"));
    EXPECT_THAT(Ids(*since.UpdatedItems), ElementsAre("touched", "new"));
}

struct GameConfig : Configuration::IConfig {
    int32_t Lives = 5;
    std::string ConfigKey() const override { return "game"; }
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Lives", s.Lives);
    }
};

TEST(BlueprintConfigTests, TheHandlerReadsWritesAndDeletesTypedConfigurations) {
    Testing::RepositoryTestFolder folder;
    auto config = std::make_shared<System::DataAccess::Json::JsonRepositoryConfig>();
    config->RepositoryName = "configs";
    config->RepositoryPath = folder.Path();
    config->CreateIfNotOnDisk = true;
    auto serializer = std::make_shared<Testing::WireSettingsSerializer>();
    auto repository =
        std::make_shared<Game::Commons::System::Configuration::ConfigRepository>(serializer, config, nullptr);
    Configuration::ConfigHandler handler(repository, serializer);

    EXPECT_EQ(handler.Get<GameConfig>().Lives, 5) << "a missing key gives the constructor's defaults";
    GameConfig changed;
    changed.Lives = 7;
    handler.Set(changed);
    handler.Set(changed);  // the second write updates the stored item
    EXPECT_EQ(handler.Get<GameConfig>().Lives, 7);
    EXPECT_EQ(handler.Get<std::shared_ptr<GameConfig>>("game")->Lives, 7);
    EXPECT_EQ(repository->GetAll().size(), 1u);

    handler.Set("game", std::shared_ptr<GameConfig>());
    EXPECT_EQ(handler.Get<std::shared_ptr<GameConfig>>("game"), nullptr);
    EXPECT_TRUE(repository->GetAll().empty());
}

TEST(BlueprintConfigTests, TheClientRepositoryKeepsTheConfigsResource) {
    auto httpClient = std::make_shared<Runtime::Net::HttpClient>();
    auto client = std::make_shared<System::Net::Http::JsonClient>(
        httpClient, std::make_shared<Testing::WireSettingsSerializer>(), "/ping");
    Game::Commons::System::Configuration::ConfigClientRepository repository(
        client, std::make_shared<Testing::WireSettingsSerializer>(), std::string("/data"));
    EXPECT_EQ(repository.Config()->RepositoryName, std::optional<std::string>("configs"));
    EXPECT_TRUE(repository.Config()->NoMapping);
    EXPECT_TRUE(repository.Config()->FlushContentOnDeserializationErrors);
}

}  // namespace Brask::Commons::Blueprints::BlueprintTesting

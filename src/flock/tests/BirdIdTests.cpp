/*
 * Checks which source answers for the released birds: the list set by the server, then the copy
 * kept in PlayerPrefs, then the configuration. Each test gets its own preferences folder and a new
 * collection and repository, and the repository is registered in the ServiceLocator for as long as
 * the test runs. A restart is imitated by unloading the preferences and building a second
 * repository over the same folder. The last test covers the provider of unlocked birds, which
 * needs none of this.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "flock/birds/BirdIdRepository.h"
#include "flock/birds/PlayerUnlockedBirdsProvider.h"
#include "flock/tests/FlockTestSupport.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/ports/flock/BirdLists.h"
#include "ui/ports/flock/CardNames.h"

namespace Brask::Tezra::Flock::Birds {
namespace {

using GameServer::Common::Models::Costumes::BirdId;
using GameServer::Common::Models::Costumes::BirdType;
using GameServer::Common::Models::Costumes::IBirdIdRepository;
using Sequence = Commons::Repositories::Collections::CollectionSequence<BirdId>;

// Drops the type, so that a comparison shows only which birds are listed and in what order.
std::vector<std::string> Ids(const std::vector<BirdId>& birds) {
    std::vector<std::string> ids;
    for (const auto& bird : birds) ids.push_back(bird.Id);
    return ids;
}

class BirdIdTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so two tests of this fixture do not share stored
        // preferences even when they run at the same time.
        m_folder = std::filesystem::temp_directory_path() /
                   ("flock-birds-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
        Engine::Application::SetPersistentDataPath(m_folder.string());
        // Drops the values still in memory from an earlier test. It comes after the path change,
        // so whatever is loaded next comes from the new folder.
        Engine::PlayerPrefs::Unload();
        collection = CreateReleasedBirdCollection(configuration);
        repository = std::make_shared<BirdIdRepositoryAdapter>(collection, configuration);
        ::ServiceLocator<IBirdIdRepository>::SetService(repository);
    }
    void TearDown() override {
        ::ServiceLocator<IBirdIdRepository>::SetService(nullptr);
        // Undoes SetUp before the folder is deleted: the loaded values go first, then the path
        // that leads to it.
        Engine::PlayerPrefs::Unload();
        Engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(m_folder);
    }

    // Declared before the collection and the repository, which SetUp builds from it. Its default
    // value lists the twelve birds that the tests expect when nothing else answers.
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<BirdIdentifierConfiguration>>
        configuration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<BirdIdentifierConfiguration>>();
    std::shared_ptr<BirdIdCollection> collection;
    std::shared_ptr<BirdIdRepositoryAdapter> repository;

private:
    std::filesystem::path m_folder;
};

TEST_F(BirdIdTests, WithoutServerListOrCopyTheConfigurationAnswers) {
    // The configuration's order is kept: the five guests checked next are the last five of these
    // twelve.
    EXPECT_EQ(repository->GetAll(), (std::vector<std::string>{"DarEzid", "ZoruDevu", "VudariZizu", "DazizOvev",
                                                              "PurpleBird", "RadirEvar", "BrumbleBird", "PinkBird",
                                                              "GreenBird", "OrangeBird", "SnortleyBird", "LyssaBird"}));
    EXPECT_EQ(GuestBirds::All(),
              (std::vector<std::string>{"PinkBird", "GreenBird", "OrangeBird", "SnortleyBird", "LyssaBird"}));
    EXPECT_TRUE(CoreBirds::IsValidId("DarEzid"));
    EXPECT_FALSE(GuestBirds::IsValidId("DarEzid"));
    EXPECT_TRUE(AllBirds::IsValidId("LyssaBird"));
    EXPECT_TRUE(CardNames::IsGuestBird("PinkBird"));
    EXPECT_FALSE(CardNames::IsCoreBird("darezid")) << "ordinal";
}

TEST_F(BirdIdTests, AServerOrderIsKeptByGetAndReorderedByType) {
    // Neither the configuration's order nor grouped by type, so the test can tell a kept order
    // from a sorted one.
    collection->Set(Sequence(std::vector<BirdId>{{"LyssaBird", BirdType::Guest},
                                                 {"DarEzid", BirdType::Core},
                                                 {"PinkBird", BirdType::Guest},
                                                 {"NewBird", BirdType::Guest}}));
    EXPECT_EQ(Ids(repository->Get()), (std::vector<std::string>{"LyssaBird", "DarEzid", "PinkBird", "NewBird"}));
    // Asking by type sorts by the place in the configuration, where PinkBird comes before
    // LyssaBird, the reverse of the server's order.
    EXPECT_EQ(Ids(repository->Get(BirdType::Guest)), (std::vector<std::string>{"NewBird", "PinkBird", "LyssaBird"}))
        << "an id the configuration does not list comes first";

    // The copy survives a restart and is a JSON list with the type as its number.
    Engine::PlayerPrefs::Save();
    // After Save, unloading forces the next read to come from the stored file and not from memory.
    Engine::PlayerPrefs::Unload();
    const std::string copy = Engine::PlayerPrefs::GetString("BirdId_bird_release_cache");
    // Pins the stored form, with Guest written as 2. Copies already on a device are read in this
    // form, so a change to it would affect them.
    EXPECT_NE(copy.find(R"({"Id":"LyssaBird","BirdType":2})"), std::string::npos) << copy;
    // The new collection was never given a server list, so the order it returns can only come from
    // the copy.
    auto restarted =
        std::make_shared<BirdIdRepositoryAdapter>(CreateReleasedBirdCollection(configuration), configuration);
    EXPECT_EQ(Ids(restarted->Get()), (std::vector<std::string>{"LyssaBird", "DarEzid", "PinkBird", "NewBird"}));
}

TEST_F(BirdIdTests, AnEmptyServerListFallsBackToTheCopyThenTheConfiguration) {
    Engine::PlayerPrefs::SetString("BirdId_bird_release_cache", R"([{"Id":"PinkBird","BirdType":2}])");
    // Setting a list writes it through to the copy, so the PinkBird entry stored just above is
    // replaced by an empty list and the configuration answers.
    collection->Set(Sequence(std::vector<BirdId>{}));
    EXPECT_EQ(
        Ids(repository->Get()),
        (std::vector<std::string>{"DarEzid", "ZoruDevu", "VudariZizu", "DazizOvev", "PurpleBird", "RadirEvar",
                                  "BrumbleBird", "PinkBird", "GreenBird", "OrangeBird", "SnortleyBird", "LyssaBird"}))
        << "writing the empty list empties the copy too";

    auto fresh = std::make_shared<BirdIdRepositoryAdapter>(CreateReleasedBirdCollection(configuration), configuration);
    // Written after the repository is built, so finding PinkBird shows that the copy is read when
    // Get is called and not on construction.
    Engine::PlayerPrefs::SetString("BirdId_bird_release_cache", R"([{"Id":"PinkBird","BirdType":2}])");
    EXPECT_EQ(Ids(fresh->Get()), (std::vector<std::string>{"PinkBird"})) << "the copy answers an empty memory";
}

TEST_F(BirdIdTests, AnUnreadableCopyIsLoggedAndCountsAsEmpty) {
    // JSON that breaks off in the middle of an object, so it cannot be parsed.
    Engine::PlayerPrefs::SetString("BirdId_bird_release_cache", "[{\"Id\":");
    TestSupport::ExpectLoggedErrors unreadable("Can't deserialize [{\"Id\": as collection of ");
    // The twelve birds of the configuration: a copy that cannot be read is passed over just like
    // an empty one.
    EXPECT_EQ(repository->Get().size(), 12u);
    EXPECT_EQ(unreadable.Count(), 1);
}

TEST(PlayerUnlockedBirdsProviderTests, GetAnswersTheServiceLocatedAtTheTimeOfTheCall) {
    struct Owned final : Player::IPlayerUnlockedBirds {
        bool UnlockedBird(const std::string& birdId) override { return birdId == "DarEzid"; }
    };
    // Created before any service is registered, so the non-null answer further down cannot have
    // been stored by the constructor.
    const PlayerUnlockedBirdsProvider provider;
    EXPECT_EQ(provider.Get(), nullptr);
    auto owned = std::make_shared<Owned>();
    ::ServiceLocator<Player::IPlayerUnlockedBirds>::SetService(owned);
    EXPECT_EQ(provider.Get(), owned);
    EXPECT_TRUE(provider.Get()->UnlockedBird("DarEzid"));
    EXPECT_FALSE(provider.Get()->UnlockedBird("PinkBird"));
    ::ServiceLocator<Player::IPlayerUnlockedBirds>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Flock::Birds

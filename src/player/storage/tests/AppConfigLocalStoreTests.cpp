// The app configuration's device copy, and the copy shipped with the build that a device without
// one reads: the master-configuration values of the shipped chapter.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "tezra/BuildPaths.h"
#include "player/config/GameMasterData.h"
#include "player/config/PlayerDataConfiguration.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/flock/config/BirdUnlockConfiguration.h"
#include "player/sections/flock/config/GuestBirdConfiguration.h"
#include "player/sections/game/deck/CardSpecificationCollection.h"
#include "player/storage/AppConfigLocalStore.h"
#include "player/storage/FileSystem.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/tests/StorageTestSupport.h"

namespace Brask::Tezra::Player::Storage {
namespace {

class AppConfigLocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Resources::SetRoot(std::string(TEZRA_SOURCE_DIR) + "/assets"); }
    void TearDown() override { Engine::Resources::SetRoot(""); }

    std::shared_ptr<LocalClientStorageProvider> device = std::make_shared<LocalClientStorageProvider>(
        std::make_shared<FileSystem<MemoryFileSystemImpl>>(std::make_shared<MemoryFileSystemImpl>()),
        std::make_shared<Testing::MemoryObjectStore>(), nullptr);
    AppConfigLocalStore store{device};
    const std::string key = "VantorAppConfig";

    // What Load answers: the text, or none when it reports an error.
    std::optional<std::string> Loaded() {
        std::optional<std::string> text;
        bool failed = false;
        store.Load(
            key, [&text](const std::string& value) { text = value; }, [&failed] { failed = true; });
        EXPECT_NE(text.has_value(), failed);
        return text;
    }
};

// A device without a copy reads the shipped one, and the master data built from it holds the
// chapter's unlocks: a bird key after levels 1 to 4, 12 and 14 opening the core birds in the order
// the chapter flies them, guest keys after levels 11, 13, 15 and 17 (the absorbing bird among the
// ordinary guests; no level carries both keys, since a level shows one pickup), and the starter
// bird as the one starting card.
TEST_F(AppConfigLocalStoreTest, ADeviceWithoutACopyReadsTheShippedChapterConfiguration) {
    const std::optional<std::string> text = Loaded();
    ASSERT_TRUE(text.has_value());
    const auto master = GameMasterData::FromJson(*text);
    EXPECT_EQ(master->BirdUnlockConfiguration->CoreBirdUnlockLevels, (std::vector<int32_t>{1, 2, 3, 4, 12, 14}));
    EXPECT_FALSE(master->BirdUnlockConfiguration->UseSpecificBirdUnlocks);
    const std::vector<std::string>& order = master->TweakData->SagaBirdUnlockOrder;
    ASSERT_GE(order.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 7),
              (std::vector<std::string>{"DarEzid", "VudariZizu", "RadirEvar", "ZoruDevu", "BrumbleBird", "PurpleBird",
                                        "DazizOvev"}));
    EXPECT_EQ(master->GuestBirdConfiguration->GuestBirdUnlockLevels, (std::vector<int32_t>{11, 13, 15, 17}));
    for (int32_t level : master->GuestBirdConfiguration->GuestBirdUnlockLevels) {
        const auto& core = master->BirdUnlockConfiguration->CoreBirdUnlockLevels;
        EXPECT_EQ(std::count(core.begin(), core.end(), level), 0) << "level " << level << " carries both keys";
    }
    EXPECT_TRUE(master->GuestBirdConfiguration->PrioritizedGuestBirds.empty());
    const auto& cards = master->PlayerDataConfiguration->CardSpecifications->CardSpecifications();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards.front()->CardTemplateName(), "DarEzid");
    // Everything else keeps the built-in defaults.
    EXPECT_EQ(master->TweakData->AmountOfEnergy, Configuration::TweakDataConfiguration{}.AmountOfEnergy);
}

// A saved copy (from a fetch) wins over the shipped one; with neither there is nothing to read.
TEST_F(AppConfigLocalStoreTest, TheDeviceCopyWinsAndWithoutEitherLoadFails) {
    bool saved = false;
    store.Save(
        key, R"({"TweakData": {"AmountOfEnergy": 9}})", [&saved] { saved = true; }, [] {});
    EXPECT_TRUE(saved);
    EXPECT_EQ(Loaded(), std::optional<std::string>(R"({"TweakData": {"AmountOfEnergy": 9}})"));
    std::string raw;
    EXPECT_TRUE(device->LoadSync(key, raw, true));

    AppConfigLocalStore fresh{std::make_shared<LocalClientStorageProvider>(
        std::make_shared<FileSystem<MemoryFileSystemImpl>>(std::make_shared<MemoryFileSystemImpl>()),
        std::make_shared<Testing::MemoryObjectStore>(), nullptr)};
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "tezra-no-shipped-config";
    std::filesystem::create_directories(empty);
    Engine::Resources::SetRoot(empty.string());
    bool failed = false;
    fresh.Load(
        key, [](const std::string&) { ADD_FAILURE() << "nothing to read"; }, [&failed] { failed = true; });
    EXPECT_TRUE(failed);
    std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace Brask::Tezra::Player::Storage

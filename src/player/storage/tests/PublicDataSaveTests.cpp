/*
 * Checks that saving the public part of a player document copes with either answer from the cloud.
 * The fake cloud notes the key and calls back before Save returns, so the controller's handling of
 * the answer runs inside SavePublicPlayerData, where EXPECT_NO_THROW can see it. Both passes share
 * one controller and one document.
 */
#include <gtest/gtest.h>

#include "player/document/PlayerData.h"
#include "player/storage/StorageController.h"
#include "player/storage/StorageNeighbours.h"
#include "player/storage/StorageProvider.h"

namespace {

using namespace Brask::Tezra::Player::Storage;

// A cloud store that answers every save through the callbacks it is given, as the platform's does.
class AnsweringCloud final : public StorageProvider {
public:
    void Save(const std::string& key, const std::string& value, SaveSuccessDelegate saveSuccess,
              SaveErrorDelegate saveError, bool) override {
        // The key is noted before the answer is chosen, so a save that fails counts like one that
        // succeeds.
        savedKeys.push_back(key);
        if (fail) {
            saveError(key, ErrorCode::ServiceNotAvailableError, value, std::string());
        } else {
            saveSuccess(key);
        }
    }
    void Load(const std::string& key, LoadSuccessDelegate, LoadErrorDelegate loadError, bool) override {
        loadError(key, ErrorCode::NoSuchKeyError);
    }
    void LoadFromUsers(const std::vector<std::string>&, const std::string& key, LoadFromUsersSuccessDelegate,
                       LoadFromUsersErrorDelegate loadError) override {
        loadError(key, ErrorCode::NoSuchKeyError);
    }
    bool fail = false;
    std::vector<std::string> savedKeys;
};

TEST(PublicDataSave, ThePublicSubsetGoesUpWhetherTheCloudAnswersWithSuccessOrAnError) {
    auto cloud = std::make_shared<AnsweringCloud>();
    StorageController controller(std::make_shared<MemoryStorageProvider>(), cloud, MakeFixedVersionInformation("1.0.0"),
                                 MakeLocatedPatchSources(), nullptr,
                                 std::make_shared<StorageControllerErrorHandler>(nullptr, nullptr, nullptr, nullptr));
    auto document = std::make_shared<PlayerData>();
    for (const bool fail : {false, true}) {
        cloud->fail = fail;
        EXPECT_NO_THROW(controller.SavePublicPlayerData(document)) << "cloud fails: " << fail;
    }
    // One key per pass, the failed one included. A retry, or a save of the combined document,
    // would add an entry and break the match.
    EXPECT_EQ(cloud->savedKeys, (std::vector<std::string>{"PublicPlayerData", "PublicPlayerData"}));
}

}  // namespace

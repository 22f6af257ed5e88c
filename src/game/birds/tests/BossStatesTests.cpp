// The boss state controller: the active boss with overrides, the answers about it, and refused
// collections.
#include <gtest/gtest.h>

#include "game/birds/BossStates.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Makes a new collection on each call, so a test can change one without touching another.
// Grunthar's entry names a replacement, Brakkel's does not, which covers both paths of
// SetActiveBoss.
std::shared_ptr<BossMetadataCollection> Collection(std::string bonus = "BonusMeta") {
    auto collection = std::make_shared<BossMetadataCollection>();
    collection->BonusEventMetadata = std::move(bonus);
    collection->BossList = {
        {BossType::Grunthar, BossType::Kolvex, "grunthar-level", "kolvex-override", "advisor-g", "bar-g", "name-g"},
        {BossType::Brakkel, BossType::None, "brakkel-level", "", "advisor-b", "bar-b", "name-b"},
    };
    return collection;
}

TEST(BossStatesTest, AnOverriddenBossIsActiveUnderItsReplacementWithTheEntrysData) {
    BossStateController controller(Collection(), nullptr);
    controller.Initialize();
    controller.SetActiveBoss(BossType::Grunthar);
    EXPECT_EQ(controller.ActiveBossType(), BossType::Kolvex);
    // Name, health bar and advisor still come from Grunthar's entry, although the active type is
    // now Kolvex.
    EXPECT_EQ(controller.GetBossPigNameForActiveBoss(), "name-g");
    EXPECT_EQ(controller.GetBossHealthBarSpriteForActiveBoss(), "bar-g");
    // The guid is the exception: with a replacement in force it is the entry's override guid, not
    // its level guid.
    EXPECT_EQ(controller.GetGuidForActiveBoss(), "kolvex-override");
    EXPECT_EQ(controller.GetAdvisorPrefabIdForActiveBoss(), "advisor-g");
    // The check for a boss pig goes by the level guid of the entries, so the override guid is not
    // recognised even while it is the active one.
    EXPECT_TRUE(controller.IsBossPig("grunthar-level"));
    EXPECT_FALSE(controller.IsBossPig("kolvex-override"));

    controller.SetActiveBoss(BossType::Brakkel);
    EXPECT_EQ(controller.ActiveBossType(), BossType::Brakkel);
    EXPECT_EQ(controller.GetGuidForActiveBoss(), "brakkel-level");
    EXPECT_EQ(controller.GetBonusEventMetadataAssetName(), "BonusMeta");
}

TEST(BossStatesTest, BadRequestsRaiseAndLeaveTheStateAlone) {
    BossStateController controller(Collection(), nullptr);
    controller.Initialize();
    controller.SetActiveBoss(BossType::Brakkel);
    EXPECT_THROW(controller.SetActiveBoss(BossType::None), Runtime::InvalidOperationException);
    // Vontrix is a valid type but has no entry in the collection, so it is refused just like None.
    EXPECT_THROW(controller.SetActiveBoss(BossType::Vontrix), Runtime::InvalidOperationException);
    EXPECT_EQ(controller.ActiveBossType(), BossType::Brakkel);
    Engine::GameObject* none = nullptr;
    // The lookup goes by the active type. A key that is present answers its value, even a null
    // one; a missing key raises.
    EXPECT_EQ(controller.GetActiveBossGameObject({{BossType::Brakkel, none}}), nullptr);
    EXPECT_THROW(controller.GetActiveBossGameObject({{BossType::Grunthar, none}}), Runtime::InvalidOperationException);
}

TEST(BossStatesTest, ACollectionWithoutBonusMetadataOrBossesIsRefused) {
    BossStateController controller(Collection(), nullptr);
    controller.Initialize();
    // This collection has a bonus name, so its empty boss list must be the reason for the refusal.
    auto emptyList = Collection("Other");
    emptyList->BossList.clear();
    for (const auto& refused : {Collection(""), emptyList, std::shared_ptr<BossMetadataCollection>()}) {
        EXPECT_THROW(controller.SetBossMetadata(refused), Runtime::ArgumentNullException);
        // Checked after each refusal: validation has to come before the assignment, or the
        // collection in use would already be lost.
        EXPECT_EQ(controller.GetBonusEventMetadataAssetName(), "BonusMeta");
    }
    controller.SetBossMetadata(Collection("Swap"));
    EXPECT_EQ(controller.GetBonusEventMetadataAssetName(), "Swap");
    // The default is the collection given to the constructor, which the swap must not have
    // overwritten.
    controller.SetToDefaultMetadata();
    EXPECT_EQ(controller.GetBonusEventMetadataAssetName(), "BonusMeta");
}

TEST(BossStatesTest, TheCollectionReadsFromItsJsonAsset) {
    // Boss types are written by name in the JSON, and an entry may leave out fields, as this one
    // does with its advisor and sprite.
    auto collection = Runtime::Json::Deserialize<BossMetadataCollection>(
        R"({"BossList":[{"Type":"Grunthar","OverrideType":"Kolvex","LevelPrefabGuid":"g"}],"BonusEventMetadata":"B"})");
    ASSERT_EQ(collection.BossList.size(), 1u);
    EXPECT_EQ(collection.BossList[0].OverrideType, BossType::Kolvex);
    EXPECT_EQ(collection.BonusEventMetadata, "B");
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing

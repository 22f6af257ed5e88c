// Bird cards given to the player of a device store, through the document's own reader and writer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "player/document/PlayerData.h"
#include "player/sections/game/deck/CardSpecificationCollection.h"
#include "player/storage/BirdCardGrant.h"
#include "player/storage/FileSystem.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Player::Storage {
namespace {

using Testing::MemoryObjectStore;

class BirdCardGrantTest : public ::testing::Test {
protected:
    std::shared_ptr<LocalClientStorageProvider> store = std::make_shared<LocalClientStorageProvider>(
        std::make_shared<FileSystem<MemoryFileSystemImpl>>(std::make_shared<MemoryFileSystemImpl>()),
        std::make_shared<MemoryObjectStore>(), nullptr);
    const std::string key{PlayerData::PRIVATE_DATA_KEY};

    void WriteStarterDocument() {
        PlayerData document;
        document.CardSpecCollection->Add(std::make_shared<Cards::CardSpecification>("DarEzid", 1));
        ASSERT_TRUE(store->SaveSync(key, document.GetCombinedPlayerDataJson(), true));
    }
    PlayerData Stored() {
        std::string text;
        EXPECT_TRUE(store->LoadSync(key, text, true));
        return PlayerData(PlayerData::ReadSections(text), false);
    }
};

// Core birds join the card collection and guest birds the guest collection, once each; what the
// document held stays.
TEST_F(BirdCardGrantTest, GivesEachBirdOnceToItsCollectionKeepingTheRest) {
    WriteStarterDocument();
    EXPECT_EQ(GiveBirdCards(*store, {"VudariZizu", "PinkBird", "DarEzid"}).Given,
              (std::vector<std::string>{"VudariZizu", "PinkBird"}));
    EXPECT_TRUE(GiveBirdCards(*store, {"VudariZizu"}).Given.empty());
    PlayerData document = Stored();
    ASSERT_NE(document.CardSpecCollection->Find("VudariZizu"), nullptr);
    EXPECT_EQ(document.CardSpecCollection->Find("VudariZizu")->Level, 1);
    EXPECT_NE(document.CardSpecCollection->Find("DarEzid"), nullptr);
    EXPECT_EQ(document.CardSpecCollection->CardSpecifications().size(), 2u);
    EXPECT_EQ(document.CardSpecCollection->Find("PinkBird"), nullptr);
    ASSERT_NE(document.GuestBirdCollection, nullptr);
    EXPECT_NE(document.GuestBirdCollection->Find("PinkBird"), nullptr);
}

// A name that is no bird (or a spell) and a store without a document are refused, writing nothing.
TEST_F(BirdCardGrantTest, RefusesUnknownBirdsAndAStoreWithoutADocument) {
    EXPECT_THROW((void)GiveBirdCards(*store, {"VudariZizu"}), Runtime::InvalidOperationException);
    std::string text;
    EXPECT_FALSE(store->LoadSync(key, text, true));
    WriteStarterDocument();
    EXPECT_THROW((void)GiveBirdCards(*store, {"VudariZizu", "NoSuchBird"}), Runtime::ArgumentException);
    EXPECT_THROW((void)GiveBirdCards(*store, {"MagicDuck"}), Runtime::ArgumentException);
    EXPECT_EQ(Stored().CardSpecCollection->Find("VudariZizu"), nullptr);
}

// The selected deck becomes the named birds, which must be bird cards the player owns; a refused
// deck writes nothing.
TEST_F(BirdCardGrantTest, SelectsOwnedBirdsAsTheDeckAndRefusesOthers) {
    WriteStarterDocument();
    (void)GiveBirdCards(*store, {"PinkBird"});
    SelectDeck(*store, {"PinkBird", "DarEzid"});
    ASSERT_NE(Stored().DeckPersistentData, nullptr);
    EXPECT_EQ(Stored().DeckPersistentData->CardIds, (std::vector<std::string>{"PinkBird", "DarEzid"}));
    EXPECT_THROW(SelectDeck(*store, {"DarEzid", "OrangeBird"}), Runtime::ArgumentException);
    EXPECT_THROW(SelectDeck(*store, {"MagicDuck"}), Runtime::ArgumentException);
    EXPECT_EQ(Stored().DeckPersistentData->CardIds, (std::vector<std::string>{"PinkBird", "DarEzid"}));
}

}  // namespace
}  // namespace Brask::Tezra::Player::Storage

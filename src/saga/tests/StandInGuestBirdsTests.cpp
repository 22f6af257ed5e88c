#include <gtest/gtest.h>

#include "player/document/PlayerData.h"
#include "runtime/Exception.h"
#include "saga/standins/StandInGuestBirds.h"

namespace Brask::Tezra::Saga {
namespace {

TEST(StandInGuestBirdsTests, CountsTheDocumentsGuestBirdsAndLeavesThePatchingToTheSagaMap) {
    StandInGuestBirds guestBirds;
    // With no document set the count is zero, so asking before SetPlayerDataReferences is allowed.
    EXPECT_EQ(guestBirds.GetUnlockedGuestBirdCount(), 0);

    auto document = std::make_shared<::PlayerData>();
    // Both cards are default-made, with nothing marking them as unlocked, so the expected 2 is
    // simply the number of entries.
    document->GuestBirdCollection =
        std::make_shared<Cards::CardSpecificationCollection>(std::vector<std::shared_ptr<Cards::CardSpecification>>{
            std::make_shared<Cards::CardSpecification>(), std::make_shared<Cards::CardSpecification>()});
    document->GuestBirdData = std::make_shared<Player::GuestBirdData>();
    guestBirds.SetPlayerDataReferences(document);
    EXPECT_EQ(guestBirds.GetUnlockedGuestBirdCount(), 2);

    // Answered as resolved so set-up never asks it to patch, and the document's flag stays
    // unset for the real patcher.
    EXPECT_TRUE(guestBirds.IsPatchingForGuestBirdUnlocksResolved());
    // The setter accepts true, yet the document's flag still reads false on the next line: the
    // call is not written through.
    guestBirds.SetPatchingForGuestBirdUnlocksResolved(true);
    EXPECT_FALSE(document->GuestBirdData->IsPatchingForGuestBirdUnlocksResolved);
    Player::PersistentClientEvents events;
    EXPECT_THROW(guestBirds.PerformPatchingStepForGuestBirdUnlocks(events), Runtime::NotSupportedException);
}

}  // namespace
}  // namespace Brask::Tezra::Saga

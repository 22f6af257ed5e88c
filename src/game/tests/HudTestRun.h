#pragma once
// The deck tests' run with what the HUD tests also set: its rooms, current
// room, hand size and whether a bird was fired.

#include <cstdint>

#include "game/deck/tests/FakeRun.h"

namespace Brask::Tezra::Run::Testing {

class HudTestRun : public FakeRun {
public:
    IRoom* CurrentRoom() const override { return currentRoom; }
    int32_t NumRooms() const override { return numRooms; }
    int32_t GetNumberOfCardsInHand() const override { return cardsInHand; }
    bool HasFiredNonSpell() const override { return hasFiredNonSpell; }

    IRoom* currentRoom = nullptr;
    int32_t numRooms = 1;
    int32_t cardsInHand = 3;
    bool hasFiredNonSpell = false;
};

}  // namespace Brask::Tezra::Run::Testing

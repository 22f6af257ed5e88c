#pragma once
// A bird fever service over the content tests' event controller, with the birds the test unlocks.

#include <memory>
#include <set>
#include <string>

#include "events/content/bird_fever/BirdFeverService.h"
#include "events/content/tests/ContentTestSupport.h"
#include "player/controller/PlayerBirdQueries.h"

namespace Brask::Tezra::Events::BirdFever::Testing {

class FeverUnlockedBirds final : public Player::IPlayerUnlockedBirds {
public:
    bool UnlockedBird(const std::string& birdId) override { return unlocked.count(birdId) != 0; }
    std::set<std::string> unlocked;
};

struct FeverFixture {
    FeverFixture() { service->Initialize(); }
    ~FeverFixture() { service->Dispose(); }

    // A fever running an hour either side of now over the birds, with the multiplier.
    SourceEventPtr AddFever(const std::string& birdsJson, int multiplier) {
        return events.Add(
            GameServer::Common::Models::Events::EventType::BirdFever,
            R"({"BirdIdentifiers":)" + birdsJson + R"(,"BirdPowerMultiplier":)" + std::to_string(multiplier) + "}");
    }

    Events::Testing::ContentEvents events;
    std::shared_ptr<FeverUnlockedBirds> unlocked = std::make_shared<FeverUnlockedBirds>();
    std::shared_ptr<BirdFeverService> service =
        std::make_shared<BirdFeverService>(events.time, events.controller, unlocked);
};

}  // namespace Brask::Tezra::Events::BirdFever::Testing

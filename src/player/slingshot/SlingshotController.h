#pragma once
// The slingshot's level: one for every completed costume set and one for every claimed costume
// evolution upgrade; the same number is its score multiplier. The container's controller is the
// local player's; SlingshotControllerFactory builds one for another player whose public data was
// fetched. SlingshotUpgradedEventArgs announces a new level (the costume controller sends it).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <tuple>

#include "player/ports/costumes/CostumeSlingshotServices.h"

namespace Brask::Tezra::Player {

class TEZRAUser;

class ISlingshotController {
public:
    virtual ~ISlingshotController() = default;
    virtual int32_t SlingshotLevel() = 0;
};

class ISlingshotScoreMultiplier {
public:
    virtual ~ISlingshotScoreMultiplier() = default;
    virtual int32_t GetScoreMultiplierForCurrentLevel() = 0;
};

struct SlingshotUpgradedEventArgs {
    int32_t Level = 0;
};

class SlingshotController final : public ISlingshotController, public ISlingshotScoreMultiplier {
public:
    using Interfaces = std::tuple<ISlingshotController, ISlingshotScoreMultiplier>;
    using Dependencies = std::tuple<std::shared_ptr<Costumes::ICostumeSetController>,
                                    std::shared_ptr<Costumes::ICostumeSlingshotUpgradeController>>;

    // ArgumentNullException for either missing.
    SlingshotController(
        std::shared_ptr<Costumes::ICostumeSetController> costumeController,
        std::shared_ptr<Costumes::ICostumeSlingshotUpgradeController> costumeSlingshotUpgradeController);

    // Equal to SlingshotLevel.
    int32_t GetScoreMultiplierForCurrentLevel() override { return SlingshotLevel(); }
    // The completed costume sets plus the claimed evolution upgrades.
    int32_t SlingshotLevel() override;
    // The available basic sets that count for slingshot upgrades, owned or not.
    float GetMaxScoreMultiplier();

private:
    std::shared_ptr<Costumes::ICostumeSetController> m_costumeController;
    std::shared_ptr<Costumes::ICostumeSlingshotUpgradeController> m_costumeSlingshotUpgradeController;
};

class SlingshotControllerFactory {
public:
    // The slingshot of `user` over its own costume data: the upgrades from the costume manifest of
    // the service locator, the costume controller `userCostumeController` when given, else one
    // the manifest makes for `user`. InvalidOperationException without a manifest.
    static std::shared_ptr<SlingshotController> CreateSlingshotController(
        const TEZRAUser& user, std::shared_ptr<Costumes::ICostumeSetController> userCostumeController);
};

}  // namespace Brask::Tezra::Player

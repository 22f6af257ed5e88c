/*
 * Computes a player's slingshot level from two counts, completed costume sets and claimed
 * evolution upgrades, and builds such a controller for any given user. The controller stores no
 * level of its own: each call asks both sources again, so a change in either shows at once. The
 * factory wraps the user's costume section in a fixed provider, lets the costume manifest build
 * the upgrade counter over it, and joins that with a costume controller.
 */
#include "player/slingshot/SlingshotController.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "player/controller/SocialManager.h"
#include "player/sections/costumes/PersistentCostumeData.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Player {

namespace {

// Serves one player's costume section, held as it is.
class CostumeDataOfUser final : public Commons::Persistence::IPersistentDataProvider<Costumes::PersistentCostumeData> {
public:
    explicit CostumeDataOfUser(std::shared_ptr<Costumes::PersistentCostumeData> data) : m_data(std::move(data)) {}
    std::shared_ptr<Costumes::PersistentCostumeData> Value() const override { return m_data; }

private:
    std::shared_ptr<Costumes::PersistentCostumeData> m_data;
};

}  // namespace

SlingshotController::SlingshotController(
    std::shared_ptr<Costumes::ICostumeSetController> costumeController,
    std::shared_ptr<Costumes::ICostumeSlingshotUpgradeController> costumeSlingshotUpgradeController)
    : m_costumeController(std::move(costumeController)),
      m_costumeSlingshotUpgradeController(std::move(costumeSlingshotUpgradeController)) {
    if (!m_costumeController) throw Runtime::ArgumentNullException("costumeController");
    if (!m_costumeSlingshotUpgradeController) throw Runtime::ArgumentNullException("costumeSlingshotUpgradeController");
}

// With 3 completed sets and 2 claimed upgrades the level is 5.
int32_t SlingshotController::SlingshotLevel() {
    return m_costumeController->GetCompletedSetsCount() + m_costumeSlingshotUpgradeController->EvolutionUpgradesCount();
}

// Counts available sets that pass the slingshot test and ignores ownership and evolution upgrades.
// If Royal, Pirate and Chef are available and Pirate does not qualify, the result is 2.
float SlingshotController::GetMaxScoreMultiplier() {
    const auto sets = m_costumeController->GetAllAvailableBasicSetIds();
    return static_cast<float>(std::count_if(sets.begin(), sets.end(), [this](const std::string& setId) {
        return m_costumeController->HatSetIsIncludedForSlingshotUpgrades(setId);
    }));
}

std::shared_ptr<SlingshotController> SlingshotControllerFactory::CreateSlingshotController(
    const TEZRAUser& user, std::shared_ptr<Costumes::ICostumeSetController> userCostumeController) {
    auto manifest = ::ServiceLocator<Costumes::ICostumeManifestController>::Service();
    if (!manifest) throw Runtime::InvalidOperationException("There is no costume manifest to build a slingshot from.");
    // A user without costume data gets a new empty section, so the provider below never hands out
    // null. Otherwise the section is shared with the user, not copied.
    auto costumeData = user.CostumeData ? user.CostumeData : std::make_shared<Costumes::PersistentCostumeData>();
    auto upgrades =
        manifest->CreateSlingshotUpgradeController(std::make_shared<CostumeDataOfUser>(std::move(costumeData)));
    // A given costume controller is used as it is, and the caller must make sure it belongs to the
    // same user, since the upgrades are counted from `user` either way.
    if (!userCostumeController) userCostumeController = manifest->CreateCostumeController(user);
    return std::make_shared<SlingshotController>(std::move(userCostumeController), std::move(upgrades));
}

}  // namespace Brask::Tezra::Player

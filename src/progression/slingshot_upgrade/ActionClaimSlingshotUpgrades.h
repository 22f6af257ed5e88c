#pragma once
// The start screen's start-up action that claims every slingshot upgrade still unclaimed and
// plays them on the slingshot upgrade overlay. It applies while the upgrade controller reports
// unclaimed upgrades and the automatic claim has not been marked done; after its walk the mark
// stays set, so it runs once. An overlay that cannot be made ends it at once (logged), leaving
// the upgrades for a later flow.
//
// Main thread only.

#include <memory>

#include "bootstrap/ports/startscreen/StartupAction.h"

namespace Brask::Tezra::Costumes {
class CostumeSlingshotUpgradeController;
}

namespace Brask::Tezra::Progression {

class SlingshotUpgradeOverlayPresenterFactory;

class ActionClaimSlingshotUpgrades final : public StartScreen::StartupAction {
public:
    static constexpr const char* Id = "SlingshotUpgrade.ActionClaimSlingshotUpgrades";

    // Without a controller the action never applies.
    struct Services {
        std::shared_ptr<Costumes::CostumeSlingshotUpgradeController> Controller;
        std::shared_ptr<SlingshotUpgradeOverlayPresenterFactory> Overlays;
    };

    // Its own upgrade controller over the service locator's evolution controller, the current
    // player document's costume section, the released-costume and the costume controller.
    ActionClaimSlingshotUpgrades();
    explicit ActionClaimSlingshotUpgrades(Services services);

    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartScreen::StartupActionContext> context) override;

private:
    Services m_services;
};

}  // namespace Brask::Tezra::Progression

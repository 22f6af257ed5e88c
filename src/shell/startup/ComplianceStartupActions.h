#pragma once
// The start-up action that makes the player face a scheduled erasure of the account's data before the
// start screen opens: while the backend reports the erasure scheduled, in progress or done, the
// erasure popup is shown and the action waits until it has closed. Only a merely scheduled erasure
// can be cancelled from the popup (which closes it after a successful cancel); an erasure in
// progress or done shows the popup as permanent, with no way out.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "bootstrap/ports/startscreen/StartupAction.h"

namespace Brask::Tezra::Commons::Vantor {
class EraserController;
}
namespace Brask::Tezra::Player::Account {
class DataErasurePopupFactory;
}

namespace Brask::Tezra::StartScreen {

class ActionIsErasureScheduled final : public StartupAction {
public:
    // Its entry in the start screen's list of actions before the menu.
    static constexpr const char* Id = "ActionIsErasureScheduled";

    using Dependencies = std::tuple<std::shared_ptr<Commons::Vantor::EraserController>,
                                    std::shared_ptr<Player::Account::DataErasurePopupFactory>>;

    // ArgumentNullException naming a missing service.
    ActionIsErasureScheduled(std::shared_ptr<Commons::Vantor::EraserController> eraser,
                             std::shared_ptr<Player::Account::DataErasurePopupFactory> popups);

    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    Engine::Routine ShowProfileEraserPopup();

    std::shared_ptr<Commons::Vantor::EraserController> m_eraser;
    std::shared_ptr<Player::Account::DataErasurePopupFactory> m_popups;
};

}  // namespace Brask::Tezra::StartScreen

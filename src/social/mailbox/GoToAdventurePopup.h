#pragma once
// The go-to of a hat adventure: opens the running adventure that still offers the hat, over the
// full-screen popups, which it closes first. The hat adventure has no mailbox or screens of its
// own yet; this is the action the hat shop's go-to takes.
//
// Main thread only.

#include <memory>

#include "rewards/ports/events/EventServices.h"
#include "runtime/tasks/Task.h"
#include "ui/ports/costumes/CostumePartId.h"
#include "ui/ports/costumes/GoToAction.h"

namespace Brask::Tezra::StartScreen {
class IActionHandleEventFactory;
}
namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::GoTo::Actions {

// The hat adventures as the action asks them; the costumes' adventure lookup answers.
class IAdventureHatEvents {
public:
    virtual ~IAdventureHatEvents() = default;
    // The running adventure with a tile that still offers the hat: into `event`, answer true.
    virtual bool TryGetAvailableEvent(const Costumes::CostumePartId& partId, Events::LiveEventPtr& event) = 0;
};

class GoToAdventurePopup final : public IGoToAction {
public:
    // ArgumentNullException for a null service.
    GoToAdventurePopup(std::shared_ptr<IAdventureHatEvents> adventures, Costumes::CostumePartId partId,
                       std::shared_ptr<StartScreen::IActionHandleEventFactory> actionFactory,
                       std::shared_ptr<UI::IUICore> uiCore);

    // Starts ExecuteAsync without waiting; its failure goes to the engine log.
    void Execute() override;
    // No adventure offers the hat: completes at once, having done nothing. Otherwise closes every
    // full-screen popup, then awaits the adventure's event button action.
    Runtime::Task<void> ExecuteAsync();

    const Costumes::CostumePartId& PartId() const noexcept { return m_partId; }

private:
    std::shared_ptr<IAdventureHatEvents> m_adventures;
    Costumes::CostumePartId m_partId;
    std::shared_ptr<StartScreen::IActionHandleEventFactory> m_actionFactory;
    std::shared_ptr<UI::IUICore> m_uiCore;
};

}  // namespace Brask::Tezra::GoTo::Actions

#pragma once
// What the deck screens' card badges, the run's action buttons and the start screen's gacha button
// use of the app shell's badge layer, which builds on the reward model: a badge presenter of a kind
// over a badge view, with the data its resolver reads (none: an empty std::any). Declared here in
// the owner's namespace; the shell implements it (NotificationBadgePresenters) and puts it into
// the service locator.
//
// Main thread only.

#include <any>
#include <memory>

#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::StartScreen {

class INotificationBadgePresenterFactory {
public:
    virtual ~INotificationBadgePresenterFactory() = default;
    virtual std::shared_ptr<UI::INotificationBadgePresenter> CreatePresenter(UI::NotificationBadgeType type,
                                                                             UI::INotificationBadgeView* view,
                                                                             std::any data) = 0;
};

}  // namespace Brask::Tezra::StartScreen

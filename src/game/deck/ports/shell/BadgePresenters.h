#pragma once
// What the deck screens' card badges use of the app shell's badge layer, which builds on the
// game module: a badge presenter for one identifier over a badge view. Declared here in the owner's
// namespace; the shell implements it.
//
// Main thread only.

#include <memory>
#include <string>

#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::StartScreen {

class INotificationBadgePresenterFactory {
public:
    virtual ~INotificationBadgePresenterFactory() = default;
    virtual std::shared_ptr<UI::INotificationBadgePresenter> CreatePresenter(UI::NotificationBadgeType type,
                                                                             UI::INotificationBadgeView* view,
                                                                             const std::string& id) = 0;
};

}  // namespace Brask::Tezra::StartScreen

#pragma once
// The application-wide launcher of info popups by name: the features that explain themselves in a
// paged more-info popup (the pigs' treasure trove, the offers, the season pass) name the popup's
// info type, their analytics key and their header. Each launch counts its pages with a tracker of
// its own; the more-info popups (Social::IMoreInfoPopups) show the popup and report its close.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "flock/ports/social/InfoPopups.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::MoreInfoPopup::UI {

class SimpleInfoPopupLauncher final : public Social::ISimpleInfoPopupLauncher {
public:
    // Without popups: the service locator's at each launch.
    explicit SimpleInfoPopupLauncher(std::shared_ptr<Social::IMoreInfoPopups> popups = nullptr)
        : m_popups(std::move(popups)) {}

    // The info type of that exact name, if any.
    static std::optional<Social::InfoPopupType> ParseType(const std::string& name);

    Runtime::Task<void> Launch(std::string popupType, std::string analyticsKey, std::string headerLocaKey) override;

private:
    std::shared_ptr<Social::IMoreInfoPopups> m_popups;
};

}  // namespace Brask::Tezra::MoreInfoPopup::UI

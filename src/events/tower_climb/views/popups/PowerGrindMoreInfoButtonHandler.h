#pragma once
// The tower-climb screen's info button: opens the generic event information popup of the tower
// climb's kind. No state.
//
// Main thread only.

#include <memory>

namespace Brask::Tezra::Social {
class IMoreInfoPopups;
}

namespace Brask::Tezra::PowerGrind::UI {

class PowerGrindMoreInfoButtonHandler final {
public:
    static constexpr const char* HEADER_KEY = "Event-Information-Header";

    // Without popups of its own, the service locator's at each click.
    explicit PowerGrindMoreInfoButtonHandler(std::shared_ptr<Social::IMoreInfoPopups> popups = nullptr)
        : m_popups(std::move(popups)) {}

    // Starts the popup and returns; a popup that fails is logged. Without the more-info popups
    // the error is logged and nothing opens.
    void OnClick();

private:
    std::shared_ptr<Social::IMoreInfoPopups> m_popups;
};

}  // namespace Brask::Tezra::PowerGrind::UI

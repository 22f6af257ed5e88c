#pragma once
// Opens the out-of-energy popups on the UI core's full-screen popup stack: the plain one (for the
// run-failed screens, the event start popups and the lives bar) and, for the lives bar while it
// shows the daily challenge's energy, the daily-challenge variant without a free refill.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "game/ports/profile_screens/OutOfEnergyPopup.h"
#include "player/ports/game/PlayerGameEvents.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
class IFullScreenPopupStack;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Profile::EnergyPopups {

class OutOfEnergyPopupOpener final : public IOutOfEnergyPopupOpener {
public:
    static constexpr const char* PopupTemplate = "UI/OutOfEnergyPopup";
    static constexpr const char* DailyChallengePopupTemplate = "UI/OutOfEnergyDailyChallengePopup";
    static constexpr const char* FreeRefillFlag = "freeRefillEnabled";

    // The stack and the director's flag are read at each opening; by default the service
    // locator's UI core and director.
    struct Services {
        std::function<UI::IFullScreenPopupStack*()> PopupStack;
        std::function<bool(const std::string&)> DirectorFlag;
    };
    OutOfEnergyPopupOpener();
    explicit OutOfEnergyPopupOpener(Services services);

    // The operation finishes when the popup has exited; null (logged) when it cannot be opened.
    std::shared_ptr<UI::UIOperation> OpenOutOfEnergyPopup(bool freeRefillEnabled) override;
    std::shared_ptr<UI::UIOperation> OpenDailyChallengePopup();
    // What the lives bar's get-more button opens for its kind of energy.
    std::shared_ptr<UI::UIOperation> OpenFor(Player::Ports::Game::EnergyType kind);

private:
    template <class T>
    std::shared_ptr<UI::UIOperation> Open(const char* templatePath, bool freeRefillEnabled);

    Services m_services;
};

}  // namespace Brask::Tezra::Profile::EnergyPopups

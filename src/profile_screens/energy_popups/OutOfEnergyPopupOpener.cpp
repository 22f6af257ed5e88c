/*
 * Shows an out-of-energy popup from a template on the full-screen popup stack and hands back an
 * operation that finishes when that popup goes away. The public openers differ only in popup type,
 * template and free-refill flag; all of them end in the shared Open template. The stack and the
 * flag come from callables in m_services, which are asked anew at each opening, so nothing located
 * earlier is kept. An empty callable counts as no stack or a flag that is off.
 */
#include "profile_screens/energy_popups/OutOfEnergyPopupOpener.h"

#include <exception>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/orchestration/directors/Director.h"
#include "profile_screens/energy_popups/GUIOutOfEnergyPopup.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Profile::EnergyPopups {

namespace {

OutOfEnergyPopupOpener::Services FromServiceLocator() {
    OutOfEnergyPopupOpener::Services services;
    services.PopupStack = []() -> UI::IFullScreenPopupStack* {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        return core ? core->GetFullScreenPopupStack() : nullptr;
    };
    // Without a director the flag reads as false, so no free refill is offered.
    services.DirectorFlag = [](const std::string& key) {
        auto director = ::ServiceLocator<GameStates::Director>::Service();
        return director && director->GetValue(key);
    };
    return services;
}

}  // namespace

OutOfEnergyPopupOpener::OutOfEnergyPopupOpener() : OutOfEnergyPopupOpener(FromServiceLocator()) {}

OutOfEnergyPopupOpener::OutOfEnergyPopupOpener(Services services) : m_services(std::move(services)) {}

// Defined here rather than in the header because only the two openers below instantiate it. A null
// result means there is no popup to wait for, so callers must check before using the operation.
template <class T>
std::shared_ptr<UI::UIOperation> OutOfEnergyPopupOpener::Open(const char* templatePath, bool freeRefillEnabled) {
    UI::IFullScreenPopupStack* stack = m_services.PopupStack ? m_services.PopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("[OutOfEnergyPopupOpener] There is no popup stack to open the out-of-energy popup on.");
        return nullptr;
    }
    T* popup = nullptr;
    try {
        popup =
            stack->ShowTemplate<T>(templatePath, std::make_shared<GUIOutOfEnergyPopup::InitContext>(freeRefillEnabled));
    } catch (const std::exception& error) {
        // An exception of the runtime's own type is logged with its Message(); others fall back to
        // what().
        const auto* own = dynamic_cast<const Runtime::Exception*>(&error);
        Engine::Debug::LogError(std::string("[OutOfEnergyPopupOpener] The out-of-energy popup cannot be opened: ") +
                                (own != nullptr ? own->Message() : std::string(error.what())));
        return nullptr;
    }
    if (popup == nullptr) return nullptr;
    // The handlers share ownership of the operation, so it stays alive for them even if the caller
    // drops its pointer. Both events finish it, so a popup destroyed without exiting does not
    // leave a waiter hanging.
    auto exited = std::make_shared<UI::AsyncOperation>();
    popup->Exited.Add([exited] { exited->MarkAsFinished(); });
    popup->Destroyed.Add([exited] { exited->MarkAsFinished(); });
    return exited;
}

std::shared_ptr<UI::UIOperation> OutOfEnergyPopupOpener::OpenOutOfEnergyPopup(bool freeRefillEnabled) {
    return Open<GUIOutOfEnergyPopup>(PopupTemplate, freeRefillEnabled);
}

std::shared_ptr<UI::UIOperation> OutOfEnergyPopupOpener::OpenDailyChallengePopup() {
    return Open<GUIOutOfEnergyDailyChallengePopup>(DailyChallengePopupTemplate, false);
}

// The daily challenge is decided before the flag is read, so the flag has no effect on it. For
// other kinds, a flag that is on gives OpenOutOfEnergyPopup(true).
std::shared_ptr<UI::UIOperation> OutOfEnergyPopupOpener::OpenFor(Player::Ports::Game::EnergyType kind) {
    if (kind == Player::Ports::Game::EnergyType::DailyChallenge) return OpenDailyChallengePopup();
    const bool freeRefill = m_services.DirectorFlag && m_services.DirectorFlag(FreeRefillFlag);
    return OpenOutOfEnergyPopup(freeRefill);
}

}  // namespace Brask::Tezra::Profile::EnergyPopups

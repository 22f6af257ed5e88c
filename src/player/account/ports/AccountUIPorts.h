#pragma once
// What the account screens (platform sign-in, reporting, ban, erasure and terms popups) use of the
// shared popups of the UI framework: the connecting, error and offline popups, the advisor bird and
// the platform's address opener. The screens are written over these narrow forms;
// player/account/UIAccountServices.h implements them over the UI core's popup stack, its advisor
// and the engine's address opener. Tests record them all.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::UI::Ports {

enum class AdvisorSide : int32_t { Right = 0, Left = 1 };
enum class ErrorPopupButtons : int32_t { Back = 0, OK = 1, Abort = 2, Retry = 3, RetryAbort = 4, YesNo = 5 };

inline constexpr const char* AdvisorCharacter = "DarEzid";

// A popup its opener closes.
class IClosablePopup {
public:
    virtual ~IClosablePopup() = default;
    // Closes it with its closing animation; completes once it has closed (at once when it has).
    virtual Runtime::Task<void> CloseAsync() = 0;
    // Completes once it has closed, whoever closed it (at once when it has).
    virtual Runtime::Task<void> WaitUntilClosedAsync() = 0;
    // Where it stands in the scene, for popups that open from it; none without a scene object.
    virtual Engine::Transform* PopupTransform() const { return nullptr; }
};

class IAccountPopups {
public:
    virtual ~IAccountPopups() = default;
    // The shared "connecting" popup; it stays until closed.
    virtual std::shared_ptr<IClosablePopup> ShowConnectingPopup(ConnectionType type) = 0;
    // The shared error popup with its default texts; completes once it has closed.
    virtual Runtime::Task<void> ShowErrorPopupAsync(ErrorPopupButtons buttons) = 0;
    // The shared offline popup; its retry button (or the back key) calls `onRetry` and closes it.
    virtual std::shared_ptr<IClosablePopup> ShowOfflinePopup(std::function<void()> onRetry) = 0;
};

class IAdvisor {
public:
    virtual ~IAdvisor() = default;
    // The character says the text for `seconds` (infinity: until hidden); nobody waits.
    virtual void SetText(const std::string& localizedText, float seconds, AdvisorSide side,
                         const std::string& character) = 0;
    virtual void ManualHide(bool hide) = 0;
    virtual bool IsOnScreenOrAnimating() const = 0;
};

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual void OpenURL(const std::string& url) = 0;
};

// Opens `url` when it is https (plain http only on the loopback host); anything else is logged
// with `tag` and not opened. Whether it was opened.
bool OpenCheckedUrl(IUrlOpener& opener, const std::string& url, const std::string& tag);

}  // namespace Brask::Tezra::UI::Ports

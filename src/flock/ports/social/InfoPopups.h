#pragma once
// What the flock's and the deck's info popups use of the more-info popup pieces and the info popup
// view factory, which sit above the flock: showing a more-info popup of a type with its header,
// analytics and mode, and waiting until it closes; and the launcher that does so for one kind of
// popup. Declared here in the owner's namespace; the social subsystem implements them.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Social {

// The more-info popup's page kinds, by their event type values.
enum class InfoPopupType : int32_t { FlockpowerInfo = 6, BuildYourDeckInfo = 12, SagaWinningStreakInfo = 14 };

struct MoreInfoPopupRequest {
    InfoPopupType Type = InfoPopupType::BuildYourDeckInfo;
    std::string HeaderKey;
    // The name the popup's analytics report under: the first-time analytics of the deck info, the
    // info popup analytics' context of the flock power info.
    std::string AnalyticsName;
    bool FirstTime = false;
    // Where the popup was opened from, for the info popup analytics; empty when it reports none.
    std::string EntryPoint;
};

class IMoreInfoPopups {
public:
    virtual ~IMoreInfoPopups() = default;
    // Ends when the popup has closed.
    virtual Runtime::Task<void> ShowAsync(MoreInfoPopupRequest request) = 0;
};

class IInfoPopupLauncher {
public:
    virtual ~IInfoPopupLauncher() = default;
    // Ends when the popup has closed; `isFtue` shows it in first-time mode.
    virtual Runtime::Task<void> Launch(bool isFtue) = 0;
};

}  // namespace Brask::Tezra::Social

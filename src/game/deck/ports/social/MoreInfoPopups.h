#pragma once
// What the deck info popup uses of the more-info popup pieces and the info popup view factory, both
// above the game module: showing a more-info popup of a type with its header, first-time analytics
// name and mode, and waiting until it closes. Declared here in the owner's namespace;
// the social subsystem implements it.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Social {

enum class InfoPopupType : int32_t { BuildYourDeckInfo = 12 };

struct MoreInfoPopupRequest {
    InfoPopupType Type = InfoPopupType::BuildYourDeckInfo;
    std::string HeaderKey;
    // The name of the first-time analytics the popup's pages report under.
    std::string AnalyticsName;
    bool FirstTime = false;
};

class IMoreInfoPopups {
public:
    virtual ~IMoreInfoPopups() = default;
    // Ends when the popup has closed.
    virtual Runtime::Task<void> ShowAsync(MoreInfoPopupRequest request) = 0;
};

}  // namespace Brask::Tezra::Social

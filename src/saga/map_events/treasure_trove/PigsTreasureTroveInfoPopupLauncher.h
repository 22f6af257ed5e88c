#pragma once
// The treasure trove's information pages as other features open them: the shared simple
// information popup of type "PigsTreasureTroveInfo". The event's own screens open the intro
// popup's information layout instead.
//
// Main thread only.

#include <memory>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Social {
class ISimpleInfoPopupLauncher;
}

namespace Brask::Tezra::Saga::TreasureTrove {

class InfoPopupLauncher {
public:
    static constexpr const char* PopupType = "PigsTreasureTroveInfo";
    static constexpr const char* AnalyticsKey = "pigs_treasure_trove_info";
    static constexpr const char* HeaderLocaKey = "PigsTreasureTrove-Info-Title";

    // Without a launcher, the service locator's is asked at each launch.
    explicit InfoPopupLauncher(std::shared_ptr<Social::ISimpleInfoPopupLauncher> simpleInfoPopupLauncher = nullptr);

    // Ends when the pages have closed; faults when there is no launcher to show them.
    Runtime::Task<void> Launch();

private:
    std::shared_ptr<Social::ISimpleInfoPopupLauncher> m_simpleInfoPopupLauncher;
};

}  // namespace Brask::Tezra::Saga::TreasureTrove

/*
 * Opens the treasure trove's information pages through the shared simple popup launcher,
 * preferring the one given at construction.
 */
#include "saga/map_events/treasure_trove/PigsTreasureTroveInfoPopupLauncher.h"

#include <exception>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "flock/ports/social/InfoPopups.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Saga::TreasureTrove {

InfoPopupLauncher::InfoPopupLauncher(std::shared_ptr<Social::ISimpleInfoPopupLauncher> simpleInfoPopupLauncher)
    : m_simpleInfoPopupLauncher(std::move(simpleInfoPopupLauncher)) {}

Runtime::Task<void> InfoPopupLauncher::Launch() {
    // Located anew at each launch and not stored, so a launcher registered after construction is
    // found.
    std::shared_ptr<Social::ISimpleInfoPopupLauncher> launcher =
        m_simpleInfoPopupLauncher ? m_simpleInfoPopupLauncher
                                  : ::ServiceLocator<Social::ISimpleInfoPopupLauncher>::Service();
    // Reported through the returned task, so the caller meets the error when awaiting it.
    if (!launcher) {
        return Runtime::FromException<void>(std::make_exception_ptr(Runtime::InvalidOperationException(
            "There is no information popup launcher to show the treasure trove's pages.")));
    }
    return launcher->Launch(PopupType, AnalyticsKey, HeaderLocaKey);
}

}  // namespace Brask::Tezra::Saga::TreasureTrove

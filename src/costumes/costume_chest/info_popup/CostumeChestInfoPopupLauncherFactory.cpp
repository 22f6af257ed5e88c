/*
 * Builds launchers for the costume chest's info popup and the repository of its has-seen flag. A
 * launcher asks the popups service to show the popup, sets the flag and hands the popup's own task
 * back to the caller. Both factories resolve the flag store the same way, so a launcher and a
 * separately created repository use one key.
 */
#include "costumes/costume_chest/info_popup/CostumeChestInfoPopupLauncherFactory.h"

#include <exception>
#include <utility>

#include "commons/persistence/BoolRepositoryAdapter.h"
#include "commons/system/GivenOrLocated.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::CostumeChest {

namespace {

using InfoPopupFlags = Commons::Repositories::IRepository<bool>;

// A store passed in wins over the service locator's.
std::shared_ptr<InfoPopupFlags> InfoPopupFlagStore(const std::shared_ptr<InfoPopupFlags>& given) {
    return ::GivenOrLocated(given);
}

// Shows the more-info popup of kind CostumeChestInfo with an empty header and no analytics, counting
// its pages with the launcher's own tracker.
class CostumeChestInfoPopupLauncher final : public Social::IInfoPopupLauncher {
public:
    // The tracker is made once here, so repeated launches of the same launcher share it.
    CostumeChestInfoPopupLauncher(std::shared_ptr<Social::IMoreInfoPopups> popups,
                                  std::shared_ptr<Commons::Repositories::IBoolRepository> hasSeen)
        : m_popups(std::move(popups)),
          m_hasSeen(std::move(hasSeen)),
          m_pageTracker(std::make_shared<Social::InfoPopupPageTracker>()) {}

    Runtime::Task<void> Launch(bool isFtue) override {
        // Asked again at launch when none was found at creation, so popups registered in between
        // are still used.
        std::shared_ptr<Social::IMoreInfoPopups> popups =
            m_popups ? m_popups : ::ServiceLocator<Social::IMoreInfoPopups>::Service();
        if (!popups) {
            // This is a plain function and not a coroutine, so the error is wrapped in a faulted
            // task and reaches the caller on awaiting it.
            return Runtime::FromException<void>(std::make_exception_ptr(Runtime::InvalidOperationException(
                "There are no more-info popups to show the costume chest's information.")));
        }
        // Tested before the popup is requested, so nothing is shown when the flag could not be
        // stored. Unlike the popups, the store is not looked up again: a launcher created without
        // one keeps faulting.
        if (!m_hasSeen) {
            return Runtime::FromException<void>(std::make_exception_ptr(Runtime::InvalidOperationException(
                "There is no flag store to remember that the costume chest's information was seen.")));
        }
        Social::MoreInfoPopupRequest request;
        request.Type = Social::InfoPopupType::CostumeChestInfo;
        request.FirstTime = isFtue;
        Runtime::Task<void> closed = popups->ShowAsync(std::move(request), m_pageTracker);
        // Set as soon as ShowAsync has returned its task, without waiting for the popup to close.
        // If ShowAsync throws instead, the flag stays as it was.
        m_hasSeen->Set(true);
        return closed;
    }

private:
    std::shared_ptr<Social::IMoreInfoPopups> m_popups;
    std::shared_ptr<Commons::Repositories::IBoolRepository> m_hasSeen;
    std::shared_ptr<Social::InfoPopupPageTracker> m_pageTracker;
};

}  // namespace

HasSeenCostumeChestInfoRepositoryFactory::HasSeenCostumeChestInfoRepositoryFactory(
    std::shared_ptr<Commons::Repositories::IRepository<bool>> director)
    : m_director(std::move(director)) {}

std::shared_ptr<Commons::Repositories::IBoolRepository> HasSeenCostumeChestInfoRepositoryFactory::Create() const {
    std::shared_ptr<InfoPopupFlags> flags = InfoPopupFlagStore(m_director);
    if (!flags) {
        throw Runtime::InvalidOperationException("There is no flag store for the costume chest's has-seen flag.");
    }
    // The adapter binds the key, so users of the repository read and write this one flag without
    // naming it.
    return std::make_shared<Commons::Repositories::BoolRepositoryAdapter>(std::move(flags), HasSeenKey);
}

CostumeChestInfoPopupLauncherFactory::CostumeChestInfoPopupLauncherFactory(
    std::shared_ptr<Social::IMoreInfoPopups> popups, std::shared_ptr<Commons::Repositories::IRepository<bool>> director)
    : m_popups(std::move(popups)), m_director(std::move(director)) {}

std::shared_ptr<Social::IInfoPopupLauncher> CostumeChestInfoPopupLauncherFactory::Create() const {
    std::shared_ptr<InfoPopupFlags> flags = InfoPopupFlagStore(m_director);
    // The repository factory throws without a store, so it is called only when one was found.
    // Otherwise the launcher gets a null flag and reports that at launch.
    std::shared_ptr<Commons::Repositories::IBoolRepository> hasSeen =
        flags ? HasSeenCostumeChestInfoRepositoryFactory(flags).Create() : nullptr;
    std::shared_ptr<Social::IMoreInfoPopups> popups =
        m_popups ? m_popups : ::ServiceLocator<Social::IMoreInfoPopups>::Service();
    return std::make_shared<CostumeChestInfoPopupLauncher>(std::move(popups), std::move(hasSeen));
}

std::shared_ptr<Commons::Repositories::IBoolRepository> CostumeChestInfoPopupLauncherFactory::CreateRepository() const {
    // Takes the throwing path directly: a missing store surfaces here at once, not later as a
    // faulted launch.
    return HasSeenCostumeChestInfoRepositoryFactory(m_director).Create();
}

}  // namespace Brask::Tezra::CostumeChest

#pragma once
// The costume chest's info popup as its event screen opens it: a launcher that shows the more-info
// popup of kind CostumeChestInfo (the chest's explanation and drop rates) with a page tracker of its
// own, sets the Director's "hasSeenCostumeChestInfoPopupFeature" flag once the popup is shown and
// ends when the popup has closed. The hat-coin shop's info popup shares that flag.
//
// The popup's content fills itself from the running costume chest event (see
// CostumeChestInfoPopupView.h).
//
// Main thread only.

#include <memory>

#include "commons/persistence/IBoolRepository.h"
#include "commons/persistence/IRepository.h"
#include "flock/ports/social/InfoPopups.h"

namespace Brask::Tezra::CostumeChest {

class HasSeenCostumeChestInfoRepositoryFactory {
public:
    static constexpr const char* HasSeenKey = "hasSeenCostumeChestInfoPopupFeature";

    // Over the Director's flag store; none: the service locator's at each Create.
    explicit HasSeenCostumeChestInfoRepositoryFactory(
        std::shared_ptr<Commons::Repositories::IRepository<bool>> director = nullptr);

    // The flag under HasSeenKey; InvalidOperationException without a flag store.
    std::shared_ptr<Commons::Repositories::IBoolRepository> Create() const;

private:
    std::shared_ptr<Commons::Repositories::IRepository<bool>> m_director;
};

class CostumeChestInfoPopupLauncherFactory {
public:
    // Over the more-info popups and the Director's flag store; for each not given, the service
    // locator's is asked when a launcher is created.
    explicit CostumeChestInfoPopupLauncherFactory(
        std::shared_ptr<Social::IMoreInfoPopups> popups = nullptr,
        std::shared_ptr<Commons::Repositories::IRepository<bool>> director = nullptr);

    // A new launcher with its own page tracker and has-seen flag. Never throws: a launch without
    // more-info popups or without a flag store ends faulted (InvalidOperationException).
    std::shared_ptr<Social::IInfoPopupLauncher> Create() const;

    // The has-seen flag the launchers set; InvalidOperationException without a flag store.
    std::shared_ptr<Commons::Repositories::IBoolRepository> CreateRepository() const;

private:
    std::shared_ptr<Social::IMoreInfoPopups> m_popups;
    std::shared_ptr<Commons::Repositories::IRepository<bool>> m_director;
};

}  // namespace Brask::Tezra::CostumeChest

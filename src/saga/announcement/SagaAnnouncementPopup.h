#pragma once
// What the start-up action uses of the saga announcement popup: a presenter made by the popup's
// factory, shown without waiting and polled until it has closed. The announcement feature
// implements them and keeps the factory in the service locator.
//
// Main thread only.

#include <memory>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Saga::Announcement {

class ISagaAnnouncementPopupPresenter {
public:
    virtual ~ISagaAnnouncementPopupPresenter() = default;
    virtual Runtime::Task<void> ShowAsync() = 0;
    // True once the popup was closed (ok or close button) and its back-out animation has ended.
    virtual bool IsClosed() const = 0;
};

class ISagaAnnouncementPopupPresenterFactory {
public:
    virtual ~ISagaAnnouncementPopupPresenterFactory() = default;
    virtual std::shared_ptr<ISagaAnnouncementPopupPresenter> Create() = 0;
};

}  // namespace Brask::Tezra::Saga::Announcement

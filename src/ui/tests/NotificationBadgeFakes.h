#pragma once
// A badge presenter that counts the visibility updates it is asked for.

#include <cstdint>

#include "runtime/tasks/Task.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::UI::Testing {

class CountingBadgePresenter final : public INotificationBadgePresenter {
public:
    void UpdateVisibility(bool) override { ++updates; }
    Runtime::Task<void> UpdateVisibilityAsync(bool) override {
        ++updates;
        return Runtime::CompletedTask();
    }
    void HideNotification() override {}
    bool GetVisibility() override { return false; }

    int32_t updates = 0;
};

}  // namespace Brask::Tezra::UI::Testing

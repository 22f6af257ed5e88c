#pragma once
// The app-tracking prompt as the saga map asks for it: the trigger that says whether the prompt may
// come after a level, and the presenter that shows it and completes after the player's answer.
// Declared here for their callers; the app-tracking feature implements them and puts them into the
// service locator. Until it does, nothing is asked and no prompt shows.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Analytics {

enum class PopupEntryPoint : int32_t {
    AfterSagaLevel = 1,
};

class IAppTrackingPopupTrigger {
public:
    virtual ~IAppTrackingPopupTrigger() = default;
    virtual bool CanTriggerForLevelNumber(int32_t levelNumber) = 0;
};

class IAppTrackingPopupPresenter {
public:
    virtual ~IAppTrackingPopupPresenter() = default;
    virtual Runtime::Task<void> PresentPopupAndWaitForInputAsync() = 0;
};

class IAppTrackingFactory {
public:
    virtual ~IAppTrackingFactory() = default;
    virtual std::shared_ptr<IAppTrackingPopupPresenter> CreatePopupPresenter(PopupEntryPoint entryPoint) = 0;
};

}  // namespace Brask::Tezra::Analytics

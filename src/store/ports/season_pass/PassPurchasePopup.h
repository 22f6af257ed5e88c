#pragma once
// What the store's purchase flow uses of the season pass's premium-pass purchase popup: made for
// an entry point, filled and shown, telling the flow that the pass was bought (after its rewards
// were handed out) or that the popup closed. The season pass subsystem implements both and puts
// the factory into the service locator; without it a season-pass product cannot be confirmed.
// The flow holds the presenter it made until the presenter raises onPopupClosed, so the presenter
// touches nothing of itself after raising it.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Store::SeasonPass {

class IPassPurchasePresenter {
public:
    virtual ~IPassPurchasePresenter() = default;
    virtual Runtime::Task<void> InitializeAsync() = 0;
    virtual void SetHandlers(std::function<void()> onPurchaseSuccess, std::function<void()> onPopupClosed) = 0;
};

class IPassPurchasePopupFactory {
public:
    virtual ~IPassPurchasePopupFactory() = default;
    virtual std::shared_ptr<IPassPurchasePresenter> Create(const std::string& entryPoint) = 0;
};

}  // namespace Brask::Tezra::Store::SeasonPass

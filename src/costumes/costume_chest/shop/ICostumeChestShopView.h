#pragma once
// What the hat-coin shop's presenter asks of its view beyond the shop's: the info button's
// handler, the event's countdown and the text shown when nothing is offered.
//
// Main thread only.

#include <functional>
#include <string>

#include "runtime/tasks/Task.h"
#include "store/shop/ShopView.h"

namespace Brask::Tezra::CostumeChest {

class ICostumeChestShopView : public virtual Shop::IShopView {
public:
    using ClickAsyncHandler = std::function<Runtime::Task<void>()>;

    // The info button's asynchronous click handler (empty: the button does nothing).
    virtual const ClickAsyncHandler& OnInfoButtonClicked() const = 0;
    virtual void SetOnInfoButtonClicked(ClickAsyncHandler handler) = 0;
    virtual void SetTimerText(const std::string& text) = 0;
    virtual void ShowShopIsEmptyText(bool show) = 0;
};

}  // namespace Brask::Tezra::CostumeChest

#pragma once
// The gem shop of the gems bar's get-more button on the map and on the start screen: it opens as
// the map's shop button (a gem shop popup flow with that entry point) through the popup-closed
// actions, so a bird key gained while the shop was open leads to the unlock popup afterwards.
// The button's layer stays busy until the shop has closed (or was refused).
//
// Main thread only.

#include <functional>
#include <memory>

namespace Brask::Tezra::Profile {
class IGUIPlayerInfo;
}
namespace Brask::Tezra::Shop {
class IGemShopFactory;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Shell {

// Starts the opening without awaiting it and answers its operation, finished once the shop has
// closed; a failure is logged and finishes it too. Without a factory a new gem shop factory is
// made. The follow-up actions are the service locator's; without them the shop alone opens.
std::shared_ptr<UI::AsyncOperation> OpenMenuGemShop(std::shared_ptr<Shop::IGemShopFactory> factory = nullptr);

// Binds the get-more button of the panel's gems bar to `onPressed` on `layer`; nothing when the
// panel, its gems bar or the bar's button is missing.
void BindGemsBarGetMoreButton(Profile::IGUIPlayerInfo* info, std::shared_ptr<UI::UIInteractionLayer> layer,
                              std::function<std::shared_ptr<UI::UIOperation>()> onPressed);

}  // namespace Brask::Tezra::Shell

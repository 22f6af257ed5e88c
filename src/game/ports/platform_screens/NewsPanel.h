#pragma once
// What the pause menu uses of the news panel, which the platform screens (above the game) build:
// a panel made under a parent on a screen's interaction layer, closed by its own button, and
// removed with or without its closing animation. The composition root binds the factory; with
// none bound no panel is shown.
//
// Main thread only.

#include <functional>
#include <memory>

#include "platform/events/NewsEvents.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Platform::News {

using NewsEntryPoint = Platform::NewsEntryPoint;

class INewsPanel {
public:
    virtual ~INewsPanel() = default;
    virtual void Remove(bool animated) = 0;
};

class INewsPanelFactory {
public:
    virtual ~INewsPanelFactory() = default;
    // `onClose` runs when the panel's close button is pressed.
    virtual std::shared_ptr<INewsPanel> Create(Engine::Transform* parent, NewsEntryPoint entryPoint,
                                               std::shared_ptr<UI::UIInteractionLayer> layer,
                                               std::function<void()> onClose) = 0;
};

}  // namespace Brask::Tezra::Platform::News

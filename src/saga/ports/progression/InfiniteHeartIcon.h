#pragma once
// The infinite-hearts icon the map button carries: its presenter is made by the progression
// helpers' icon factory, which builds on the saga map. Declared here in the owner's namespace; the
// progression subsystem implements it and puts it into the service locator. While it is not there
// the icon stays as the scene left it.
//
// Main thread only.

#include <memory>

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::Rewards::UI {
class InfiniteHeartIconPresenter;
}

namespace Brask::Tezra::Progression {

class IInfiniteHeartIconFactory {
public:
    virtual ~IInfiniteHeartIconFactory() = default;
    // A presenter over the icon's scene object; the caller initialises it and tears it down.
    virtual std::shared_ptr<Rewards::UI::InfiniteHeartIconPresenter> CreatePresenter(Engine::GameObject* iconView) = 0;
};

}  // namespace Brask::Tezra::Progression

#pragma once
// What a list uses of the component that makes a scrolled grid come to rest
// with its nearest item in the middle of the view: the callback it reports
// the centred item's object to, and centring on an item at once.
//
// Main thread only.

#include <functional>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::UI::Widgets {

class IGridCenterAfterMomentum {
public:
    using CenterCallback = std::function<void(Engine::GameObject*)>;

    virtual ~IGridCenterAfterMomentum() = default;
    virtual const CenterCallback& OnCenter() const = 0;
    // Empty stops the reports.
    virtual void SetOnCenter(CenterCallback callback) = 0;
    // Centres on the item now; reports nothing.
    virtual void CenterOnInstant(Engine::Transform* regionTransform) = 0;
};

}  // namespace Brask::Tezra::UI::Widgets

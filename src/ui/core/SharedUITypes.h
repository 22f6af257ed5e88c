#pragma once
// Small types several screens share.

#include <string>

#include "ui/core/DependencyOwner.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::UI {

// What a customised (branded) popup shows.
struct CustomisedPopupData {
    std::string title;
    std::string text1;
    std::string text2;
    std::string bannerAsset;
    std::string url;
};

// A button that behaves differently while a tutorial runs.
class ITutorialButton {
public:
    virtual ~ITutorialButton() = default;
    virtual void SetInTutorialMode(bool inTutorial) = 0;
    virtual Engine::GameObject* SceneObject() const = 0;
};

// An element that stays hidden or disabled while any holder of a dependency
// wants it so. A holder is known by its identity token (DependencyOwner.h).
class IElementWithDependencies {
public:
    virtual ~IElementWithDependencies() = default;
    virtual void AddDependency(DependencyOwner obj, bool animate) = 0;
    virtual void RemoveDependency(DependencyOwner obj, bool animate) = 0;
    virtual bool HasDependency(const DependencyOwner& obj) const = 0;
    virtual void ToggleAllDependencies(bool isEnabled, bool animate) = 0;
};

}  // namespace Brask::Tezra::UI

#pragma once
// What the saga map uses of the feature unlocker, which the home and social subsystem (above the
// saga) serves: for a level's feature-unlock pickup it shows the feature-unlock popup, waits until
// it is closed and then runs the end action. The composition root binds the factory in the service
// locator; while none is bound the map shows the saga's own feature-unlock popup the same way.
//
// Main thread only.

#include <functional>
#include <memory>

#include "player/sections/saga/ILevelResources.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Level {
class LevelProxy;
}

namespace Brask::Tezra::Social {

class IFeatureUnlocker {
public:
    virtual ~IFeatureUnlocker() = default;
    // `onEndAction` may be empty.
    virtual Runtime::Task<void> UnlockFeature(std::function<void()> onEndAction) = 0;
};

class IFeatureUnlockerFactory {
public:
    virtual ~IFeatureUnlockerFactory() = default;
    virtual std::shared_ptr<IFeatureUnlocker> Create(std::shared_ptr<Level::LevelProxy> level,
                                                     Levels::LevelPickup pickup) = 0;
};

}  // namespace Brask::Tezra::Social

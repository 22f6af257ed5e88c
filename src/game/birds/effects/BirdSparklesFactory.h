#pragma once
// The cosmetic sparkle trail of a bird: BirdSparklesFactory makes it from the sparkle template the
// provider gives for the bird, under the bird's object.
//
// IBirdSparklesProvider is a stand-in of the season pass, which answers for the
// birds whose sparkle resource the player owns; until then nothing provides one.
//
// Main thread only.

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Gameplay::VFX {

struct BirdSparkles {
    std::string birdId;
    // Object template of the trail.
    Engine::Ref<Engine::GameObject> sparklesPrefab;
};

class IBirdSparklesProvider {
public:
    virtual ~IBirdSparklesProvider() = default;
    virtual Runtime::Task<void> Initialize() = 0;
    // False when the bird has no sparkles.
    virtual bool TryGet(const std::string& birdId, BirdSparkles& sparkles) const = 0;
};

class BirdSparklesFactory {
public:
    explicit BirdSparklesFactory(std::shared_ptr<IBirdSparklesProvider> birdSparklesProvider);

    Runtime::Task<void> Initialize();
    // The trail, named "sparkle", at the parent's origin with no rotation and unit scale; none
    // when the bird has no sparkles.
    Engine::GameObject* Create(const std::string& birdId, Engine::Transform* parent) const;

private:
    std::shared_ptr<IBirdSparklesProvider> m_birdSparklesProvider;
};

}  // namespace Brask::Tezra::Gameplay::VFX

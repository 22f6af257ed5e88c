#pragma once
// Pieces of authored reward displays: the variant setter that shows the
// scene object of a reward's visual variant, the sprite setter that shows
// the sprite authored for a reward's identifier and the marker that hides a
// container's label. The handout screen's visualisations live in
// rewards/ui/handout/.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardRecords.h"

namespace Brask::Tezra::Rewards::UI {

// A reward that picks one of several looks.
class IRewardWithVisualVariant {
public:
    virtual ~IRewardWithVisualVariant() = default;
    virtual std::string GetVariantId() const = 0;
};

class IRewardDisplaySetter {
public:
    virtual ~IRewardDisplaySetter() = default;
    virtual void Init(const IReward& reward, int32_t renderQueue, const RewardDisplayContext& context) = 0;
};

// Shows the variant whose id is the reward's variant id (the first variant
// when the reward has none or no variant matches) and hides the others.
class RewardVariantDisplaySetter final : public Engine::Behaviour, public IRewardDisplaySetter {
public:
    struct Variant {
        Engine::Ref<Engine::GameObject> gameObject;
        std::string id;
    };

    std::vector<Variant> m_variants;

    void Init(const IReward& reward, int32_t renderQueue, const RewardDisplayContext& context) override;
};

// Puts the sprite authored for the reward's identifier (the first entry of
// that identifier, compared exactly) on every renderer; a reward with no
// entry leaves the renderers as they are.
class RewardWithIdentifierSpriteSetter final : public Engine::Behaviour {
public:
    struct SpriteData {
        std::string Identifier;
        std::shared_ptr<Engine::Sprite> Sprite;
    };

    std::vector<Engine::Ref<Engine::SpriteRenderer>> m_spriteRenderers;
    std::vector<SpriteData> m_sprites;

    void Initialize(const IRewardWithIdentifier& reward);
};

// A reward container that finds one among its children hides its title label.
class HideParentContainerLabel final : public Engine::Behaviour {};

}  // namespace Brask::Tezra::Rewards::UI

#pragma once
// The art of a reward on the saga map: the template
// "MapRewardArt/RewardArt_" + the reward's art id + "_Map", built into the
// active scene; a reward with an identifier sets the sprites of the art's
// RewardWithIdentifierSpriteSetter. Main thread only.

#include <memory>
#include <tuple>

#include "commons/assets/IAssetLoader.h"
#include "engine/scene/GameObject.h"
#include "rewards/core/IReward.h"

namespace Brask::Tezra::Rewards::UI {

class IMapRewardArtFactory {
public:
    virtual ~IMapRewardArtFactory() = default;
    // InvalidOperationException "Could not find MapRewardArt for " + the
    // reward type's name when there is no such template.
    virtual Engine::GameObject* Create(const IReward& reward) = 0;
};

class MapRewardArtFactory final : public IMapRewardArtFactory {
public:
    using Interfaces = std::tuple<IMapRewardArtFactory>;
    using Dependencies = std::tuple<std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader>>;

    explicit MapRewardArtFactory(std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader)
        : m_assetLoader(std::move(assetLoader)) {}

    Engine::GameObject* Create(const IReward& reward) override;

private:
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
};

}  // namespace Brask::Tezra::Rewards::UI

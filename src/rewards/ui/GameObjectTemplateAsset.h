#pragma once
// A scene-object template as an asset: the template's JSON text (the format
// of engine/content/Templates.h), built into the scene on demand.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/assets/Asset.h"
#include "engine/content/Templates.h"

namespace Brask::Tezra::Rewards::UI {

class GameObjectTemplateAsset final : public Brask::Frameworks::Assets::Asset {
public:
    using Asset::Asset;

    static std::shared_ptr<GameObjectTemplateAsset> Create(std::string name, std::vector<uint8_t> bytes) {
        return std::make_shared<GameObjectTemplateAsset>(std::move(name), std::move(bytes));
    }

    // Builds the template under `parent` (the active scene when null); the
    // template's errors propagate (engine/content/Templates.h).
    Engine::GameObject* Instantiate(Engine::Transform* parent = nullptr) const {
        const std::vector<uint8_t>& bytes = Bytes();
        return Engine::Templates::InstantiateText(std::string(bytes.begin(), bytes.end()), Name(), parent);
    }
};

}  // namespace Brask::Tezra::Rewards::UI

#pragma once
// Reads a weighted pig list from the JSON text asset at a path: an object whose "m_contents"
// holds the entries under their field names. Enumerations are read as names or numbers; absent
// keys keep their defaults. Each call loads and parses again. A missing asset, or a text that is
// not such an object, gives no list and an error line in the log.

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "game/objects/pigs/WeightedPigList.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}

namespace Brask::Tezra::Objects {

class WeightedPigListLoader final : public IWeightedPigsListLoader {
public:
    using Dependencies = std::tuple<std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader>>;
    using Interfaces = std::tuple<IWeightedPigsListLoader>;

    explicit WeightedPigListLoader(std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader);

    std::shared_ptr<const WeightedListData> Load(const std::string& filePath) override;

    // The list that the text holds; null (logged with the path) when it holds none.
    static std::shared_ptr<const WeightedListData> Parse(std::string_view text, const std::string& filePath);

private:
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
};

}  // namespace Brask::Tezra::Objects

#pragma once
// The content of a hat set's bundle as this subsystem reads it, and the checks that come first:
// downloaded bundles are outside input, so a manifest that does not read whole is no manifest,
// and a set id only becomes a file name or an asset key when it is a plain name.
//
// A texture asset holds an encoded picture (PNG or JPEG); a material asset is a JSON object
// {"Shader": <name>, "RenderQueue": <int, optional>} named after the bird or the material name.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "flock/costumes/CostumeAssets.h"

namespace Engine {
class Material;
class Texture2D;
}  // namespace Engine
namespace Brask::Frameworks::Assets {
class Asset;
}

namespace Brask::Tezra::Costumes::Assets {

constexpr const char* ManifestAssetName = "Manifest.json";
constexpr const char* LocalizationAssetName = "Localization.csv";
constexpr const char* BasicEvolutionName = "Basic";

// Non-empty and only ASCII letters, digits, '_' and '-'.
bool IsUsableSetId(std::string_view setId);

// The manifest's record, or nothing when the text is not JSON or a member has the wrong kind.
std::optional<SetEvolutions> ReadSetEvolutions(std::string_view text);
// The Id of the "Basic" entry; nothing when there is none.
std::optional<std::string> SetIdOf(const SetEvolutions& manifest);

// The line-up record of a "HatSetLineUpConfiguration" asset, or nothing when it does not read.
std::optional<HatSetLineUpConfiguration> ReadLineUpConfiguration(std::string_view text);

// The decoded picture; null, with an error line, when the bytes are no picture.
std::shared_ptr<Engine::Texture2D> DecodeTexture(const Brask::Frameworks::Assets::Asset& asset);
// The material described; null, with an error line, when the text does not describe one.
std::shared_ptr<Engine::Material> DecodeMaterial(const Brask::Frameworks::Assets::Asset& asset);

}  // namespace Brask::Tezra::Costumes::Assets

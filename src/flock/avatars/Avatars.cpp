/*
 * Turns avatar ids and resource ids into playable configurations. The provider loads the JSON
 * collection from its bundle and answers lookups from it, the parser extracts the number from a
 * resource id, and the downloader fetches the same bundle without touching the stored collection.
 * Until a collection is stored, lookups by number give no avatar and the id list is empty.
 */
#include "flock/avatars/Avatars.h"

#include <charconv>
#include <exception>
#include <utility>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetDownloader.h"
#include "commons/assets/IBundledAssetLookup.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Task.h"
#include "server/model/common/CommonsConfig.h"

namespace Brask::Tezra::Flock::Avatars {

TEZRA_JSON_RECORD_IMPL(AvatarBlueprint)

std::optional<AvatarConfiguration> AvatarsCollection::GetAvatar(int32_t id) const {
    // The id alone picks the list: 12 looks for the sprite "portrait12", 5001 searches the
    // animated avatars. An unknown animated id gives none without a log line, unlike a missing
    // portrait.
    if (id < GameServer::Common::CommonsConfig::PlayerConfig::AnimatedAvatarBase) return GetStaticAvatar(id);
    for (const AvatarConfiguration& avatar : m_animatedAvatars)
        if (avatar.id == id) return avatar;
    return std::nullopt;
}

std::optional<AvatarConfiguration> AvatarsCollection::GetStaticAvatar(int32_t id) const {
    const std::string name = "portrait" + std::to_string(id);
    for (const std::string& sprite : m_staticAvatars) {
        // Wraps the still sprite as a one-frame animation, so callers handle both kinds of avatar
        // alike.
        if (sprite == name) return AvatarConfiguration{id, 30, {AvatarAnimationFrame{sprite, 1}}};
    }
    Engine::Debug::LogError("The avatars collection has no portrait " + name + " for avatar " + std::to_string(id));
    return std::nullopt;
}

// Keeps the collection's order, and repeats an id that is listed twice.
std::vector<int32_t> AvatarsCollection::GetAllAnimatedAvatarIds() const {
    std::vector<int32_t> ids;
    for (const AvatarConfiguration& avatar : m_animatedAvatars) ids.push_back(avatar.id);
    return ids;
}

int32_t AvatarIdParser::Parse(const std::string& resourceId) {
    if (resourceId.find("Avatar") == std::string::npos)
        throw Runtime::InvalidOperationException("Cannot parse an avatar id from a non-avatar resource: " + resourceId);
    const auto dash = resourceId.find('-');
    if (dash != std::string::npos) {
        // Cuts at the second dash, so "Avatar-5003-x" yields "5003". The part can therefore never
        // hold a minus sign, and "Avatar--5" leaves it empty and ends in the exception.
        const auto end = resourceId.find('-', dash + 1);
        const std::string part =
            resourceId.substr(dash + 1, end == std::string::npos ? std::string::npos : end - dash - 1);
        int32_t id = 0;
        const char* first = part.data();
        const char* last = part.data() + part.size();
        // from_chars does not accept a leading plus, so it is skipped by hand.
        if (!part.empty() && *first == '+') ++first;
        const auto result = std::from_chars(first, last, id);
        // The whole part must be a number: "50a" stops before the end and a value too large for
        // int32_t sets an error, and both fall through to the throw.
        if (first != last && result.ec == std::errc() && result.ptr == last) return id;
    }
    throw Runtime::InvalidOperationException("Error when parsing the avatar id from resource id: " + resourceId);
}

AvatarAssetConfigurationProvider::AvatarAssetConfigurationProvider(
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IBundledAssetLookup> assetProvider)
    : m_assetProvider(std::move(assetProvider)) {}

Runtime::Task<void> AvatarAssetConfigurationProvider::LoadAvatarBundleAsync() {
    // No look-up: the bundle cannot be there yet, which is how every start without it looks.
    if (!m_assetProvider) co_return;
    std::pair<bool, std::shared_ptr<::Brask::Frameworks::Assets::TextAsset>> found =
        co_await m_assetProvider->TryGetAssetAsync<::Brask::Frameworks::Assets::TextAsset>(AVATAR_CONFIG_ASSET,
                                                                                           BUNDLE_NAME);
    // Not finding the asset leaves an earlier collection in place.
    if (!found.first) co_return;
    try {
        // The pointer is assigned only after the whole text has been deserialized, so a throw
        // cannot leave a half-read collection behind.
        m_collection = std::make_shared<const AvatarsCollection>(
            Runtime::Json::Deserialize<AvatarsCollection>(found.second->Text()));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The avatars collection does not read: ") + Runtime::MessageOf(error));
    }
}

std::optional<AvatarConfiguration> AvatarAssetConfigurationProvider::Get(int32_t avatarId) {
    return m_collection ? m_collection->GetAvatar(avatarId) : std::nullopt;
}

std::optional<AvatarConfiguration> AvatarAssetConfigurationProvider::Get(const std::string& resourceId) {
    // Parsing comes first, so a malformed resource id throws even when no collection is loaded.
    return Get(AvatarIdParser::Parse(resourceId));
}

std::vector<int32_t> AvatarAssetConfigurationProvider::GetAnimatedAvatarIds() {
    return m_collection ? m_collection->GetAllAnimatedAvatarIds() : std::vector<int32_t>{};
}

BundleDependenciesDownloader::BundleDependenciesDownloader(
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> downloader)
    : m_downloader(std::move(downloader)) {
    if (!m_downloader) throw Runtime::ArgumentNullException("downloader");
}

Runtime::Task<bool> BundleDependenciesDownloader::DownloadAsync() {
    // Shares the provider's bundle name constant, so the download and the later load cannot drift
    // apart.
    return m_downloader->TryDownloadAssetBundleAsync(AvatarAssetConfigurationProvider::BUNDLE_NAME);
}

}  // namespace Brask::Tezra::Flock::Avatars

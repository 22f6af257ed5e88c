#pragma once
// The player's avatars: ids below 5000 are still portraits (sprites named "portrait<id>"), ids from
// 5000 on short looping animations. Both come in the bundle "avatars", whose collection asset
// "AvatarsCollection.asset" is JSON:
//   {"m_staticAvatars": ["portrait1", ...],
//    "m_animatedAvatars": [{"id": 5001, "framerate": 10, "avatarFrames": [{"sprite": "a", "frames": 2}]}]}
// A sprite is named by its sprite name in the widget toolkit.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Frameworks::Assets::AssetBundles {
class IAssetDownloader;
class IBundledAssetLookup;
}

namespace Brask::Tezra::Flock::Avatars {

struct AvatarAnimationFrame {
    std::string sprite;
    // How many display frames the sprite is held.
    int32_t frames = 1;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("sprite", s.sprite);
        v("frames", s.frames);
    }
};

struct AvatarConfiguration {
    int32_t id = 0;
    // Display frames per second.
    int32_t framerate = 0;
    std::vector<AvatarAnimationFrame> avatarFrames;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("id", s.id);
        v("framerate", s.framerate);
        v("avatarFrames", s.avatarFrames);
    }
};

struct AvatarsCollection {
    std::vector<std::string> m_staticAvatars;
    std::vector<AvatarConfiguration> m_animatedAvatars;

    // The still avatar below 5000, else the first animated avatar of that id; none when missing.
    std::optional<AvatarConfiguration> GetAvatar(int32_t id) const;
    // The sprite "portrait<id>" as one frame held 1 display frame at framerate 30. None, with an
    // error line, when the collection has no such sprite.
    std::optional<AvatarConfiguration> GetStaticAvatar(int32_t id) const;
    std::vector<int32_t> GetAllAnimatedAvatarIds() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_staticAvatars", s.m_staticAvatars);
        v("m_animatedAvatars", s.m_animatedAvatars);
    }
};

// The game server's blueprint of an avatar, by its string id.
class AvatarBlueprint : public ::Brask::Commons::System::DataAccess::RepositoryItemBase<std::string> {
public:
    std::string Description;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<std::string>::JsonFields(v, s);
        v("Description", s.Description);
    }
};
TEZRA_JSON_RECORD(AvatarBlueprint);

// Sent on the global event bus when the player confirms another avatar.
struct PlayerAvatarChangedEvent {
    int32_t AvatarId = 0;
    int32_t PreviousAvatarId = 0;
};

class AvatarIdParser {
public:
    // The number after the first "-" of an avatar resource id ("Avatar-5003" gives 5003).
    // InvalidOperationException "Cannot parse an avatar id from a non-avatar resource: <id>" without
    // "Avatar", and "Error when parsing the avatar id from resource id: <id>" without a number there.
    static int32_t Parse(const std::string& resourceId);
};

class IAvatarAssetConfigurationProvider {
public:
    virtual ~IAvatarAssetConfigurationProvider() = default;
    virtual Runtime::Task<void> LoadAvatarBundleAsync() = 0;
    virtual std::optional<AvatarConfiguration> Get(int32_t avatarId) = 0;
    virtual std::optional<AvatarConfiguration> Get(const std::string& resourceId) = 0;
    virtual std::vector<int32_t> GetAnimatedAvatarIds() = 0;
};

// Loads the collection from the bundle and answers lookups from the last one loaded.
class AvatarAssetConfigurationProvider final : public IAvatarAssetConfigurationProvider {
public:
    static constexpr const char* BUNDLE_NAME = "avatars";
    static constexpr const char* AVATAR_CONFIG_ASSET = "AvatarsCollection.asset";

    // Without an asset lookup nothing is loaded, and nothing is said: the bundle is optional.
    explicit AvatarAssetConfigurationProvider(
        std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IBundledAssetLookup> assetProvider);

    // A collection that is found but does not read is logged and the stored one kept.
    Runtime::Task<void> LoadAvatarBundleAsync() override;
    std::optional<AvatarConfiguration> Get(int32_t avatarId) override;
    // The parser's errors for a resource id that names no avatar.
    std::optional<AvatarConfiguration> Get(const std::string& resourceId) override;
    std::vector<int32_t> GetAnimatedAvatarIds() override;

    // For the loader and tests: the collection answers from now on.
    void SetCollection(std::shared_ptr<const AvatarsCollection> collection) { m_collection = std::move(collection); }

private:
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IBundledAssetLookup> m_assetProvider;
    std::shared_ptr<const AvatarsCollection> m_collection;
};

// Downloads the "avatars" bundle; the launch sequence loads the collection again when it succeeds.
class BundleDependenciesDownloader {
public:
    explicit BundleDependenciesDownloader(
        std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> downloader);
    // Whether the download succeeded.
    Runtime::Task<bool> DownloadAsync();

private:
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> m_downloader;
};

}  // namespace Brask::Tezra::Flock::Avatars

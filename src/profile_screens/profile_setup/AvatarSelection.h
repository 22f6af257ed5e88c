#pragma once
// What the avatar selection popup lists and remembers: a section of special avatars (ids from the
// server's avatar rewards, rows of four, then one locked empty row) followed by one row per saga
// chapter, at most kAvatarChapters, unlocked up to the chapter of the last unlocked level. The
// choice is announced with PlayerAvatarChangedEvent when the popup closes; nothing is saved here.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "profile/profile_popup/AvatarRows.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Profile {

// Avatar ids from here up are special avatars that must be owned.
inline constexpr int32_t kAnimatedAvatarBase = 5000;
// Chapters that have avatar icons.
inline constexpr int32_t kAvatarChapters = 51;

// The identifiers as integers, ascending. One that is not an integer is skipped and reported once
// through `skipped`.
std::vector<int32_t> ParseAvatarRewardIds(const std::vector<std::string>& identifiers,
                                          const std::function<void(const std::string& identifier)>& skipped);
// The index of the first chapter by which `lastUnlockedLevel` levels are reached; the chapter count
// when none is.
int32_t LatestChapterIndex(const std::vector<int32_t>& levelsPerChapter, int32_t lastUnlockedLevel);

class AvatarSelection {
public:
    struct Services {
        // The special avatar has been bought or rewarded.
        std::function<bool(int32_t avatarId)> HasPurchasedAvatar;
        // The advisor bird says the localised key for the seconds.
        std::function<void(const std::string& key, float seconds)> Advise;
        // PlayerAvatarChangedEvent goes out.
        std::function<void(int32_t avatarId, int32_t previousAvatarId)> AvatarChanged;
    };

    AvatarSelection(int32_t initialAvatarId, Engine::GameObject* marker, Services services);

    std::vector<std::shared_ptr<UI::Widgets::BaseInfiniteElementData>> BuildRows(
        const std::vector<int32_t>& specialIds, int32_t chapterCount, int32_t latestChapter,
        const std::shared_ptr<UI::UIInteractionLayer>& layer);

    // An unowned special avatar is refused with "Unique-Avatar-Find" for 2 s; otherwise it becomes
    // the choice and the marker moves onto the icon.
    void OnAvatarSelected(int32_t avatarId, Engine::Transform* icon);
    // A pooled icon now shows `avatarId`: the marker leaves it when it showed the choice before;
    // answers whether the icon shows the choice.
    bool OnIconRefresh(int32_t avatarId, Engine::Transform* icon);
    // OK announces the choice; back announces the initial avatar.
    void Confirm();
    void Abandon();

    int32_t InitialAvatarId() const noexcept { return m_initialAvatarId; }
    int32_t SelectedAvatarId() const noexcept { return m_selectedAvatarId; }

private:
    int32_t m_initialAvatarId;
    int32_t m_selectedAvatarId;
    Engine::Ref<Engine::GameObject> m_marker;
    Services m_services;
};

}  // namespace Brask::Tezra::Profile

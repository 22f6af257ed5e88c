#pragma once
// The avatar selection list's rows: GUIChapterIconsRow is a pooled list row of four icons, each a
// GUIChapterIcon with a picture and a GUIAvatarButton. A row lists either the four avatars of one
// chapter (4 x chapter index onwards) or up to four special avatars given by id.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Label.h"
#include "profile/profile_popup/GUIPhotoOrAvatarWidget.h"
#include "ui/core/Button.h"
#include "ui/widgets/InfiniteListPopulator.h"

namespace Brask::Tezra::UI {
class UICoordinator;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Profile {

using AvatarSelectionCallback = std::function<void(int32_t avatarId, Engine::Transform* icon)>;
// Whether the icon now showing `avatarId` is the selected one.
using AvatarRefreshCallback = std::function<bool(int32_t avatarId, Engine::Transform* icon)>;

class GUIAvatarButton : public KXBehaviour {
public:
    // The button takes clicks exactly when not locked; a click reports the id.
    void InitButton(int32_t id, std::shared_ptr<UI::UIInteractionLayer> layer, UI::GUI::AnimatedButton* iconButton,
                    bool locked, AvatarSelectionCallback action,
                    std::shared_ptr<UI::UICoordinator> coordinator = nullptr);
    // Reports the id with the button's transform; an operation already finished.
    std::shared_ptr<UI::UIOperation> NotifySelected();
    int32_t Id() const noexcept { return m_id; }

private:
    int32_t m_id = 0;
    Engine::Ref<UI::GUI::AnimatedButton> m_iconButton;
    AvatarSelectionCallback m_selectionAction;
};

// One icon of a row, set in the editor.
class GUIChapterIcon : public KXBehaviour {
public:
    Engine::Ref<GUIPhotoOrAvatarWidget> m_photoOrAvatar;
    Engine::Ref<GUIAvatarButton> m_avatarButton;
    Engine::Ref<UI::GUI::AnimatedButton> m_button;
    Engine::Ref<Engine::BoxCollider> m_collider;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_photoOrAvatar", s.m_photoOrAvatar);
        v("m_avatarButton", s.m_avatarButton);
        v("m_button", s.m_button);
        v("m_collider", s.m_collider);
    }
};

class ChapterIconsRowElementData : public UI::Widgets::BaseInfiniteElementData {
public:
    int32_t IconStartIndex = 0;
    bool Locked = false;
    int32_t VisibleIcons = 4;
    std::shared_ptr<UI::UIInteractionLayer> Layer;
    AvatarSelectionCallback SelectionCallback;
    AvatarRefreshCallback OnRefresh;
    // The ids of a row of special avatars; none for a chapter row.
    std::optional<std::vector<int32_t>> AnimatedAvatarIds;
};

class GUIChapterIconsRow : public UI::Widgets::InfiniteItemBehavior {
public:
    struct Services {
        std::function<std::string(const std::string& key)> Localize;
        std::function<bool()> IsConnectedToFacebook;
        std::shared_ptr<UI::UICoordinator> Coordinator;
    };
    void SetServices(Services services) {
        m_services = std::move(services);
        m_resolved = false;
    }

    void Refresh(const std::shared_ptr<UI::Widgets::BaseInfiniteElementData>& data) override;

    // Set in the editor.
    Engine::Ref<Engine::Widgets::Label> m_chapterLockedText;
    Engine::Ref<Engine::Widgets::Label> m_uniqueAvatarText;
    std::vector<Engine::Ref<GUIChapterIcon>> m_icons;
    float m_lockedAlpha = 0.4f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::Widgets::InfiniteItemBehavior::SceneFields(v, s);
        v("m_chapterLockedText", s.m_chapterLockedText);
        v("m_uniqueAvatarText", s.m_uniqueAvatarText);
        v("m_icons", s.m_icons);
        v("m_lockedAlpha", s.m_lockedAlpha);
    }

    int32_t StartIconIndex() const noexcept { return m_startIconIndex; }

private:
    void Resolve();

    Services m_services;
    bool m_resolved = false;
    int32_t m_startIconIndex = 0;
};

// Raised by a special avatar's animation; carries the avatar key.
struct OnSetAnimatedAvatarEventArgs {
    int32_t key = 0;
};

void RegisterAvatarRowComponents();

}  // namespace Brask::Tezra::Profile

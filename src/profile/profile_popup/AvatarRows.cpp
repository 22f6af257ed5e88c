/*
 * Fills a reused list row with avatar icons and turns a click on one into a selection callback.
 * Refresh takes the row's element data and sets picture, button and visibility for each icon, then
 * the captions, and last the special case of the photo slot. InitButton stores the id and callback
 * that NotifySelected reports, so a button speaks for the avatar of the latest Refresh.
 */
#include "profile/profile_popup/AvatarRows.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "player/controller/PlayerController.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Profile {

void GUIAvatarButton::InitButton(int32_t id, std::shared_ptr<UI::UIInteractionLayer> layer,
                                 UI::GUI::AnimatedButton* iconButton, bool locked, AvatarSelectionCallback action,
                                 std::shared_ptr<UI::UICoordinator> coordinator) {
    m_id = id;
    m_selectionAction = std::move(action);
    m_iconButton = Engine::Ref<UI::GUI::AnimatedButton>(iconButton);
    // Id and callback are stored before this exit, so NotifySelected still works without an icon
    // button and then reports this component's own transform.
    if (iconButton == nullptr) return;
    iconButton->SetClickDelegate(
        std::move(layer), [this] { return NotifySelected(); }, std::move(coordinator));
    iconButton->SetEnabled(!locked, true);
}

std::shared_ptr<UI::UIOperation> GUIAvatarButton::NotifySelected() {
    UI::GUI::AnimatedButton* button = m_iconButton.Get();
    if (m_selectionAction) m_selectionAction(m_id, button != nullptr ? button->Transform() : Transform());
    return std::make_shared<UI::FinishedOperation>();
}

// Fills only the services left empty, once until SetServices clears the flag. Without a
// localization adapter the key itself is shown.
void GUIChapterIconsRow::Resolve() {
    if (m_resolved) return;
    m_resolved = true;
    if (!m_services.Localize) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        m_services.Localize = [localization](const std::string& key) {
            return localization ? localization->Get(key) : key;
        };
    }
    if (!m_services.IsConnectedToFacebook) {
        // Looks the player up on each call, so a later connection is noticed; no player counts as
        // not connected.
        m_services.IsConnectedToFacebook = [] {
            auto player = ::ServiceLocator<Player::PlayerController>::Service();
            return player && player->IsConnectedToFacebook();
        };
    }
}

// Data of another type leaves the row untouched.
void GUIChapterIconsRow::Refresh(const std::shared_ptr<UI::Widgets::BaseInfiniteElementData>& base) {
    auto data = std::dynamic_pointer_cast<ChapterIconsRowElementData>(base);
    if (!data) return;
    Resolve();
    m_startIconIndex = data->IconStartIndex;
    // The row may last have shown the photo slot with its collider off, so it is turned on again
    // before anything else.
    if (!m_icons.empty())
        if (GUIChapterIcon* first = m_icons[0].Get(); first && first->m_collider.Get())
            first->m_collider.Get()->SetEnabled(true);

    const bool chapterRow = !data->AnimatedAvatarIds.has_value();
    for (size_t i = 0; i < m_icons.size(); ++i) {
        GUIChapterIcon* icon = m_icons[i].Get();
        if (icon == nullptr) continue;
        // In a chapter row starting at 8, icon 2 shows avatar 10. In a special row, icons beyond
        // the id list get avatar 1 as a filler; it is VisibleIcons that hides them, not the list's
        // length.
        int32_t avatarId = data->IconStartIndex + static_cast<int32_t>(i);
        if (!chapterRow) avatarId = i < data->AnimatedAvatarIds->size() ? (*data->AnimatedAvatarIds)[i] : 1;
        if (GUIPhotoOrAvatarWidget* picture = icon->m_photoOrAvatar.Get()) {
            // The empty user id keeps SetUserImage on its avatar branch, so no photo is requested
            // here.
            picture->SetUserImage(std::string(), avatarId, 1);
            picture->SetAlphaTexture(data->Locked ? m_lockedAlpha : 1.0f);
        }
        GUIAvatarButton* button = icon->m_avatarButton.Get();
        if (button != nullptr)
            button->InitButton(avatarId, data->Layer, icon->m_button.Get(), data->Locked, data->SelectionCallback,
                               m_services.Coordinator);
        icon->GameObject()->SetActive(static_cast<int32_t>(i) < data->VisibleIcons);
        // Comes after InitButton so that the button reports its new id. OnRefresh is asked for
        // every icon present, even one without a button; a yes passes the selection on with the
        // transform that now shows it.
        if (data->OnRefresh && data->OnRefresh(avatarId, icon->Transform()) && button != nullptr)
            button->NotifySelected();
    }

    if (chapterRow) {
        if (Engine::Widgets::Label* unique = m_uniqueAvatarText.Get()) unique->GameObject()->SetActive(false);
        if (Engine::Widgets::Label* locked = m_chapterLockedText.Get()) {
            locked->GameObject()->SetActive(data->Locked);
            // The index counts from 0 and the text keys from 1: index 0 reads "Chapter-Name-1".
            locked->SetText(m_services.Localize("Avatar-Unlock-Chapter-Text") + " " +
                            m_services.Localize("Chapter-Name-" + std::to_string(data->DataListIndex + 1)));
        }
    } else {
        if (Engine::Widgets::Label* locked = m_chapterLockedText.Get()) locked->GameObject()->SetActive(false);
        if (Engine::Widgets::Label* unique = m_uniqueAvatarText.Get()) {
            unique->GameObject()->SetActive(false);
            unique->SetText(m_services.Localize("Unique-Avatar-Generic"));
        }
    }

    // Avatar 0 is the photo slot: without a social connection it cannot be picked.
    if (chapterRow && data->IconStartIndex == 0 && !m_icons.empty() && !m_services.IsConnectedToFacebook()) {
        // Has to follow the loop, which sets the first picture's alpha from Locked alone and would
        // undo the dimming.
        if (GUIChapterIcon* first = m_icons[0].Get()) {
            if (Engine::BoxCollider* collider = first->m_collider.Get()) collider->SetEnabled(false);
            if (GUIPhotoOrAvatarWidget* picture = first->m_photoOrAvatar.Get()) picture->SetAlphaTexture(m_lockedAlpha);
        }
    }
}

void RegisterAvatarRowComponents() {
    Engine::ComponentRegistry::Register<GUIAvatarButton>("GUIAvatarButton");
    (void)UI::TypeRef::Of<GUIAvatarButton>();
    Engine::ComponentRegistry::Register<GUIChapterIcon>("GUIChapterIcon");
    (void)UI::TypeRef::Of<GUIChapterIcon>();
    Engine::ComponentRegistry::Register<GUIChapterIconsRow>("GUIChapterIconsRow");
    (void)UI::TypeRef::Of<GUIChapterIconsRow>();
}

}  // namespace Brask::Tezra::Profile

#pragma once
// The profile picture picker of the profile setup: special avatars, then the chapters' avatars,
// in a pooled list of rows of four. OK announces the choice, the back key the initial avatar;
// the profile setup saves it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Panel.h"
#include "profile_screens/profile_setup/AvatarSelection.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"
#include "ui/widgets/InfiniteListPopulator.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Profile {

class GUIAvatarSelectionPopup : public UI::GUIPopup {
public:
    // What the popup reads; each left empty is the service locator's at Init where one exists.
    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::function<int32_t()> PlayerAvatarId;
        // The raw identifiers of the server's avatar rewards.
        std::function<std::vector<std::string>()> AvatarRewardIdentifiers;
        // The number of levels of each chapter of the level catalogue, in order.
        std::function<std::vector<int32_t>()> LevelsPerChapter;
        std::function<int32_t()> LastUnlockedLevel;
        // Clears the "new avatar" mark of the saved reward data.
        std::function<void()> ClearUnseenAvatars;
        std::function<bool(int32_t avatarId)> HasPurchasedAvatar;
        std::function<void(const std::string& key, float seconds)> Advise;
        std::function<void(const std::string& line)> Log;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;

    std::shared_ptr<UI::UIOperation> OnOkButtonPressed();
    // The saved "new avatar" mark goes; Init does this once the rows are listed.
    void ClearAvatarNotification();
    AvatarSelection* Selection() const { return m_selection.get(); }
    int32_t ChapterCount() const noexcept { return m_chapterCount; }
    int32_t LatestChapter() const noexcept { return m_latestChapter; }

    // Set in the editor.
    Engine::Ref<UI::Widgets::InfiniteListPopulator> m_avatarViewPopulator;
    Engine::Ref<UI::GUI::Button> m_okButton;
    Engine::Ref<Engine::GameObject> m_selectedAvatarMarker;
    Engine::Ref<Engine::Widgets::Panel> m_dialogPanel;
    Engine::Ref<Engine::Widgets::Panel> m_scrollViewPanel;
    int32_t m_availableChaptersWithIcons = kAvatarChapters;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_avatarViewPopulator", s.m_avatarViewPopulator);
        v("m_okButton", s.m_okButton);
        v("m_selectedAvatarMarker", s.m_selectedAvatarMarker);
        v("m_dialogPanel", s.m_dialogPanel);
        v("m_scrollViewPanel", s.m_scrollViewPanel);
        v("m_availableChaptersWithIcons", s.m_availableChaptersWithIcons);
    }

    // The rows for the services' data; also what Init shows.
    std::vector<std::shared_ptr<UI::Widgets::BaseInfiniteElementData>> BuildRows();

private:
    void ResolveServices();
    void SendAvatarChanged(int32_t avatarId, int32_t previousAvatarId);

    Services m_services;
    std::unique_ptr<AvatarSelection> m_selection;
    int32_t m_chapterCount = 0;
    int32_t m_latestChapter = 0;
    bool m_closing = false;
};

void RegisterAvatarSelectionComponents();

}  // namespace Brask::Tezra::Profile

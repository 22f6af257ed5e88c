#pragma once
// The save-conflict popup: when the device copy and the cloud copy of the player document disagree
// and the merge chain leaves the choice to the player, it shows what each copy is ahead in, side by
// side, with a button under each column. A button puts its copy into the outcome, hands the outcome
// to the selection callback and closes the popup.
//
// The merge chain waits for that callback, so the popup cannot be left without a choice: its back
// button is hidden and the back key does nothing while it is open.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "player/storage/PlayerDataMerge.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
}

namespace Brask::Tezra::Profile {

// One difference of a column: an icon by entry id and the entry's text.
class GUIPlayerDataDiffElement : public KXBehaviour {
public:
    struct DiffIconEntry {
        std::string Id;
        std::string SpriteId;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("Id", s.Id);
            v("SpriteId", s.SpriteId);
        }
    };

    // The first icon entry of `entryId` gives the sprite (none keeps the template's); the label shows
    // `text` as it stands.
    void Init(const std::string& entryId, const std::string& text);

    // Set in the object template.
    std::vector<DiffIconEntry> m_diffIcons;
    Engine::Ref<Engine::Widgets::Sprite> m_icon;
    Engine::Ref<Engine::Widgets::Label> m_label;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_diffIcons", s.m_diffIcons);
        v("m_icon", s.m_icon);
        v("m_label", s.m_label);
    }
};

class GUIPlayerDataResolver : public UI::GUIPopup {
public:
    // The most rows a column lists.
    static constexpr int32_t MAX_ROWS_PER_COLUMN = 2;

    struct InitContext : UI::GUIPopup::InitContextBase {
        InitContext(Player::Storage::PlayerDataMergeOutcome outcome, Player::Storage::MergeDoneCallback callback,
                    bool showDebugInformation)
            : ShowDebugInformation(showDebugInformation),
              Outcome(std::move(outcome)),
              SelectionCallback(std::move(callback)) {
            HideBackButton = true;
        }
        bool ShowDebugInformation = false;
        Player::Storage::PlayerDataMergeOutcome Outcome;
        Player::Storage::MergeDoneCallback SelectionCallback;
    };

    // The context must be an InitContext (else InvalidCastException). The back button stays hidden
    // whatever the context says.
    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    // The player has to choose a copy: the back key is ignored.
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;

    std::shared_ptr<UI::UIOperation> OnLocalButtonClicked();
    std::shared_ptr<UI::UIOperation> OnCloudButtonClicked();

    // The debug window's values of a document, one per line.
    static std::string DebugValues(const PlayerData* data);

    // Set in the editor.
    Engine::Ref<GUIPlayerDataDiffElement> m_rowTemplate;
    Engine::Ref<UI::GUI::Button> m_localButton;
    Engine::Ref<UI::GUI::Button> m_cloudButton;
    Engine::Ref<Engine::Widgets::Grid> m_localGrid;
    Engine::Ref<Engine::Widgets::Grid> m_cloudGrid;
    Engine::Ref<Engine::GameObject> m_debugWindowLocal;
    Engine::Ref<Engine::GameObject> m_debugAutoSelectedLocal;
    Engine::Ref<Engine::Widgets::Label> m_debugAutoReasonLocal;
    Engine::Ref<Engine::Widgets::Label> m_debugValuesLocal;
    Engine::Ref<Engine::GameObject> m_debugWindowCloud;
    Engine::Ref<Engine::GameObject> m_debugAutoSelectedCloud;
    Engine::Ref<Engine::Widgets::Label> m_debugAutoReasonCloud;
    Engine::Ref<Engine::Widgets::Label> m_debugValuesCloud;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_rowTemplate", s.m_rowTemplate);
        v("m_localButton", s.m_localButton);
        v("m_cloudButton", s.m_cloudButton);
        v("m_localGrid", s.m_localGrid);
        v("m_cloudGrid", s.m_cloudGrid);
        v("m_debugWindowLocal", s.m_debugWindowLocal);
        v("m_debugAutoSelectedLocal", s.m_debugAutoSelectedLocal);
        v("m_debugAutoReasonLocal", s.m_debugAutoReasonLocal);
        v("m_debugValuesLocal", s.m_debugValuesLocal);
        v("m_debugWindowCloud", s.m_debugWindowCloud);
        v("m_debugAutoSelectedCloud", s.m_debugAutoSelectedCloud);
        v("m_debugAutoReasonCloud", s.m_debugAutoReasonCloud);
        v("m_debugValuesCloud", s.m_debugValuesCloud);
    }

private:
    void FillColumn(Engine::Widgets::Grid* grid, const std::vector<Player::Storage::PlayerDataHeuristicEntry>& own,
                    const std::vector<Player::Storage::PlayerDataHeuristicEntry>& other, bool localTexts);
    void ShowDebugInformation();
    void HideDebugInformation();
    std::shared_ptr<UI::UIOperation> Choose(bool local);

    std::shared_ptr<InitContext> m_context;
    bool m_chosen = false;
};

// The popup the merge chain shows, from its template on the UI core's popup stack. Without a stack
// or a template it cannot ask: it logs an error and keeps the device copy, so that the merge chain
// does not wait for ever.
class PlayerDataResolverPopup final : public Player::Storage::IPlayerDataResolverPopup {
public:
    static constexpr const char* TEMPLATE = "UI/Profile/GUIPlayerDataResolver";

    // Left empty, the UI core of the service locator gives the stack.
    explicit PlayerDataResolverPopup(std::function<UI::IFullScreenPopupStack*()> popupStack = {});
    void Show(Player::Storage::PlayerDataMergeOutcome outcome, Player::Storage::MergeDoneCallback onDone,
              bool showDebugInformation) override;

private:
    std::function<UI::IFullScreenPopupStack*()> m_popupStack;
};

void RegisterSaveConflictComponents();

}  // namespace Brask::Tezra::Profile

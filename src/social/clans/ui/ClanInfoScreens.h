#pragma once
// The clan lobby screens where a player chooses or manages a clan: the join-or-create screen (the
// first press of join or create switches on, later presses do nothing) and the clan info screen
// (description, open or closed membership and badge, edited by a leader or co-leader and saved
// through the clan controller). Also the pure rules of the age and badge choices.
//
// The description that is saved, and that the change test compares, is the input's text: the label
// shows a prompt while the description is empty, and that prompt is never saved.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/TextInput.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/clans/Clan.h"
#include "server/model/common/RegionConfig.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "social/clans/ui/ClanLobbyFrame.h"
#include "social/clans/ui/ClanPopups.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/GUIPopup.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/widgets/CardWidgets.h"
#include "ui/widgets/InfiniteListPopulator.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::Social {

// The age choice: 1 to MaxAge; an age below 2 selects 1; the last reads "60+".
struct ClanAgeChoice {
    static constexpr int32_t MaxAge = 60;
    static int32_t Selected(int32_t requested) { return requested < 2 ? 1 : requested; }
    static std::string Label(int32_t age) { return std::to_string(age) + (age == MaxAge ? "+" : ""); }
};

// The badge list's rows: four badges per row over the template's count plus one.
struct ClanBadgeRow {
    int32_t DataListIndex = 0;
    int32_t IconStartIndex = 0;
    int32_t MaxNumberOfIcons = 0;
};
std::vector<ClanBadgeRow> ClanBadgeRows(int32_t templateBadgeCount);

// A row of the badge list as the list shows it (DataListIndex is the row number).
struct BadgeIconsRowElementData final : UI::Widgets::BaseInfiniteElementData {
    int32_t IconStartIndex = 0;
    int32_t MaxNumberOfIcons = 0;
    std::shared_ptr<UI::UIInteractionLayer> Layer;
};
// The badge list's row item (filled by the badge popup's list).
class GUIClanBadgeIconsRow final : public UI::Widgets::InfiniteItemBehavior {};

// The region choice's list. Regions whose SortKey is 7 are countries, ordered by name with the
// collation of the language's culture; the others are regions, ordered by SortKey. Every record is
// renamed with the localised "Region-Name-" + its Id (the caller's records too); with the any
// option a new "ANY" region named by "Clan-Search-Any" (UtcOffset 0, SortKey 100) comes first,
// then the regions, then the countries.
struct ClanRegionChoice {
    using Region = GameServer::Common::Models::Configs::Region;
    static constexpr int32_t CountrySortKey = 7;
    // The culture of a supported language's number (English and any other: "en-US").
    static const char* LanguageCode(int32_t supportedLanguage);
    static std::vector<Region> Items(std::vector<Region>& regions, const std::string& languageCode, bool addAnyOption,
                                     const std::function<std::string(const std::string&)>& localize);
};

// Sent when a badge is picked.
struct ClanBadgeChangedEventArgs {
    int32_t From = 0;
    int32_t To = 0;
};

// One region of the region popup's list.
class GUIClanRegionItem final : public KXBehaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_regionName", s.m_regionName);
    }
    Engine::Ref<Engine::Widgets::Label> m_regionName;
    ClanRegionChoice::Region m_region;
};

// The region choice: the configured regions (and, when asked, the any option first) in a
// centring list; the centred region is the chosen one. The popup's back button is its OK: it hands
// the choice to the caller and closes; the device back key closes without a choice.
class GUIClanRegionSelectionPopup final : public UI::GUIPopup {
public:
    using Region = ClanRegionChoice::Region;
    struct InitContext final : UI::GUIPopup::InitContextBase {
        std::function<std::shared_ptr<UI::UIOperation>(const Region& region)> OkButtonPressed;
        Region SelectedRegion;
        bool AddAnyOption = false;
    };
    struct Services {
        std::function<std::vector<Region>()> Regions;
        // The current language's number.
        std::function<int32_t()> Language;
        std::function<std::string(const std::string& key)> Localize;
        // Closes with the tween; the base's tweened back by default.
        std::function<void()> Close;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    void Setup(std::shared_ptr<InitContext> context);
    std::shared_ptr<UI::UIOperation> OnOkPressed();
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;
    const Region& SelectedRegion() const noexcept { return m_selectedRegion; }
    const std::string& LanguageCode() const noexcept { return m_languageCode; }
    // The item of the region selected at the start; null when the list has none.
    GUIClanRegionItem* SelectedItem() const noexcept { return m_selectedItem.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_grid", s.m_grid);
        v("m_gridCenteredChild", s.m_gridCenteredChild);
        v("m_regionItem", s.m_regionItem);
    }
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    Engine::Ref<UI::GUICenterAfterMomentum> m_gridCenteredChild;
    Engine::Ref<GUIClanRegionItem> m_regionItem;

protected:
    void OnDisable() override;

private:
    static Engine::Routine BuildGrid(Engine::Ref<GUIClanRegionSelectionPopup> self);
    void ResolveServices();

    Services m_services;
    std::shared_ptr<InitContext> m_context;
    Region m_selectedRegion;
    std::vector<Region> m_regions;
    std::vector<Region> m_countries;
    std::string m_languageCode;
    bool m_addAnyOption = false;
    Engine::Ref<GUIClanRegionItem> m_selectedItem;
    bool m_listening = false;
};

// The clan rank explanation: only its description is shown yet.
class GUIClanRankInfo final : public UI::GUIPopup {
public:
    struct InitContext final : UI::GUIPopup::InitContextBase {
        int64_t ClanFlockPower = 0;
    };
    void SetLocalize(std::function<std::string(const std::string& key)> localize) { m_localize = std::move(localize); }

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    void Setup(std::shared_ptr<InitContext> context);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_grid", s.m_grid);
        v("m_progressLabel", s.m_progressLabel);
    }
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    Engine::Ref<Engine::Widgets::Label> m_progressLabel;

private:
    std::function<std::string(const std::string& key)> m_localize;
    std::shared_ptr<InitContext> m_context;
};

// One age of the age popup's list.
class GUIClanAgeElement final : public KXBehaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_ageName", s.m_ageName);
    }
    Engine::Ref<Engine::Widgets::Label> m_ageName;
    int32_t m_age = 0;
};

// The age choice: ages 1 to 60 in a centring list; the centred age is the chosen one. OK hands it
// to the caller and closes; the device back key closes without a choice.
class GUIClanAgeSelectionPopup final : public UI::GUIPopup {
public:
    struct InitContext final : UI::GUIPopup::InitContextBase {
        std::function<std::shared_ptr<UI::UIOperation>(int32_t age)> OkButtonPressed;
        int32_t SelectedAge = 0;
    };
    struct Services {
        // Closes with the tween; the base's tweened back by default.
        std::function<void()> Close;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    void Setup(std::shared_ptr<InitContext> context);
    std::shared_ptr<UI::UIOperation> OnOkPressed();
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;
    int32_t SelectedAge() const noexcept { return m_selectedAge; }
    // The element of the age asked for at the start; null when there is none.
    GUIClanAgeElement* SelectedElement() const noexcept { return m_selectedElement.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_okButton", s.m_okButton);
        v("m_grid", s.m_grid);
        v("m_scrollView", s.m_scrollView);
        v("m_gridCenteredChild", s.m_gridCenteredChild);
        v("m_ageElement", s.m_ageElement);
    }
    Engine::Ref<UI::AnimatedButton> m_okButton;
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    Engine::Ref<UI::GUICenterAfterMomentum> m_gridCenteredChild;
    Engine::Ref<GUIClanAgeElement> m_ageElement;

protected:
    void OnDisable() override;

private:
    static Engine::Routine BuildGrid(Engine::Ref<GUIClanAgeSelectionPopup> self);
    void OnCentered(Engine::GameObject* centred);
    void StopListening();

    Services m_services;
    std::shared_ptr<InitContext> m_context;
    int32_t m_selectedAge = 1;
    Engine::Ref<GUIClanAgeElement> m_selectedElement;
    Runtime::Connection m_dragConnection;
    bool m_listening = false;
};

// One badge of the badge popup's rows: a click chooses its badge; the chosen badge's button is
// scaled by the selection factor, every other one keeps its own scale.
class GUIClanBadgeButton final : public KXBehaviour {
public:
    void SetEvents(std::shared_ptr<GameStates::IEventManager> events) { m_events = std::move(events); }
    void InitButton(int32_t id, std::shared_ptr<UI::UIInteractionLayer> layer, UI::GUI::Button* iconButton, bool locked,
                    float selectionScaleFactor);
    std::shared_ptr<UI::UIOperation> OnClick();
    int32_t Id() const noexcept { return m_id; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_selectionScaleFactor", s.m_selectionScaleFactor);
    }
    float m_selectionScaleFactor = 1.0F;

protected:
    void OnDestroy() override;

private:
    void OnBadgeChanged(const ClanBadgeChangedEventArgs& args);
    void StopListening();

    std::shared_ptr<GameStates::IEventManager> m_events;
    std::optional<GameStates::EventHandlerKey> m_handler;
    Engine::Ref<UI::GUI::Button> m_iconButton;
    Engine::Vector3 m_originalScaleFactor{1, 1, 1};
    int32_t m_id = 0;
};

// The badge choice: badge 0 (none chosen) hides done and keeps the back button; a chosen badge
// shows done and disables the back button, so it can only be confirmed. Done, and every close
// through the tweened back, reports the badge and closes.
class GUIClanSelectBadgePopup final : public UI::GUIPopup {
public:
    struct InitContext final : UI::GUIPopup::InitContextBase {
        int32_t BadgeId = 0;
        std::function<std::shared_ptr<UI::UIOperation>(int32_t badgeId)> DoneButtonPressed;
    };
    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        // Closes with the tween; the base's tweened back by default.
        std::function<void()> Close;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    void Setup(std::shared_ptr<InitContext> context);
    void ApplyBadge(int32_t badgeId);
    std::shared_ptr<UI::UIOperation> OnDonePressed();
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;
    void TearDown() override;
    int32_t BadgeId() const noexcept { return m_badgeId; }
    const std::vector<ClanBadgeRow>& Rows() const noexcept { return m_rows; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_doneButton", s.m_doneButton);
        v("m_numBadges", s.m_numBadges);
        v("m_badgeViewPopulator", s.m_badgeViewPopulator);
    }
    Engine::Ref<UI::AnimatedButton> m_doneButton;
    int32_t m_numBadges = 0;
    Engine::Ref<UI::Widgets::InfiniteListPopulator> m_badgeViewPopulator;
    // The rows handed to the list.
    const UI::Widgets::InfiniteElementList& RowData() const noexcept { return m_rowData; }

private:
    void Report();
    void StopListening();

    Services m_services;
    std::shared_ptr<InitContext> m_context;
    std::vector<ClanBadgeRow> m_rows;
    UI::Widgets::InfiniteElementList m_rowData;
    int32_t m_badgeId = 0;
    bool m_reported = false;
    std::optional<GameStates::EventHandlerKey> m_badgeHandler;
};

class GUIClanJoinAndCreateScreen final : public GUIClanScreenBase {
public:
    struct Services {
        // Whether the player's age allows creating a clan.
        std::function<bool()> CanCreateClan;
        std::function<void(bool seen)> SetHasSeenJoinClanNotification;
        // The player info's gems bar; null when there is none.
        std::function<Profile::IGemsBarView*()> GemsBar;
        // A presenter of the badge kind over the view; the badge layer's by default.
        std::function<std::shared_ptr<UI::INotificationBadgePresenter>(UI::NotificationBadgeType,
                                                                       UI::INotificationBadgeView*)>
            CreateBadgePresenter;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // Also lays the buttons out without gaps for a hidden create button, shows the join-clan badge,
    // and the gems bar no longer stays for the overlay.
    void Init(std::shared_ptr<ClanBaseContext> context, std::shared_ptr<UI::UICoordinator> coordinator) override;
    std::shared_ptr<UI::UIOperation> OnJoinPressed();
    std::shared_ptr<UI::UIOperation> OnCreatePressed();
    // A presenter of the join-clan badge over the screen's badge view updates its visibility.
    void UpdateNotificationBadgeStatus();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIClanScreenBase::SceneFields(v, s);
        v("m_joinButton", s.m_joinButton);
        v("m_createButton", s.m_createButton);
        v("m_grid", s.m_grid);
        v("m_notificationBadge", s.m_notificationBadge);
    }
    Engine::Ref<UI::AnimatedButton> m_joinButton;
    Engine::Ref<UI::AnimatedButton> m_createButton;
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    Engine::Ref<UI::NotificationBadgeView> m_notificationBadge;

private:
    std::shared_ptr<UI::UIOperation> SwitchTo(ClanScreenType type);

    Services m_services;
    std::shared_ptr<UI::INotificationBadgePresenter> m_notificationBadgePresenter;
    bool m_hasClicked = false;
};

// Empties the text input on its own object at the first click; later clicks keep the text.
class GUIClanInputClearer final : public KXBehaviour {
public:
    void OnClick();
    bool HasBeenEdited() const noexcept { return m_hasBeenEdited; }

private:
    bool m_hasBeenEdited = false;
};

// The naming step between join-or-create and creating or browsing.
class GUIClanChooseName final : public GUIClanScreenBase {
public:
    struct Context final : ClanBaseContext {
        // Opened from clan creation.
        bool FromCreate = false;
    };

    void Init(std::shared_ptr<ClanBaseContext> context, std::shared_ptr<UI::UICoordinator> coordinator) override;
    // Switches to the creation (from create) or the browser; a finished operation.
    std::shared_ptr<UI::UIOperation> OnDonePressed();
    // The base leave, then the anchors of the screen before.
    void Exit() override;
    // Moves the avatar to half the name's width on the left and plays its tweens.
    void Show() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIClanScreenBase::SceneFields(v, s);
        v("m_doneButton", s.m_doneButton);
        v("m_avatarPlayTween", s.m_avatarPlayTween);
        v("m_avatarIcon", s.m_avatarIcon);
        v("m_nameLabel", s.m_nameLabel);
    }
    Engine::Ref<UI::AnimatedButton> m_doneButton;
    Engine::Ref<Engine::PlayTween> m_avatarPlayTween;
    Engine::Ref<Engine::PositionTween> m_avatarIcon;
    Engine::Ref<Engine::Widgets::Label> m_nameLabel;

private:
    std::shared_ptr<Context> m_context;
};

class GUIClanInfoScreen final : public GUIClanScreenBase {
public:
    using Clan = GameServer::Common::Models::Clans::Clan;
    using RoleType = GameServer::Common::Models::Clans::RoleType;
    using Region = GameServer::Common::Models::Configs::Region;

    struct Context final : ClanBaseContext {
        Clan ClanData;
        bool IsRegisteredToEvent = false;
        bool HasAnyClanBattleEventStarted = false;
    };
    struct Services {
        // The logged-in backend player's clan role; none without one.
        std::function<std::optional<RoleType>()> Role;
        // The configured region of the id, the default region for an unknown one.
        std::function<Region(const std::string& id)> RegionFor;
        std::function<std::string(const std::string& key)> Localize;
        // The server configuration's limit (90 when the server sends none).
        std::function<int32_t()> DescriptionMaxSize;
        // The clan controller's update: none on success, else the server's error.
        std::function<Runtime::Task<std::optional<Online::DetailedErrorResponse>>(std::string description,
                                                                                  int32_t banner, bool open)>
            UpdateClan;
        std::function<void(const Online::DetailedErrorResponse&)> HandleError;
        // Show the popup on the full-screen popup stack; null when it cannot be shown.
        std::function<UI::GUIPopup*(std::shared_ptr<GUIClanSelectBadgePopup::InitContext>)> ShowBadgePopup;
        std::function<UI::GUIPopup*(std::shared_ptr<GUIClanLeaveClanPopup::InitContext>)> ShowLeavePopup;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void Init(std::shared_ptr<ClanBaseContext> context, std::shared_ptr<UI::UICoordinator> coordinator) override;
    // Opens the badge popup; the chosen badge becomes the edited one. Finishes when the popup has
    // exited.
    std::shared_ptr<UI::UIOperation> OnBadgePressed();
    // Opens the leave popup; leaving switches to the join-or-create screen. Finishes when the popup
    // has exited.
    std::shared_ptr<UI::UIOperation> OnLeavePressed();
    void SetClanType(bool open);
    std::shared_ptr<UI::UIOperation> OnClanTypePressed();
    void OnChangeText();
    void OnSubmitText();
    void OnChangesMade();
    std::shared_ptr<UI::AsyncOperation> OnSavePressed();
    // Badges are chosen in the badge popup; nothing happens here.
    void SetClanBadge(int32_t) {}
    void SetBannerId(int32_t banner) { m_bannerId = banner; }

    bool CanEdit() const noexcept { return m_canEdit; }
    int32_t DescriptionMaxSize() const noexcept { return m_DescriptionMaxSize; }
    const Region& SelectedRegion() const noexcept { return m_selectedRegion; }
    const Clan& ClanData() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIClanScreenBase::SceneFields(v, s);
        v("m_clanNameLabel", s.m_clanNameLabel);
        v("m_clanTag", s.m_clanTag);
        v("m_clanDescriptionLabel", s.m_clanDescriptionLabel);
        v("m_regionLabel", s.m_regionLabel);
        v("m_clanTypeLabel", s.m_clanTypeLabel);
        v("m_clanDescriptionInput", s.m_clanDescriptionInput);
        v("m_leaveButton", s.m_leaveButton);
        v("m_badgeButton", s.m_badgeButton);
        v("m_clanTypeButton", s.m_clanTypeButton);
        v("m_saveButton", s.m_saveButton);
        v("m_discriptionEditBox", s.m_discriptionEditBox);
        v("m_clanTypeEditBox", s.m_clanTypeEditBox);
        v("m_openImage", s.m_openImage);
        v("m_closedImage", s.m_closedImage);
    }
    Engine::Ref<Engine::Widgets::Label> m_clanNameLabel;
    Engine::Ref<Engine::Widgets::Label> m_clanTag;
    Engine::Ref<Engine::Widgets::Label> m_clanDescriptionLabel;
    Engine::Ref<Engine::Widgets::Label> m_regionLabel;
    Engine::Ref<Engine::Widgets::Label> m_clanTypeLabel;
    Engine::Ref<Engine::Widgets::TextInput> m_clanDescriptionInput;
    Engine::Ref<UI::AnimatedButton> m_leaveButton;
    Engine::Ref<UI::AnimatedButton> m_badgeButton;
    Engine::Ref<UI::AnimatedButton> m_clanTypeButton;
    Engine::Ref<UI::AnimatedButton> m_saveButton;
    Engine::Ref<Engine::GameObject> m_discriptionEditBox;
    Engine::Ref<Engine::GameObject> m_clanTypeEditBox;
    Engine::Ref<Engine::GameObject> m_openImage;
    Engine::Ref<Engine::GameObject> m_closedImage;

private:
    static Runtime::Task<void> Save(Engine::Ref<GUIClanInfoScreen> self, Services services, std::string description,
                                    int32_t banner, bool open, std::shared_ptr<UI::AsyncOperation> op);
    std::string EditedDescription() const;
    void ApplyAnchors(bool open);
    void ResolveServices();

    Services m_services;
    std::shared_ptr<Context> m_context;
    std::optional<RoleType> m_role;
    bool m_canEdit = false;
    bool m_isClanOpen = false;
    Region m_selectedRegion;
    int32_t m_DescriptionMaxSize = 90;
    int32_t m_bannerId = 0;
    Runtime::Connection m_changeConnection;
    Runtime::Connection m_submitConnection;
};

}  // namespace Brask::Tezra::Social

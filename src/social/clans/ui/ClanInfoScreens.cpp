/*
 * Lets a player pick a clan badge, region or age in a popup, explains ranks, and runs the
 * join-or-create, naming and clan info screens. A popup's Init keeps a typed view of its context,
 * runs the base Init, then calls Setup, which fills services still unset and makes a default
 * context if the type did not match. Choices go back to the opener through callbacks in that
 * context. Badge icons and the badge popup do not call one another: they meet in
 * ClanBadgeChangedEventArgs on the event manager. Callbacks and coroutines that reach a popup or
 * screen hold an Engine::Ref and test it, because the object may be gone when they run. The info
 * screen keeps edits in its own members and writes them to the context's clan after a successful
 * save.
 */
#include "social/clans/ui/ClanInfoScreens.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/ui/Collider.h"
#include "player/account/BackendPlayerController.h"
#include "player/config/TezraServerConfiguration.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/StringUtil.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/status/ServerConfigController.h"
#include "social/clans/ClanController.h"
#include "social/clans/DetailedErrorResponseHandler.h"
#include "social/clans/ui/ClanPopups.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Social {

namespace {

// The two sets differ by one bit: 15 is 7 plus 8. The larger set goes with a closed clan, the
// smaller with an open one.
constexpr ClanAnchor kInfoAnchors = static_cast<ClanAnchor>(7);
constexpr ClanAnchor kInfoAnchorsWithRequests = static_cast<ClanAnchor>(15);

// A missing button or layer drops the handler silently, so callers pass the result of a scene
// reference's Get() without testing it first.
void Bind(const std::shared_ptr<UI::UIInteractionLayer>& layer, UI::AnimatedButton* button, UI::ClickDelegate handler) {
    if (!button || !layer) return;
    UI::UIHelper::SetClickDelegate(layer, button, std::move(handler));
}

// Switches the collider and leaves the button's own enabled state alone. A null button or a button
// without a collider is skipped.
void SetColliderEnabled(UI::AnimatedButton* button, bool enabled) {
    if (!button) return;
    if (Engine::Collider* collider = button->Collider()) collider->SetEnabled(enabled);
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* shown = object.Get()) shown->SetActive(active);
}

}  // namespace

// Splits the badges into rows of four whose ids start at 1, because ApplyBadge takes 0 to mean
// that no badge is chosen. Each row carries the total badge count, not its own length, so a partly
// filled last row has to be cut off against that total. For templateBadgeCount 8 there are 9
// badges and three rows, starting at 1, 5 and 9, each with 9 as its last value.
std::vector<ClanBadgeRow> ClanBadgeRows(int32_t templateBadgeCount) {
    const int32_t badges = templateBadgeCount + 1;
    // Adding 3 before the integer division rounds up: 8 badges give 11 / 4 = 2 rows, 9 badges give
    // 12 / 4 = 3.
    const int32_t rows = (badges + 3) / 4;
    std::vector<ClanBadgeRow> list;
    for (int32_t row = 0; row < rows; ++row) list.push_back({row, 4 * row + 1, badges});
    return list;
}

// The language number is the index into the table, so the entries must stay in the order of the
// locale's language values. For example 3 gives de-DE, while -1 or 12 falls outside the twelve
// entries and gives en-US.
const char* ClanRegionChoice::LanguageCode(int32_t supportedLanguage) {
    static constexpr const char* kCodes[] = {"en-US", "fr-FR", "it-IT", "de-DE", "es-ES",   "pt-BR",
                                             "ja-JP", "ko-KR", "ru-RU", "tr-TR", "zh-Hans", "zh-Hant"};
    if (supportedLanguage < 0 || supportedLanguage >= static_cast<int32_t>(std::size(kCodes))) return kCodes[0];
    return kCodes[supportedLanguage];
}

// Builds the list in display order: the optional "ANY" entry, then the non-country regions by
// SortKey, then the countries by localized name. The regions passed in are changed too, since
// their Name is overwritten with the localized text.
std::vector<ClanRegionChoice::Region> ClanRegionChoice::Items(
    std::vector<Region>& regions, const std::string& languageCode, bool addAnyOption,
    const std::function<std::string(const std::string&)>& localize) {
    // Without a localizer the key itself becomes the text, so a region still gets a non-empty
    // name.
    const auto text = [&](const std::string& key) { return localize ? localize(key) : key; };
    std::vector<Region> plain;
    std::vector<Region> countries;
    for (Region& region : regions) {
        // The name must be set before the region is copied into one of the two lists, because the
        // copies are what gets sorted and returned.
        region.Name = text("Region-Name-" + region.Id);
        (region.SortKey == CountrySortKey ? countries : plain).push_back(region);
    }
    // The stable sort keeps regions with equal sort keys in the order in which they were passed
    // in.
    std::stable_sort(plain.begin(), plain.end(),
                     [](const Region& a, const Region& b) { return a.SortKey < b.SortKey; });
    // The invariant culture stands until the lookup succeeds. If GetCultureInfo throws, the
    // assignment never happens and the pointer still refers to a usable culture for the sort
    // below.
    const Runtime::CultureInfo* culture = &Runtime::CultureInfo::InvariantCulture();
    try {
        culture = &Runtime::CultureInfo::GetCultureInfo(languageCode);
    } catch (...) {
        Engine::Debug::LogWarning("[GUIClanRegionSelectionPopup] Unknown culture " + languageCode +
                                  ": countries sort by the invariant culture.");
    }
    // Countries share one SortKey, so that key cannot order them. They are compared by the name
    // the player reads, under the rules of the player's language.
    std::stable_sort(countries.begin(), countries.end(), [culture](const Region& a, const Region& b) {
        return Runtime::Compare(a.Name, b.Name, *culture) < 0;
    });
    std::vector<Region> items;
    // This entry has to be the first item: the region popup's BuildGrid skips index 0 when it was
    // asked for.
    if (addAnyOption) {
        Region any;
        any.Id = "ANY";
        any.Name = text("Clan-Search-Any");
        any.UtcOffset = 0;
        any.SortKey = 100;
        items.push_back(std::move(any));
    }
    items.insert(items.end(), plain.begin(), plain.end());
    items.insert(items.end(), countries.begin(), countries.end());
    return items;
}

// ---- badge popup ----

void GUIClanSelectBadgePopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                   UI::FullScreenPopupStack& popupStack,
                                   std::shared_ptr<UI::UICoordinator> coordinator) {
    // The cast has to come before the next line, which moves the context away. A context of
    // another type gives null here, and Setup then works with default values.
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    Setup(std::move(own));
}

// Can run again on the same popup: the rows are rebuilt, the report flag is cleared and the event
// handler is replaced. Services that were already set are kept.
void GUIClanSelectBadgePopup::Setup(std::shared_ptr<InitContext> context) {
    if (!m_services.Events) m_services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_services.Close) {
        const Engine::Ref<GUIClanSelectBadgePopup> self(this);
        m_services.Close = [self] {
            // The qualified call goes to the base version and passes over this class's override,
            // which would report the badge; OnDonePressed has already done that by the time it
            // closes.
            if (self) self.Get()->UI::GUIPopup::BackAfterTween();
        };
    }
    m_context = context ? std::move(context) : std::make_shared<InitContext>();
    m_badgeId = m_context->BadgeId;
    // Cleared on each Setup so that a popup opened again can report its new choice.
    m_reported = false;
    m_rows = ClanBadgeRows(m_numBadges);
    m_rowData.clear();
    for (const ClanBadgeRow& row : m_rows) {
        auto data = std::make_shared<BadgeIconsRowElementData>();
        data->DataListIndex = row.DataListIndex;
        data->IconStartIndex = row.IconStartIndex;
        data->MaxNumberOfIcons = row.MaxNumberOfIcons;
        data->Layer = GetInteractionLayer();
        m_rowData.push_back(std::move(data));
    }
    if (UI::Widgets::InfiniteListPopulator* list = m_badgeViewPopulator.Get()) list->Init(m_rowData, 0, false);
    const Engine::Ref<GUIClanSelectBadgePopup> self(this);
    Bind(GetInteractionLayer(), m_doneButton.Get(), [self]() -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        return self.Get()->OnDonePressed();
    });
    // Removes the handler of an earlier Setup first; otherwise a second one would be registered
    // and the stored token of the first would be lost.
    StopListening();
    if (m_services.Events) {
        m_badgeHandler = m_services.Events->RegisterHandler<ClanBadgeChangedEventArgs>(
            [self](const ClanBadgeChangedEventArgs& args) {
                if (self) self.Get()->ApplyBadge(args.To);
            });
    }
    // Brings the done and back buttons in line with the starting badge without sending an event,
    // as nothing has been picked yet.
    ApplyBadge(m_badgeId);
}

// Id 0 means no badge: there is nothing to confirm, so the done button is hidden and the back
// button is shown. With another id the done button appears and the back button is disabled if it
// was enabled.
void GUIClanSelectBadgePopup::ApplyBadge(int32_t badgeId) {
    m_badgeId = badgeId;
    const bool chosen = badgeId != 0;
    if (UI::AnimatedButton* done = m_doneButton.Get()) done->GameObject()->SetActive(chosen);
    if (!chosen) {
        SetBackButtonActive(true);
    } else if (UI::GUI::Button* back = BackButton(); back && back->IsEnabled()) {
        SetBackButtonEnabled(false);
    }
}

// Passes the badge to the opener at most once per Setup, although both the done button and
// BackAfterTween lead here. The flag is set before the callback runs, so a callback that closes
// the popup cannot cause a second report.
void GUIClanSelectBadgePopup::Report() {
    if (m_reported) return;
    m_reported = true;
    if (m_context && m_context->DoneButtonPressed) m_context->DoneButtonPressed(m_badgeId);
}

// Reports before closing, so the opener has the badge by the time the popup starts to leave.
std::shared_ptr<UI::UIOperation> GUIClanSelectBadgePopup::OnDonePressed() {
    Report();
    if (m_services.Close) m_services.Close();
    return std::make_shared<UI::FinishedOperation>();
}

// Leaving without the done button reports as well, with whatever id is current, which can be the
// one the popup was opened with, or 0.
std::shared_ptr<UI::UIOperation> GUIClanSelectBadgePopup::BackAfterTween() {
    Report();
    return UI::GUIPopup::BackAfterTween();
}

// Resetting the token makes a repeated call harmless. Setup and TearDown both rely on that, since
// either may run with nothing registered.
void GUIClanSelectBadgePopup::StopListening() {
    if (m_services.Events && m_badgeHandler)
        m_services.Events->RemoveHandler<ClanBadgeChangedEventArgs>(*m_badgeHandler);
    m_badgeHandler.reset();
}

// The handler goes first, so no badge event reaches the popup while the base tears it down.
void GUIClanSelectBadgePopup::TearDown() {
    StopListening();
    UI::GUIPopup::TearDown();
}

// ---- region popup ----

GUIClanRegionSelectionPopup::Services GUIClanRegionSelectionPopup::Services::FromServiceLocator() {
    // Regions stays empty when there is no server configuration controller, and BuildGrid then
    // works with an empty list. The other two services look up their provider on each call, so a
    // change of language is picked up the next time the popup is built.
    Services services;
    if (auto configs = ::ServiceLocator<Online::ServerConfigController>::Service())
        services.Regions = [configs] { return configs->GetRegions(); };
    services.Language = []() -> int32_t {
        auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
        // Without a locale the answer is 0, which LanguageCode turns into en-US.
        return locale ? static_cast<int32_t>(locale->GetLanguage()) : 0;
    };
    services.Localize = [](const std::string& key) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        return localization ? localization->Get(key) : key;
    };
    return services;
}

// Fills just the services that are still empty, so a replacement set before Init wins over the
// located one.
void GUIClanRegionSelectionPopup::ResolveServices() {
    Services located = Services::FromServiceLocator();
    if (!m_services.Regions) m_services.Regions = std::move(located.Regions);
    if (!m_services.Language) m_services.Language = std::move(located.Language);
    if (!m_services.Localize) m_services.Localize = std::move(located.Localize);
    if (!m_services.Close) {
        const Engine::Ref<GUIClanRegionSelectionPopup> self(this);
        m_services.Close = [self] {
            if (self) self.Get()->BackAfterTween();
        };
    }
}

void GUIClanRegionSelectionPopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                       UI::FullScreenPopupStack& popupStack,
                                       std::shared_ptr<UI::UICoordinator> coordinator) {
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    Setup(std::move(own));
}

// Copies the starting region and the "ANY" choice out of the context, then leaves the filling of
// the grid to a coroutine that ends in a later step of the engine.
void GUIClanRegionSelectionPopup::Setup(std::shared_ptr<InitContext> context) {
    ResolveServices();
    m_context = context ? std::move(context) : std::make_shared<InitContext>();
    m_selectedRegion = m_context->SelectedRegion;
    m_addAnyOption = m_context->AddAnyOption;
    m_regions.clear();
    m_countries.clear();
    const Engine::Ref<GUIClanRegionSelectionPopup> self(this);
    // The back button serves as the OK button here: it reports the region and then closes. The
    // Android back button takes another path and closes without reporting.
    UI::GUI::Button* back = BackButton();
    if (back && GetInteractionLayer()) {
        back->SetClickDelegate(GetInteractionLayer(), [self]() -> std::shared_ptr<UI::UIOperation> {
            if (!self) return std::make_shared<UI::FinishedOperation>();
            return self.Get()->OnOkPressed();
        });
    }
    StartCoroutine(BuildGrid(self));
}

// Works in two parts with a yield between them: first the items are made, then they are laid out
// and centred. It is static and takes a reference because the popup may be destroyed while the
// routine waits. The inner block ends before the yield so that no raw pointer from the first part
// is used after it.
Engine::Routine GUIClanRegionSelectionPopup::BuildGrid(Engine::Ref<GUIClanRegionSelectionPopup> self) {
    {
        GUIClanRegionSelectionPopup* popup = self.Get();
        if (!popup) co_return;
        // This is a local copy, which matters because Items overwrites the names in the list it is
        // given.
        std::vector<Region> configured =
            popup->m_services.Regions ? popup->m_services.Regions() : std::vector<Region>{};
        popup->m_languageCode =
            ClanRegionChoice::LanguageCode(popup->m_services.Language ? popup->m_services.Language() : 0);
        const std::vector<Region> items = ClanRegionChoice::Items(configured, popup->m_languageCode,
                                                                  popup->m_addAnyOption, popup->m_services.Localize);
        // With "ANY" present the loop starts at 1, so that entry is shown in the grid but recorded
        // in neither the region nor the country list.
        for (size_t i = popup->m_addAnyOption ? 1 : 0; i < items.size(); ++i)
            (items[i].SortKey == ClanRegionChoice::CountrySortKey ? popup->m_countries : popup->m_regions)
                .push_back(items[i]);
        Engine::Widgets::Grid* grid = popup->m_grid.Get();
        GUIClanRegionItem* original = popup->m_regionItem.Get();
        // Stopping here leaves m_listening false, so OnDisable has no centring callback to remove.
        if (!grid || !original) {
            Engine::Debug::LogError("[GUIClanRegionSelectionPopup] The popup has no grid or no region item.");
            co_return;
        }
        for (const Region& region : items) {
            Engine::GameObject* copy = Engine::Object::Instantiate(original->GameObject(), grid->Transform());
            // The copy gets unit scale and no rotation under its new parent, whatever the original
            // item carried.
            copy->Transform()->SetLocalScale(Engine::Vector3{1, 1, 1});
            copy->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
            auto* item = copy->GetComponent<GUIClanRegionItem>();
            // A copy without the component stays in the grid but gets no region, and the centring
            // callback below ignores it.
            if (!item) continue;
            item->m_region = region;
            if (Engine::Widgets::Label* label = item->m_regionName.Get()) label->SetText(region.Name);
            // Regions are matched by Id, because the name depends on the language.
            if (region.Id == popup->m_selectedRegion.Id) popup->m_selectedItem = item;
        }
    }
    // Hands control back to the engine before the grid is laid out. The popup can disappear during
    // the wait, so it is fetched and tested again afterwards.
    co_yield nullptr;
    GUIClanRegionSelectionPopup* popup = self.Get();
    if (!popup) co_return;
    if (Engine::Widgets::Grid* grid = popup->m_grid.Get()) grid->Reposition();
    UI::GUICenterAfterMomentum* centring = popup->m_gridCenteredChild.Get();
    if (!centring) co_return;
    // Centring on the starting region comes before the callback is installed, so this first move
    // is not taken for a choice by the player.
    if (GUIClanRegionItem* selected = popup->m_selectedItem.Get()) centring->CenterOnInstant(selected->Transform());
    // Records that a callback is about to be installed; OnDisable removes it only when this is
    // set.
    popup->m_listening = true;
    centring->SetOnCenter([self](Engine::GameObject* centred) {
        GUIClanRegionSelectionPopup* shown = self.Get();
        // Centring on nothing, or on an object that is not a region item, keeps the last valid
        // choice.
        GUIClanRegionItem* item = centred ? centred->GetComponent<GUIClanRegionItem>() : nullptr;
        if (shown && item) shown->m_selectedRegion = item->m_region;
    });
}

// Reports the region centred last, or the one from the context if the player never moved the list.
std::shared_ptr<UI::UIOperation> GUIClanRegionSelectionPopup::OnOkPressed() {
    if (m_context && m_context->OkButtonPressed) m_context->OkButtonPressed(m_selectedRegion);
    if (m_services.Close) m_services.Close();
    return std::make_shared<UI::FinishedOperation>();
}

// Closes without calling OkButtonPressed, so the opener keeps its earlier region. Nothing happens
// while the back button is blocked.
void GUIClanRegionSelectionPopup::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {
    if (BlockAndroidBackButton()) return;
    if (m_services.Close) m_services.Close();
}

// Takes the callback off the centring component, which would otherwise keep calling into a popup
// that is no longer shown.
void GUIClanRegionSelectionPopup::OnDisable() {
    if (m_listening) {
        m_listening = false;
        if (UI::GUICenterAfterMomentum* centring = m_gridCenteredChild.Get()) centring->SetOnCenter(nullptr);
    }
    UI::GUIPopup::OnDisable();
}

// ---- rank popup ----

void GUIClanRankInfo::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                           std::shared_ptr<UI::UICoordinator> coordinator) {
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    Setup(std::move(own));
}

// Needs no server data: it lays out the grid already in the scene and fills one text. Without a
// localization service the key is shown in its place.
void GUIClanRankInfo::Setup(std::shared_ptr<InitContext> context) {
    if (!m_localize) {
        m_localize = [](const std::string& key) {
            auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
            return localization ? localization->Get(key) : key;
        };
    }
    m_context = context ? std::move(context) : std::make_shared<InitContext>();
    if (Engine::Widgets::Grid* grid = m_grid.Get()) grid->Reposition();
    if (Engine::Widgets::Label* progress = m_progressLabel.Get())
        progress->SetText(m_localize("Clan-Rank-Description"));
}

// ---- age popup ----

void GUIClanAgeSelectionPopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                    UI::FullScreenPopupStack& popupStack,
                                    std::shared_ptr<UI::UICoordinator> coordinator) {
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    Setup(std::move(own));
}

// Follows the region popup, with one addition: the OK button is locked while the list is moving,
// so an age cannot be confirmed before the list has settled on it.
void GUIClanAgeSelectionPopup::Setup(std::shared_ptr<InitContext> context) {
    if (!m_services.Close) {
        const Engine::Ref<GUIClanAgeSelectionPopup> self(this);
        m_services.Close = [self] {
            if (self) self.Get()->BackAfterTween();
        };
    }
    m_context = context ? std::move(context) : std::make_shared<InitContext>();
    m_selectedAge = ClanAgeChoice::Selected(m_context->SelectedAge);
    const Engine::Ref<GUIClanAgeSelectionPopup> self(this);
    if (Engine::Widgets::ScrollView* scroll = m_scrollView.Get()) {
        // From the start of a drag m_selectedAge may no longer match what the player sees. OK
        // stays disabled until OnCentered has stored the new age and enables it again.
        m_dragConnection = scroll->OnDragStarted().Subscribe([self] {
            if (!self) return;
            if (UI::AnimatedButton* ok = self.Get()->m_okButton.Get()) ok->SetEnabled(false);
        });
    }
    Bind(GetInteractionLayer(), m_okButton.Get(), [self]() -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        return self.Get()->OnOkPressed();
    });
    StartCoroutine(BuildGrid(self));
}

// Uses the same two steps as the region grid, but the items come from a plain count and need no
// service.
Engine::Routine GUIClanAgeSelectionPopup::BuildGrid(Engine::Ref<GUIClanAgeSelectionPopup> self) {
    {
        GUIClanAgeSelectionPopup* popup = self.Get();
        if (!popup) co_return;
        Engine::Widgets::Grid* grid = popup->m_grid.Get();
        GUIClanAgeElement* original = popup->m_ageElement.Get();
        if (!grid || !original) {
            Engine::Debug::LogError("[GUIClanAgeSelectionPopup] The popup has no grid or no age element.");
            co_return;
        }
        // Ages start at 1 and MaxAge itself is included, so the grid gets MaxAge copies.
        for (int32_t age = 1; age <= ClanAgeChoice::MaxAge; ++age) {
            Engine::GameObject* copy = Engine::Object::Instantiate(original->GameObject(), grid->Transform());
            copy->Transform()->SetLocalScale(Engine::Vector3{1, 1, 1});
            copy->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
            auto* element = copy->GetComponent<GUIClanAgeElement>();
            if (!element) continue;
            // OnCentered reads the age back from this field, so it holds the number while the
            // label holds the display text.
            element->m_age = age;
            if (Engine::Widgets::Label* label = element->m_ageName.Get()) label->SetText(ClanAgeChoice::Label(age));
            if (age == popup->m_selectedAge) popup->m_selectedElement = element;
        }
    }
    co_yield nullptr;
    // The reference is resolved anew, since the popup may have been destroyed during the yield.
    GUIClanAgeSelectionPopup* popup = self.Get();
    if (!popup) co_return;
    if (Engine::Widgets::Grid* grid = popup->m_grid.Get()) grid->Reposition();
    UI::GUICenterAfterMomentum* centring = popup->m_gridCenteredChild.Get();
    if (!centring) co_return;
    // As in the region popup, the starting element is centred before the callback exists, so
    // opening the popup does not count as a choice.
    if (GUIClanAgeElement* selected = popup->m_selectedElement.Get()) centring->CenterOnInstant(selected->Transform());
    popup->m_listening = true;
    centring->SetOnCenter([self](Engine::GameObject* centred) {
        if (self) self.Get()->OnCentered(centred);
    });
}

// An object without an age element changes nothing: OK keeps its state and the last age stays
// selected.
void GUIClanAgeSelectionPopup::OnCentered(Engine::GameObject* centred) {
    GUIClanAgeElement* element = centred ? centred->GetComponent<GUIClanAgeElement>() : nullptr;
    if (!element) return;
    if (UI::AnimatedButton* ok = m_okButton.Get()) ok->SetEnabled(true);
    m_selectedAge = element->m_age;
}

// Hands over the age before closing. The Android back button closes without this report.
std::shared_ptr<UI::UIOperation> GUIClanAgeSelectionPopup::OnOkPressed() {
    if (m_context && m_context->OkButtonPressed) m_context->OkButtonPressed(m_selectedAge);
    if (m_services.Close) m_services.Close();
    return std::make_shared<UI::FinishedOperation>();
}

void GUIClanAgeSelectionPopup::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {
    if (BlockAndroidBackButton()) return;
    if (m_services.Close) m_services.Close();
}

// The flag lets this run when BuildGrid never got as far as installing the callback, and makes a
// second call do nothing.
void GUIClanAgeSelectionPopup::StopListening() {
    if (!m_listening) return;
    m_listening = false;
    if (UI::GUICenterAfterMomentum* centring = m_gridCenteredChild.Get()) centring->SetOnCenter(nullptr);
}

void GUIClanAgeSelectionPopup::OnDisable() {
    StopListening();
    UI::GUIPopup::OnDisable();
}

// ---- badge buttons ----

void GUIClanBadgeButton::InitButton(int32_t id, std::shared_ptr<UI::UIInteractionLayer> layer,
                                    UI::GUI::Button* iconButton, bool locked, float selectionScaleFactor) {
    if (!m_events) m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    m_id = id;
    m_iconButton = iconButton;
    const Engine::Ref<GUIClanBadgeButton> self(this);
    if (iconButton) {
        iconButton->SetClickDelegate(std::move(layer), [self]() -> std::shared_ptr<UI::UIOperation> {
            if (!self) return std::make_shared<UI::FinishedOperation>();
            return self.Get()->OnClick();
        });
        // A locked badge still gets its click delegate; disabling the button is what stops the
        // click.
        iconButton->SetEnabled(!locked);
    }
    // The size to return to is read from the transform as it is now, so the button has to be at
    // its normal size when this is called. If it were enlarged, the large size would become its
    // normal one.
    m_originalScaleFactor = Transform()->LocalScale();
    m_selectionScaleFactor = selectionScaleFactor;
    StopListening();
    if (m_events) {
        m_handler = m_events->RegisterHandler<ClanBadgeChangedEventArgs>([self](const ClanBadgeChangedEventArgs& args) {
            if (self) self.Get()->OnBadgeChanged(args);
        });
    }
}

// Does not resize the button directly. The event reaches every subscribed badge button, this one
// included, so the old choice shrinks and the new one grows in the same pass, and the popup
// updates its own buttons from it too.
std::shared_ptr<UI::UIOperation> GUIClanBadgeButton::OnClick() {
    // The first value is a constant and not the previous badge; the handlers in the popup and in
    // the buttons read just To.
    if (m_events) m_events->Send(ClanBadgeChangedEventArgs{1, m_id});
    return std::make_shared<UI::FinishedOperation>();
}

// The selection factor replaces the scale and is not multiplied with the original one. With id 5
// and factor 1.2, To = 5 sets the scale to (1.2, 1.2, 1.2), and To = 6 puts back the scale stored
// by InitButton.
void GUIClanBadgeButton::OnBadgeChanged(const ClanBadgeChangedEventArgs& args) {
    const float factor = m_selectionScaleFactor;
    Transform()->SetLocalScale(args.To == m_id ? Engine::Vector3{factor, factor, factor} : m_originalScaleFactor);
}

void GUIClanBadgeButton::StopListening() {
    if (m_events && m_handler) m_events->RemoveHandler<ClanBadgeChangedEventArgs>(*m_handler);
    m_handler.reset();
}

// The event manager can outlive the button, so the handler is removed before the button is gone.
void GUIClanBadgeButton::OnDestroy() {
    StopListening();
    KXBehaviour::OnDestroy();
}

// ---- join or create ----

GUIClanJoinAndCreateScreen::Services GUIClanJoinAndCreateScreen::Services::FromServiceLocator() {
    Services services;
    // Without the access controller this service stays empty, and Init then treats creating a clan
    // as not allowed.
    if (auto consent = ::ServiceLocator<Backend::Compliance::IFeatureAccessController>::Service())
        services.CanCreateClan = [consent] {
            return consent->HasAccess(Backend::Compliance::ClanFeatureAccess::CreateClan);
        };
    if (auto clans = ::ServiceLocator<ClanController>::Service())
        services.SetHasSeenJoinClanNotification = [clans](bool seen) { clans->SetHasSeenJoinClanNotification(seen); };
    // Looked up on each call because the player info or its bar may not exist yet. Callers have to
    // expect null.
    services.GemsBar = []() -> Profile::IGemsBarView* {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        Profile::IGUIPlayerInfo* info = core ? core->PlayerInfo() : nullptr;
        return info ? info->GemsBar() : nullptr;
    };
    if (auto badges = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service()) {
        services.CreateBadgePresenter = [badges](UI::NotificationBadgeType type, UI::INotificationBadgeView* view) {
            return badges->CreatePresenter(type, view, {});
        };
    }
    return services;
}

// Runs on each Init and replaces the presenter of the previous one. The presenter is held in a
// member, so it lasts beyond this call.
void GUIClanJoinAndCreateScreen::UpdateNotificationBadgeStatus() {
    UI::NotificationBadgeView* view = m_notificationBadge.Get();
    if (!view || !m_services.CreateBadgePresenter) return;
    m_notificationBadgePresenter = m_services.CreateBadgePresenter(UI::NotificationBadgeType::JoinClan, view);
    if (m_notificationBadgePresenter) m_notificationBadgePresenter->UpdateVisibility(true);
}

void GUIClanJoinAndCreateScreen::Init(std::shared_ptr<ClanBaseContext> context,
                                      std::shared_ptr<UI::UICoordinator> coordinator) {
    const Services located = Services::FromServiceLocator();
    if (!m_services.CanCreateClan) m_services.CanCreateClan = located.CanCreateClan;
    if (!m_services.SetHasSeenJoinClanNotification)
        m_services.SetHasSeenJoinClanNotification = located.SetHasSeenJoinClanNotification;
    if (!m_services.GemsBar) m_services.GemsBar = located.GemsBar;
    if (!m_services.CreateBadgePresenter) m_services.CreateBadgePresenter = located.CreateBadgePresenter;
    // The base Init has to run before anything below, which uses m_baseContext and m_layer.
    GUIClanScreenBase::Init(std::move(context), std::move(coordinator));
    if (m_baseContext->SetCustomOverlay) m_baseContext->SetCustomOverlay(ClanAnchor::BackButton);
    const Engine::Ref<GUIClanJoinAndCreateScreen> self(this);
    Bind(m_layer, m_joinButton.Get(), [self]() -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        return self.Get()->OnJoinPressed();
    });
    // Both a missing service and a refusal hide the create button, and its handler is bound only
    // when creating is allowed.
    const bool canCreate = m_services.CanCreateClan && m_services.CanCreateClan();
    if (UI::AnimatedButton* create = m_createButton.Get()) {
        create->GameObject()->SetActive(canCreate);
        if (canCreate) {
            Bind(m_layer, create, [self]() -> std::shared_ptr<UI::UIOperation> {
                if (!self) return std::make_shared<UI::FinishedOperation>();
                return self.Get()->OnCreatePressed();
            });
        }
    }
    if (Engine::Widgets::Grid* grid = m_grid.Get()) {
        // Hidden children must be left out before the layout runs, so that a hidden create button
        // leaves no gap in the grid.
        grid->SetHideInactive(true);
        grid->Reposition();
    }
    // SwitchTo sets this flag and nothing but Init clears it, so the buttons work again when the
    // screen is opened anew.
    m_hasClicked = false;
    UpdateNotificationBadgeStatus();
    Profile::IGemsBarView* bar = m_services.GemsBar ? m_services.GemsBar() : nullptr;
    GUIClanOverlayHandler* overlay = m_baseContext ? m_baseContext->ClanOverlayHandler.Get() : nullptr;
    if (bar && overlay) bar->RemoveDependency(UI::DependencyOwner(overlay->GameObject()), true);
}

// The flag is set before the switch starts, so a second tap on either button is ignored while the
// first is still being carried out. The caller gets the operation of the switch itself, or a
// finished one when no switch was started.
std::shared_ptr<UI::UIOperation> GUIClanJoinAndCreateScreen::SwitchTo(ClanScreenType type) {
    m_hasClicked = true;
    if (!m_baseContext || !m_baseContext->SwitchScreen) return std::make_shared<UI::FinishedOperation>();
    std::shared_ptr<UI::AsyncOperation> op = m_baseContext->SwitchScreen(type, nullptr);
    if (!op) return std::make_shared<UI::FinishedOperation>();
    return op;
}

std::shared_ptr<UI::UIOperation> GUIClanJoinAndCreateScreen::OnCreatePressed() {
    if (m_hasClicked) return std::make_shared<UI::FinishedOperation>();
    return SwitchTo(ClanScreenType::GUIClanCreation);
}

// The notification is marked as seen on the way to the browser; choosing to create a clan leaves
// it as it was. A tap that arrives after another one returns before it can set the mark.
std::shared_ptr<UI::UIOperation> GUIClanJoinAndCreateScreen::OnJoinPressed() {
    if (m_hasClicked) return std::make_shared<UI::FinishedOperation>();
    if (m_services.SetHasSeenJoinClanNotification) m_services.SetHasSeenJoinClanNotification(true);
    return SwitchTo(ClanScreenType::GUIClanBrowser);
}

// ---- input clearer and naming step ----

void GUIClanInputClearer::OnClick() {
    if (!m_hasBeenEdited) {
        if (Engine::Widgets::TextInput* input = GameObject()->GetComponent<Engine::Widgets::TextInput>())
            input->SetValue("");
    }
    m_hasBeenEdited = true;
}

void GUIClanChooseName::Init(std::shared_ptr<ClanBaseContext> context, std::shared_ptr<UI::UICoordinator> coordinator) {
    // Null for a context of another type, which OnDonePressed treats as not coming from clan
    // creation. The cast must precede the move in the next line.
    m_context = std::dynamic_pointer_cast<Context>(context);
    GUIClanScreenBase::Init(std::move(context), std::move(coordinator));
    const Engine::Ref<GUIClanChooseName> self(this);
    Bind(m_layer, m_doneButton.Get(), [self]() -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        return self.Get()->OnDonePressed();
    });
    if (m_baseContext->SetCustomOverlay) m_baseContext->SetCustomOverlay(ClanAnchor::BackButton);
    // Back leads to the join-or-create screen from here, whichever screen opened this one.
    if (m_baseContext->OverrideBackButton)
        m_baseContext->OverrideBackButton(ClanScreenType::GUIClanJoinAndCreateScreen, nullptr);
}

// Continues where the player was heading: to clan creation if the context says so, otherwise to
// the clan browser.
std::shared_ptr<UI::UIOperation> GUIClanChooseName::OnDonePressed() {
    const bool fromCreate = m_context && m_context->FromCreate;
    if (m_baseContext && m_baseContext->SwitchScreen)
        m_baseContext->SwitchScreen(fromCreate ? ClanScreenType::GUIClanCreation : ClanScreenType::GUIClanBrowser,
                                    nullptr);
    return std::make_shared<UI::FinishedOperation>();
}

// The icon's end position depends on the width of the name, so it is set before the tween starts.
// A label 200 wide gives x = -100; without a label the icon ends at 0.
void GUIClanChooseName::Show() {
    if (Engine::PositionTween* icon = m_avatarIcon.Get()) {
        const Engine::Widgets::Label* name = m_nameLabel.Get();
        const float halfWidth = name ? name->LocalSize().x / 2.0F : 0.0F;
        icon->SetTo(Engine::Vector3{-halfWidth, 0, 0});
    }
    if (Engine::PlayTween* tween = m_avatarPlayTween.Get()) tween->Play(true);
}

// Init replaced the overlay's anchors with the back button alone, so leaving puts back the anchors
// remembered in the context.
void GUIClanChooseName::Exit() {
    GUIClanScreenBase::Exit();
    if (m_baseContext && m_baseContext->SetCustomOverlay)
        m_baseContext->SetCustomOverlay(m_baseContext->LastScreenAchors);
}

// ---- clan info ----

GUIClanInfoScreen::Services GUIClanInfoScreen::Services::FromServiceLocator() {
    Services services;
    if (auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service()) {
        // An empty result means that no player is loaded. The player is read on each call, so a
        // changed role is seen the next time the screen opens.
        services.Role = [backend]() -> std::optional<RoleType> {
            const auto& player = backend->Player();
            if (!player) return std::nullopt;
            return player->ClanRole;
        };
    }
    if (auto configs = ::ServiceLocator<Online::ServerConfigController>::Service())
        services.RegionFor = [configs](const std::string& id) { return configs->GetRegionForIdentifier(id); };
    services.Localize = [](const std::string& key) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        return localization ? localization->Get(key) : key;
    };
    services.DescriptionMaxSize = [] {
        auto configuration = ::ServiceLocator<
            Commons::Configuration::IConfigurationDataProvider<Configuration::TezraServerConfiguration>>::Service();
        // Without a configuration service the limit comes from a default-constructed
        // configuration, so the input still gets one.
        return configuration ? configuration->GetConfiguration().ClanDescriptionMaxSize
                             : Configuration::TezraServerConfiguration{}.ClanDescriptionMaxSize;
    };
    if (auto clans = ::ServiceLocator<ClanController>::Service()) {
        // Turns the controller's two callbacks into one awaitable answer: empty for success, the
        // error otherwise. Both lambdas hold a copy of the completion source and complete the same
        // task, and TrySetResult ignores a second answer.
        services.UpdateClan = [clans](std::string description, int32_t banner,
                                      bool open) -> Runtime::Task<std::optional<Online::DetailedErrorResponse>> {
            Runtime::TaskCompletionSource<std::optional<Online::DetailedErrorResponse>> answer;
            clans->UpdateClan(
                std::move(description), banner, open,
                [answer](const Clan&) mutable { answer.TrySetResult(std::nullopt); },
                [answer](const Online::DetailedErrorResponse& error) mutable { answer.TrySetResult(error); });
            co_return co_await answer.Task();
        };
    }
    services.HandleError = [](const Online::DetailedErrorResponse& error) {
        DetailedErrorResponseHandler().ShowError(error, nullptr, true);
    };
    // Returns null when there is no UI core or popup stack. OnBadgePressed relies on this to
    // finish its operation instead of waiting for a popup that never opens.
    services.ShowBadgePopup = [](std::shared_ptr<GUIClanSelectBadgePopup::InitContext> context) -> UI::GUIPopup* {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
        return stack ? stack->Show<GUIClanSelectBadgePopup>(std::move(context)) : nullptr;
    };
    services.ShowLeavePopup = [](std::shared_ptr<GUIClanLeaveClanPopup::InitContext> context) -> UI::GUIPopup* {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
        return stack ? stack->Show<GUIClanLeaveClanPopup>(std::move(context)) : nullptr;
    };
    return services;
}

// Keeps services that were set before and takes the rest from the locator. Localize is set there
// without a condition, which is why the screen calls it without testing it.
void GUIClanInfoScreen::ResolveServices() {
    Services located = Services::FromServiceLocator();
    auto fill = [](auto& mine, auto& theirs) {
        if (!mine) mine = std::move(theirs);
    };
    fill(m_services.Role, located.Role);
    fill(m_services.RegionFor, located.RegionFor);
    fill(m_services.Localize, located.Localize);
    fill(m_services.DescriptionMaxSize, located.DescriptionMaxSize);
    fill(m_services.UpdateClan, located.UpdateClan);
    fill(m_services.HandleError, located.HandleError);
    fill(m_services.ShowBadgePopup, located.ShowBadgePopup);
    fill(m_services.ShowLeavePopup, located.ShowLeavePopup);
}

// Without a context this returns a shared empty clan, so callers can read fields without a null
// test and the reference stays valid.
const GUIClanInfoScreen::Clan& GUIClanInfoScreen::ClanData() const {
    static const Clan kNone;
    return m_context ? m_context->ClanData : kNone;
}

void GUIClanInfoScreen::Init(std::shared_ptr<ClanBaseContext> context, std::shared_ptr<UI::UICoordinator> coordinator) {
    ResolveServices();
    m_context = std::dynamic_pointer_cast<Context>(context);
    // The replacement context is also handed to the base, so m_context and m_baseContext remain
    // the same object.
    if (!m_context) {
        m_context = std::make_shared<Context>();
        context = m_context;
    }
    GUIClanScreenBase::Init(std::move(context), std::move(coordinator));
    const std::optional<RoleType> role = m_services.Role ? m_services.Role() : std::nullopt;
    m_role = role;
    m_canEdit = role != RoleType::Member;
    SetActive(m_clanTypeEditBox, m_canEdit);
    SetActive(m_discriptionEditBox, m_canEdit);
    if (Engine::Widgets::TextInput* input = m_clanDescriptionInput.Get()) input->SetInteractable(m_canEdit);
    // The type and badge stay visible to a plain member; with the colliders off they just do not
    // take taps.
    SetColliderEnabled(m_clanTypeButton.Get(), m_canEdit);
    SetColliderEnabled(m_badgeButton.Get(), m_canEdit);

    const Clan& clan = m_context->ClanData;
    // This and m_bannerId are working copies. Edits change them and not the clan, which lets
    // OnChangesMade find out whether there is anything to save.
    m_isClanOpen = clan.AutoJoin;
    SetClanType(m_isClanOpen);
    const bool manages = role == RoleType::Leader || role == RoleType::CoLeader;
    // Only a leader or co-leader of a closed clan gets the larger anchor set. In an open clan, or
    // with another role, the smaller one is used.
    if (m_baseContext->SetCustomOverlay)
        m_baseContext->SetCustomOverlay(manages && !m_isClanOpen ? kInfoAnchorsWithRequests : kInfoAnchors);

    if (m_services.RegionFor) {
        m_selectedRegion = m_services.RegionFor(clan.RegionId);
    } else {
        Engine::Debug::LogError("[GUIClanInfoScreen] No server configuration: the clan's region is unknown.");
    }
    if (Engine::Widgets::Label* region = m_regionLabel.Get())
        region->SetText(m_services.Localize("Region-Name-" + m_selectedRegion.Id));
    // The name is free text, so it is escaped and markup characters in it appear as they were
    // typed.
    if (Engine::Widgets::Label* name = m_clanNameLabel.Get()) name->SetText(EscapeMarkup(clan.Name));
    m_bannerId = clan.Banner;

    Engine::Widgets::TextInput* input = m_clanDescriptionInput.Get();
    Engine::Widgets::Label* label = m_clanDescriptionLabel.Get();
    if (!clan.Description.empty()) {
        // The label gets escaped text but the input gets the raw text. OnChangesMade compares the
        // input's value with the stored description, so an escaped value there would look like an
        // edit.
        if (label) label->SetText(EscapeMarkup(clan.Description));
        if (input) input->SetValue(clan.Description);
        if (label && input) label->SetColor(input->ActiveTextColor());
    } else {
        // The hint goes into the label only. The input stays empty, so the hint can never be saved
        // as the description.
        if (input) input->SetValue("");
        if (label) label->SetText(m_services.Localize("Clan-Creation-Clan-Description"));
    }
    if (Engine::Widgets::Label* tag = m_clanTag.Get()) tag->SetText("#" + std::to_string(clan.Tag));

    m_DescriptionMaxSize = m_services.DescriptionMaxSize ? m_services.DescriptionMaxSize() : 90;
    if (input) {
        input->SetCharacterLimit(m_DescriptionMaxSize);
        const Engine::Ref<GUIClanInfoScreen> self(this);
        // Subscribed after the input was filled above, so filling it does not count as an edit by
        // the player.
        m_changeConnection = input->OnChange().Subscribe([self](const std::string&) {
            if (self) self.Get()->OnChangeText();
        });
        m_submitConnection = input->OnSubmit().Subscribe([self](const std::string&) {
            if (self) self.Get()->OnSubmitText();
        });
    }
    const Engine::Ref<GUIClanInfoScreen> self(this);
    Bind(m_layer, m_badgeButton.Get(), [self]() -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        return self.Get()->OnBadgePressed();
    });
    Bind(m_layer, m_leaveButton.Get(), [self]() -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        return self.Get()->OnLeavePressed();
    });
    Bind(m_layer, m_clanTypeButton.Get(), [self]() -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        return self.Get()->OnClanTypePressed();
    });
    Bind(m_layer, m_saveButton.Get(), [self]() -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        return self.Get()->OnSavePressed();
    });
}

// Updates the display alone: the label and exactly one of the two images. The caller keeps
// m_isClanOpen in step.
void GUIClanInfoScreen::SetClanType(bool open) {
    if (Engine::Widgets::Label* type = m_clanTypeLabel.Get())
        type->SetText(m_services.Localize(open ? "Clan-Invite-Criteria-Open" : "Clan-Invite-Criteria-Closed"));
    SetActive(m_openImage, open);
    SetActive(m_closedImage, !open);
}

// Flips the working copy and sends nothing until the player saves. A second tap brings back the
// stored value, and if nothing else was edited the save button disappears again.
std::shared_ptr<UI::UIOperation> GUIClanInfoScreen::OnClanTypePressed() {
    m_isClanOpen = !m_isClanOpen;
    SetClanType(m_isClanOpen);
    OnChangesMade();
    return std::make_shared<UI::FinishedOperation>();
}

std::shared_ptr<UI::UIOperation> GUIClanInfoScreen::OnBadgePressed() {
    auto op = std::make_shared<UI::AsyncOperation>();
    auto context = std::make_shared<GUIClanSelectBadgePopup::InitContext>();
    context->BadgeId = m_bannerId;
    const Engine::Ref<GUIClanInfoScreen> self(this);
    // Runs when the badge popup reports, which can also happen on leaving it without the done
    // button. An unchanged badge then leaves the comparison in OnChangesMade as it was.
    context->DoneButtonPressed = [self](int32_t badgeId) -> std::shared_ptr<UI::UIOperation> {
        if (GUIClanInfoScreen* screen = self.Get()) {
            screen->m_bannerId = badgeId;
            screen->OnChangesMade();
        }
        return std::make_shared<UI::FinishedOperation>();
    };
    UI::GUIPopup* popup = m_services.ShowBadgePopup ? m_services.ShowBadgePopup(std::move(context)) : nullptr;
    if (!popup) {
        Engine::Debug::LogError("[GUIClanInfoScreen] The badge popup cannot be shown.");
        // No popup means no exit event, so the operation has to be finished here or it would never
        // end.
        op->MarkAsFinished();
        return op;
    }
    // Drops handlers already attached to this popup, so that its exit finishes the operation made
    // for this showing.
    popup->Exited.Clear();
    popup->Exited.Add([op] { op->MarkAsFinished(); });
    return op;
}

std::shared_ptr<UI::UIOperation> GUIClanInfoScreen::OnLeavePressed() {
    auto op = std::make_shared<UI::AsyncOperation>();
    auto context = std::make_shared<GUIClanLeaveClanPopup::InitContext>();
    context->IsClanLeader = m_role == RoleType::Leader;
    context->MemberCount = ClanData().MemberCount;
    context->IsRegisteredToEvent = m_context && m_context->IsRegisteredToEvent;
    context->HasAnyClanBattleEventStarted = m_context && m_context->HasAnyClanBattleEventStarted;
    // The callback holds the context and not the screen, so the switch to join-or-create still
    // works if this screen has gone by the time the player has left the clan.
    const std::shared_ptr<ClanBaseContext> base = m_baseContext;
    context->LeaveCallback = [base] {
        if (base && base->SwitchScreen) base->SwitchScreen(ClanScreenType::GUIClanJoinAndCreateScreen, nullptr);
    };
    UI::GUIPopup* popup = m_services.ShowLeavePopup ? m_services.ShowLeavePopup(std::move(context)) : nullptr;
    if (!popup) {
        Engine::Debug::LogError("[GUIClanInfoScreen] The leave popup cannot be shown.");
        op->MarkAsFinished();
        return op;
    }
    // The operation stays open for as long as the popup is shown and ends when it exits.
    popup->Exited.Add([op] { op->MarkAsFinished(); });
    return op;
}

// Returns the raw, unescaped text. Without an input it returns the stored description, which then
// counts as unchanged and is saved back as it is.
std::string GUIClanInfoScreen::EditedDescription() const {
    Engine::Widgets::TextInput* input = m_clanDescriptionInput.Get();
    return input ? input->Value() : ClanData().Description;
}

void GUIClanInfoScreen::OnChangeText() {
    const std::string text = EditedDescription();
    // Clearing the field brings back the localized hint; anything else is escaped again for the
    // label.
    if (Engine::Widgets::Label* label = m_clanDescriptionLabel.Get())
        label->SetText(text.empty() ? m_services.Localize("Clan-Creation-Clan-Description") : EscapeMarkup(text));
    OnChangesMade();
}

// Takes the focus off the input, then treats the submitted text like any other change.
void GUIClanInfoScreen::OnSubmitText() {
    if (Engine::Widgets::TextInput* input = m_clanDescriptionInput.Get()) input->Deselect();
    OnChangeText();
}

// The save button depends on a comparison with the stored clan and not on a flag, so undoing an
// edit by hand hides it again. Every edit handler must call this after changing its value.
void GUIClanInfoScreen::OnChangesMade() {
    const Clan& clan = ClanData();
    const bool changed = m_bannerId != clan.Banner || m_selectedRegion.Id != clan.RegionId ||
                         m_isClanOpen != clan.AutoJoin || EditedDescription() != clan.Description;
    if (UI::AnimatedButton* save = m_saveButton.Get()) save->GameObject()->SetActive(changed);
}

void GUIClanInfoScreen::ApplyAnchors(bool open) {
    if (m_baseContext && m_baseContext->SetCustomOverlay)
        m_baseContext->SetCustomOverlay(open ? kInfoAnchors : kInfoAnchorsWithRequests);
}

// The edited values and the services are copied at the moment of the tap, so later edits do not
// alter the running request. The task's end is signalled through the returned operation, which is
// why the task itself can be let go.
std::shared_ptr<UI::AsyncOperation> GUIClanInfoScreen::OnSavePressed() {
    auto op = std::make_shared<UI::AsyncOperation>();
    Runtime::Forget(
        Save(Engine::Ref<GUIClanInfoScreen>(this), m_services, EditedDescription(), m_bannerId, m_isClanOpen, op));
    return op;
}

// Parameters are taken by value because the coroutine outlives the call that started it. There are
// three outcomes: an exception, an error answer and success. Each finishes the operation, whether
// or not the screen still exists.
Runtime::Task<void> GUIClanInfoScreen::Save(Engine::Ref<GUIClanInfoScreen> self, Services services,
                                            std::string description, int32_t banner, bool open,
                                            std::shared_ptr<UI::AsyncOperation> op) {
    std::optional<Online::DetailedErrorResponse> error;
    std::exception_ptr fault;
    try {
        // Throwing here sends a missing service down the same path as a failed request.
        if (!services.UpdateClan) throw Runtime::InvalidOperationException("There is no clan controller.");
        // The description is passed as a copy, because it is needed again below when the clan is
        // updated.
        error = co_await services.UpdateClan(description, banner, open);
    } catch (...) {
        fault = std::current_exception();
    }
    if (fault) {
        // An exception is logged and not shown to the player. The stored clan and the edits are
        // untouched, so the player can try to save again.
        Engine::Debug::LogError("[GUIClanInfoScreen] Saving the clan failed:");
        Engine::Debug::LogException(fault);
        op->MarkAsFinished();
        co_return;
    }
    if (error) {
        error->message = "Clan-Creation-Clan-Description-Not-Allowed";
        if (services.HandleError) services.HandleError(*error);
        op->MarkAsFinished();
        // The stored clan has not changed, so the comparison still finds the edits and keeps the
        // save button visible.
        if (self) self.Get()->OnChangesMade();
        co_return;
    }
    // Finished before the screen is tested, so whoever waits on the operation is released even
    // when the screen has closed.
    op->MarkAsFinished();
    GUIClanInfoScreen* screen = self.Get();
    if (!screen || !screen->m_context) co_return;
    // The accepted values become the new basis for comparison, which hides the save button. If the
    // player picked badge 5 while badge 3 was being saved, 5 still differs from the stored 3 and
    // the button stays.
    Clan& clan = screen->m_context->ClanData;
    clan.Banner = banner;
    clan.RegionId = screen->m_selectedRegion.Id;
    clan.AutoJoin = open;
    clan.Description = description;
    screen->OnChangesMade();
    // Uses the saved value and not m_isClanOpen, which the player may have toggled again during
    // the request.
    screen->ApplyAnchors(open);
}

}  // namespace Brask::Tezra::Social

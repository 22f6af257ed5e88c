#pragma once
// The localisation debug page: a full-screen popup whose tabbed pages list
// localisation keys by review status (the table's second column) or from a
// custom list, each row showing the key, its text in the current language and
// in English, its number id and its status. One page shows at a time;
// pressing the tab of the shown page hides it.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Enum.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Engine::Widgets {
class Grid;
class Label;
}  // namespace Engine::Widgets

namespace Brask::Tezra::UI {
class UICoordinator;
class UIInteractionLayer;
class UIOperation;
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::PlatformScreens {

class GUILocalizationDebugString : public KXBehaviour {
public:
    // Fills the labels from the key's texts; the toolkit's language is the
    // one it found, however this ends.
    void Init(const std::string& text);

    Engine::Ref<Engine::Widgets::Label> m_stringName;
    Engine::Ref<Engine::Widgets::Label> m_english;
    Engine::Ref<Engine::Widgets::Label> m_localized;
    Engine::Ref<Engine::Widgets::Label> m_id;
    Engine::Ref<Engine::Widgets::Label> m_status;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_stringName", s.m_stringName);
        v("m_english", s.m_english);
        v("m_localized", s.m_localized);
        v("m_id", s.m_id);
        v("m_status", s.m_status);
    }
};

class GUILocalizationDebugPage : public KXBehaviour {
public:
    enum class StringsToGet : int32_t {
        MightBeUsed = 0,
        NotInGameYet = 1,
        Removed = 2,
        New = 3,
        Untested = 4,
        Custom = 5,
    };
    TEZRA_NESTED_ENUM(StringsToGet, MightBeUsed, NotInGameYet, Removed, New, Untested, Custom)

    // The tab's clicks go through `coordinator` (null: the application's).
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<UI::UICoordinator> coordinator = nullptr);
    void SetActive(bool shouldBeactive);
    std::shared_ptr<UI::UIOperation> ToggleActive();
    void CreateStrings();
    // Status pages: the keys whose second column holds the status text, by
    // key; the custom page: its non-empty entries in order.
    std::vector<std::string> GetStringsFromDictionaryOrCustom() const;
    std::optional<std::string> StatusByEnum() const;
    bool Active() const noexcept { return m_active; }

    // Raised with the page when it becomes active.
    std::function<void(GUILocalizationDebugPage*)> OnBecameActive;

    Engine::Ref<UI::GUI::Button> m_button;
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    StringsToGet m_stringsToGet = StringsToGet::MightBeUsed;
    std::vector<std::string> m_customStrings;
    // The row's template; without one, the UI configuration's.
    Engine::Ref<GUILocalizationDebugString> m_rowTemplate;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_button", s.m_button);
        v("m_grid", s.m_grid);
        v("m_stringsToGet", s.m_stringsToGet);
        v("m_customStrings", s.m_customStrings);
        v("m_rowTemplate", s.m_rowTemplate);
    }

private:
    bool m_active = false;
};

class GUILocalizationDebug : public UI::GUIFullscreenPopup {
public:
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void TearDown() override;
    void TurnOffAllOthers(GUILocalizationDebugPage* sender);

    std::vector<Engine::Ref<GUILocalizationDebugPage>> m_pages;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        v("m_pages", s.m_pages);
    }
};

}  // namespace Brask::Tezra::PlatformScreens

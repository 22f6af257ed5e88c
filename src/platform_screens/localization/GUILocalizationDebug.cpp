#include "platform_screens/localization/GUILocalizationDebug.h"

#include <algorithm>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "runtime/text/Format.h"
#include "ui/core/Button.h"
#include "ui/core/UI.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::PlatformScreens {

namespace {

using Engine::Widgets::Localization;

// Placeholders read as text: "{0}" shows as "(0)".
std::string WithoutBraces(std::string text) {
    std::replace(text.begin(), text.end(), '{', '(');
    std::replace(text.begin(), text.end(), '}', ')');
    return text;
}

void SetText(const Engine::Ref<Engine::Widgets::Label>& label, std::string text) {
    if (label.Get() != nullptr) label->SetText(std::move(text));
}

// Puts the language back however the scope is left.
class LanguageRestorer {
public:
    LanguageRestorer() : m_language(Localization::Language()) {}
    ~LanguageRestorer() {
        if (Localization::Language() != m_language) Localization::SetLanguage(m_language);
    }
    LanguageRestorer(const LanguageRestorer&) = delete;
    LanguageRestorer& operator=(const LanguageRestorer&) = delete;

private:
    std::string m_language;
};

}  // namespace

// ---- GUILocalizationDebugString

void GUILocalizationDebugString::Init(const std::string& text) {
    SetText(m_stringName, text);
    const LanguageRestorer restorer;
    SetText(m_localized, WithoutBraces(Localization::Get(text)));
    Localization::SetLanguage("English");
    SetText(m_english, WithoutBraces(Localization::Get(text)));
    Localization::SetLanguage("NumberID");
    SetText(m_id, Runtime::Format("ID: {0}", Localization::Get(text)));
    Localization::SetLanguage("Status");
    SetText(m_status, Runtime::Format("Status: {0}", Localization::Get(text)));
}

// ---- GUILocalizationDebugPage

void GUILocalizationDebugPage::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                                    std::shared_ptr<UI::UICoordinator> coordinator) {
    if (m_button.Get() != nullptr) {
        m_button->SetClickDelegate(
            std::move(layer), [this] { return ToggleActive(); }, std::move(coordinator));
    }
    CreateStrings();
    SetActive(false);
}

void GUILocalizationDebugPage::SetActive(bool shouldBeactive) {
    if (shouldBeactive && !m_active && OnBecameActive) OnBecameActive(this);
    m_active = shouldBeactive;
    GameObject()->SetActive(shouldBeactive);
    if (m_button.Get() != nullptr) m_button->SetEnabled(!shouldBeactive, false);
}

std::shared_ptr<UI::UIOperation> GUILocalizationDebugPage::ToggleActive() {
    SetActive(!m_active);
    return std::make_shared<UI::FinishedOperation>();
}

std::optional<std::string> GUILocalizationDebugPage::StatusByEnum() const {
    switch (m_stringsToGet) {
        case StringsToGet::MightBeUsed:
            return "Might be used";
        case StringsToGet::NotInGameYet:
            return "Not in game yet";
        case StringsToGet::Removed:
            return "Removed";
        case StringsToGet::New:
            return "New";
        case StringsToGet::Untested:
            return "Untested";
        case StringsToGet::Custom:
            break;
    }
    return std::nullopt;
}

std::vector<std::string> GUILocalizationDebugPage::GetStringsFromDictionaryOrCustom() const {
    std::vector<std::string> keys;
    const std::optional<std::string> status = StatusByEnum();
    if (!status) {
        for (const std::string& key : m_customStrings) {
            if (!key.empty()) keys.push_back(key);
        }
        return keys;
    }
    for (const auto& [key, row] : Localization::GetDictionary()) {
        if (row.size() > 1 && row[1] == *status) keys.push_back(key);
    }
    // The table keeps no order of its own: the page lists its keys sorted.
    std::sort(keys.begin(), keys.end());
    return keys;
}

void GUILocalizationDebugPage::CreateStrings() {
    Engine::Transform* parent = m_grid.Get() != nullptr ? m_grid->Transform() : Transform();
    for (const std::string& key : GetStringsFromDictionaryOrCustom()) {
        GUILocalizationDebugString* row = nullptr;
        if (m_rowTemplate.Get() != nullptr) {
            row = Engine::Object::Instantiate(m_rowTemplate.Get(), parent, false);
            UI::UI::ResetLocalPose(row->Transform());
        } else {
            row = UI::UI::Create<GUILocalizationDebugString>(parent);
        }
        if (row != nullptr) row->Init(key);
    }
    if (m_grid.Get() != nullptr) m_grid->Reposition();
}

// ---- GUILocalizationDebug

void GUILocalizationDebug::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    for (const auto& page : m_pages) {
        if (page.Get() == nullptr) continue;
        page->Init(GetInteractionLayer(), GetUICoordinator());
        page->OnBecameActive = [this](GUILocalizationDebugPage* sender) { TurnOffAllOthers(sender); };
    }
    if (!m_pages.empty() && m_pages.front().Get() != nullptr) m_pages.front()->SetActive(true);
}

void GUILocalizationDebug::TurnOffAllOthers(GUILocalizationDebugPage* sender) {
    for (const auto& page : m_pages) {
        if (page.Get() != nullptr && page.Get() != sender) page->SetActive(false);
    }
}

void GUILocalizationDebug::TearDown() {
    for (const auto& page : m_pages) {
        if (page.Get() != nullptr) page->OnBecameActive = nullptr;
    }
    GUIFullscreenPopup::TearDown();
}

}  // namespace Brask::Tezra::PlatformScreens

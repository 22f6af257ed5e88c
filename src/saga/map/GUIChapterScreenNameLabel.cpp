/*
 * Fills one label object for either an arena or a chapter. Init switches the two state objects,
 * then the chosen branch sets the label's own visibility and, for a chapter, its texts, so the
 * same object can be used again for another level.
 */
#include "saga/map/GUIChapterScreenNameLabel.h"

#include <string>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/WorldAnchor.h"
#include "runtime/Exception.h"
#include "saga/levels/ChapterNameResolver.h"

namespace Brask::Tezra::Saga {

void GUIChapterScreenNameLabel::Init(std::shared_ptr<const ChapterDefinition> chapterDefinition, bool isArena) {
    if (Engine::GameObject* arena = m_arenaState.Get()) arena->SetActive(isArena);
    if (Engine::GameObject* normal = m_normalState.Get()) normal->SetActive(!isArena);
    if (isArena) {
        SetAsArena();
    } else {
        SetAsWorldLevel(chapterDefinition);
    }
}

// An earlier chapter without a name may have switched the object off, so it is switched on again
// here.
void GUIChapterScreenNameLabel::SetAsArena() { GameObject()->SetActive(true); }

void GUIChapterScreenNameLabel::SetAsWorldLevel(const std::shared_ptr<const ChapterDefinition>& chapterDefinition) {
    if (!chapterDefinition || chapterDefinition->ChapterName.empty()) {
        GameObject()->SetActive(false);
        return;
    }
    GameObject()->SetActive(true);
    auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (Engine::Widgets::Label* name = m_chapterNameLabel.Get()) {
        name->GameObject()->SetActive(true);
        // Without a localisation service the name appears as the definition holds it.
        name->SetText(localization ? localization->Get(chapterDefinition->ChapterName)
                                   : chapterDefinition->ChapterName);
    }
    // This label takes the name of the setting, not a number. The text starts empty, so a missing
    // service or a failed lookup clears what an earlier chapter left.
    if (Engine::Widgets::Label* setting = m_chapterNumberLabel.Get()) {
        std::string text;
        try {
            if (localization)
                text = ChapterNameResolver::GetLocalizedNameForSetting(chapterDefinition->Setting, *localization);
        } catch (const Runtime::Exception& error) {
            Engine::Debug::LogError("[GUIChapterScreenNameLabel] " + error.Message());
        }
        setting->SetText(text);
    }
}

void GUIChapterScreenNameLabel::BindToWorld(Engine::GameObject* target) {
    // The anchor is added on the first call and reused afterwards.
    auto* anchor = GetComponent<Engine::Widgets::WorldAnchor>();
    if (anchor == nullptr) anchor = GameObject()->AddComponent<Engine::Widgets::WorldAnchor>();
    anchor->SetTarget(target != nullptr ? target->Transform() : nullptr);
}

}  // namespace Brask::Tezra::Saga

#pragma once
// What the UI uses of the saga map: the chapter the loading screen names, its
// name label, and the pre-level popup the UI core keeps (the chapter record is
// the one start-up reads, in bootstrap/ports/saga/). Stand-ins until the
// saga map subsystem brings them: the label shows the chapter's name (or
// the arena key) and the popup is a plain full-screen popup.
//
// Main thread only.

#include <memory>
#include <string>

#include "bootstrap/ports/saga/LevelResources.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Saga {

class GUIChapterScreenNameLabel : public KXBehaviour {
public:
    // Null chapter: an empty text.
    void Init(std::shared_ptr<const ChapterDefinition> chapterDefinition, bool isArena);
    Engine::Widgets::Label* Label() const { return m_label.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_label", s.m_label);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_label;
};

class GUIPreLevelPopup : public UI::GUIFullscreenPopup {
public:
    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        InitContext(Profile::GUIEnergyBar* energyBar, Profile::SagaEnergyBar* sagaEnergyBar)
            : EnergyBar(energyBar), SagaEnergyBar(sagaEnergyBar) {}
        Engine::Ref<Profile::GUIEnergyBar> EnergyBar;
        Engine::Ref<Profile::SagaEnergyBar> SagaEnergyBar;
    };
};

}  // namespace Brask::Tezra::Saga

#pragma once
// What the UI uses of the saga map: the chapter the loading screen names, its
// name label, and the pre-level popup the UI core keeps (the chapter record is
// the one start-up reads, in bootstrap/ports/saga/). The UI core creates the pre-level popup
// hidden from the template its configuration maps to GUIPreLevelPopupBase and
// keeps it as that base; the saga map's GUIPreLevelPopup is the component on
// the template's root.
//
// Main thread only.

#include <memory>
#include <string>

#include "bootstrap/ports/saga/LevelResources.h"
#include "engine/scene/Ref.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Saga {

// The chapter name label of the loading screen; the saga map's GUIChapterScreenNameLabel.
class GUIChapterScreenNameLabelBase : public KXBehaviour {
public:
    // Null chapter: the label hides.
    virtual void Init(std::shared_ptr<const ChapterDefinition> chapterDefinition, bool isArena) = 0;
};

class GUIPreLevelPopupBase : public UI::GUIFullscreenPopup {
public:
    // Either bar may be null: a popup made before the player info bar exists keeps no bar open.
    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        InitContext(Profile::IEnergyBarView* energyBar, Profile::ISagaEnergyBarView* sagaEnergyBar)
            : EnergyBar(energyBar), SagaEnergyBar(sagaEnergyBar) {}
        Engine::Ref<Profile::IEnergyBarView> EnergyBar;
        Engine::Ref<Profile::ISagaEnergyBarView> SagaEnergyBar;
    };
};

}  // namespace Brask::Tezra::Saga

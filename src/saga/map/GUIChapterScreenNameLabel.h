#pragma once
// The chapter name the loading screen shows while it covers a level load: the localised chapter
// name and the name of its setting, or the arena state. A chapter without a name hides the label.
//
// Main thread only.

#include <memory>

#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "ui/ports/saga/PreLevelPopup.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Saga {

class GUIChapterScreenNameLabel : public GUIChapterScreenNameLabelBase {
public:
    void Init(std::shared_ptr<const ChapterDefinition> chapterDefinition, bool isArena) override;
    void SetAsArena();
    void SetAsWorldLevel(const std::shared_ptr<const ChapterDefinition>& chapterDefinition);
    // Keeps the label over `target` as the target's camera sees it.
    void BindToWorld(Engine::GameObject* target);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_chapterNumberLabel", s.m_chapterNumberLabel);
        v("m_chapterNameLabel", s.m_chapterNameLabel);
        v("m_arenaState", s.m_arenaState);
        v("m_normalState", s.m_normalState);
    }

    Engine::Ref<Engine::Widgets::Label> m_chapterNumberLabel;
    Engine::Ref<Engine::Widgets::Label> m_chapterNameLabel;
    Engine::Ref<Engine::GameObject> m_arenaState;
    Engine::Ref<Engine::GameObject> m_normalState;
};

}  // namespace Brask::Tezra::Saga

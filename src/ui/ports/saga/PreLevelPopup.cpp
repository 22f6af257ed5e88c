/*
 * Fills the chapter name label; the arena flag wins over the chapter, and a missing label makes
 * the call do nothing.
 */
#include "ui/ports/saga/PreLevelPopup.h"

#include "runtime/text/Format.h"

namespace Brask::Tezra::Saga {

void GUIChapterScreenNameLabel::Init(std::shared_ptr<const ChapterDefinition> chapterDefinition, bool isArena) {
    Engine::Widgets::Label* label = m_label.Get();
    if (label == nullptr) return;
    if (isArena) {
        label->SetText("Arena");
    } else {
        // Name "Frost" with number 3 gives "Frost 3"; a null chapter clears any earlier text.
        label->SetText(chapterDefinition
                           ? Runtime::Format("{0} {1}", chapterDefinition->Name, chapterDefinition->ChapterNumber)
                           : std::string());
    }
}

}  // namespace Brask::Tezra::Saga

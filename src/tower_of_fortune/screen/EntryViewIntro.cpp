// The tower screen's intro, saved-run resume and tutorial run: the played flag and the advisor's
// comments.
#include <string>

#include "tower_of_fortune/screen/EntryView.h"
#include "ui/ports/shell/StartScreenActions.h"

bool EntryView::HasPlayedToFTutorial() const {
    return m_services.HasSeenToFTutorial && m_services.HasSeenToFTutorial();
}

void EntryView::SetToFTutorialAsPlayed() {
    if (m_services.SetSeenToFTutorial) m_services.SetSeenToFTutorial();
}

void EntryView::AdvisoryBirdMessage(const std::string& localizedText) {
    if (localizedText.empty() || m_autoPlaying) return;
    SayLocalized(localizedText, 3.0f);
}

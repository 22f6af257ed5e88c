/*
 * Applies click handlers, enabled state, open or closed look and text to the widgets the scene has
 * bound, and each setter skips a widget whose reference is empty, so a partly wired switch still
 * works.
 */
#include "competitive/bootcamp/DailyScoreChallengeTabWidgets.h"

#include <utility>

#include "engine/scene/GameObject.h"

namespace Brask::Tezra::ScoreTournament {

void GUIDailyScoreChallengeSwitchBase::SetClickDelegate(std::shared_ptr<UI::UIInteractionLayer> layer,
                                                        UI::ClickDelegate clickDelegate,
                                                        UI::ClickDelegate disabledClickDelegate) {
    UI::AnimatedButton* button = m_tabButton.Get();
    if (!button) return;
    // The layer is copied here because the next call moves it away, so this must come first. An
    // empty handler leaves any disabled-click handler set earlier in place.
    if (disabledClickDelegate) button->SetDisabledClickDelegate(layer, std::move(disabledClickDelegate));
    UI::UIHelper::SetClickDelegate(std::move(layer), button, std::move(clickDelegate));
}

void GUIDailyScoreChallengeSwitchBase::SetEnabled(bool enabled) {
    if (UI::AnimatedButton* button = m_tabButton.Get()) button->SetEnabled(enabled);
}

void GUIDailyScoreChallengeTab::Toggle(bool active) {
    // Only the depth changes, 5 when open and 3 when closed, so the sprite stays active either
    // way.
    if (Engine::Widgets::Sprite* sprite = m_tabSprite.Get())
        sprite->SetDepth(active ? TAB_FOREGROUND_DEPTH : TAB_BACKGROUND_DEPTH);
}

void GUIDailyScoreChallengeTabButton::SetText(const std::string& text) {
    if (Engine::Widgets::Label* label = m_tabLabel.Get()) label->SetText(text);
}

void GUIDailyScoreChallengeTabButton::Toggle(bool active) {
    // Whole game objects are switched, so children of a sprite's object show and hide with it.
    if (Engine::Widgets::Sprite* sprite = m_tabActiveSprite.Get()) sprite->GameObject()->SetActive(active);
    if (Engine::Widgets::Sprite* sprite = m_tabIdleSprite.Get()) sprite->GameObject()->SetActive(!active);
}

}  // namespace Brask::Tezra::ScoreTournament

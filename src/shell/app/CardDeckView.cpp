/*
 * Tints each card renderer still present; nothing here puts the earlier colours back.
 */
#include "shell/app/CardDeckView.h"

#include "engine/rendering/Renderer.h"

void CardDeckView::SetLocked() {
    for (const Engine::Ref<Engine::SpriteRenderer>& card : m_cards) {
        if (Engine::SpriteRenderer* renderer = card.Get()) renderer->SetColor(m_lockedTint);
    }
}

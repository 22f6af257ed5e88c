/*
 * Connects the player's spell counts to bars that slide in and out. A view's Initialize picks the
 * icon and passes itself to its presenter, which sets a first count without sliding; after that a
 * matching UpdateSpellsVisually event makes the presenter read the count again and the view run a
 * coroutine for the slide and the count. The controller is a separate path that forwards holds to
 * a bar by spell id. Controller and presenter keep plain view pointers, so a view must outlive
 * their use of it, and the presenter must be disposed before it goes, because its event handler
 * captures it.
 */
#include "progression/spell_info_bar/SpellInfoBar.h"

#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "player/document/SpellCollection.h"
#include "runtime/Exception.h"
#include "server/model/common/CommonsConfig.h"

namespace Brask::Tezra::Progression {

std::string SpellInfoBarSpriteProvider::GetSpriteName(const std::string& spellId) {
    using Spells = GameServer::Common::CommonsConfig::Spelldentifiers;
    if (spellId == Spells::Blizzard) return "icon_blizzard_bundle";
    if (spellId == Spells::Chili) return "icon_chilli_bundle";
    if (spellId == Spells::MagicDuck) return "icon_duck_bundle";
    if (spellId == Spells::Aquilor) return "icon_eagle_bundle";
    if (spellId == Spells::PigInflater) return "icon_inflater_bundle";
    // Both outcomes throw; the loop only chooses the message, telling a listed spell without an
    // icon from an id that is no spell.
    for (const std::string& spell : Spells::All())
        if (spell == spellId) throw Runtime::InvalidOperationException("No sprite available for " + spellId);
    throw Runtime::InvalidOperationException("Tried to get spell sprite from non-spell card " + spellId);
}

// ---- SpellInfoBarController ----

void SpellInfoBarController::AddSpellBar(const std::string& spellId, ISpellInfoBarView* view) {
    // emplace leaves an existing entry alone, so after the exception the first bar is still the
    // registered one. A null view is stored here and refused later by Bar.
    if (!m_spellBars.emplace(spellId, view).second)
        throw Runtime::ArgumentException("An item with the same key has already been added. Key: " + spellId);
}

ISpellInfoBarView& SpellInfoBarController::Bar(const std::string& spellId) const {
    const auto it = m_spellBars.find(spellId);
    if (it == m_spellBars.end() || it->second == nullptr)
        throw Runtime::ArgumentException("No associated currency info bar found for spell with ID: " + spellId);
    return *it->second;
}

void SpellInfoBarController::AddDependency(const std::string& spellId, UI::DependencyOwner owner, bool animate) {
    Bar(spellId).AddDependency(std::move(owner), animate);
}

void SpellInfoBarController::RemoveDependency(const std::string& spellId, UI::DependencyOwner owner, bool animate) {
    Bar(spellId).RemoveDependency(std::move(owner), animate);
}

// ---- SpellInfoBarPresenter ----

SpellInfoBarPresenter::SpellInfoBarPresenter(std::shared_ptr<Player::IReadOnlySpellCollection> spellCollection,
                                             std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_spellCollection(std::move(spellCollection)), m_eventManagerAdapter(std::move(eventManager)) {
    // Tests the member because the parameter has already been moved from. A null spell collection
    // is accepted and counts as 0.
    if (!m_eventManagerAdapter) throw Runtime::ArgumentNullException("eventManager");
}

int32_t SpellInfoBarPresenter::Count() const {
    return m_spellCollection ? m_spellCollection->GetNumberOfSpells(m_spellId) : 0;
}

void SpellInfoBarPresenter::Initialize(const std::string& spellId, ISpellInfoBarView* view) {
    m_spellId = spellId;
    m_view = view;
    if (m_view != nullptr) m_view->UpdateCurrencyAmount(Count(), false, false);
    // A second call swaps the id and the view but keeps the one handler, which reads both fields
    // at the time of the event.
    if (m_registered) return;
    m_handlerKey =
        m_eventManagerAdapter->RegisterHandler<UpdateSpellsVisually>(std::function<void(const UpdateSpellsVisually&)>(
            [this](const UpdateSpellsVisually& e) { OnUpdateSpellsVisually(e); }));
    m_registered = true;
}

void SpellInfoBarPresenter::Dispose() {
    // The flag makes repeated calls harmless: OnDestroy of the view disposes, and the destructor
    // does so again.
    if (!m_registered) return;
    m_registered = false;
    m_eventManagerAdapter->RemoveHandler<UpdateSpellsVisually>(m_handlerKey);
}

void SpellInfoBarPresenter::OnUpdateSpellsVisually(const UpdateSpellsVisually& e) {
    // The event only says which spell changed; the amount comes from the collection.
    if (e.SpellId != m_spellId || m_view == nullptr) return;
    m_view->UpdateCurrencyAmount(Count(), true, true);
}

// ---- SpellInfoBarView ----

void SpellInfoBarView::Initialize(const std::string& spellId, std::shared_ptr<ISpellInfoBarPresenter> presenter) {
    // Looked up first, so an id without an icon throws before the view has changed.
    const std::string sprite = SpellInfoBarSpriteProvider::GetSpriteName(spellId);
    if (Engine::Widgets::Sprite* icon = m_spellSprite.Get()) {
        icon->SetSpriteName(sprite);
        icon->SetEnabled(true);
    }
    m_presenter = std::move(presenter);
    if (m_presenter) m_presenter->Initialize(spellId, this);
    Hide(false);
}

void SpellInfoBarView::Hide(bool animate) {
    // Anchor value 1 is the hidden end of the slide and 0 the shown end.
    if (UI::AnimatedAnchor* anchor = GetAnimatedAnchor()) anchor->SetToValue(1.0f, animate);
}

void SpellInfoBarView::UpdateCurrencyAmount(int32_t value, bool animate, bool activate) {
    if (!activate) {
        if (UI::AnimatedCounterLabel* label = CounterLabel()) label->SetAmount(value, animate);
        return;
    }
    GameObject()->SetActive(true);
    if (GameObject()->ActiveInHierarchy()) StartCoroutine(ShowThenUpdate(value, animate));
}

Engine::Routine SpellInfoBarView::ShowThenUpdate(int32_t value, bool animate) {
    if (UI::AnimatedAnchor* anchor = GetAnimatedAnchor()) anchor->SetToValue(0.0f, animate);
    while (GetAnimatedAnchor() != nullptr && GetAnimatedAnchor()->Value > 0.0f) co_yield nullptr;
    if (UI::AnimatedCounterLabel* label = CounterLabel()) {
        auto counted = std::make_shared<bool>(false);
        // Always counts with animation; the animate parameter governs only the slide. The flag is
        // shared because the label may keep the callback after this coroutine has ended.
        label->SetAmount(value, true, false, {}, [counted] { *counted = true; });
        // A newer count of another amount abandons this one without its end.
        while (!*counted && CounterLabel() != nullptr && CounterLabel()->GoalAmount() == value) co_yield nullptr;
    }
    if (HasDependencies()) co_return;
    co_yield Engine::WaitForSecondsRealtime(m_hideDelay);
    Hide(true);
}

void SpellInfoBarView::OnDestroy() {
    // The presenter lets go of the event before the base class tears down, so no later event
    // reaches this view.
    if (m_presenter) m_presenter->Dispose();
    m_presenter = nullptr;
    GUIInfoBar::OnDestroy();
}

}  // namespace Brask::Tezra::Progression

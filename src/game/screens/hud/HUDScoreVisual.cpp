/*
 * Turns score events from the bus into short-lived entries and passes their totals on as a running
 * sum. The panel adds each gain to an open entry with the same identifier or clones the template
 * for a new one, and its Update then drives the clock of every live entry. An entry derives its
 * phase from that clock, and with it its position and label text. Its total goes back to the panel
 * through the countdown handler at the change from DisplayTotal to Countdown. A room reload drops
 * the entries and the sum together.
 */
#include "game/screens/hud/HUDScoreVisual.h"

#include <algorithm>
#include <cmath>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Localization.h"
#include "game/orchestration/runstates/BaseRunState.h"
#include "game/ports/flock/BirdHudSprites.h"
#include "game/run/ScoreEvents.h"
#include "game/screens/ReloadRoomEvents.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/rewards/config/SpellsConfiguration.h"
#include "rewards/spells/Spells.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Run {

namespace {

// Uses the locale's number format when that service is registered and plain digits otherwise.
std::string HUDScoreVisualNumberText(int32_t number) {
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    return locale ? locale->ConvertNumberToString(number) : std::to_string(number);
}

// Searches the configured spells for an exact match. If the provider, the master data or the spell
// section is missing, no id counts as a spell, and the source picture stays the empty card.
bool IsSpell(const std::string& identifier) {
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    auto master = gameData ? gameData->GameMasterData() : nullptr;
    if (!master || !master->SpellsConfiguration) return false;
    for (const auto& spell : master->SpellsConfiguration->Spells) {
        if (spell.Identifier == identifier) return true;
    }
    return false;
}

// Out-back easing over 0..1: overshoots a little before it settles.
float OutBack(float t) {
    // The curve starts at 0 and ends at 1, so a move built on it has no jump at either end: t = 0
    // gives 1 - 2.70158 + 1.70158 = 0. At t = 0.5 it is already past the goal, at 1 - 0.338 +
    // 0.425 = about 1.09.
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

}  // namespace

// --- Source picture -----------------------------------------------------------------------------

bool HUDScoreVisualEntryBirdpower::IsBird(const std::string& identifier) {
    auto birds = ::ServiceLocator<Flock::IBirdHUDSpriteNameProvider>::Service();
    return birds && birds->IsBird(identifier);
}

// Chooses between two layouts: the bonuses show a localized text, all other sources the bird
// container. Both paths set the active state of the label and the container, so the same object
// can be initialised again for another kind of source.
void HUDScoreVisualEntryBirdpower::Init(const std::string& identifier, int32_t multiplier) {
    m_identifier = identifier;
    m_multiplierValue = multiplier;
    const bool birdie = identifier == "Birdie";
    if (birdie || identifier == "Strike") {
        if (auto* label = m_label.Get()) {
            label->SetText(Engine::Widgets::Localization::Get(birdie ? "Ingame-Message-Room-Complete-With-Two-Birds"
                                                                     : "Ingame-Message-Room-Complete-With-One-Bird"));
            label->GameObject()->SetActive(true);
        }
        if (auto* container = m_birdContainer.Get()) container->SetActive(false);
        return;
    }
    // These defaults remain for an id that is neither a bird nor a spell: the empty card, no
    // multiplier text and an untouched icon.
    std::string sprite = kEmptySprite;
    std::string multiplierText;
    if (IsBird(identifier)) {
        // The service needs no null test here, as IsBird is true only when it is registered.
        sprite = ::ServiceLocator<Flock::IBirdHUDSpriteNameProvider>::Service()->GetHUDSpriteName(identifier);
        multiplierText = std::to_string(multiplier);
    } else if (IsSpell(identifier)) {
        sprite = Spells::UI::SpellHUDSpriteNameProvider::GetHUDSpriteName(identifier);
        multiplierText = std::to_string(multiplier);
    }
    if (auto* main = m_sprite.Get()) main->SetSpriteName(sprite);
    if (auto* shadow = m_shadowSprite.Get()) shadow->SetSpriteName(sprite);
    // A non-empty multiplier text doubles as the sign that the id was recognised as a bird or a
    // spell.
    if (auto* icon = m_flockpowerIconSprite.Get(); icon != nullptr && !multiplierText.empty()) {
        if (auto icons = ::ServiceLocator<Flock::IBirdIconSpriteProvider>::Service())
            icon->SetSpriteName(icons->GetIconSprite(identifier));
    }
    if (auto* label = m_multiplier.Get()) label->SetText(multiplierText);
    if (auto* container = m_birdContainer.Get()) container->SetActive(true);
    if (auto* label = m_label.Get()) label->GameObject()->SetActive(false);
}

// --- Entry --------------------------------------------------------------------------------------

void HUDScoreVisualEntry::Init(const std::string& id, int32_t mult, int32_t score) {
    // The identifier has to be stored before AddScore runs, because IsBonus reads it to choose the
    // number's format.
    m_multiplier = mult;
    m_identifier = id;
    m_displayedScore = 0;
    m_elapsedTime = 0.0f;
    if (auto* info = m_birdInfo.Get()) info->Init(id, mult);
    AddScore(score, false);
}

// Points still being collected read like "x 120"; bonuses, totals and the countdown pass plain and
// show the bare number.
void HUDScoreVisualEntry::ShowNumber(int32_t number, bool plain) {
    Engine::Widgets::Label* label = m_scoreLabel.Get();
    if (label == nullptr) return;
    const std::string text = HUDScoreVisualNumberText(number);
    label->SetText(plain ? text : Runtime::Format("x {0}", text));
}

void HUDScoreVisualEntry::AddScore(int32_t score, bool resetAvailableTime) {
    // With the default durations, an entry at 0.7 s goes back to 0.2 s and stays open for another
    // full 0.6 s. One at 0.1 s is still sliding in and keeps its time, so the slide does not jump.
    if (resetAvailableTime && m_elapsedTime > m_entryDuration) m_elapsedTime = m_entryDuration;
    // Raw points only; Total applies the multiplier. Gains of 100 and 50 at multiplier 3 show 150
    // here and 450 as the total.
    m_displayedScore += score;
    ShowNumber(m_displayedScore, IsBonus());
    if (auto* punch = m_punchTween.Get()) punch->Play();
    Engine::Widgets::Label* label = m_scoreLabel.Get();
    HUDScoreVisualEntryBirdpower* info = m_birdInfo.Get();
    if (label != nullptr && info != nullptr) {
        // The picture sits left of the number, so it is placed after the new text is set, when the
        // printed width has changed. A label at x = 0 that is 80 wide, with an offset of 10, puts
        // it at x = -90.
        const Engine::Vector3 at = label->Transform()->LocalPosition();
        info->Transform()->SetLocalPosition({at.x - (label->PrintedSize().x + m_flockpowerXOffset), at.y, at.z});
    }
}

void HUDScoreVisualEntry::OnEnable() {
    UI::PunchTween* punch = m_punchTween.Get();
    if (punch == nullptr) return;
    // The handler captures this entry, so the connection is kept for OnDisable to cut.
    m_punchValues = punch->OnPunchValue().Subscribe([this](float value) {
        if (Engine::GameObject* container = m_container.Get())
            container->Transform()->SetLocalScale(Engine::Vector3(value, value, 1.0f));
    });
}

void HUDScoreVisualEntry::OnDisable() { m_punchValues.Disconnect(); }

HUDScoreVisualEntry::EntryState HUDScoreVisualEntry::GetState() const {
    // Each phase ends where the summed durations reach, with the end itself belonging to the next
    // phase. The defaults give the limits 0.2, 0.8, 1.2, 1.6 and 1.8 s. A phase of zero length is
    // passed over.
    float end = m_entryDuration;
    if (m_elapsedTime < end) return EntryState::Enter;
    end += m_availableDuration;
    if (m_elapsedTime < end) return EntryState::Available;
    end += m_displayTotalDuration;
    if (m_elapsedTime < end) return EntryState::DisplayTotal;
    end += m_countdownDuration;
    if (m_elapsedTime < end) return EntryState::Countdown;
    end += m_exitDuration;
    if (m_elapsedTime < end) return EntryState::Exit;
    return EntryState::Exited;
}

float HUDScoreVisualEntry::PhaseFactor() const {
    // The order must match the values of EntryState, since the state is used as the index.
    const float durations[] = {m_entryDuration, m_availableDuration, m_displayTotalDuration, m_countdownDuration,
                               m_exitDuration};
    const auto state = static_cast<int32_t>(GetState());
    // Exited has no duration, and its value would index past the end of the array.
    if (state >= static_cast<int32_t>(EntryState::Exited)) return 0.0f;
    float start = 0.0f;
    for (int32_t i = 0; i < state; ++i) start += durations[i];
    const float duration = durations[state];
    // At 1.3 s with the default durations the phase is Countdown, which began at 1.2 s, so the
    // part is 0.1 / 0.4 = 0.25. A duration of zero counts as complete instead of being divided by.
    const float part = duration > 0.0f ? std::clamp((m_elapsedTime - start) / duration, 0.0f, 1.0f) : 1.0f;
    return m_easeCurve.Evaluate(part);
}

bool HUDScoreVisualEntry::UpdateLifetime(float deltaTime) {
    // State and factor are taken before the clock moves, so this frame draws the time reached by
    // the previous one. Comparing them with the state after the step reveals a phase change.
    const EntryState state = GetState();
    const float factor = PhaseFactor();
    if (state == EntryState::Exited) return false;
    m_elapsedTime += deltaTime;
    const EntryState next = GetState();
    float x = m_positionInPanel.x;
    // The entry starts m_exitOffset to the side and closes in as the factor grows: with 300 and a
    // factor of 0.25 it is still 225 away. Exit runs the same path outwards.
    if (state == EntryState::Enter) x += (1.0f - factor) * m_exitOffset;
    if (state == EntryState::Exit) x += factor * m_exitOffset;
    Transform()->SetLocalPosition({x, m_positionInPanel.y, m_positionInPanel.z});
    const int32_t total = Total();
    // From here the label shows the multiplied total, so the picture with its multiplier is
    // hidden.
    if (state == EntryState::Available && next == EntryState::DisplayTotal) {
        PlayEffects();
        ShowNumber(total, true);
        if (auto* info = m_birdInfo.Get()) info->GameObject()->SetActive(false);
    }
    if (state == EntryState::DisplayTotal && next == EntryState::Countdown && m_onCountdownStarted) {
        m_onCountdownStarted(total);
    }
    // A total of 450 at factor 0.25 gives 337.5, shown as 338.
    if (state == EntryState::Countdown) {
        // Halves go to the even neighbour (the default rounding mode).
        ShowNumber(static_cast<int32_t>(std::nearbyint((1.0f - factor) * static_cast<float>(total))), true);
    }
    // The last countdown frame used a factor from before its step and may have stopped above zero,
    // so the exit phase writes the final 0.
    if (state == EntryState::Exit) {
        if (auto* label = m_scoreLabel.Get()) label->SetText("0");
    }
    // Still true on the step that reaches Exited; the next call returns false, and the panel then
    // removes the entry.
    return true;
}

void HUDScoreVisualEntry::PlayEffects() {
    if (auto* effect = m_visualEffect.Get()) effect->Play(true);
}

// --- Panel --------------------------------------------------------------------------------------

void HUDScoreVisualPanel::Awake() {
    if (auto* background = m_background.Get()) background->GameObject()->SetActive(false);
    m_subscriptions.Add<ScoreAddedEventArgs>([this](const ScoreAddedEventArgs& args) {
        OnScoreAdded(args.RawScore, args.ScoreMultiplier, args.Identifier);
    });
    m_subscriptions.Add<GameStates::ReloadRoomRequestedEventArgs>(
        [this](const GameStates::ReloadRoomRequestedEventArgs&) { Reset(); });
    m_subscriptions.Add<GameStates::ReloadRoomFinishedEventArgs>(
        [this](const GameStates::ReloadRoomFinishedEventArgs&) { Reset(); });
    // Replaces the sum but leaves the entries alone, so those still open add their totals to the
    // new score later.
    m_subscriptions.Add<RunScoreResetEventArgs>(
        [this](const RunScoreResetEventArgs& args) { m_summedScore = args.NewScore; });
    m_subscriptions.Add<DisplayRoomRewardCounterEventArgs>([this](const DisplayRoomRewardCounterEventArgs& args) {
        StartCoroutine(Offset(args.DisplayOffset, args.Duration));
    });
}

void HUDScoreVisualPanel::OnDestroy() { m_subscriptions.Clear(); }

// A gain that joins an open entry is counted with that entry's multiplier; the one passed in
// serves only a new entry.
void HUDScoreVisualPanel::OnScoreAdded(int32_t rawScore, int32_t multiplier, const std::string& identifier) {
    for (const auto& entry : m_activeEntries) {
        if (!entry || entry->Identifier() != identifier) continue;
        const auto state = entry->GetState();
        // From DisplayTotal on the total is already on show, so a later gain from the same source
        // gets an entry of its own.
        if (state != HUDScoreVisualEntry::EntryState::Enter && state != HUDScoreVisualEntry::EntryState::Available)
            continue;
        entry->AddScore(rawScore, true);
        return;
    }
    HUDScoreVisualEntry* original = m_entryTemplate.Get();
    if (original == nullptr) {
        // Without an entry to show it in, the points still reach the sum at once.
        OnCountdownStarted(rawScore * multiplier);
        return;
    }
    auto* entry = Engine::Object::Instantiate(original, Transform());
    // Switched on before Init, because Init already plays the punch tween, whose values reach the
    // container only while the entry is enabled.
    entry->GameObject()->SetActive(true);
    entry->Init(identifier, multiplier, rawScore);
    entry->SetOnCountdownStarted([this](int32_t total) { OnCountdownStarted(total); });
    m_activeEntries.emplace_back(entry);
    Reposition();
}

void HUDScoreVisualPanel::OnCountdownStarted(int32_t total) {
    // The event carries the whole running sum, not the gain: 1000 plus a total of 450 sends 1450.
    m_summedScore += total;
    BusSubscriptions::Send(ScoreUpdatedEventArgs{m_summedScore, 0.0f});
}

// Row i lies i times m_entryYAdvance below the start, so with 60 the third entry is 120 down. Only
// the target is stored here; the entry moves there in its next UpdateLifetime.
void HUDScoreVisualPanel::Reposition() {
    for (size_t i = 0; i < m_activeEntries.size(); ++i) {
        if (!m_activeEntries[i]) continue;
        m_activeEntries[i]->SetPosition(m_startPosition -
                                        Engine::Vector3(0.0f, static_cast<float>(i) * m_entryYAdvance, 0.0f));
    }
}

void HUDScoreVisualPanel::Update() {
    const float deltaTime = Engine::Time::DeltaTime();
    bool removed = false;
    // Walks backwards so that erasing an entry shifts only those already handled.
    for (size_t i = m_activeEntries.size(); i-- > 0;) {
        HUDScoreVisualEntry* entry = m_activeEntries[i].Get();
        // A reference whose object is already gone falls through as well and is erased without a
        // Destroy.
        if (entry != nullptr && entry->UpdateLifetime(deltaTime)) continue;
        if (entry != nullptr) {
            // Cuts the way back into this panel before the entry is destroyed.
            entry->SetOnCountdownStarted(nullptr);
            Engine::Object::Destroy(entry->GameObject());
        }
        m_activeEntries.erase(m_activeEntries.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
    }
    if (removed) Reposition();
}

// Totals that have not begun their countdown are dropped, and the sum goes to zero without a
// ScoreUpdatedEventArgs.
void HUDScoreVisualPanel::Reset() {
    for (size_t i = m_activeEntries.size(); i-- > 0;) {
        if (HUDScoreVisualEntry* entry = m_activeEntries[i].Get()) {
            entry->SetOnCountdownStarted(nullptr);
            Engine::Object::Destroy(entry->GameObject());
        }
    }
    m_activeEntries.clear();
    Reposition();
    m_summedScore = 0;
}

Engine::Routine HUDScoreVisualPanel::Offset(float displayOffset, float duration) {
    // The resting height is read once and each step is computed from it, so rounding does not add
    // up over the frames.
    const Engine::Vector3 start = Transform()->LocalPosition();
    const float y = start.y;
    for (float t = 0.0f; t < 1.0f;) {
        t = std::min(1.0f, t + Engine::Time::DeltaTime() / kOffsetSeconds);
        // The position is read anew each frame so that only y is overwritten and other changes to
        // x or z survive.
        Engine::Vector3 at = Transform()->LocalPosition();
        // From y = 100 with an offset of 50, the panel dips to about 46 halfway and settles at 50.
        at.y = y - displayOffset * OutBack(t);
        Transform()->SetLocalPosition(at);
        co_yield nullptr;
    }
    // The duration covers only the hold. Each slide adds kOffsetSeconds, so a duration of 2 s
    // takes about 3 s in all.
    const Engine::WaitForSeconds wait(duration);
    co_yield wait;
    for (float t = 0.0f; t < 1.0f;) {
        t = std::min(1.0f, t + Engine::Time::DeltaTime() / kOffsetSeconds);
        Engine::Vector3 at = Transform()->LocalPosition();
        // Climbs from the lowered height and passes the resting height a little before settling on
        // it.
        at.y = (y - displayOffset) + displayOffset * OutBack(t);
        Transform()->SetLocalPosition(at);
        co_yield nullptr;
    }
}

}  // namespace Brask::Tezra::Run

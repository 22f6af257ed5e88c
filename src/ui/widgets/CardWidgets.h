/*
 * Declares three behaviours that receive their widgets through Configure and work on them through
 * borrowed pointers or references. The card bar and the meter change when their setters are
 * called, whereas the centring widget acts by itself in Update. The card bar caches its level's
 * limits between calls, so the level has to be set before an amount is shown.
 */
#pragma once
// GUICardProgressBar shows a card's tokens through its current level;
// MeterWidget turns a needle towards the larger of two scores;
// GUICenterAfterMomentum brings a flicked grid to rest on its nearest item.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "ui/ports/deck/CardVisualView.h"
#include "ui/widgets/IGridCenterAfterMomentum.h"

namespace Engine {
class GameObject;
class PlayTween;
class RotationTween;
namespace Widgets {
class Grid;
class Label;
class ProgressBar;
class ScrollView;
}  // namespace Widgets
}  // namespace Engine

namespace Brask::Tezra::UI {

class BirdTokenSprite;

class GUICardProgressBar : public KXBehaviour {
public:
    void Configure(Engine::Widgets::Label* amountLabel, Engine::Widgets::ProgressBar* progressBar,
                   BirdTokenSprite* featherIcon);

    void SetToCard(Deck::ICardVisualView* cardVisual, const Deck::CardVisualContext& context);
    void SetDisplayedLevel(int32_t level, int32_t bonusScoreMultiplier);
    // Refreshes the cached limits only; the label and bar change with the next SetDisplayAmount.
    void UpdateTotalTokens(int32_t levelIndex);
    void SetDisplayAmount(int32_t tokens);
    bool IsBelowMaxCardLevel() const;
    void PlayAnimation(const std::string& animationName);
    void SetExpAmountVisible(bool shouldBeVisible);
    void Show();
    void Hide();

    // Writing this directly refreshes neither the limits nor the bar; SetDisplayedLevel does both.
    int32_t DisplayedLevel = 0;
    // -1 at the maximum level.
    int32_t TokensAtEndOfDisplayedLevel = 0;
    int32_t DisplayedTokenAmount = 0;
    // Borrowed from the caller of SetToCard. While it is null, level changes still update the bar
    // and PlayAnimation does nothing.
    Deck::ICardVisualView* CardVisual = nullptr;

private:
    Engine::Widgets::Label* m_amountLabel = nullptr;
    Engine::Widgets::ProgressBar* m_progressBar = nullptr;
    BirdTokenSprite* m_featherIcon = nullptr;
    int32_t m_tokensAtStartOfThisLevel = 0;
    int32_t m_totalTokensOnThisLevel = 0;
};

class MeterWidget : public KXBehaviour {
public:
    // A null label, tween or rotation skips its own step and leaves the others working.
    struct Settings {
        Engine::Widgets::Label* scoreLabelOne = nullptr;
        Engine::Widgets::Label* scoreLabelTwo = nullptr;
        Engine::GameObject* meterImage = nullptr;
        Engine::PlayTween* tween = nullptr;
        Engine::PlayTween* completionTween = nullptr;
        Engine::RotationTween* rotation = nullptr;
        // In whole seconds, counted from the start of the main tween.
        int32_t waitTimeUntilCompletionTween = 0;
    };
    void Configure(Settings settings);

    void Init(int32_t scoreOne, int32_t scoreTwo, int32_t rotationMultiplier = 1) {
        SetScore(scoreOne, scoreTwo, rotationMultiplier);
    }
    // Starts a rotation without stopping an earlier one.
    void SetScore(int32_t scoreOne, int32_t scoreTwo, int32_t rotationMultiplier);

private:
    Engine::Routine Rotate();

    Settings m_settings;
    int32_t m_scoreOne = 0;
    int32_t m_scoreTwo = 0;
    // Scales the needle's angle; a negative value turns it the other way.
    int32_t m_rotationMultiplier = 1;
};

class GUICenterAfterMomentum : public KXBehaviour, public Widgets::IGridCenterAfterMomentum {
public:
    struct Settings {
        Engine::Widgets::ScrollView* scrollview = nullptr;
        Engine::Widgets::Grid* grid = nullptr;
        // Only the component along the scroll axis is compared: y when vertical, otherwise x.
        Engine::Vector2 minMomentum;
        bool vertical = false;
        // Multiplied by the momentum's magnitude, which counts as at least minSpringStrength.
        float springStrength = 8.0f;
        float minSpringStrength = 1.0f;
    };
    void Configure(Settings settings);

    const CenterCallback& OnCenter() const override { return m_onCenter; }
    // An empty callback is allowed; centring then ends silently.
    void SetOnCenter(CenterCallback callback) override { m_onCenter = std::move(callback); }
    void CenterOnInstant(Engine::Transform* regionTransform) override;
    // The grid child nearest the view centre; null for an empty grid.
    Engine::Transform* FindClosest() const;

    // The callback is not among these fields, so it has to be set from code.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_scrollview", s.m_scrollview);
        v("m_grid", s.m_grid);
        v("m_minMomentum", s.m_minMomentum);
        v("m_vertical", s.m_vertical);
        v("m_springStrength", s.m_springStrength);
        v("m_minSpringStrength", s.m_minSpringStrength);
    }

protected:
    void Update() override;

private:
    Engine::Vector3 ViewCentre() const;
    // Measured from the view centre to the target in the panel's local space; moving the panel by
    // the negative of it centres the target.
    Engine::Vector3 OffsetTo(const Engine::Transform& target) const;

    // Tested for null before each use, so the widget stays idle while no scroll view or grid is
    // set.
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollview;
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    Engine::Vector2 m_minMomentum;
    bool m_vertical = false;
    float m_springStrength = 8.0f;
    float m_minSpringStrength = 1.0f;
    CenterCallback m_onCenter;
};

}  // namespace Brask::Tezra::UI

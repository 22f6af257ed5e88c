/*
 * Gives card tests a visual whose calls can be read back afterwards. The factory creates an object
 * under the given parent, wraps it in a recording visual, equips that with two buttons, files it
 * and runs an optional hook before handing it out. What the visual is told ends up either in a
 * text log that keeps the order of calls or in plain fields that keep just the latest value. Some
 * methods do nothing at all, so a test can't tell from this fake whether they were called.
 */
#pragma once
// A card visual for the flock's card tests: it records what its card button and the screens over
// it ask, and its factory keeps the last one it made.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "flock/birds/GUIBirdCage.h"
#include "flock/ports/game/CardButtonVisual.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Flock::Testing {

class RecordingVisual final : public ICardButtonVisual {
public:
    // The object is held as a raw pointer and must not be null: PanelTransform and CreateCage
    // dereference it unchecked.
    explicit RecordingVisual(Engine::GameObject* object) : object(object) {}
    Engine::GameObject* VisualObject() const override { return object; }
    void Reset() override { calls.push_back("Reset"); }
    // Copies four values out of the context instead of keeping it. UpdateCardData doesn't refresh
    // them, so after an update these fields still show what Init received.
    void Init(const CardVisualContext& context, bool createMeter) override {
        calls.push_back(std::string("Init") + (createMeter ? " meter" : ""));
        renderQueue = context.RenderQueue;
        locked = context.Locked;
        emptyBackground = context.ShowEmptyBackground;
        bonus = context.BonusScoreMultiplier;
    }
    void ClearCardFront() override { calls.push_back("ClearCardFront"); }
    UI::GUI::AnimatedButton* UnlockButton() const override { return unlock; }
    UI::GUI::AnimatedButton* InfoButton() const override { return info; }
    void UpdateCardData(const CardVisualContext&) override { calls.push_back("UpdateCardData"); }
    void ShowCard(std::shared_ptr<Cards::Card>) override { calls.push_back("ShowCard"); }
    void SetVisualLevel(int32_t level, int32_t bonus) override {
        // Level 3 with bonus 2 logs "SetVisualLevel 3 2". The bonus field is left alone and still
        // holds the multiplier from Init.
        calls.push_back("SetVisualLevel " + std::to_string(level) + " " + std::to_string(bonus));
    }
    void ReloadHatDisplay(const Player::TEZRAUser*) override { calls.push_back("ReloadHatDisplay"); }
    // Overwrites the queue from Init and leaves no log entry, so how often it was called is lost.
    void SetRenderQueue(int32_t queue) override { renderQueue = queue; }
    void FlipLevelNumber() override {}
    void Lock() override { calls.push_back("Lock"); }
    void Focus() override {}
    void UnFocus() override {}
    void Bounce(bool) override {}
    void HideButtons() override {}
    void ShowRecommendationLabel(::KXBehaviour*, Engine::Transform*) override {}
    Engine::Animator* CardFrontAnimator() const override { return frontAnimator; }
    // Null until a test sets front, which stands for a card without a place for its bird model.
    Engine::Transform* BirdModelHolder() const override { return front != nullptr ? front->Transform() : nullptr; }
    Engine::Transform* PanelTransform() const override { return object->Transform(); }
    void SetTokenAmountVisible(bool visible) override { tokenAmountVisible = visible; }
    void UpdateTokens(int32_t value) override { calls.push_back("UpdateTokens " + std::to_string(value)); }
    void UpdateBackgroundLevelNumber(int32_t level, int32_t value) override {
        calls.push_back("UpdateBackgroundLevelNumber " + std::to_string(level) + " " + std::to_string(value));
    }
    void SetSelected(bool value) override { selected = value; }
    // A bare cage under the visual, configured for every bird.
    GUIBirdCage* CreateCage(int32_t queue) override {
        Engine::GameObject* cageObject = Engine::GameObject::Create("Cage");
        cageObject->Transform()->SetParent(object->Transform(), false);
        auto* made = cageObject->AddComponent<GUIBirdCage>();
        // The entry goes in before Init runs and carries the same cageBird that Init receives. A
        // test that needs a certain bird sets cageBird before the cage is requested.
        made->m_configuration.birdData.push_back(BirdCageData{cageBird, nullptr, {}});
        made->Init(queue, cageBird, false);
        cage = made;
        return made;
    }

    Engine::GameObject* object;
    Engine::GameObject* front = nullptr;
    Engine::Animator* frontAnimator = nullptr;
    UI::GUI::AnimatedButton* unlock = nullptr;
    UI::GUI::AnimatedButton* info = nullptr;
    std::vector<std::string> calls;
    int32_t renderQueue = 0;
    int32_t bonus = 0;
    bool locked = false;
    bool emptyBackground = false;
    // Starts true, unlike the other flags, so that hiding the amount leaves a visible trace.
    bool tokenAmountVisible = true;
    bool selected = false;
    std::string cageBird;
    Engine::Ref<GUIBirdCage> cage;
};

class Visuals final : public ICardButtonVisualFactory {
public:
    std::shared_ptr<ICardButtonVisual> Create(Engine::Transform* parent) override {
        Engine::GameObject* object = Engine::GameObject::Create("CardVisual");
        object->Transform()->SetParent(parent, false);
        made = std::make_shared<RecordingVisual>(object);
        // Both buttons sit on objects of their own that are not parented to the visual.
        made->unlock = Engine::GameObject::Create("Unlock")->AddComponent<UI::GUI::AnimatedButton>();
        made->info = Engine::GameObject::Create("Info")->AddComponent<UI::GUI::AnimatedButton>();
        all.push_back(made);
        // Runs once the buttons are set but before the caller gets the visual, so a test can still
        // fill in front, frontAnimator or cageBird in time for first use.
        if (onMade) onMade(*made);
        return made;
    }
    std::shared_ptr<RecordingVisual> made;
    // Shared ownership keeps earlier visuals readable after the code under test has dropped them.
    std::vector<std::shared_ptr<RecordingVisual>> all;
    std::function<void(RecordingVisual&)> onMade;
};

}  // namespace Brask::Tezra::Flock::Testing

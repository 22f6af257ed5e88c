#pragma once
// What the give-up and quit-level confirmation popups show beside their text: the arena-points
// entry of an arena run, and the advisor's speech bubble (the plain one, and the saga level's with its
// heart).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "game/screens/ConfirmRewardDisplay.h"
#include "player/sections/game/screens/config/ConfirmationPopupConfiguration.h"

namespace Brask::Tezra::RunScreens {

// The arena-points widget of the shipped content, built afresh on each call through the asset
// loader of the service locator.
class ArenaOutOfBirdsConfirmationContentProvider final : public IArenaOutOfBirdsConfirmationContentProvider {
public:
    static constexpr const char* WidgetPath = "NewArena/ArenaPointsRewardWidget";

    // The copy placed in the scene; none (logged) when there is no loader or the widget cannot be
    // loaded or built.
    Engine::GameObject* GetArenaEntryObject() override;
    // No skill-rating loss is foreseen.
    int32_t ExpectedSkillRatingLoss() const { return -1; }
};

class ISpeechBubbleView {
public:
    virtual ~ISpeechBubbleView() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual void Show() = 0;
};

// The heart beside the bubble of a saga level's confirmation.
class IHeartIconView {
public:
    virtual ~IHeartIconView() = default;
    virtual void SetHeartIconVisible(bool visible) = 0;
    virtual void SetHeartText(const std::string& text) = 0;
};

// What the give-up confirmation asks of its speech bubble: show `text` in it.
class ISpeechBubblePresenter {
public:
    virtual ~ISpeechBubblePresenter() = default;
    virtual void Show(const std::string& text) = 0;
};

class DefaultSpeechBubblePresenter final : public ISpeechBubblePresenter {
public:
    explicit DefaultSpeechBubblePresenter(ISpeechBubbleView& view) : m_view(view) {}
    // Shows the bubble with `text` already in it.
    void Show(const std::string& text) override {
        m_view.SetText(text);
        m_view.Show();
    }

private:
    ISpeechBubbleView& m_view;
};

// The saga level's bubble: the text and a heart marked "-1", only while the confirmation shows
// the rewards to lose.
class SagaSpeechBubblePresenter final : public ISpeechBubblePresenter {
public:
    // The views are the popup's; they outlive the presenter.
    SagaSpeechBubblePresenter(ISpeechBubbleView& bubble, IHeartIconView& heart,
                              std::shared_ptr<const ConfirmationPopupConfiguration> configuration)
        : m_bubble(bubble), m_heart(heart), m_configuration(std::move(configuration)) {}
    void Show(const std::string& text) override {
        if (!ShouldShowSpeechBubble()) return;
        m_bubble.SetText(text);
        m_bubble.Show();
        m_heart.SetHeartIconVisible(true);
        m_heart.SetHeartText("-1");
    }
    // A missing configuration reads as its defaults.
    bool ShouldShowSpeechBubble() const { return !m_configuration || m_configuration->RewardsToLoseEnabled; }

private:
    ISpeechBubbleView& m_bubble;
    IHeartIconView& m_heart;
    std::shared_ptr<const ConfirmationPopupConfiguration> m_configuration;
};

}  // namespace Brask::Tezra::RunScreens

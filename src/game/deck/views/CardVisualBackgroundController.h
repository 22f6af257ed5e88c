#pragma once
// The layered background of a card view: frame, background, their highlights, a drop shadow, an
// optional glow, the level number (card level plus flock-power bonus) and the flock-power icon, built
// from toolkit sprites under the card's background panel. Each level has its look in a shared list
// (entry i is level i + 1); building a level writes the level into its entry, and the next unchanged
// test of any card that shares the list reads it there. A level look is replaced at the end of the
// frame (old and new coexist until then); the locked and empty looks replace it at once.
//
// A plain object held by its card view. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
}
namespace Engine::Widgets {
class Atlas;
class Font;
class Label;
class Panel;
class Sprite;
}  // namespace Engine::Widgets
namespace Brask::Tezra::UI {
class GUICustomRenderQueue;
class IBirdPowerIconSpriteProvider;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Run {

struct CardVisualConfiguration {
    std::string FrameName;
    std::string HighlightFrameName;
    std::string BackgroundFrameName;
    std::string BackgroundHighlightFrameName;
    std::string ShadowFrameName;
    int32_t LevelNumber = 0;
    int32_t LevelNumberXOffset = 0;
    bool Glow = false;
    Engine::Color FrameColor = Engine::Color::White();
    Engine::Color FrameHighlightColor = Engine::Color::White();
    Engine::Color BackgroundColor = Engine::Color::White();
    Engine::Color BackgroundHighlightColor = Engine::Color::White();
    Engine::Vector2 FrameSize;
    Engine::Vector2 ShadowSize;
    Engine::Vector2 BackgroundSize;
    Engine::Vector2 LabelSize;

    CardVisualConfiguration Clone() const { return *this; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("FrameName", s.FrameName);
        v("HighlightFrameName", s.HighlightFrameName);
        v("BackgroundFrameName", s.BackgroundFrameName);
        v("BackgroundHighlightFrameName", s.BackgroundHighlightFrameName);
        v("ShadowFrameName", s.ShadowFrameName);
        v("LevelNumber", s.LevelNumber);
        v("LevelNumberXOffset", s.LevelNumberXOffset);
        v("Glow", s.Glow);
        v("FrameColor", s.FrameColor);
        v("FrameHighlightColor", s.FrameHighlightColor);
        v("BackgroundColor", s.BackgroundColor);
        v("BackgroundHighlightColor", s.BackgroundHighlightColor);
        v("FrameSize", s.FrameSize);
        v("ShadowSize", s.ShadowSize);
        v("BackgroundSize", s.BackgroundSize);
        v("LabelSize", s.LabelSize);
    }
};

// The looks of the levels, a content asset shared by the card views that name it.
struct CardVisualConfigurationData {
    std::vector<CardVisualConfiguration> Data;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Data", s.Data);
    }
};

struct RuleBreakingCardConfiguration {
    std::string BackgroundName;
    Engine::Color BackgroundColor = Engine::Color::White();
    Engine::Vector2 BackgroundSize;
};

class CardVisualBackgroundController {
public:
    static constexpr const char* kBoostedIcon = "BirdPower_Icon_Boosted";
    static constexpr const char* kDefaultIcon = "BirdPower_Icon_Default";
    static constexpr int32_t kWideNumberWidth = 32;

    void SetCardVisual(int32_t level, int32_t bonusScoreMultiplier, const std::string& templateId,
                       bool ignoreMultiplier, bool shouldShowBirdPower, bool hasRuleBreaking);
    void SetLockedCardVisual();
    void SetEmptyCardVisual(bool isLocked);
    void SetDeactivated(bool shouldBeDeactivated);
    void FlipLevelNumber();
    void UpdateBackgroundLevelNumber(int32_t level, int32_t bonusScoreMultiplier, const std::string& templateId);
    void UpdateFlockpowerSprite(const std::string& costumeId);
    void UpdateFlockpowerSpriteForRemotePlayer(const std::string& costumeId);
    void UpdateFlockpowerSprite(bool isBoosted);
    void SetRenderQueue(int32_t renderQueue);
    void SetRenderQueueWithDepth(int32_t value);

    const CardVisualConfiguration& GetCurrentVisualConfiguration() const noexcept { return m_currentBackgroundConfig; }
    const std::shared_ptr<CardVisualConfigurationData>& GetVisualConfigurations() const noexcept {
        return m_cardVisualConfigurations;
    }
    static float GetLevelNumber(int32_t levelNumber, int32_t bonusScoreMultiplier, const std::string& templateId,
                                bool ignoreMultiplier);
    Engine::GameObject* CardBackground() const { return m_cardBackground.Get(); }
    UI::GUICustomRenderQueue* CustomRenderQueue() const { return m_cardCustomRenderQueue.Get(); }
    Engine::Widgets::Label* LevelNumberLabel() const { return m_levelNumberLabel.Get(); }
    Engine::Widgets::Sprite* FlockpowerSprite() const { return m_flockpowerSprite.Get(); }
    int32_t CurrentConfigurationIndex() const noexcept { return m_currentConfigurationIndex; }
    bool IsLocked() const noexcept { return m_isLocked; }
    // The bonus multiplier the background shows.
    int32_t CurrentBackgroundScore() const noexcept { return m_currentBackgroundScore; }

    // Configuration (set by the card's template).
    Engine::Ref<UI::GUICustomRenderQueue> m_cardCustomRenderQueue;
    Engine::Ref<Engine::Widgets::Panel> m_panel;
    std::shared_ptr<Engine::Widgets::Atlas> m_atlas;
    std::shared_ptr<Engine::Widgets::Atlas> m_atlas2;
    std::shared_ptr<Engine::Widgets::Font> m_font;
    Engine::Ref<Engine::GameObject> m_cardGlow;
    RuleBreakingCardConfiguration m_ruleBreakingCardBackground;
    std::shared_ptr<CardVisualConfigurationData> m_cardVisualConfigurations;
    // Shared by every card view naming the same look resource; none shows a look of no names.
    std::shared_ptr<const CardVisualConfiguration> m_lockedCardVisualConfiguration;
    std::shared_ptr<const CardVisualConfiguration> m_emptyCardVisualConfiguration;

private:
    Engine::GameObject* CreateNewCardVisual(Engine::GameObject* parent, const CardVisualConfiguration& config,
                                            int32_t multiplier, const std::string& templateId, bool ignoreMultiplier,
                                            bool shouldShowBirdPower);
    void Place(Engine::GameObject* root);
    void ShowFixedLook(const std::shared_ptr<const CardVisualConfiguration>& config);
    bool DidRuleBreakingBackgroundChange(bool hasRuleBreaking) const;
    Engine::Widgets::Sprite* AddSprite(Engine::GameObject* root, const char* name, const std::string& spriteName,
                                       const std::shared_ptr<Engine::Widgets::Atlas>& atlas, Engine::Color color,
                                       Engine::Vector2 size, int32_t depth);
    static std::shared_ptr<UI::IBirdPowerIconSpriteProvider> IconProvider();

    Engine::Ref<Engine::GameObject> m_cardBackground;
    Engine::Ref<Engine::Widgets::Label> m_levelNumberLabel;
    Engine::Ref<Engine::Widgets::Sprite> m_flockpowerSprite;
    int32_t m_currentConfigurationIndex = 0;
    CardVisualConfiguration m_currentBackgroundConfig;
    int32_t m_currentBackgroundScore = 0;
    bool m_isLocked = false;
    std::string m_templateId;
};

// A card identifier that names neither a core nor a guest bird.
bool IsSpellIdentifier(const std::string& templateId);

}  // namespace Brask::Tezra::Run

/*
 * Builds a card's background as a small tree of sprites and a label under the panel, and swaps the
 * whole tree whenever the look changes. A level look, or a fixed look for locked and empty cards,
 * is turned into a new root, which is then placed and remembered as the current background. The
 * smaller updates, such as colours, number text, icon and flipping, edit the current tree in place
 * and do nothing when the piece they need is absent. They find pieces by child name or through the
 * references stored during the last build, so a background must be built first.
 */
#include "game/deck/views/CardVisualBackgroundController.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Widget.h"
#include "game/objects/visuals/VisualTemplateLoader.h"
#include "ui/ports/flock/CardNames.h"
#include "ui/widgets/RewardIcons.h"

namespace Brask::Tezra::Run {

namespace {

constexpr Engine::Color kDeactivatedColor{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Engine::Color kShadowColor{0.0f, 0.0f, 0.0f, 0.5f};
constexpr Engine::Color kLabelShadowColor{0.0f, 0.0f, 0.0f, 0.392f};

// Lets callers pass the current background without checking it first: a null root and a missing
// child both give null.
Engine::GameObject* Child(Engine::GameObject* root, const char* name) {
    if (root == nullptr) return nullptr;
    Engine::Transform* found = root->Transform()->Find(name);
    return found != nullptr ? found->GameObject() : nullptr;
}

// A missing child is a normal case here, since the frame highlight and the glow are created only
// for some looks.
void Colour(Engine::GameObject* root, const char* name, Engine::Color color) {
    Engine::GameObject* child = Child(root, name);
    if (child == nullptr) return;
    if (auto* widget = child->GetComponent<Engine::Widgets::Widget>()) widget->SetColor(color);
}

std::string NumberText(int32_t level, int32_t multiplier) { return std::to_string(level + multiplier); }

}  // namespace

// An empty identifier counts as no spell, so the fixed looks, which pass an empty one, take the
// bird branch when their icon is chosen.
bool IsSpellIdentifier(const std::string& templateId) {
    return !templateId.empty() && !Flock::CardNames::IsCoreBird(templateId) &&
           !Flock::CardNames::IsGuestBird(templateId);
}

float CardVisualBackgroundController::GetLevelNumber(int32_t levelNumber, int32_t bonusScoreMultiplier,
                                                     const std::string&, bool) {
    return static_cast<float>(levelNumber + bonusScoreMultiplier);
}

// Looked up afresh on each call instead of being kept; callers test the result and leave the icon
// name alone when there is no provider.
std::shared_ptr<UI::IBirdPowerIconSpriteProvider> CardVisualBackgroundController::IconProvider() {
    return ::ServiceLocator<UI::IBirdPowerIconSpriteProvider>::Service();
}

// The new object takes the root's layer and is parented without keeping its world placement, so it
// starts from local values relative to the root. Fractions in the size are cut off, so a width of
// 75.9 becomes 75. Depth decides the stacking within the panel: shadow 0, background 1, its
// highlight 2, frame 3, frame highlight 4, icon 5 and number 6.
Engine::Widgets::Sprite* CardVisualBackgroundController::AddSprite(Engine::GameObject* root, const char* name,
                                                                   const std::string& spriteName,
                                                                   const std::shared_ptr<Engine::Widgets::Atlas>& atlas,
                                                                   Engine::Color color, Engine::Vector2 size,
                                                                   int32_t depth) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->SetLayer(root->Layer());
    object->Transform()->SetParent(root->Transform(), false);
    auto* sprite = object->AddComponent<Engine::Widgets::Sprite>();
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName(spriteName);
    sprite->SetType(Engine::Widgets::SpriteType::Simple);
    sprite->SetFlip(Engine::Widgets::Flip::Nothing);
    sprite->SetColor(color);
    sprite->SetDimensions(static_cast<int32_t>(size.x), static_cast<int32_t>(size.y));
    sprite->SetDepth(depth);
    return sprite;
}

// Builds the tree but does not record it as the current background; Place does that. The child
// names given here are the keys that SetDeactivated, UpdateBackgroundLevelNumber and
// DidRuleBreakingBackgroundChange search for, so a rename must be made in both places.
Engine::GameObject* CardVisualBackgroundController::CreateNewCardVisual(
    Engine::GameObject* parent, const CardVisualConfiguration& config, int32_t multiplier,
    const std::string& templateId, bool ignoreMultiplier, bool shouldShowBirdPower) {
    // Kept so that a later costume change can ask for the icon of the same bird without being
    // given the identifier again.
    m_templateId = templateId;
    Engine::GameObject* root = Engine::GameObject::Create("NewCardLevel" + std::to_string(config.LevelNumber));
    root->SetLayer(parent->Layer());
    root->Transform()->SetParent(parent->Transform(), false);
    AddSprite(root, "Frame", config.FrameName, m_atlas, config.FrameColor, config.FrameSize, 3);
    if (!config.HighlightFrameName.empty()) {
        AddSprite(root, "FrameHighlight", config.HighlightFrameName, m_atlas, config.FrameHighlightColor,
                  config.FrameSize, 4);
    }
    AddSprite(root, "Background", config.BackgroundFrameName, m_atlas, config.BackgroundColor, config.BackgroundSize,
              1);
    AddSprite(root, "BackgroundHighlight", config.BackgroundHighlightFrameName, m_atlas,
              config.BackgroundHighlightColor, config.BackgroundSize, 2);
    AddSprite(root, "Shadow", config.ShadowFrameName, m_atlas, kShadowColor, config.ShadowSize, 0)
        ->Transform()
        ->SetLocalPosition({-4.0f, -4.0f, 0.0f});
    // Cleared before the optional part, because a look without a number must not leave these
    // pointing into the previous tree, which can still exist until the end of the frame.
    m_levelNumberLabel = nullptr;
    m_flockpowerSprite = nullptr;
    // A look whose level is 0 gets neither number nor icon, even when bird power is requested.
    if (shouldShowBirdPower && config.LevelNumber > 0) {
        Engine::GameObject* labelObject = Engine::GameObject::Create("LevelNumber");
        labelObject->SetLayer(root->Layer());
        labelObject->Transform()->SetParent(root->Transform(), false);
        auto* label = labelObject->AddComponent<Engine::Widgets::Label>();
        const float shown = GetLevelNumber(config.LevelNumber, multiplier, templateId, ignoreMultiplier);
        label->SetFont(m_font);
        label->SetText(NumberText(config.LevelNumber, multiplier));
        label->SetFontSize(26);
        label->SetDepth(6);
        // Three-digit totals get the fixed wide width: level 95 with bonus 5 shows 100 and uses
        // 32, while a total of 99 still uses the width from the look.
        const int32_t width = shown > 99.0f ? kWideNumberWidth : static_cast<int32_t>(config.LabelSize.x);
        label->SetDimensions(width, static_cast<int32_t>(config.LabelSize.y));
        label->SetEffectStyle(Engine::Widgets::LabelEffect::Shadow);
        label->SetEffectDistance({2.5f, 2.0f});
        label->SetEffectColor(kLabelShadowColor);
        Engine::Transform* transform = labelObject->Transform();
        transform->SetLocalPosition({-49.0f + static_cast<float>(config.LevelNumberXOffset), 89.0f, 0.0f});
        // Place mirrors the root on x, so this second mirroring cancels it and the digits read the
        // right way round. The position is mirrored too: a local x of -49 ends up at +49 in the
        // panel. The icon below is treated the same way.
        transform->SetLocalScale({-1.0f, 1.0f, 1.0f});
        m_levelNumberLabel = label;

        std::string iconName;
        // Without a provider the name stays empty, but the icon object is still created, so a
        // later update can give it a sprite.
        if (auto icons = IconProvider()) {
            iconName = IsSpellIdentifier(templateId) ? icons->GetSpriteNameForSpell()
                                                     : icons->GetSpriteNameForBirdAndCostume(templateId, "");
        }
        auto* icon = AddSprite(root, "Flockpower", iconName, m_atlas2, Engine::Color::White(), {75.0f, 56.0f}, 5);
        icon->Transform()->SetLocalPosition({-42.0f, 87.0f, 0.0f});
        icon->Transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
        m_flockpowerSprite = icon;
    }
    if (config.Glow) {
        if (const Engine::GameObject* glowTemplate = m_cardGlow.Get()) {
            Engine::GameObject* glow = Engine::Object::Instantiate(glowTemplate, root->Transform(), false);
            // SetDeactivated finds the glow by this name to tint it together with the frame.
            glow->SetName("CardGlow");
            if (auto* widget = glow->GetComponent<Engine::Widgets::Widget>()) widget->SetColor(config.FrameColor);
        }
    }
    return root;
}

// Requires a live panel, which both callers check beforehand. From here on the given root is the
// one that all later edits work on.
void CardVisualBackgroundController::Place(Engine::GameObject* root) {
    Engine::Transform* transform = root->Transform();
    transform->SetParent(m_panel->Transform(), false);
    transform->SetLocalScale({-1.0f, 1.0f, 1.0f});
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    m_cardBackground = root;
}

// Judges by the sprite actually on display, not by a stored flag. With no background, or with no
// rule-breaking name configured, nothing counts as shown, so asking for rule breaking then always
// reports a change.
bool CardVisualBackgroundController::DidRuleBreakingBackgroundChange(bool hasRuleBreaking) const {
    Engine::GameObject* background = Child(m_cardBackground.Get(), "Background");
    const auto* sprite = background != nullptr ? background->GetComponent<Engine::Widgets::Sprite>() : nullptr;
    const bool shown = sprite != nullptr && !m_ruleBreakingCardBackground.BackgroundName.empty() &&
                       sprite->SpriteName() == m_ruleBreakingCardBackground.BackgroundName;
    return hasRuleBreaking != shown;
}

void CardVisualBackgroundController::SetCardVisual(int32_t level, int32_t bonusScoreMultiplier,
                                                   const std::string& templateId, bool ignoreMultiplier,
                                                   bool shouldShowBirdPower, bool hasRuleBreaking) {
    if (!m_cardVisualConfigurations || m_cardVisualConfigurations->Data.empty()) return;
    std::vector<CardVisualConfiguration>& list = m_cardVisualConfigurations->Data;
    // Must be read before the index moves and the entry is overwritten below; afterwards the old
    // level could no longer be told from the new one.
    const int32_t previousLevel = list[static_cast<size_t>(m_currentConfigurationIndex)].LevelNumber;
    // Levels outside the list use the nearest end: with 10 entries, level 0 gives index 0 and
    // level 12 gives index 9. The real level is still written into the entry, so level 12 shows 12
    // in the look of the last entry.
    m_currentConfigurationIndex = std::clamp(level - 1, 0, static_cast<int32_t>(list.size()) - 1);
    CardVisualConfiguration& entry = list[static_cast<size_t>(m_currentConfigurationIndex)];
    entry.LevelNumber = level;
    if (m_panel.Get() == nullptr) return;
    // Skips the rebuild only when level, bonus and rule-breaking look all match and no fixed look
    // is showing. The lock test is needed because a fixed look leaves the index and the stored
    // bonus untouched, so the other tests could pass while the locked background is still
    // displayed.
    if (m_cardBackground.Get() != nullptr && previousLevel == level &&
        bonusScoreMultiplier == m_currentBackgroundScore && !m_isLocked &&
        !DidRuleBreakingBackgroundChange(hasRuleBreaking)) {
        return;
    }
    if (Engine::GameObject* old = m_cardBackground.Get()) Engine::Object::Destroy(old);
    // The rule-breaking values below go into this copy, so they do not reach the shared entry and
    // other cards of the same level keep their normal background.
    m_currentBackgroundConfig = entry.Clone();
    if (hasRuleBreaking) {
        m_currentBackgroundConfig.BackgroundFrameName = m_ruleBreakingCardBackground.BackgroundName;
        m_currentBackgroundConfig.BackgroundColor = m_ruleBreakingCardBackground.BackgroundColor;
        m_currentBackgroundConfig.BackgroundSize = m_ruleBreakingCardBackground.BackgroundSize;
    }
    m_currentBackgroundScore = bonusScoreMultiplier;
    Place(CreateNewCardVisual(m_panel->GameObject(), m_currentBackgroundConfig, bonusScoreMultiplier, templateId,
                              ignoreMultiplier, shouldShowBirdPower));
    m_isLocked = false;
}

// A missing look falls back to a default one with level 0, which gives no number and no icon.
// Setting the locked flag, for the empty look as well, forces the next SetCardVisual past its
// unchanged test.
void CardVisualBackgroundController::ShowFixedLook(const std::shared_ptr<const CardVisualConfiguration>& look) {
    if (m_panel.Get() == nullptr) return;
    static const CardVisualConfiguration none;
    const CardVisualConfiguration& config = look ? *look : none;
    if (Engine::GameObject* old = m_cardBackground.Get()) Engine::Object::DestroyImmediate(old);
    m_currentBackgroundConfig = config;
    Place(CreateNewCardVisual(m_panel->GameObject(), config, 0, std::string(), false, true));
    m_isLocked = true;
}

void CardVisualBackgroundController::SetLockedCardVisual() { ShowFixedLook(m_lockedCardVisualConfiguration); }

void CardVisualBackgroundController::SetEmptyCardVisual(bool isLocked) {
    ShowFixedLook(isLocked ? m_lockedCardVisualConfiguration : m_emptyCardVisualConfiguration);
}

void CardVisualBackgroundController::SetDeactivated(bool shouldBeDeactivated) {
    Engine::GameObject* root = m_cardBackground.Get();
    if (root == nullptr) return;
    // A local copy, so greying it leaves the shared list as it was; reactivating reads the
    // original colours from there again. Without a list the defaults, all white, are used.
    CardVisualConfiguration colours;
    if (m_cardVisualConfigurations && !m_cardVisualConfigurations->Data.empty()) {
        colours = m_cardVisualConfigurations->Data[static_cast<size_t>(m_currentConfigurationIndex)];
    }
    if (shouldBeDeactivated) {
        colours.FrameColor = colours.FrameHighlightColor = colours.BackgroundColor = colours.BackgroundHighlightColor =
            kDeactivatedColor;
    }
    // Only the current tree is coloured; a background built later starts with its own colours and
    // with number and icon active.
    Colour(root, "Frame", colours.FrameColor);
    Colour(root, "FrameHighlight", colours.FrameHighlightColor);
    Colour(root, "Background", colours.BackgroundColor);
    Colour(root, "BackgroundHighlight", colours.BackgroundHighlightColor);
    Colour(root, "CardGlow", colours.FrameColor);
    if (Engine::GameObject* number = Child(root, "LevelNumber")) number->SetActive(!shouldBeDeactivated);
    if (Engine::Widgets::Sprite* icon = m_flockpowerSprite.Get()) icon->GameObject()->SetActive(!shouldBeDeactivated);
}

// Turns the number and icon round on x relative to the root. The number also moves: with no
// offset, the first call takes its local x from -49 to -36 and its x scale from -1 to 1. The icon
// keeps its position.
void CardVisualBackgroundController::FlipLevelNumber() {
    if (Engine::Widgets::Label* label = m_levelNumberLabel.Get()) {
        Engine::Transform* transform = label->Transform();
        Engine::Vector3 scale = transform->LocalScale();
        transform->SetLocalScale({-scale.x, scale.y, scale.z});
        transform->SetLocalPosition(transform->LocalPosition() + Engine::Vector3(13.0f, 0.0f, 0.0f));
    }
    if (Engine::Widgets::Sprite* icon = m_flockpowerSprite.Get()) {
        Engine::Vector3 scale = icon->Transform()->LocalScale();
        icon->Transform()->SetLocalScale({-scale.x, scale.y, scale.z});
    }
}

// Changes the text alone. The label keeps the width chosen at build time, and the stored level and
// bonus stay as they were, so the next SetCardVisual still compares against the last build.
void CardVisualBackgroundController::UpdateBackgroundLevelNumber(int32_t level, int32_t bonusScoreMultiplier,
                                                                 const std::string&) {
    Engine::GameObject* number = Child(m_cardBackground.Get(), "LevelNumber");
    if (number == nullptr) return;
    if (auto* label = number->GetComponent<Engine::Widgets::Label>())
        label->SetText(NumberText(level, bonusScoreMultiplier));
}

// An existing icon implies that a build has run, so the stored identifier belongs to the tree
// being edited.
void CardVisualBackgroundController::UpdateFlockpowerSprite(const std::string& costumeId) {
    Engine::Widgets::Sprite* icon = m_flockpowerSprite.Get();
    auto icons = IconProvider();
    if (icon != nullptr && icons) icon->SetSpriteName(icons->GetSpriteNameForBirdAndCostume(m_templateId, costumeId));
}

// Asks by costume alone and does not use the stored card identifier, unlike the update above.
void CardVisualBackgroundController::UpdateFlockpowerSpriteForRemotePlayer(const std::string& costumeId) {
    Engine::Widgets::Sprite* icon = m_flockpowerSprite.Get();
    auto icons = IconProvider();
    if (icon != nullptr && icons) icon->SetSpriteName(icons->GetSpriteNameForCostume(costumeId));
}

// Picks between two fixed sprite names, so it works without an icon provider.
void CardVisualBackgroundController::UpdateFlockpowerSprite(bool isBoosted) {
    if (Engine::Widgets::Sprite* icon = m_flockpowerSprite.Get())
        icon->SetSpriteName(isBoosted ? kBoostedIcon : kDefaultIcon);
}

void CardVisualBackgroundController::SetRenderQueue(int32_t renderQueue) {
    if (Engine::Widgets::Panel* panel = m_panel.Get()) panel->SetStartingRenderQueue(renderQueue);
}

// Uses one value for both the render queue and the panel depth, so the two orders agree.
void CardVisualBackgroundController::SetRenderQueueWithDepth(int32_t value) {
    SetRenderQueue(value);
    if (Engine::Widgets::Panel* panel = m_panel.Get()) panel->SetDepth(value);
}

}  // namespace Brask::Tezra::Run

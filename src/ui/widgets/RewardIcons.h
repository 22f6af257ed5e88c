/*
 * Declares small components that are wired in two steps, Configure for the widgets and Init for
 * the reward, and a separate helper that only returns icon names. The components hold plain
 * pointers to scene objects, null until configured, and do not delete them on destruction. The
 * icon helper shares ownership of its query services and is used through its interface.
 */
#pragma once
// Reward tiles' small display pieces: feather-token sprites, rows of reward
// icons, event glows, the gift box and the bird-power icon names, with the
// sprite-name rules they share. Rewards arrive as RewardDisplayInfo records
// (see ui/ports/rewards/RewardDisplayInfo.h).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "server/model/events/EventType.h"
#include "ui/ports/rewards/RewardDisplayInfo.h"

namespace Engine {
// Forward declarations suffice because this header only holds pointers to these types; code that
// calls into them needs the full engine headers.
class Animator;
class GameObject;
class Transform;
namespace Widgets {
class Label;
class Sprite;
}  // namespace Widgets
}  // namespace Engine

namespace Brask::Tezra::Costumes {
class ICostumeScoreBoostQuery;
}
namespace Brask::Tezra::Events {
class IBirdFeverQuery;
}
namespace Brask::Tezra::Hatchlings {
class IHatchlingFeverQuery;
}

namespace Brask::Tezra::UI {

// Shows one token sprite on a main icon and any extra icons, with an optional amount beside it.
// The two static lookups can be used without an instance.
class BirdTokenSprite : public KXBehaviour {
public:
    void Configure(Engine::Widgets::Label* tokenAmountLabel, Engine::Widgets::Sprite* tokenIcon,
                   std::vector<Engine::Widgets::Sprite*> optionalExtraTokens);

    // Picks the sprite by bird identifier alone.
    void Init(const std::optional<std::string>& birdId, int32_t amount);
    // Picks the sprite by reward type, and looks at the identifier only for feathers.
    void Init(const Rewards::RewardDisplayInfo& reward, int32_t amount);
    // No name leaves the icons without a sprite.
    void SetSpriteName(const std::optional<std::string>& spriteName);
    // 0 hides the amount label.
    void SetAmount(int32_t amount);

    // By exact identifier; a missing (or empty) one gives "token_rainbow", an
    // unknown one no name.
    static std::optional<std::string> GetTokenSpriteNameByBirdID(const std::optional<std::string>& id);
    // Always yields a name, unlike the lookup by bird, since unlisted types fall back to
    // "token_rainbow".
    static std::string GetTokenSpriteByReward(const Rewards::RewardDisplayInfo& reward);

private:
    Engine::Widgets::Label* m_tokenAmountLabel = nullptr;
    Engine::Widgets::Sprite* m_tokenIcon = nullptr;
    std::vector<Engine::Widgets::Sprite*> m_optionalExtraTokens;
};

// Shows a reward as a row of icons, one per unit up to the number of icons, with an amount label
// and optional event art.
class SpriteRewardDisplaySetter : public KXBehaviour {
public:
    struct Settings {
        // Hidden when the amount is 0.
        Engine::Widgets::Label* rewardAmountLabel = nullptr;
        std::vector<Engine::Widgets::Sprite*> rewardIcons;
        // Only shifted in depth along with the reward icons; their sprites and visibility stay as
        // they are.
        std::vector<Engine::Widgets::Sprite*> decorativeIcons;
        // Local position given to the first reward icon when the amount is exactly 1.
        Engine::Vector3 singleRewardPosition;
        // When true, each reward icon takes the reward's sprite name; when false, it keeps its
        // own.
        bool overrideSprites = true;
        // Shown only for feather rewards with a mutable amount while a feather frenzy runs.
        Engine::GameObject* eventArt = nullptr;
    };
    // Replaces all settings at once, so fields left out fall back to their defaults. Call it
    // before Init, which reads nothing else but the reward and the event service.
    void Configure(Settings settings);
    void Init(const Rewards::RewardDisplayInfo& reward, int32_t renderQueue,
              const Rewards::RewardDisplaySource& context);

private:
    Settings m_settings;
};

// Glows while an event of its type runs, except in the mailbox.
class EventGlowHandler : public KXBehaviour {
public:
    void Configure(Engine::GameObject* eventArt, GameServer::Common::Models::Events::EventType eventType);
    // The state is worked out once per call; an event that starts or ends later changes the glow
    // only at the next Init.
    void Init(const Rewards::RewardDisplayInfo& reward, int32_t renderQueue,
              const Rewards::RewardDisplaySource& context);

private:
    Engine::GameObject* m_eventArt = nullptr;
    GameServer::Common::Models::Events::EventType m_eventType{};
};

// Creates a gift box from one of three templates, chosen by reward type, and later ends it. Init
// must run before TriggerEndAnimation, which relies on the box and animator found there.
class GUIGiftBox : public KXBehaviour {
public:
    void Configure(Engine::GameObject* gachaPackTemplate, Engine::GameObject* goldGiftTemplate,
                   Engine::GameObject* foodTemplate, Engine::Transform* giftParent);
    // Creates no box when the template for the type is null.
    void Init(GameServer::Common::Models::Rewards::RewardType rewardType);
    // A gacha pack is destroyed; other boxes play "EndAnimation".
    void TriggerEndAnimation();
    // Null before Init has created a box, and again after a gacha pack has been ended.
    Engine::GameObject* CreatedBox() const noexcept { return m_box; }

private:
    Engine::GameObject* m_gachaPackTemplate = nullptr;
    Engine::GameObject* m_goldGiftTemplate = nullptr;
    Engine::GameObject* m_foodTemplate = nullptr;
    Engine::Transform* m_giftParent = nullptr;
    Engine::GameObject* m_box = nullptr;
    // Found inside m_box, so it must not outlive it.
    Engine::Animator* m_animator = nullptr;
    bool m_isGachaPack = false;
};

// Lets callers ask for power icon names without knowing the boost sources. The virtual destructor
// allows deletion through this interface.
class IBirdPowerIconSpriteProvider {
public:
    virtual ~IBirdPowerIconSpriteProvider() = default;
    virtual std::string GetSpriteNameForSpell() = 0;
    virtual std::string GetSpriteNameForBirdAndCostume(const std::string& birdIdentifier,
                                                       const std::string& costumeIdentifier) = 0;
    virtual std::string GetSpriteNameForCostume(const std::string& costumeId) = 0;
};

// Answers with one of three fixed sprite names. Default and boosted depend on the boost queries,
// while the base name is for spells and ignores them.
class BirdPowerIconSpriteHelper final : public IBirdPowerIconSpriteProvider {
public:
    static constexpr const char* SPRITE_NAME_DEFAULT = "BirdPower_Icon_Default";
    static constexpr const char* SPRITE_NAME_BOOSTED = "BirdPower_Icon_Boosted";
    static constexpr const char* SPRITE_NAME_BASE = "BirdPower_Icon_Base";

    using HatchlingProvider = std::function<std::shared_ptr<Hatchlings::IHatchlingFeverQuery>()>;
    // Each argument may be null or empty; that source then never counts as a boost.
    BirdPowerIconSpriteHelper(std::shared_ptr<Costumes::ICostumeScoreBoostQuery> costumeScoreMultiplier,
                              HatchlingProvider hatchlingProvider,
                              std::shared_ptr<Events::IBirdFeverQuery> birdFeverService);

    // May return null, so callers must test the result.
    std::shared_ptr<Hatchlings::IHatchlingFeverQuery> HatchlingScoreMultiplierProvider() const;
    std::string GetSpriteNameForSpell() override { return SPRITE_NAME_BASE; }
    std::string GetSpriteNameForBirdAndCostume(const std::string& birdIdentifier,
                                               const std::string& costumeIdentifier) override;
    std::string GetSpriteNameForCostume(const std::string& costumeId) override;
    // The single place where a boost flag becomes a sprite name, shared by the bird, costume and
    // hatchling lookups.
    static std::string GetSpriteName(bool isEvent) { return isEvent ? SPRITE_NAME_BOOSTED : SPRITE_NAME_DEFAULT; }
    std::string GetSpriteNameHatchling() const;

private:
    bool HatchlingFever() const;
    bool CostumeBoosted(const std::string& setId, const std::string& birdId) const;

    std::shared_ptr<Costumes::ICostumeScoreBoostQuery> m_costumeScoreMultiplier;
    // Holds a function rather than a provider, so the provider may appear or change after
    // construction.
    HatchlingProvider m_hatchlingProvider;
    std::shared_ptr<Events::IBirdFeverQuery> m_birdFeverService;
};

}  // namespace Brask::Tezra::UI

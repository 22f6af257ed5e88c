#pragma once
// Screen helpers shared across the game. These wait for the end of a tween
// group: the group's longest tween of style Once is the one that ends last.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"

namespace Engine {
class Behaviour;
class GameObject;
class PlayTween;
class Texture2D;
class Transform;
class Tweener;
}  // namespace Engine

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::UI {

class GUIHelper {
public:
    GUIHelper() = delete;

    // Among the tweens on `target` and its active descendants of the group (any
    // group when none is given) and of style Once, the one with the largest
    // duration + delay (the first found on a tie); null when there is none.
    static Engine::Tweener* FindLongestTween(const Engine::GameObject* target,
                                             std::optional<int32_t> tweenGroup = std::nullopt);
    // That tween's duration + delay, or 0.
    static float FindLongestTweenDurationInChildren(const Engine::GameObject* target,
                                                    std::optional<int32_t> tweenGroup = std::nullopt);
    // `onEnd` runs once when the group's longest tween finishes, or at once when
    // the group has none (only looping or ping-pong tweens, or no tweens).
    static void OnTweenGroupEndCallback(const Engine::GameObject* target, std::optional<int32_t> tweenGroup,
                                        std::function<void()> onEnd);
    // A screen's entrance: sets `tween` (may be null) to `enterGroup` and plays it, then runs `show`
    // once the group's longest tween below `screen`'s object has ended, unless `screen` is gone by
    // then. When `instant` the tween is set at once and `show` runs at once; without a tween too.
    static void PlayEnterTweenThenShow(Engine::Behaviour& screen, Engine::PlayTween* tween, int32_t enterGroup,
                                       bool instant, std::function<void()> show);

    // Time texts (see ui/components/TimeLabels.h for the countdown format).
    using Localization = Frameworks::Localization::ILocalizationAdapter;
    static std::string GetPrettyPrintedTime(Runtime::TimeSpan timeSpan, Localization& localization);
    // The countdown text of timeSpan + 999 ms, so that it shows the second it is in.
    static std::string GetPrettyPrintedCountdownTime(Runtime::TimeSpan timeSpan, Localization& localization);
    // "{n} {unit} {ago}" in whole days, hours or minutes, or "Clan-Chat-Duration-Now" under a minute.
    static std::string GetLocalizedTimeSince(Runtime::DateTime date, Runtime::DateTime now, Localization& localization);
    // Under a day: "now" under a minute, else the local "HH:mm" of `date`; from a day: as above.
    static std::string GetLocalizedTimeSinceChat(Runtime::DateTime date, Runtime::DateTime now,
                                                 Localization& localization,
                                                 const Commons::ServerTime::IServerTime& serverTime);
    // (number, unit) of the span's leading unit, counted after one unit more has been added.
    static std::pair<std::string, std::string> GetHighestTimeUnitLocalized(Runtime::TimeSpan timeSpan,
                                                                           Localization& localization);
    // "{value} {unit}" for each non-zero component, singular or plural, joined by spaces.
    static std::string GetFilteredHightestTimeUnitLocalized(Runtime::TimeSpan timeSpan, Localization& localization);
    static constexpr float sm_cardFrontXPadding = 0.6f;
    static constexpr float sm_cardFrontYPadding = 0.3f;
    static constexpr float sm_cardFrontDepthPadding = -20.0f;
    // The shader property identifier of "_Mask".
    static int32_t PanewareMaskShaderParam();

    // Without `cardFront`, clears `cardParent` at once and builds the bird's
    // card front (none for an empty id); then places, scales, dresses and
    // queues it under `cardParent`.
    static Engine::GameObject* SetCardFront(const std::string& birdId, float boundsX, Engine::Transform* cardParent,
                                            int32_t renderQueue, Engine::Vector3 cardFrontOffset, float cardFrontScale,
                                            Engine::GameObject* cardFront = nullptr,
                                            const std::string& overrideSetId = "", bool loadCostume = true);
    // The bird's launchable visual with its particle emission off; null without one.
    static Engine::GameObject* InstantiateCardFront(const std::string& avatarIdentifier,
                                                    Engine::Vector3 position = Engine::Vector3(),
                                                    Engine::Quaternion rotation = Engine::Quaternion::Identity());
    static void DisableParticleEmissionInChildren(Engine::GameObject* gameObject);

    // At most `maxCharacters` UTF-16 units (as the platform counts text),
    // never splitting a character; with `addEllipsis` the cut text ends in
    // "..." within that length (ArgumentOutOfRangeException below 3).
    static std::string ShortenLongText(const std::string& text, int32_t maxCharacters, bool addEllipsis);
    // The unit is chosen on `originalBytes` when given (so a pair of sizes
    // shares one unit): ceil(bytes / unit) with digit grouping.
    static std::string FormatBytesToHumanReadable(int64_t bytes, std::optional<int64_t> originalBytes = std::nullopt,
                                                  bool includeSuffix = true);
    // RRGGBBAA in upper-case hexadecimal.
    static std::string ToHexString(Engine::Color color);
    static std::shared_ptr<Engine::Texture2D> MakeTex(int32_t width, int32_t height, Engine::Color col);

    // The reward sequence after a social-network connection: the application
    // root holds the player info's gems bar shown with its get-more button off
    // while the advisor tells of the gems and the bar takes them. A routine
    // stopped early gives the bar's hold and its button back all the same.
    static Engine::Routine PlayFacebookGemsRewardEffects();

    // GetPrettyPrintedTime over the process's localisation store; the second
    // argument is accepted and not used.
    static std::string GetDesignedStringForOffer(Runtime::TimeSpan timeSpan,
                                                 const std::optional<std::string>& unused = std::nullopt);
};

}  // namespace Brask::Tezra::UI

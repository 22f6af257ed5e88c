#pragma once
// Class-wide helpers of the game's own that many features share: transform, vector, list and integer
// utilities, a one-dimensional minimiser, the low-end-device test, input activity, colour texts,
// attention flags of newly enabled features and small extensions over the toolkit.
//
// Main thread only where they touch scene objects, input or device preferences.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bootstrap/commons/system/IRandom.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "server/model/common/Range.h"

namespace Engine {
class Animator;
class GameObject;
class Rigidbody2D;
class Transform;
class Tweener;
namespace Widgets {
class Widget;
}
}  // namespace Engine

namespace Brask::Tezra::UI::Widgets {

class Helper {
public:
    Helper() = delete;

    // The average world position; zero for none.
    static Engine::Vector3 FindCenterOfObjects(const std::vector<Engine::GameObject*>& objects);
    // Destroys every child at once (the list is taken first).
    static void KillAllChildren(Engine::Transform* parent);
    // velocity += impulse / mass, for a body of positive mass.
    static void ApplyImpulse2D(Engine::Rigidbody2D* body, Engine::Vector2 impulse);
    // On `parent` or its ancestors, nearest first; null when none.
    template <class T>
    static T* GetComponentInParent(Engine::GameObject* parent);

    // Fisher-Yates from the back: for n from the count down to 2, swap [k] and [n - 1], k below n.
    template <class T>
    static void ShuffleList(std::vector<T>& list, Commons::System::SystemRandom* rand = nullptr) {
        std::optional<Commons::System::SystemRandom> own;
        if (rand == nullptr) rand = &own.emplace();
        for (size_t n = list.size(); n > 1; --n) {
            const auto k = static_cast<size_t>(rand->Next(static_cast<int32_t>(n)));
            std::swap(list[k], list[n - 1]);
        }
    }
    // With the generator the source wraps (a clock-seeded one when it wraps none).
    template <class T>
    static void ShuffleList(std::vector<T>& list, Commons::System::IRandom& rand) {
        auto adaptee = rand.GetAdaptee();
        ShuffleList(list, adaptee.get());
    }

    // Strictly within the interval on each of x, y and z.
    static bool CompareIfVector3IsInIntervall(Engine::Vector3 posToCheck, Engine::Vector3 centerPos, float intervall);
    static bool CompareIfFloatIsIntervall(float floatToCheck, float centerFloat, float intervall);
    // Halves round up.
    static int32_t RoundToInt(float f);

    // The device's system memory in megabytes is at most the threshold (the tuning data's
    // LowEndDeviceMemoryThreshold, 1024 unless a source is set).
    static bool IsLowEndDevice();
    static bool IsLowEndDevice(int32_t lowEndDeviceMemoryThreshold);
    // Where the threshold comes from (the composition root points it at the tuning data); none: 1024.
    static void SetLowEndDeviceMemoryThresholdSource(std::function<int32_t()> source);
    // A low-end device reclaims memory no longer referenced; this runtime frees memory at once, so
    // there is nothing to ask for.
    static void GarbageCollectLowEndDevice();

    static Engine::Vector3 RotateVec(Engine::Vector3 vec, float radians);
    // Parents, then local position zero, rotation identity, scale one.
    static void ParentAndResetTransform(Engine::Transform* target, Engine::Transform* parentTo);
    // False without a main camera or when the screen point lies beyond the padded screen.
    static bool IsOnScreen(Engine::Vector3 position, float padding = 0.0f);
    // The current state of the first layer has one of the names.
    static bool IsInStates(const Engine::Animator* animator, const std::vector<std::string>& stateNames);
};

class IntegerExtensions {
public:
    IntegerExtensions() = delete;
    // multiple * (value / multiple), one multiple more when multiple / 2 < the remainder (both
    // truncated towards zero): halves go down, negative values towards zero.
    // DivideByZeroException for a multiple of 0.
    static int32_t NearestMultipleOf(int32_t value, int32_t multiple);
    static int32_t NearestMultipleOf(int32_t value, int32_t multiple, int32_t& rest);
};

class LevelDataExtensions {
public:
    LevelDataExtensions() = delete;
    // Times completed + times failed of a level score; 0 without one.
    template <class LevelScore>
    static int32_t RetryCount(const LevelScore* score) {
        return score == nullptr ? 0 : score->TimesCompleted + score->TimesFailed;
    }
};

class ListExtensions {
public:
    ListExtensions() = delete;
    // The last index of the largest value; -1 for an empty list.
    static int32_t GetMaxIndex(const std::vector<int32_t>& list);
    template <class T>
    static bool TryGetElement(const std::vector<T>& list, int32_t index, T& element) {
        if (index < 0 || static_cast<size_t>(index) >= list.size()) {
            element = T{};
            return false;
        }
        element = list[static_cast<size_t>(index)];
        return true;
    }
    // Each element's own Clone().
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& listToClone) {
        std::vector<T> clone;
        clone.reserve(listToClone.size());
        for (const T& element : listToClone) clone.push_back(element.Clone());
        return clone;
    }
};

class Minimize {
public:
    using Func = std::function<float(float)>;
    Minimize() = delete;
    // A ternary search of maxSteps steps, then the interpolation low + (high - low) * t with
    // t = f(low) / (f(high) + f(low)) clamped to [0, 1].
    static float SimpleMinimize(float low, float high, const Func& func, int32_t maxSteps);
};

class TransformExtensions {
public:
    TransformExtensions() = delete;
    // Breadth first over the descendants (not the transform itself); null when none.
    static Engine::Transform* FindInChildren(Engine::Transform* transform, std::string_view name);
    static Engine::Transform* FindInChildren(Engine::Transform* transform,
                                             const std::function<bool(Engine::Transform*)>& predicate);
    // Writes the value into the x component of the local rotation quaternion as it stands.
    static void SetLocalXRotation(Engine::Transform* transform, float value);
};

class InputHelper {
public:
    InputHelper() = delete;
    // A touch began, or a key or mouse button went down, this frame.
    static bool CheckInputActivity();
};

// "r,g,b" with decimal channels 0 to 255.
struct ColorStr {
    std::optional<std::string> rgbStr;

    // Three parts: the colour and true; missing text or another number of parts: magenta and false.
    // FormatException (or OverflowException) for a part that is not a decimal integer.
    bool TryGetColor(Engine::Color& colorOut) const;
};

// Device preferences "FeatureUsed-" + feature: 0 not used since it was enabled, 1 used.
class FeatureAttention {
public:
    FeatureAttention() = delete;
    // Disabled: clears the flag (re-enabling shows the attention again) and answers false.
    static bool ShouldShowAttention(const std::string& feature, bool featureCurrentlyEnabled);
    static bool UsedSinceEnabled(const std::string& feature);
    static void MarkFeatureUsed(const std::string& feature);
    static std::string Key(const std::string& feature) { return "FeatureUsed-" + feature; }
};

class PanewareExtensions {
public:
    PanewareExtensions() = delete;
    // On an input field's value, trimmed of white space.
    static bool IsNotEmpty(std::string_view input);
    static bool IsEmpty(std::string_view input) { return !IsNotEmpty(input); }
    // Non-empty and its length (in UTF-16 units) within the inclusive range.
    static bool IsWithinRange(std::string_view input, const GameServer::Common::Range<int32_t>& range);
    // Every run of two or more spaces becomes one.
    static std::string TrimSpacesBetweenString(std::string_view s);
    static constexpr const char* GRAYSCALE_SHADER = "Unlit/Transparent Colored Grayscale";
    static void MakeGrayscale(Engine::Widgets::Widget* sprite);
    // Back to its beginning; then played forward, or disabled.
    static void Reset(Engine::Tweener* tween, bool play);
};

}  // namespace Brask::Tezra::UI::Widgets

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

template <class T>
T* Brask::Tezra::UI::Widgets::Helper::GetComponentInParent(Engine::GameObject* parent) {
    for (Engine::Transform* at = parent != nullptr ? parent->Transform() : nullptr; at != nullptr; at = at->Parent()) {
        if (T* found = at->GameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
}

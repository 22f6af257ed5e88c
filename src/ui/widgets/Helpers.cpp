/*
 * Implements stateless helpers for vectors, transforms, integers, input, colour texts and toolkit
 * objects, most of them usable on their own. What lasts between calls is the replaceable source of
 * the low-end memory threshold, held in this translation unit, and the feature flags kept in
 * device preferences. The feature flags follow a cycle: marking a feature used sets its flag, and
 * asking about it while it is disabled clears the flag again. Overloads share one implementation,
 * so the name search runs through the predicate search and the short rounding call through the one
 * that reports the rest.
 */
#include "ui/widgets/Helpers.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/PlayerPrefs.h"
#include "engine/SystemInfo.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/Widget.h"
#include "runtime/Exception.h"
#include "runtime/text/NumberParsing.h"
#include "runtime/text/StringUtil.h"
#include "runtime/text/Utf.h"

namespace Brask::Tezra::UI::Widgets {

namespace {

// A function-local static is built on first use, so a source can be installed during static
// initialisation of another file. The returned reference lets the setter replace it.
std::function<int32_t()>& ThresholdSource() {
    static std::function<int32_t()> source;
    return source;
}

constexpr int32_t kDefaultLowEndDeviceMemoryThreshold = 1024;

}  // namespace

// ---- Helper ----

Engine::Vector3 Helper::FindCenterOfObjects(const std::vector<Engine::GameObject*>& objects) {
    // Answering here keeps the division below from dividing by a count of zero.
    if (objects.empty()) return Engine::Vector3::Zero();
    Engine::Vector3 sum = Engine::Vector3::Zero();
    for (Engine::GameObject* object : objects) {
        if (object != nullptr) sum = sum + object->Transform()->Position();
    }
    return sum / static_cast<float>(objects.size());
}

void Helper::KillAllChildren(Engine::Transform* parent) {
    if (parent == nullptr) return;
    // Destroying while indexing would shift the later siblings down and skip some of them, hence
    // the separate list.
    std::vector<Engine::GameObject*> children;
    for (int32_t i = 0; i < parent->ChildCount(); ++i) children.push_back(parent->GetChild(i)->GameObject());
    for (Engine::GameObject* child : children) Engine::Object::DestroyImmediate(child);
}

void Helper::ApplyImpulse2D(Engine::Rigidbody2D* body, Engine::Vector2 impulse) {
    // Written as a negated comparison so that a NaN mass is refused along with zero and negative
    // ones. With mass 2, an impulse of (4, 0) adds (2, 0) to the velocity.
    if (body == nullptr || !(body->Mass() > 0.0f)) return;
    body->SetVelocity(body->Velocity() + impulse * (1.0f / body->Mass()));
}

bool Helper::CompareIfVector3IsInIntervall(Engine::Vector3 posToCheck, Engine::Vector3 centerPos, float intervall) {
    return CompareIfFloatIsIntervall(posToCheck.x, centerPos.x, intervall) &&
           CompareIfFloatIsIntervall(posToCheck.y, centerPos.y, intervall) &&
           CompareIfFloatIsIntervall(posToCheck.z, centerPos.z, intervall);
}

bool Helper::CompareIfFloatIsIntervall(float floatToCheck, float centerFloat, float intervall) {
    // For value 5 and interval 2, centres between 3 and 7 pass, while 3 and 7 themselves fail. An
    // interval of 0 therefore rejects even equal values.
    return centerFloat < floatToCheck + intervall && floatToCheck - intervall < centerFloat;
}

int32_t Helper::RoundToInt(float f) {
    const float floor = std::floor(f);
    // 2.5 has floor 2 and reaches 2.5, so it becomes 3; -2.5 has floor -3 and also reaches its
    // half, so it becomes -2. The result must fit in 32 bits.
    return static_cast<int32_t>(f >= floor + 0.5f ? std::ceil(f) : floor);
}

bool Helper::IsLowEndDevice() {
    const auto& source = ThresholdSource();
    // The source is asked on each call, so a changed tuning value takes effect without installing
    // the source again.
    return IsLowEndDevice(source ? source() : kDefaultLowEndDeviceMemoryThreshold);
}

bool Helper::IsLowEndDevice(int32_t lowEndDeviceMemoryThreshold) {
    return Engine::SystemInfo::SystemMemorySize() <= lowEndDeviceMemoryThreshold;
}

void Helper::SetLowEndDeviceMemoryThresholdSource(std::function<int32_t()> source) {
    // Installing an empty function brings back the default threshold.
    ThresholdSource() = std::move(source);
}

void Helper::GarbageCollectLowEndDevice() {}

Engine::Vector3 Helper::RotateVec(Engine::Vector3 vec, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // A rotation about the z axis: (1, 0) turned by half of pi becomes (0, 1), and z passes
    // through unchanged.
    return {vec.x * c - vec.y * s, vec.x * s + vec.y * c, vec.z};
}

void Helper::ParentAndResetTransform(Engine::Transform* target, Engine::Transform* parentTo) {
    if (target == nullptr) throw Runtime::ArgumentNullException("target");
    // Parenting comes first because the local values that follow are relative to the new parent;
    // whatever pose SetParent leaves is overwritten.
    target->SetParent(parentTo);
    target->SetLocalPosition(Engine::Vector3::Zero());
    target->SetLocalRotation(Engine::Quaternion::Identity());
    target->SetLocalScale(Engine::Vector3::One());
}

bool Helper::IsOnScreen(Engine::Vector3 position, float padding) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return false;
    const Engine::Vector3 point = camera->WorldToScreenPoint(position);
    const auto w = static_cast<float>(Engine::Screen::Width());
    const auto h = static_cast<float>(Engine::Screen::Height());
    // Padding is a fraction of the screen size, not pixels: 0.1 on a width of 1000 accepts x from
    // -100 to 1100, both ends included.
    return !(point.x < -w * padding || point.x > w + w * padding || point.y < -h * padding ||
             point.y > h + h * padding);
}

bool Helper::IsInStates(const Engine::Animator* animator, const std::vector<std::string>& stateNames) {
    if (animator == nullptr) return false;
    const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    return std::any_of(stateNames.begin(), stateNames.end(),
                       [&](const std::string& name) { return state.IsName(name); });
}

// ---- integers and lists ----

int32_t IntegerExtensions::NearestMultipleOf(int32_t value, int32_t multiple) {
    int32_t rest = 0;
    return NearestMultipleOf(value, multiple, rest);
}

int32_t IntegerExtensions::NearestMultipleOf(int32_t value, int32_t multiple, int32_t& rest) {
    if (multiple == 0) throw Runtime::DivideByZeroException();
    // In 64 bits, so that the most negative value over -1 and the rounding step cannot overflow.
    const int64_t q = static_cast<int64_t>(value) / multiple;
    const int64_t r = static_cast<int64_t>(value) % multiple;
    int64_t result = static_cast<int64_t>(multiple) * q;
    // For 8 and multiple 5 the remainder 3 exceeds 2.5, so 5 becomes 10. For 7 the remainder 2
    // does not, and 5 stands. For -8 the remainder is -3, so the result stays -5.
    if (static_cast<double>(multiple) * 0.5 < static_cast<double>(r)) result += multiple;
    // Rounding up can leave the 32-bit range: 2147483647 to a multiple of 10 would give
    // 2147483650, which throws instead of wrapping.
    if (result > INT32_MAX || result < INT32_MIN) throw Runtime::OverflowException();
    // Keeps result + rest equal to value, so rest is negative after rounding up: 8 to 10 gives -2.
    rest = static_cast<int32_t>(static_cast<int64_t>(value) - result);
    return static_cast<int32_t>(result);
}

int32_t ListExtensions::GetMaxIndex(const std::vector<int32_t>& list) {
    int32_t index = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        // The >= lets a later equal value win: {3, 7, 7} gives 2.
        if (index < 0 || list[i] >= list[static_cast<size_t>(index)]) index = static_cast<int32_t>(i);
    }
    return index;
}

float Minimize::SimpleMinimize(float low, float high, const Func& func, int32_t maxSteps) {
    float fLow = func(low);
    float fHigh = func(high);
    // Each step costs two evaluations and keeps two thirds of the interval, so ten steps leave
    // about 1.7 percent of it. Narrowing onto the minimum relies on func having a single dip
    // between low and high.
    for (int32_t step = 0; step < maxSteps; ++step) {
        const float a = low + (high - low) * 0.33333334f;
        const float b = low + (high - low) * 0.6666667f;
        const float fa = func(a);
        const float fb = func(b);
        // The outer third next to the larger probe is dropped; on a tie the upper third goes. The
        // probe's value is carried along as the new end value, which saves evaluating it again.
        if (fa > fb) {
            low = a;
            fLow = fa;
        } else {
            high = b;
            fHigh = fb;
        }
    }
    // Leans towards the end with the smaller value: 1 at low and 3 at high give t = 0.25.
    const float t = std::clamp(fLow / (fHigh + fLow), 0.0f, 1.0f);
    return low + (high - low) * t;
}

// ---- transforms and input ----

Engine::Transform* TransformExtensions::FindInChildren(Engine::Transform* transform, std::string_view name) {
    return FindInChildren(transform, [name](Engine::Transform* t) { return t->GameObject()->Name() == name; });
}

Engine::Transform* TransformExtensions::FindInChildren(Engine::Transform* transform,
                                                       const std::function<bool(Engine::Transform*)>& predicate) {
    if (transform == nullptr) return nullptr;
    std::deque<Engine::Transform*> queue;
    for (int32_t i = 0; i < transform->ChildCount(); ++i) queue.push_back(transform->GetChild(i));
    // The queue holds nearer levels ahead of deeper ones, so a matching child wins over a matching
    // grandchild under an earlier sibling.
    while (!queue.empty()) {
        Engine::Transform* at = queue.front();
        queue.pop_front();
        if (predicate(at)) return at;
        for (int32_t i = 0; i < at->ChildCount(); ++i) queue.push_back(at->GetChild(i));
    }
    return nullptr;
}

void TransformExtensions::SetLocalXRotation(Engine::Transform* transform, float value) {
    Engine::Quaternion rotation = transform->LocalRotation();
    rotation.x = value;
    transform->SetLocalRotation(rotation);
}

bool InputHelper::CheckInputActivity() {
    // A finger that is merely held or moving does not count, as its phase is no longer Began.
    for (const Engine::Touch& touch : Engine::Input::Touches()) {
        if (touch.phase == Engine::TouchPhase::Began) return true;
    }
    return Engine::Input::AnyKeyDown() || Engine::Input::GetMouseButtonDown(0) ||
           Engine::Input::GetMouseButtonDown(1) || Engine::Input::GetMouseButtonDown(2);
}

// ---- colours and attention ----

bool ColorStr::TryGetColor(Engine::Color& colorOut) const {
    if (rgbStr) {
        std::vector<std::string_view> parts;
        std::string_view rest = *rgbStr;
        // Empty parts are kept, so "1,,2" counts as three parts and its middle one goes to the
        // integer parser.
        for (size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1)) {
            parts.push_back(rest.substr(0, comma));
        }
        parts.push_back(rest);
        if (parts.size() == 3) {
            // "255,0,51" gives (1, 0, 0.2) with alpha 1. All three parts are parsed before the
            // assignment, so a parse exception leaves colorOut as it was. Channels are not clamped
            // here.
            colorOut = Engine::Color(static_cast<float>(Runtime::ParseInt32(parts[0])) / 255.0f,
                                     static_cast<float>(Runtime::ParseInt32(parts[1])) / 255.0f,
                                     static_cast<float>(Runtime::ParseInt32(parts[2])) / 255.0f, 1.0f);
            return true;
        }
    }
    colorOut = Engine::Color::Magenta();
    return false;
}

bool FeatureAttention::ShouldShowAttention(const std::string& feature, bool featureCurrentlyEnabled) {
    if (!featureCurrentlyEnabled) {
        Engine::PlayerPrefs::SetInt(Key(feature), 0);
        return false;
    }
    return !UsedSinceEnabled(feature);
}

bool FeatureAttention::UsedSinceEnabled(const std::string& feature) {
    // A feature with no stored flag reads as 0, so it draws attention once enabled.
    return Engine::PlayerPrefs::GetInt(Key(feature), 0) != 0;
}

void FeatureAttention::MarkFeatureUsed(const std::string& feature) { Engine::PlayerPrefs::SetInt(Key(feature), 1); }

// ---- toolkit extensions ----

bool PanewareExtensions::IsNotEmpty(std::string_view input) { return !Runtime::Trim(input).empty(); }

bool PanewareExtensions::IsWithinRange(std::string_view input, const GameServer::Common::Range<int32_t>& range) {
    const std::string_view trimmed = Runtime::Trim(input);
    // Blank text fails here even when the range starts at 0.
    if (trimmed.empty()) return false;
    const auto length = static_cast<int64_t>(Runtime::Utf16Length(trimmed));
    return length >= range.MinValue() && length <= range.MaxValue();
}

std::string PanewareExtensions::TrimSpacesBetweenString(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        // Compares with the last character written, so "  a   b" becomes " a b". A leading space
        // is reduced, not removed, and tabs are left alone.
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out.push_back(c);
    }
    return out;
}

void PanewareExtensions::MakeGrayscale(Engine::Widgets::Widget* sprite) {
    if (sprite != nullptr) sprite->SetShader(Engine::Shader::Find(GRAYSCALE_SHADER));
}

void PanewareExtensions::Reset(Engine::Tweener* tween, bool play) {
    if (tween == nullptr) return;
    tween->ResetToBeginning();
    if (play) {
        tween->PlayForward();
    } else {
        // The rewind has already happened, so disabling leaves the tween resting at its beginning.
        tween->SetEnabled(false);
    }
}

}  // namespace Brask::Tezra::UI::Widgets

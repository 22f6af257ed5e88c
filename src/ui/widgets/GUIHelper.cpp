/*
 * Collects stateless helpers for screens: tween timing, text and size formatting, colour and
 * texture creation, and one timed reward sequence. The tween helpers delegate the search for a
 * group's longest tween and build callbacks or delayed actions on its result. Code that resumes
 * after a wait holds its targets through Ref and checks them again, because a screen or widget may
 * be gone by then. The reward sequence also leaves its clean-up to a scoped object, so stopping it
 * midway still restores the gems bar.
 */
#include "ui/widgets/GUIHelper.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>
#include <utility>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Localization.h"
#include "ui/core/Button.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/game/GameServices.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "engine/rendering/Shader.h"
#include "engine/ui/Texture2D.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/text/Utf.h"

#include "engine/tween/PlayTween.h"
#include "engine/tween/TweenGroup.h"
#include "engine/tween/Tweener.h"

namespace Brask::Tezra::UI {

namespace {

// Holds a gems bar shown for an owner and its get-more button off; what it
// still holds when it goes (its routine stopped early) is given back then.
class GemsBarHold {
public:
    GemsBarHold(Profile::IGemsBarView* bar, DependencyOwner owner) : m_bar(bar), m_owner(std::move(owner)) {
        if (bar == nullptr) return;
        // With a null owner no dependency is added, and the flag stays false so that none is
        // removed later. The button is handled independently of this.
        if (!m_owner.IsNull()) {
            bar->AddDependency(m_owner, true);
            m_holdsOwner = true;
        }
        if (GUI::Button* button = bar->GetMoreButton()) {
            button->SetEnabled(false);
            m_disabledButton = Engine::Ref<GUI::Button>(button);
        }
    }
    GemsBarHold(const GemsBarHold&) = delete;
    // Copying is barred because two copies would each release the same dependency.
    GemsBarHold& operator=(const GemsBarHold&) = delete;
    ~GemsBarHold() {
        ReleaseOwner();
        EnableButton();
    }

    void ReleaseOwner() {
        if (!m_holdsOwner) return;
        // Cleared before the call, so the destructor does nothing for a hold that the routine has
        // already released.
        m_holdsOwner = false;
        if (Profile::IGemsBarView* bar = m_bar.Get()) bar->RemoveDependency(m_owner, true);
    }
    void EnableButton() {
        if (GUI::Button* button = m_disabledButton.Get()) button->SetEnabled(true);
        // Forgetting the button makes a second call harmless: the destructor will not enable it
        // again after someone else has disabled it.
        m_disabledButton = Engine::Ref<GUI::Button>();
    }

private:
    Engine::Ref<Profile::IGemsBarView> m_bar;
    DependencyOwner m_owner;
    bool m_holdsOwner = false;
    Engine::Ref<GUI::Button> m_disabledButton;
};

}  // namespace

Engine::Routine GUIHelper::PlayFacebookGemsRewardEffects() {
    constexpr int32_t kRewardedGems = 15;
    auto core = ::ServiceLocator<IUICore>::Service();
    Engine::Ref<GUIAdvisorCharacter> advisor(core ? core->Advisor() : nullptr);
    Profile::IGUIPlayerInfo* playerInfo = core ? core->PlayerInfo() : nullptr;
    Engine::Ref<Profile::IGemsBarView> gemsBar(playerInfo != nullptr ? playerInfo->GemsBar() : nullptr);
    // Being a local of the coroutine, the hold lives in its frame across every wait and is
    // destroyed with it, whether the routine ends or is dropped early.
    GemsBarHold hold(gemsBar.Get(), GameStates::GameRootObject());
    if (GUIAdvisorCharacter* shown = advisor.Get()) {
        shown->SetText(Engine::Widgets::Localization::Get("Facebook-Connect-Success-Message"),
                       std::numeric_limits<float>::infinity(), GUIAdvisorCharacter::Side::Right, "DarEzid");
    }
    const Engine::WaitForSeconds firstWait(0.75f);
    co_yield firstWait;
    // The bar and the advisor are looked up again after each wait. Without an advisor the
    // particles start from a default vector.
    if (Profile::IGemsBarView* bar = gemsBar.Get()) {
        const GUIAdvisorCharacter* from = advisor.Get();
        bar->SendGemsParticles(from != nullptr ? from->Transform()->Position() : Engine::Vector3(), kRewardedGems,
                               0.0f);
        bar->SetForceUpdateTimer(0.75f);
    }
    const Engine::WaitForSeconds secondWait(0.75f);
    co_yield secondWait;
    // The bar is released half a second before its button comes back, so the two halves of the
    // hold are ended separately.
    hold.ReleaseOwner();
    if (GUIAdvisorCharacter* shown = advisor.Get()) shown->ManualHide(true);
    const Engine::WaitForSeconds lastWait(0.5f);
    co_yield lastWait;
    hold.EnableButton();
}

Engine::Tweener* GUIHelper::FindLongestTween(const Engine::GameObject* target, std::optional<int32_t> tweenGroup) {
    return Engine::TweenGroup::FindLongest(target, tweenGroup);
}

float GUIHelper::FindLongestTweenDurationInChildren(const Engine::GameObject* target,
                                                    std::optional<int32_t> tweenGroup) {
    return Engine::TweenGroup::LongestDuration(target, tweenGroup);
}

void GUIHelper::OnTweenGroupEndCallback(const Engine::GameObject* target, std::optional<int32_t> tweenGroup,
                                        std::function<void()> onEnd) {
    Engine::Tweener* longest = FindLongestTween(target, tweenGroup);
    // With no tween to wait for, the callback runs before this function returns, so callers must
    // be ready for it to run synchronously.
    if (longest == nullptr) {
        if (onEnd) onEnd();
        return;
    }
    longest->AddOnFinished(std::move(onEnd), true);
}

namespace {

// The parameters are taken by value so that they live in the coroutine frame; references could
// dangle by the time the wait ends.
Engine::Routine ShowAfterEnter(Engine::Ref<Engine::Behaviour> screen, float seconds, std::function<void()> show) {
    co_yield Engine::WaitForSeconds(seconds);
    if (screen && show) show();
}

}  // namespace

void GUIHelper::PlayEnterTweenThenShow(Engine::Behaviour& screen, Engine::PlayTween* tween, int32_t enterGroup,
                                       bool instant, std::function<void()> show) {
    if (tween != nullptr) {
        tween->SetTweenGroup(enterGroup);
        if (!instant) {
            tween->Play(true);
            // If the group has no tween of style Once, the duration is 0, yet `show` still goes
            // through the coroutine instead of running here.
            const float longest = FindLongestTweenDurationInChildren(screen.GameObject(), enterGroup);
            screen.StartCoroutine(ShowAfterEnter(Engine::Ref<Engine::Behaviour>(&screen), longest, std::move(show)));
            return;
        }
        tween->PlayInstantly(true);
    }
    if (show) show();
}

std::string GUIHelper::GetDesignedStringForOffer(Runtime::TimeSpan timeSpan, const std::optional<std::string>&) {
    // The adapter is built on the first call and shared by all later ones.
    static Frameworks::Localization::LocalizationAdapter localization;
    return GetPrettyPrintedTime(timeSpan, localization);
}

int32_t GUIHelper::PanewareMaskShaderParam() {
    static const int32_t id = Engine::Shader::PropertyToID("_Mask");
    return id;
}

std::string GUIHelper::ShortenLongText(const std::string& text, int32_t maxCharacters, bool addEllipsis) {
    if (text.empty()) return {};
    // Checked before the length, so a limit below 3 throws even for a text that would fit; only an
    // empty text returns earlier.
    if (addEllipsis && maxCharacters < 3)
        throw Runtime::ArgumentOutOfRangeException("maxCharacters", "An ellipsis needs at least 3 characters.");
    if (static_cast<int64_t>(Runtime::Utf16Length(text)) <= maxCharacters) return text;
    // The ellipsis counts towards the limit: "Hello world" with a limit of 8 keeps 5 units and
    // gives "Hello...". Without an ellipsis, a limit of zero or less leaves an empty text.
    const int64_t keep = static_cast<int64_t>(maxCharacters) - (addEllipsis ? 3 : 0);
    size_t position = 0;
    int64_t units = 0;
    while (position < text.size()) {
        size_t next = position;
        const char32_t codePoint = Runtime::DecodeUtf8(text, next);
        // Code points above 0xFFFF take two UTF-16 units. If only one unit is left, the loop stops
        // before such a character, and the result is one unit shorter than allowed.
        const int64_t width = codePoint > 0xFFFF ? 2 : 1;
        if (units + width > keep) break;
        units += width;
        // Moves on only once the character is known to fit, so `position` is always a byte offset
        // on a character boundary and the cut yields valid pieces.
        position = next;
    }
    std::string shortened = text.substr(0, position);
    if (addEllipsis) shortened += "...";
    return shortened;
}

std::string GUIHelper::FormatBytesToHumanReadable(int64_t bytes, std::optional<int64_t> originalBytes,
                                                  bool includeSuffix) {
    // The unit comes from this value and the number from `bytes`: 500 bytes against an original of
    // 5,000,000 uses megabytes and shows 1 MB, since the quotient is rounded up.
    const int64_t u = originalBytes.value_or(bytes);
    if (u < 0) return {};
    if (u == 0) return Runtime::Format("{0:N2}", static_cast<double>(bytes)) + (includeSuffix ? " B" : "");
    constexpr int64_t kKilo = 1024, kMega = int64_t{1} << 20, kGiga = int64_t{1} << 30;
    // The comparisons are strict, so exactly 1,048,576 bytes is still given as 1024 kilobytes.
    // Anything from 1 byte up to there uses kilobytes, so 1 byte shows as 1 kB.
    const auto [divisor, suffix] = u > kGiga   ? std::pair{kGiga, " GB"}
                                   : u > kMega ? std::pair{kMega, " MB"}
                                               : std::pair{kKilo, " kB"};
    const double shown = std::ceil(static_cast<double>(bytes) / static_cast<double>(divisor));
    return Runtime::Format("{0:N0}", shown) + (includeSuffix ? suffix : "");
}

std::string GUIHelper::ToHexString(Engine::Color color) {
    const Engine::Color32 c(color);
    // Eight hexadecimal digits plus the terminating zero.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return digits;
}

std::shared_ptr<Engine::Texture2D> GUIHelper::MakeTex(int32_t width, int32_t height, Engine::Color col) {
    auto texture = std::make_shared<Engine::Texture2D>(width, height);
    // Both factors are widened before multiplying, so the pixel count is not computed in 32-bit
    // signed arithmetic. Neither size may be negative, as the cast would turn it into a huge
    // count.
    texture->SetPixels(std::vector<Engine::Color>(static_cast<size_t>(width) * static_cast<size_t>(height), col));
    return texture;
}

}  // namespace Brask::Tezra::UI

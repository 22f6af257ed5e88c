#pragma once
// Pieces of the older offer-set screen that the set screens share: the claimed counter, the set
// item's icon layout, the greyed look of claimed items (colours restored by widget position), the
// completion prize flow with its celebration overlay, and the costume info popup's presenter.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/tween/PlayTween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Widget.h"
#include "player/sections/store/offers/ActiveOffers.h"
#include "rewards/core/IReward.h"
#include "runtime/Event.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/time/TimeSpan.h"
#include "runtime/tasks/Task.h"
#include "ui/widgets/VisualBirdFlock.h"

namespace Brask::Tezra::Rewards {
class IRewardSystem;
class IRewardFactory;
}  // namespace Brask::Tezra::Rewards

namespace Brask::Tezra::Offers {

class OfferController;

// "claimed/products", for example 1/3.
std::string OfferSetClaimedCounter(const OfferSet& offerSet);

// Steps the set's time-left label: hidden once the prize is claimed; the countdown written on the
// first step (`lastTimeLeft` still TimeSpan::MaxValue()) and whenever `needsRewrite` says its text
// changes; "times up" once when the time has run out. `lastTimeLeft` keeps the time left between steps.
void StepOfferTimeLeftLabel(Engine::Widgets::Label* label, const OfferSet& offerSet, Runtime::TimeSpan& lastTimeLeft,
                            bool (*needsRewrite)(Runtime::TimeSpan, Runtime::TimeSpan),
                            const std::function<std::string(const std::string&)>& localize);

// Raises `onClose` unless `raised` says it was raised already.
void RaiseCloseOnce(bool& raised, Runtime::Event<>& onClose);
// The first layout with a position for every feature shown; IgnoreAddonVisually features take none.
std::optional<size_t> ChooseOfferSetItemLayout(const std::vector<size_t>& positionCounts,
                                               const std::vector<OfferFeature>& features);

// The colours of an item's widgets as set up, by their position in the item's widget list
// (inactive ones included), so that greying can be undone.
class OfferWidgetColours {
public:
    static constexpr Engine::Color GREYED{0.5f, 0.5f, 0.5f, 1.0f};

    void Record(const Engine::GameObject& root);
    static void Grey(const Engine::GameObject& root);
    // Every widget found at recording gets its colour back; widgets gone since are skipped.
    void Restore() const;

private:
    std::vector<Engine::Ref<Engine::Widgets::Widget>> m_widgets;
    std::vector<Engine::Color> m_colours;
};

// The celebration shown before a set's completion prize is handed out.
class GUIOfferSetPrizeCompletionScreen final : public KXBehaviour {
public:
    static constexpr const char* DEFAULT_TITLE_KEY = "Daily-Challenge-Completed-Advisor-Message1";
    static constexpr const char* DEFAULT_MESSAGE_KEY = "Triple-Offer-Complete";
    // A whoosh as it comes in and as it goes, confetti shortly after it came.
    static constexpr const char* WHOOSH_SOUND = "Misc/WhooshMid";
    static constexpr const char* CONFETTI_SOUND = "Interface/Clans/ClanChest/Confetti";
    static constexpr float CONFETTI_DELAY_SECONDS = 0.5f;

    // Empty keys fall back to the defaults. `localize` and `delay` may be empty (keys shown, no wait).
    void Init(const std::string& titleKey, const std::string& messageKey,
              std::function<std::string(const std::string&)> localize,
              std::function<Runtime::Task<void>(float seconds, Runtime::CancellationToken token)> delay);
    // Sets the fast-forward flag; the wait does not read it.
    void ContinuePressed() { m_fastForward = true; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_titleLabel", s.m_titleLabel);
        v("m_messageLabel", s.m_messageLabel);
        v("m_waitTime", s.m_waitTime);
        v("m_visualBirdFlock", s.m_visualBirdFlock);
        v("m_playTween", s.m_playTween);
    }

    // The flock of birds in the background; it comes in with the tween group and goes with it.
    static constexpr int32_t FLOCK_RENDER_QUEUE = 3610;

    Engine::Ref<Engine::Widgets::Label> m_titleLabel;
    Engine::Ref<Engine::Widgets::Label> m_messageLabel;
    float m_waitTime = 3.0f;
    Engine::Ref<UI::VisualBirdFlock> m_visualBirdFlock;
    Engine::Ref<Engine::PlayTween> m_playTween;
    // Raised once the wait is over; the screen then deactivates itself.
    std::function<void()> Exited;

protected:
    void OnDestroy() override;

private:
    Runtime::Task<void> WaitThenExit(
        std::function<Runtime::Task<void>(float seconds, Runtime::CancellationToken token)> delay);
    Runtime::Task<void> ConfettiAfterAWhile(
        std::function<Runtime::Task<void>(float seconds, Runtime::CancellationToken token)> delay);

    bool m_fastForward = false;
    Runtime::CancellationTokenSource m_cancellation;
};

// The completion prize of a set: once every product is claimed and the prize is not, the
// celebration, then the prize handed out (OfferSetBonus), then the prize claimed.
class OfferSetPrizeFlow {
public:
    struct Services {
        std::shared_ptr<OfferController> Controller;
        std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        // Shows the celebration with the set's winning texts; completes when it has gone.
        std::function<Runtime::Task<void>(const std::string& titleKey, const std::string& messageKey)> Celebrate;
        // Interaction on the set screen.
        std::function<void(bool allowed)> SetInteractionAllowed;
        // Redraws the counter (the check box and the grey prize icon once the prize is claimed).
        std::function<void()> RedrawCounter;
    };

    static bool PrizeDue(const OfferSet& offerSet);
    static Rewards::RewardPtr CreatePrize(const OfferSetTemplate& offerTemplate, Rewards::IRewardFactory& factory);
    // Runs the prize routine when the prize is due; completes at once otherwise.
    static Runtime::Task<void> RunIfDue(std::shared_ptr<OfferSet> offerSet, Services services);
};

// The costume info popup as its presenter drives it.
class IOfferSetCostumeInfoPopUp {
public:
    virtual ~IOfferSetCostumeInfoPopUp() = default;
    virtual void SetHeader(const std::string& text) = 0;
    virtual void CreateBird(const Costumes::CostumePartId& part) = 0;
    virtual void SetNextPreviousButtonsActive(bool active) = 0;
    virtual void LoadCustomization(const Costumes::CostumePartId& part) = 0;
    // The flock power of the hat shown; empty hides it.
    virtual void SetFlockPowerText(const std::string& text) = 0;
    // The stars of an evolution tier (0 for the first); a negative tier hides them.
    virtual void DisplayStars(int32_t tier) = 0;
};

class GUIOfferSetCostumeInfoPresenter {
public:
    // The header's text for a hat.
    using NameOf = std::function<std::string(const Costumes::CostumePartId& part)>;
    // What the popup shows of a hat's evolution; each may be empty.
    struct Evolution {
        // The highest tier the hat can reach, 0 for a hat without tiers.
        std::function<int32_t(const Costumes::CostumePartId& part)> MaxTier;
        // The tier the player owns, 0 when none.
        std::function<int32_t(const Costumes::CostumePartId& part)> OwnedTier;
        // The flock power the hat gives.
        std::function<float(const Costumes::CostumePartId& part)> FlockPower;
    };

    GUIOfferSetCostumeInfoPresenter(std::shared_ptr<IOfferSetCostumeInfoPopUp> popUp, NameOf nameOf,
                                    Evolution evolution = {});
    // The flock power as the label shows it ("1.5", "2").
    static std::string FlockPowerText(float flockPower);

    // A hat not in the list (the player owns it) is shown all the same; next then shows the first.
    void ShowBird(std::vector<Costumes::CostumePartId> allCostumes, const Costumes::CostumePartId& costumeToShow);
    void Next();
    void Previous();

private:
    void Show(const Costumes::CostumePartId& part);

    std::shared_ptr<IOfferSetCostumeInfoPopUp> m_popUp;
    NameOf m_nameOf;
    Evolution m_evolution;
    std::vector<Costumes::CostumePartId> m_costumes;
    int32_t m_index = -1;
};

}  // namespace Brask::Tezra::Offers

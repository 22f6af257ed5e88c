#pragma once
// What the player is told about a Divav Evidi event: whether the start screen announces it (only
// feather and rainbow-feather events, once), the advisor's remark when the event's bird was
// replaced, and the tower screen's panel that lists the big rewards by floor, highest floor first.
//
// Texts come through the given localisation functions; bird pictures are looked up by the views
// in their texture lists. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analytics/core/PopupAnalytics.h"
#include "rewards/core/IReward.h"
#include "rewards/ports/events/EventServices.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaEvent.h"

namespace Brask::Tezra::Events::TowerMania {

// Localised text of a key; the localised name of a bird; a number in the player's locale.
struct TowerManiaTexts {
    std::function<std::string(const std::string&)> Localize;
    std::function<std::string(const std::string&)> BirdName;
    std::function<std::string(int32_t)> FormatNumber;
};

// What the Divav Evidi views and the advisor take from the modules above the tower; the events
// installer puts one on the service locator.
struct TowerManiaPresentationServices {
    TowerManiaTexts Texts;
    // Opens the tower when it can be played, else the advisor says why.
    std::function<void()> GoToTower;
    // The records of a live-event popup when shown and when closed (success or not).
    std::function<Analytics::PopupShownContext(const LiveEventPtr& event, const std::string& entryPoint,
                                               Analytics::PopupSource source)>
        ShownData;
    std::function<Analytics::PopupClosedContext(const LiveEventPtr& event, const std::string& entryPoint,
                                                Analytics::PopupSource source, bool success)>
        ClosedData;
};

class TowerManiaAdvisoryMessageProvider final : public ITowerManiaAdvisoryMessageProvider {
public:
    static constexpr const char* LOCA_KEY = "TowerMania-Advisory-Message";
    // ArgumentNullException for no configuration or a missing text function.
    TowerManiaAdvisoryMessageProvider(std::shared_ptr<const TowerManiaEventConfiguration> configuration,
                                      TowerManiaTexts texts);
    // Only for a feather event whose configured bird was replaced: the key formatted with the
    // configured bird's name and the substitute's.
    std::optional<std::string> GetAdvisoryMessage(const TowerManiaSettings& settings) override;

private:
    std::shared_ptr<const TowerManiaEventConfiguration> m_configuration;
    TowerManiaTexts m_texts;
};

namespace Announcement {

// The start screen's condition: a running event not yet announced, of the feather or
// rainbow-feather flavour.
bool ShouldAnnounce(ITowerManiaFacade& facade);

}  // namespace Announcement

class ITowerManiaIconView {
public:
    virtual ~ITowerManiaIconView() = default;
    virtual void SetFeathers(const std::string& spriteName) = 0;
    virtual void ShowBlackPearls() = 0;
};

class ITowerManiaFloorRewardView : public virtual ITowerManiaIconView {
public:
    virtual void SetQuantity(const std::string& text) = 0;
    virtual void SetFloor(const std::string& text) = 0;
    virtual void SetClaimed(const std::string& text) = 0;
    virtual void SetClaimedVisibility(bool visible) = 0;
    virtual void SetCheckMarkVisibility(bool visible) = 0;
    virtual void SetGuaranteedTagActive(bool active) = 0;
};

class ITowerManiaPopupView : public virtual ITowerManiaIconView {
public:
    virtual void SetTopMessage1(const std::string& text) = 0;
    virtual void SetTopMessage2(const std::string& text) = 0;
    // A new row from the row template, under the grid at unit scale.
    virtual std::shared_ptr<ITowerManiaFloorRewardView> AddFloorReward() = 0;
    virtual void SetVisibility(bool visible) = 0;
    virtual void ClearFloorRewards() = 0;
    virtual void RepositionFloorRewards() = 0;
    virtual void HideOtherObjects() = 0;
    virtual void HideBird() = 0;
    virtual void HideFeathers() = 0;
    // False when the view's texture list has no picture of the bird.
    virtual bool SetBirdTexture(const std::string& birdId) = 0;
    virtual void SetRainbowFeathersBirdsVisibility(bool visible) = 0;
};

class TowerManiaPopupPresenter {
public:
    static constexpr float ADVISORY_BIRD_DELAY = 3.0f;
    // Shows a text by the advisor bird for a number of seconds.
    using Advisor = std::function<void(const std::string& text, float seconds)>;

    // ArgumentNullException for no view, no facade or a missing text function; no advisor says
    // nothing.
    TowerManiaPopupPresenter(std::shared_ptr<ITowerManiaPopupView> view, std::shared_ptr<ITowerManiaFacade> facade,
                             TowerManiaTexts texts, Advisor advisor);

    // InvalidOperationException "Could not find texture for multi-bird-fever event {bird}" when the
    // bird has no picture (the rows are not filled then).
    void Show();
    void Hide();

    // Feathers by their sprite name, rainbow feathers as "token_rainbow", black pearls; else nothing.
    static void ShowIcon(ITowerManiaIconView& view, const Rewards::RewardPtr& reward);

private:
    std::shared_ptr<ITowerManiaPopupView> m_view;
    std::shared_ptr<ITowerManiaFacade> m_towerManiaFacade;
    TowerManiaTexts m_texts;
    Advisor m_advisor;
};

}  // namespace Brask::Tezra::Events::TowerMania

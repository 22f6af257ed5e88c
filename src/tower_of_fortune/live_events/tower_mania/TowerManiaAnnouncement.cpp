/*
 * Announces a running tower event in a popup during start-up and holds the start-up queue until
 * the popup is closed. The start-up action marks the event as seen, then has the factory create
 * the hidden view and its presenter. The presenter fills the view through an adapter and returns a
 * task that ends with the popup. The view owns the presenter, while the presenter's handlers and
 * the adapter tolerate the other side being gone. The steps have a fixed order: create, bind,
 * hold, show.
 */
#include "tower_of_fortune/live_events/tower_mania/TowerManiaAnnouncement.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Texture.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/costumes/config/CallToActionConfiguration.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaEvent.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Events::TowerMania {

namespace Announcement::Configuration {

// Returns the first entry with this id, or null. The pointer leads into the list itself, so it is
// valid only until the textures are replaced or added to.
const TowerManiaBirdTexture* TowerManiaAnnouncementConfig::Find(const std::string& birdId) const {
    for (const TowerManiaBirdTexture& entry : m_textures)
        if (entry.BirdId == birdId) return &entry;
    return nullptr;
}

}  // namespace Announcement::Configuration

namespace Announcement::Popup {

namespace {

using GameServer::Common::Models::Rewards::RewardType;
using TypeProvider::TowerManiaType;

}  // namespace

// View, facade and the two text functions are required. Config, analytics and the functions that
// build the analytics data may be missing: without a config no bird has a picture, and without the
// others nothing is logged.
TowerManiaAnnouncementPopupPresenter::TowerManiaAnnouncementPopupPresenter(
    std::shared_ptr<ITowerManiaAnnouncementPopupView> view, std::shared_ptr<ITowerManiaFacade> facade,
    TowerManiaAnnouncementContext context, TowerManiaPresentationServices services,
    std::shared_ptr<const Configuration::TowerManiaAnnouncementConfig> config,
    std::shared_ptr<Analytics::IPopupAnalytics> analytics)
    : m_view(std::move(view)),
      m_towerManiaFacade(std::move(facade)),
      m_context(std::move(context)),
      m_services(std::move(services)),
      m_announcementConfig(std::move(config)),
      m_analytics(std::move(analytics)) {
    // The checks look at the members because the parameters have been moved from by now.
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_towerManiaFacade) throw Runtime::ArgumentNullException("towerManiaFacade");
    if (!m_services.Texts.Localize) throw Runtime::ArgumentNullException("localize");
    if (!m_services.Texts.BirdName) throw Runtime::ArgumentNullException("birdName");
}

// Must be called once a shared_ptr owns the presenter; before that weak_from_this is empty and the
// handlers would do nothing. The handlers hold the presenter weakly because the view holds it
// strongly, and a strong capture would keep the two alive in a circle.
void TowerManiaAnnouncementPopupPresenter::Bind() {
    std::weak_ptr<TowerManiaAnnouncementPopupPresenter> weak = weak_from_this();
    m_view->SetOnClose([weak] {
        if (auto self = weak.lock()) self->OnClose();
    });
    m_view->SetOnGoTo([weak] {
        if (auto self = weak.lock()) self->OnGoTo();
    });
}

Analytics::PopupSource TowerManiaAnnouncementPopupPresenter::Source() const {
    return m_context.HasShownOnStartup ? Analytics::PopupSource::Auto : Analytics::PopupSource::Manual;
}

// Handles only the two types that are announced and throws for the others. A rainbow event has no
// single bird to show, so the bird and the other objects are hidden.
void TowerManiaAnnouncementPopupPresenter::SetIcons(const TowerManiaSettings& settings) {
    switch (settings.TowerManiaType) {
        case TowerManiaType::RainbowFeather:
            m_view->HideBird();
            m_view->HideOtherObjects();
            return;
        case TowerManiaType::Feather: {
            // Kept in a local variable because the reward below is a reference into this list.
            const JackpotBigRewardList rewards = m_towerManiaFacade->GetJackpotRewards();
            // Only the first big reward decides the picture. If it is missing or is not feathers,
            // the sprites stay as the template has them.
            if (rewards.empty() || !rewards.front() || !rewards.front()->Reward) return;
            const Rewards::RewardPtr& reward = rewards.front()->Reward;
            if (reward->RewardType() != RewardType::Feathers) return;
            // The sprite name is available only from rewards that offer this interface; for the
            // rest nothing is set.
            if (const auto* sprite = dynamic_cast<const Rewards::IGenericRewardSpriteType*>(reward.get()))
                m_view->SetFeathers(sprite->SpriteName());
            return;
        }
        // Black pearl and mixed events end up here. ShouldAnnounce answers false for them, so the
        // start-up action does not get this far with one.
        default:
            throw Runtime::ArgumentOutOfRangeException("maniaType");
    }
}

void TowerManiaAnnouncementPopupPresenter::SetTopMessage(const TowerManiaSettings& settings) {
    const std::string text = m_services.Texts.Localize("TowerMania-TopMessage1");
    switch (settings.TowerManiaType) {
        case TowerManiaType::RainbowFeather:
            // There is no bird to name, so a space fills the placeholder instead of leaving it
            // visible in the text.
            m_view->SetTopMessage(Runtime::Format(text, std::string(" ")));
            return;
        case TowerManiaType::Feather:
            m_view->SetTopMessage(Runtime::Format(text, m_services.Texts.BirdName(settings.BirdId)));
            return;
        default:
            throw Runtime::ArgumentOutOfRangeException("maniaType");
    }
}

// Not a coroutine itself: problems found while filling the view are thrown straight at the caller,
// and only what happens while waiting arrives through the returned task. Execute therefore handles
// both.
Runtime::Task<void> TowerManiaAnnouncementPopupPresenter::Show() {
    std::shared_ptr<TowerManiaSettings> settings = m_towerManiaFacade->TowerManiaSettings();
    if (!settings) throw Runtime::InvalidOperationException("The Divav Evidi announcement needs a running event.");
    std::shared_ptr<Engine::Texture2D> texture;
    // The picture is looked up before the view is touched, so a bird without one fails with the
    // popup still unchanged and hidden. An empty id is allowed and means an event without a bird.
    if (!settings->BirdId.empty()) {
        const Configuration::TowerManiaBirdTexture* entry =
            m_announcementConfig ? m_announcementConfig->Find(settings->BirdId) : nullptr;
        // A missing config ends here too, just like a bird that is not listed.
        if (entry == nullptr)
            throw Runtime::InvalidOperationException("Could not find texture for feather mania announcement overlay " +
                                                     settings->BirdId);
        texture = entry->Texture;
    }
    SetIcons(*settings);
    SetTopMessage(*settings);
    m_view->SetHeader(m_services.Texts.Localize("TowerMania-Header"));
    m_view->SetBottomMessage(m_services.Texts.Localize("TowerMania-TopMessage2"));
    if (settings->BirdId.empty()) m_view->HideBird();
    else m_view->SetBirdTexture(std::move(texture));
    m_view->SetRainbowFeathersBirdsVisibility(settings->TowerManiaType == TowerManiaType::RainbowFeather);
    // Logged before the popup opens, and only if there is both a logger and a function to build
    // the data.
    if (m_analytics && m_services.ShownData)
        m_analytics->LogPopupShown(m_services.ShownData(m_context.Event, m_context.EntryPoint, Source()));
    // Chooses which buttons exist: with go-to enabled the player can leave for the tower or go
    // back, otherwise there is only OK.
    if (m_context.IsGoToEnabled) m_view->SetupGoToFlowButtons();
    else m_view->SetupOkFlowButtons();
    m_view->Show();
    return m_view->WaitUntilClosedAsync();
}

// The last argument tells the analytics that the player did not follow the go-to button; OnGoTo
// passes true.
void TowerManiaAnnouncementPopupPresenter::OnClose() {
    if (m_analytics && m_services.ClosedData)
        m_analytics->LogPopupClosed(m_services.ClosedData(m_context.Event, m_context.EntryPoint, Source(), false));
}

// The action runs first, so the start-up flow is told to stop before the closing is logged.
void TowerManiaAnnouncementPopupPresenter::OnGoTo() {
    if (m_context.GoToAction) m_context.GoToAction();
    if (m_analytics && m_services.ClosedData)
        m_analytics->LogPopupClosed(m_services.ClosedData(m_context.Event, m_context.EntryPoint, Source(), true));
}

// --- view ---

TowerManiaAnnouncementPopupView::TowerManiaAnnouncementPopupView()
    : m_announcementConfig(std::make_shared<Configuration::TowerManiaAnnouncementConfig>()),
      m_closed(std::make_shared<Runtime::TaskCompletionSource<bool>>()) {}

// Replaces the list inside the config and keeps the config object, so whoever already shares it
// sees the new textures.
void TowerManiaAnnouncementPopupView::SetTextures(std::vector<Configuration::TowerManiaBirdTexture> textures) {
    m_announcementConfig->m_textures = std::move(textures);
}

// Textures that were set before win over the template. Ids and names are paired by index and the
// longer list is cut: three ids with two names give two entries.
void TowerManiaAnnouncementPopupView::UseTemplateTextures() {
    if (!m_announcementConfig->m_textures.empty()) return;
    const size_t count = std::min(m_birdIds.size(), m_birdTextureNames.size());
    for (size_t i = 0; i < count; ++i)
        m_announcementConfig->m_textures.push_back(
            {m_birdIds[i], std::make_shared<Engine::Texture2D>(1, 1, m_birdTextureNames[i])});
}

// The coroutine keeps its own reference to the source, so a wait that has begun can still end
// after the view is destroyed. The bool is dropped; callers learn only that the popup is over.
Runtime::Task<void> TowerManiaAnnouncementPopupView::WaitUntilClosedAsync() {
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> closed = m_closed;
    co_await closed->Task();
}

// The container is switched on as well as each sprite, since an object under an inactive parent is
// not drawn. Widgets that are not linked in the template are skipped, as in the other setters.
void TowerManiaAnnouncementPopupView::SetFeathers(const std::string& spriteName) {
    if (Engine::GameObject* container = m_feathersContainer.Get()) container->SetActive(true);
    for (auto& sprite : m_featherSprites)
        if (Engine::Widgets::Sprite* feather = sprite.Get()) {
            if (Engine::GameObject* object = feather->GameObject()) object->SetActive(true);
            feather->SetSpriteName(spriteName);
        }
}

void TowerManiaAnnouncementPopupView::HideBird() {
    if (Engine::Widgets::Texture* bird = m_birdSprite.Get())
        if (Engine::GameObject* object = bird->GameObject()) object->SetActive(false);
}

void TowerManiaAnnouncementPopupView::SetRainbowFeathersBirdsVisibility(bool visible) {
    if (Engine::GameObject* group = m_rainbowFeatherBirds.Get()) group->SetActive(visible);
}

// Switches the bird object on too, so an earlier HideBird does not keep the picture out of sight.
void TowerManiaAnnouncementPopupView::SetBirdTexture(std::shared_ptr<Engine::Texture2D> texture) {
    if (Engine::Widgets::Texture* bird = m_birdSprite.Get()) {
        if (Engine::GameObject* object = bird->GameObject()) object->SetActive(true);
        bird->SetMainTexture(std::move(texture));
    }
}

void TowerManiaAnnouncementPopupView::SetHeader(const std::string& text) {
    if (Engine::Widgets::Label* label = m_header.Get()) label->SetText(text);
}

void TowerManiaAnnouncementPopupView::SetTopMessage(const std::string& text) {
    if (Engine::Widgets::Label* label = m_topMessage.Get()) label->SetText(text);
}

void TowerManiaAnnouncementPopupView::SetBottomMessage(const std::string& text) {
    if (Engine::Widgets::Label* label = m_bottomMessage.Get()) label->SetText(text);
}

void TowerManiaAnnouncementPopupView::ShowPopup() {
    // Taken off the stack before it opened: nobody can close it any more.
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> closed = m_closed;
    // The continuation captures only the source and not the view, so it can run after the view is
    // gone. A cancelled, failed or refused opening ends the wait at once; after a successful one
    // the wait goes on until a button is used or the view is destroyed.
    m_showing = ShowAsync().ContinueWith([closed](Runtime::Task<bool> shown) {
        if (!shown.IsCompletedSuccessfully() || !shown.Result()) closed->TrySetResult(false);
    });
}

void TowerManiaAnnouncementPopupView::HideOtherObjects() {
    for (auto& held : m_objectsToHide)
        if (Engine::GameObject* object = held.Get()) object->SetActive(false);
}

// The common path of all the buttons: run `before`, play the closing animation, run `after`, then
// end the wait. Both functions are taken by value, so the coroutine owns copies that do not depend
// on the view.
Runtime::Task<void> TowerManiaAnnouncementPopupView::CloseAfter(std::function<void()> before,
                                                                std::function<void()> after) {
    // Copied before the first suspension, because members must not be read once the view may have
    // been destroyed.
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> closed = m_closed;
    // The view may be gone when `after` runs.
    std::shared_ptr<void> presenter = m_presenter;
    if (before) before();
    co_await BackAfterTweenAsync();
    // The handlers from Bind only do something while the presenter lives. The copy held above
    // keeps it alive even when OnDestroy has already released the view's reference.
    if (after) after();
    // On this path the wait ends only after `after` has run. If OnDestroy ended it earlier, this
    // call changes nothing.
    closed->TrySetResult(true);
}

// Going back counts as closing and is reported before the animation. The go-to handler runs after
// it, so the popup has played its closing animation before the player is sent to the tower.
void TowerManiaAnnouncementPopupView::SetupGoToFlowButtons() {
    SetBackButtonActive(true);
    if (Engine::GameObject* object = m_goToButton ? m_goToButton->GameObject() : nullptr) object->SetActive(true);
    if (Engine::GameObject* object = m_okButton ? m_okButton->GameObject() : nullptr) object->SetActive(false);
    // OnClose is read when the player clicks, not now, so a handler set later is still used.
    SetBackClickAsyncDelegate([this] { return CloseAfter(OnClose, nullptr); });
    if (Tezra::UI::GUI::Button* button = m_goToButton.Get())
        button->SetClickAsyncDelegate(
            GetInteractionLayer(), [this] { return CloseAfter(nullptr, OnGoTo); }, GetUICoordinator());
}

// The back button is switched off, which leaves OK as the only button set up here. It reports a
// plain close, just like going back in the other flow.
void TowerManiaAnnouncementPopupView::SetupOkFlowButtons() {
    SetBackButtonActive(false);
    if (Engine::GameObject* object = m_goToButton ? m_goToButton->GameObject() : nullptr) object->SetActive(false);
    if (Engine::GameObject* object = m_okButton ? m_okButton->GameObject() : nullptr) object->SetActive(true);
    if (Tezra::UI::GUI::Button* button = m_okButton.Get())
        button->SetClickAsyncDelegate(
            GetInteractionLayer(), [this] { return CloseAfter(OnClose, nullptr); }, GetUICoordinator());
}

// The click delegates capture this view by raw pointer, so they are removed before it goes away.
void TowerManiaAnnouncementPopupView::OnDestroy() {
    if (Tezra::UI::GUI::Button* button = m_goToButton.Get()) button->ClearClickDelegates();
    if (Tezra::UI::GUI::Button* button = m_okButton.Get()) button->ClearClickDelegates();
    // Gone unanswered (a scene change): the start-up queue goes on.
    m_closed->TrySetResult(false);
    // Ends the view's ownership of the presenter. A closing that is still under way has its own
    // reference and can finish.
    m_presenter.reset();
    GUIPopup::OnDestroy();
}

namespace {

// The presenter's side of the component; once the component is gone it does nothing (waiting
// ends at once).
class AnnouncementViewAdapter final : public ITowerManiaAnnouncementPopupView {
public:
    // The reference is asked again on every call, because the component can be destroyed between
    // two calls.
    explicit AnnouncementViewAdapter(Engine::Ref<TowerManiaAnnouncementPopupView> view) : m_view(std::move(view)) {}
    // The handler is stored on the component, where the button delegates pick it up at the click.
    void SetOnClose(std::function<void()> handler) override {
        if (auto* view = m_view.Get()) view->OnClose = std::move(handler);
    }
    void SetOnGoTo(std::function<void()> handler) override {
        if (auto* view = m_view.Get()) view->OnGoTo = std::move(handler);
    }
    // A view that is already gone yields a finished task, since nothing would be left to complete
    // a wait.
    Runtime::Task<void> WaitUntilClosedAsync() override {
        auto* view = m_view.Get();
        return view ? view->WaitUntilClosedAsync() : Runtime::CompletedTask();
    }
    void SetFeathers(const std::string& spriteName) override {
        if (auto* view = m_view.Get()) view->SetFeathers(spriteName);
    }
    void HideBird() override {
        if (auto* view = m_view.Get()) view->HideBird();
    }
    void SetRainbowFeathersBirdsVisibility(bool visible) override {
        if (auto* view = m_view.Get()) view->SetRainbowFeathersBirdsVisibility(visible);
    }
    void SetBirdTexture(std::shared_ptr<Engine::Texture2D> texture) override {
        if (auto* view = m_view.Get()) view->SetBirdTexture(std::move(texture));
    }
    void SetHeader(const std::string& text) override {
        if (auto* view = m_view.Get()) view->SetHeader(text);
    }
    void SetTopMessage(const std::string& text) override {
        if (auto* view = m_view.Get()) view->SetTopMessage(text);
    }
    void SetBottomMessage(const std::string& text) override {
        if (auto* view = m_view.Get()) view->SetBottomMessage(text);
    }
    void Show() override {
        if (auto* view = m_view.Get()) view->ShowPopup();
    }
    void HideOtherObjects() override {
        if (auto* view = m_view.Get()) view->HideOtherObjects();
    }
    void SetupGoToFlowButtons() override {
        if (auto* view = m_view.Get()) view->SetupGoToFlowButtons();
    }
    void SetupOkFlowButtons() override {
        if (auto* view = m_view.Get()) view->SetupOkFlowButtons();
    }

private:
    Engine::Ref<TowerManiaAnnouncementPopupView> m_view;
};

}  // namespace

// Builds the popup without opening it; the caller does that with Show. The services are checked
// before the view is created, so a missing one leaves no unused popup behind.
std::shared_ptr<ITowerManiaAnnouncementPopupPresenter> TowerManiaAnnouncementPopupFactory::CreatePresenter(
    std::shared_ptr<ITowerManiaFacade> facade, TowerManiaAnnouncementContext context) {
    std::shared_ptr<TowerManiaPresentationServices> services =
        ::ServiceLocator<TowerManiaPresentationServices>::Service();
    std::shared_ptr<Tezra::UI::IUICore> uiCore = ::ServiceLocator<Tezra::UI::IUICore>::Service();
    Tezra::UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    if (!services || stack == nullptr)
        throw Runtime::InvalidOperationException(
            "The Divav Evidi announcement needs the popup stack and the presentation services.");
    TowerManiaAnnouncementPopupView* view = stack->CreateAndInitButDontShow<TowerManiaAnnouncementPopupView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The Divav Evidi announcement cannot be created.");
    // Has to happen before Show, which looks the bird up in this config.
    view->UseTemplateTextures();
    // The services are copied into the presenter, so it does not depend on the locator's object
    // afterwards.
    auto presenter = std::make_shared<TowerManiaAnnouncementPopupPresenter>(
        std::make_shared<AnnouncementViewAdapter>(Engine::Ref<TowerManiaAnnouncementPopupView>(view)),
        std::move(facade), std::move(context), *services, view->AnnouncementConfig(),
        Analytics::PopupAnalyticsFactory::Create());
    // The presenter is owned by a shared_ptr from here on, which the weak handlers need.
    presenter->Bind();
    // From now on the view keeps the presenter alive, so the caller may drop the returned pointer
    // right after Show.
    view->HoldPresenter(presenter);
    return presenter;
}

}  // namespace Announcement::Popup

namespace Announcement {

// Fills in only what the caller left empty, so each service can be replaced on its own.
ActionTowerManiaAnnouncement::ActionTowerManiaAnnouncement(Services services) : m_services(std::move(services)) {
    if (!m_services.Facade) {
        // Without an event controller the disabled facade is used. ShouldAnnounce answers false
        // for it, and no caller has to check for a missing controller.
        if (auto events = ::ServiceLocator<Tezra::Events::IEventController>::Service())
            m_services.Facade = TowerManiaFacadeFactory::Create(*events);
        else m_services.Facade = std::make_shared<DisabledTowerManiaFacade>();
    }
    if (!m_services.IsGoToEnabled) {
        // The game data is looked up at each call and not here, so data that arrives after
        // construction still counts. If any part is missing, go-to is off.
        m_services.IsGoToEnabled = [] {
            auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
            std::shared_ptr<Player::GameMasterData> master = gameData ? gameData->GameMasterData() : nullptr;
            return master && master->CallToActionConfiguration && master->CallToActionConfiguration->IsEnabled;
        };
    }
    if (!m_services.GoToTower) {
        // Also looked up at the click. Without the service or its function the button only closes
        // the popup.
        m_services.GoToTower = [] {
            if (auto presentation = ::ServiceLocator<TowerManiaPresentationServices>::Service())
                if (presentation->GoToTower) presentation->GoToTower();
        };
    }
    if (!m_services.ShowAnnouncement) {
        // The presenter is a temporary here; it survives the call because the factory made the
        // view hold it.
        m_services.ShowAnnouncement = [](std::shared_ptr<ITowerManiaFacade> facade,
                                         Popup::TowerManiaAnnouncementContext context) {
            return Popup::TowerManiaAnnouncementPopupFactory::CreatePresenter(std::move(facade), std::move(context))
                ->Show();
        };
    }
}

// Only asks. The event is marked as seen in Execute, so checking the condition several times does
// no harm.
bool ActionTowerManiaAnnouncement::ConditionPassed() { return ShouldAnnounce(*m_services.Facade); }

// Runs as a routine that yields until the popup is over, which is what holds up the start-up
// queue. Failures are logged and end the routine normally, so the queue can go on.
Engine::Routine ActionTowerManiaAnnouncement::Execute(std::shared_ptr<StartScreen::StartupActionContext> context) {
    std::shared_ptr<ITowerManiaFacade> facade = m_services.Facade;
    // Seen first: a popup that fails or a kill while it shows does not announce it again.
    facade->SetAnnouncementState(true);
    Popup::TowerManiaAnnouncementContext popup;
    popup.IsGoToEnabled = m_services.IsGoToEnabled();
    // Held weakly, so an open popup does not keep the start-up context alive. If the context is
    // gone, the player is still taken to the tower.
    std::weak_ptr<StartScreen::StartupActionContext> flow = context;
    std::function<void()> goTo = m_services.GoToTower;
    popup.GoToAction = [flow, goTo] {
        // The flag is set before leaving, so the flow already knows that it has to stop when the
        // tower opens.
        if (std::shared_ptr<StartScreen::StartupActionContext> held = flow.lock()) held->ShouldExitFlow = true;
        if (goTo) goTo();
    };
    popup.EntryPoint = EntryPoint;
    popup.Event = facade->GetEvent();
    // Read after the flag was set above, so a facade that stores it answers true here and the
    // analytics report an automatic popup.
    popup.HasShownOnStartup = facade->HasSeenAnnouncement();
    Runtime::Task<void> shown;
    // Catches what is thrown before there is a task to wait for, such as missing services or a
    // bird without a picture.
    try {
        shown = m_services.ShowAnnouncement(facade, std::move(popup));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[ActionTowerManiaAnnouncement] The announcement cannot open: ") +
                                error.what());
        co_return;
    }
    while (!shown.IsCompleted()) co_yield nullptr;
    // A failure during the wait is stored in the task. It is rethrown only to get at its message
    // for the log.
    if (shown.IsFaulted()) {
        try {
            std::rethrow_exception(shown.Exception());
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("[ActionTowerManiaAnnouncement] The announcement failed: ") +
                                    error.what());
        }
    }
}

}  // namespace Announcement

}  // namespace Brask::Tezra::Events::TowerMania

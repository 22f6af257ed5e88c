/*
 * Presents a spell picked up in a level and closes on the player's input. Init reports the pickup,
 * builds the spell's view and message, starts a delayed tap hint and arms the input delay. Update
 * counts that delay down and then closes on polled input or on a press noted by the event handler.
 * The optional delay doubles as the state: while it is empty, before Init and after Close, Update
 * does nothing. Listening lasts beyond Close and ends in OnDestroy.
 */
#include "game/screens/in_run/GUIUnlockSpellPopup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyLayers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/LayerMask.h"
#include "game/deck/shootables/ShootableVisualFactory.h"
#include "game/level/LevelCatalogue.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "runtime/text/Format.h"
#include "ui/core/Button.h"
#include "ui/widgets/GUICustomRenderQueue.h"
#include "ui/widgets/Helpers.h"

namespace Brask::Tezra::RunScreens {

namespace {

constexpr const char* kLogTag = "[GUIUnlockSpellPopup] ";
constexpr const char* kViewLayer = "GUI";
constexpr Engine::Vector3 kContentPosition{0.3f, 0.0f, 0.0f};

}  // namespace

// Any of these can end up missing: Events is null without an event manager, and Localize stays
// empty without an adapter. The spell functions do their lookups when called, not here.
UnlockSpellPopupServices UnlockSpellPopupServices::FromServiceLocator() {
    UnlockSpellPopupServices services;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()) {
        // The lambda holds its own shared pointer, so the adapter lives at least as long as a copy
        // of this function.
        services.Localize = [localization](const std::string& key) { return localization->Get(key); };
    }
    services.SpellNameKey = [](const std::string& spellId) -> std::string {
        auto cards = ::ServiceLocator<Cards::ICardProvider>::Service();
        // Without a provider or a card the key is an empty string rather than an error.
        std::shared_ptr<Cards::Card> card = cards ? cards->CreateCard(spellId, 1, 0) : nullptr;
        return card ? card->NameKey() : std::string();
    };
    services.SpellVisualTemplate = [](const std::string& spellId) {
        return Cardgame::ShootableVisualFactory::GetShootableVisualTemplate(spellId);
    };
    services.InputActivity = &UI::Widgets::InputHelper::CheckInputActivity;
    return services;
}

// Accepts a null context or one of another type: the cast then gives null, the services come from
// the locator and the pickup keeps its current value. own points into the context, so everything
// needed from it is copied out before the context is moved to the base class.
void GUIUnlockSpellPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    auto* own = dynamic_cast<InitContext*>(context.get());
    m_services = own && own->Services ? *own->Services : UnlockSpellPopupServices::FromServiceLocator();
    if (own != nullptr) {
        m_pickup = own->Pickup;
        m_levelProxy = own->LevelProxy;
    }
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);

    // The player data controller records the pickup and grants the cards as it hears this.
    const std::string levelId = m_levelProxy ? m_levelProxy->Metadata().ID : std::string();
    if (m_services.Events) m_services.Events->Send(Player::Ports::Game::LevelPickupEventArgs{levelId, m_pickup});

    ShowSpell();
    if (Engine::Widgets::Label* label = m_topMessage.Get()) {
        const std::string nameKey = m_services.SpellNameKey ? m_services.SpellNameKey(m_pickup.Value) : std::string();
        label->SetText(Runtime::Format(m_services.Text(TopMessageKey), m_services.Text(nameKey)));
    }
    // The opening sound event carries the pickup and no sound name; the one in Close does the
    // reverse.
    if (m_services.Events) m_services.Events->Send(SpellUnlockedAudioEventArgs{m_pickup, std::nullopt});

    m_hint = StartCoroutine(ShowHint(m_pickup.Value == QuickHintSpell ? QuickHintSeconds : HintSeconds));
    // Filling the optional is what makes Update start watching for input.
    m_inputDelayLeft = m_durationBeforeAcceptingInput;

    // The check keeps a repeated Init from registering a second handler. The lambda captures this,
    // so it must be removed before the popup is gone, which OnDestroy does.
    if (m_services.Events && !m_inputHandler) {
        m_inputHandler = m_services.Events->RegisterHandler<StartScreen::OnOutInputEvent>(
            [this](const StartScreen::OnOutInputEvent& input) { OnInputEvent(input); });
    }
    StartScreen::OutInput::PopUpStack.emplace_back(GameObject());
}

// A missing template or content parent is logged and leaves the popup without a view; Init carries
// on, so the message, the hint and closing still work.
void GUIUnlockSpellPopup::ShowSpell() {
    const Engine::GameObject* visualTemplate =
        m_services.SpellVisualTemplate ? m_services.SpellVisualTemplate(m_pickup.Value) : nullptr;
    Engine::Transform* parent = m_contentParent.Get();
    if (visualTemplate == nullptr || parent == nullptr) {
        Engine::Debug::LogError(std::string(kLogTag) + "No view of the spell \"" + m_pickup.Value + "\"" +
                                (visualTemplate == nullptr ? ": it has no visual template." : ": no content parent."));
        return;
    }
    Engine::GameObject* view = Engine::Object::Instantiate(visualTemplate, parent, false);
    view->SetActive(true);
    m_spellView = view;
    view->Transform()->SetLocalScale(m_visualsScale);
    view->Transform()->SetPosition(Engine::Vector3::Zero());
    // Moving the holder after the view was set to the world origin carries the view along with it.
    // In the reverse order the view would end up back at the origin.
    if (Engine::Transform* holder = parent->Parent()) holder->SetPosition(kContentPosition);
    for (UI::GUICustomRenderQueue* visuals : view->GetComponentsInChildren<UI::GUICustomRenderQueue>(true)) {
        visuals->SetRenderQueue(m_contentRenderQueue);
    }
    Engine::SetLayerRecursively(view, Engine::LayerMask::NameToLayer(kViewLayer));
}

// Shows the tap hint after the wait. Close stops all coroutines, so a popup closed earlier never
// plays it.
Engine::Routine GUIUnlockSpellPopup::ShowHint(float seconds) {
    co_yield Engine::WaitForSeconds(seconds);
    if (Engine::AlphaTween* tween = m_tapLabelTween.Get()) tween->PlayForward();
}

void GUIUnlockSpellPopup::Update() {
    if (!m_inputDelayLeft) return;
    // Input counts in the same frame that uses up the delay: with 0.5 s left and frames of 0.2 s,
    // the first two frames return and the third goes on to the check. A delay of zero or less lets
    // the first Update through.
    if (*m_inputDelayLeft > 0.0f) {
        *m_inputDelayLeft -= Engine::Time::DeltaTime();
        if (*m_inputDelayLeft > 0.0f) return;
    }
    const bool input = m_services.InputActivity && m_services.InputActivity();
    if (input || isClickd) Close();
}

void GUIUnlockSpellPopup::Close() {
    // Emptied first so that later Updates return early and cannot close the popup a second time
    // while it tweens out.
    m_inputDelayLeft.reset();
    if (m_services.Events) {
        m_services.Events->Send(UI::GUI::ButtonClickedEventArgs{UI::GUI::ButtonSound::BackClick});
        m_services.Events->Send(SpellUnlockedAudioEventArgs{std::nullopt, std::string(CloseSound)});
    }
    // Stops the pending hint before the closing step begins; done afterwards, it would also end
    // any coroutine started by that step.
    StopAllCoroutines();
    BackAfterTween();
}

void GUIUnlockSpellPopup::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    // Ignores presses unless the input stack's check accepts this popup's object, which Init put
    // on the stack.
    if (!StartScreen::OutInput::GetIsPop(GameObject())) return;
    // Only notes the press; closing is left to Update, which respects the delay.
    if (input.inputType == StartScreen::OutInputType::InputShortPressA) isClickd = true;
}

// Can be called repeatedly: the handler id is cleared after removal, and erasing finds nothing the
// second time.
void GUIUnlockSpellPopup::StopListeningToInput() {
    if (m_inputHandler && m_services.Events)
        m_services.Events->RemoveHandler<StartScreen::OnOutInputEvent>(*m_inputHandler);
    m_inputHandler.reset();
    Engine::GameObject* object = GameObject();
    // Removes every entry of this popup, since each Init adds one, and drops entries whose object
    // no longer exists.
    std::erase_if(StartScreen::OutInput::PopUpStack, [object](const Engine::Ref<Engine::GameObject>& entry) {
        return entry.Get() == nullptr || entry.Get() == object;
    });
}

void GUIUnlockSpellPopup::OnDestroy() {
    // Done before the base class cleans up, while the services and the game object are still at
    // hand.
    StopListeningToInput();
    UI::GUIFullscreenPopup::OnDestroy();
}

}  // namespace Brask::Tezra::RunScreens

/*
 * Settles the services, switches the containers, spawns a card and writes the labels, all within
 * one Init. The services come first because both the card and the texts draw on them. Each service
 * may be lacking and then costs just its own part of the display. SpawnCardVisual writes the
 * card-level labels itself, since their text comes from the card it makes.
 */
#include "saga/screens/GUINewContentPopup.h"

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/deck/views/CardPanel.h"
#include "game/deck/views/CardVisual.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Saga {

NewContentPopupServices NewContentPopupServices::FromServiceLocator() {
    NewContentPopupServices services;
    if (auto player = ::ServiceLocator<Player::PlayerController>::Service()) {
        // The function shares ownership of the player controller and asks for the level when
        // called, so a maximum raised after this point is still seen.
        services.MaxCardLevel = [player] { return player->GetMaxCardLevel(); };
    }
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service())
        services.Cards = gameData->CardProvider();
    services.Localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    services.CreateCardVisual = [](Engine::Transform* parent) { return Run::CreateCardVisualUnder(parent); };
    return services;
}

// With neither flag set the answer is newContent, so the popup has a container to show for every
// combination; (true, false) gives newLevels.
GUINewContentPopup::ContentType GUINewContentPopup::ContentTypeFor(bool newLevelsReleased, bool newCardLevelsReleased) {
    if (newLevelsReleased) return newCardLevelsReleased ? ContentType::newLevelsAndCardLevel : ContentType::newLevels;
    return newCardLevelsReleased ? ContentType::newCardLevel : ContentType::newContent;
}

namespace {

void HideContainer(const Engine::Ref<Engine::GameObject>& container) {
    if (Engine::GameObject* object = container.Get()) object->SetActive(false);
}

// Hands back the container's transform so that the call can stand as the card's parent; an unset
// container gives null.
Engine::Transform* ShowContainer(const Engine::Ref<Engine::GameObject>& container) {
    Engine::GameObject* object = container.Get();
    if (object == nullptr) return nullptr;
    object->SetActive(true);
    return object->Transform();
}

}  // namespace

void GUINewContentPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    // Services given by SetServices are used whole: their empty members stay empty and are not
    // filled from the locator.
    if (!m_servicesSet) m_services = NewContentPopupServices::FromServiceLocator();
    // All four are hidden before one is shown, because a container left active by the template or
    // by an earlier Init would appear beside the chosen one.
    HideContainer(m_newLevelsContainer);
    HideContainer(m_newLevelsAndCardLevelContainer);
    HideContainer(m_newCardLevelContainer);
    HideContainer(m_newContentContainer);

    auto own = std::dynamic_pointer_cast<InitContext>(context);
    // A context of another type is not an error; it falls back to newContent.
    const ContentType type = own ? own->NewContentType : ContentType::newContent;
    switch (type) {
        case ContentType::newLevels:
            ShowContainer(m_newLevelsContainer);
            break;
        case ContentType::newContent:
            ShowContainer(m_newContentContainer);
            // This card hangs from a slot inside the container, not from the container itself, so
            // its offset counts from the slot.
            SpawnCardVisual(Engine::Vector3(-260.0f, 30.0f, 0.0f), m_newContentContainerCardSlot.Get());
            break;
        case ContentType::newCardLevel:
            SpawnCardVisual(Engine::Vector3(0.0f, 0.0f, 0.0f), ShowContainer(m_newCardLevelContainer));
            break;
        case ContentType::newLevelsAndCardLevel:
            SpawnCardVisual(Engine::Vector3(-180.0f, 10.0f, 0.0f), ShowContainer(m_newLevelsAndCardLevelContainer));
            break;
    }

    // The key stands in as the text when there is no localisation. Otherwise the chapter's name is
    // localised first and then inserted into the message.
    std::string message = NewChapterMessageKey;
    if (auto localization = m_services.Localization) {
        message =
            localization->Format(NewChapterMessageKey, {Runtime::FormatArg(localization->Get(NewChapterNameKey))});
    }
    for (const auto& label : m_newLevelsLabels) {
        if (Engine::Widgets::Label* text = label.Get()) text->SetText(message);
    }
}

Run::CardVisual* GUINewContentPopup::SpawnCardVisual(const Engine::Vector3& position, Engine::Transform* container) {
    if (!m_services.Cards || !m_services.CreateCardVisual) {
        Engine::Debug::LogError("The new-content popup has no card services; it shows no card.");
        return nullptr;
    }
    // Without a level source the card is made at level 1.
    const int32_t newLevel = m_services.MaxCardLevel ? m_services.MaxCardLevel() : 1;
    std::shared_ptr<Cards::Card> card = m_services.Cards->CreateCard(CardBirdId, newLevel, 0);
    if (!card) {
        Engine::Debug::LogError(std::string("The new-content popup found no card of ") + CardBirdId + ".");
        return nullptr;
    }
    card->SetLevel(newLevel);
    Run::CardVisual* visual = m_services.CreateCardVisual(container);
    if (visual == nullptr) return nullptr;
    visual->Reset();
    Run::CardVisual::Context cardContext;
    cardContext.BonusScoreMultiplier = 0;
    cardContext.Card = card;
    cardContext.RenderQueue = CardRenderQueue;
    visual->Init(cardContext, false);
    visual->SetCardFront(nullptr);
    // The offset is local to the parent: (-180, 10, 0) means -180 on x and 10 on y from its
    // origin.
    visual->Transform()->SetLocalPosition(position);
    const std::string levelName = card->LocalizedLevelName();
    // Reached only with a card and its view in hand; each earlier return leaves these labels with
    // the text they had.
    for (const auto& label : m_newCardLevelLabels) {
        if (Engine::Widgets::Label* text = label.Get()) text->SetText(levelName);
    }
    return visual;
}

}  // namespace Brask::Tezra::Saga

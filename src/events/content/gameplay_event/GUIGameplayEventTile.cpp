/*
 * Shows one tile of a gameplay event with its level number, colours and reward, and hands the
 * reward out when it is claimed. Init has to run first: it resolves the services, picks the tile's
 * setting and reward, and builds a reward container when the tile is unclaimed. Show reveals that
 * container, Fade moves the colours to their claimed values, and Claim runs the handout as a
 * routine. Food is first registered with the event controller, with a limited number of retries.
 * The routines hold the tile by a reference they check again after waiting, because the tile can
 * be destroyed meanwhile.
 */
#include "events/content/gameplay_event/GUIGameplayEventTile.h"

#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "costumes/mannequins/RewardMannequins.h"
#include "engine/Debug.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/content/gameplay_event/GameplayTileRewardProvider.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/controller/GameplayEventExtensions.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/Exception.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Events::GameplayEvent {

namespace GameplayEventTileModels = ::Brask::Tezra::GameServer::Common::Models::Rewards;

// Amounts below 2 show the art alone, so a single item carries no number; from 2 upwards the
// amount is written beside the art.
int32_t GameplayEventTileRewardContainer::ContainerTypeFor(int32_t amount) {
    return static_cast<int32_t>(amount < 2 ? Rewards::RewardContainerType::WithArt
                                           : Rewards::RewardContainerType::WithArtAndShrinkingSideNumberFurtherAway);
}

// Builds the art and, for a costume with a template, a display around it. m_display is what gets
// shown and hidden, m_art is the reward art itself; without a template both are the same object.
GameplayEventTileRewardContainer::GameplayEventTileRewardContainer(Rewards::RewardPtr reward,
                                                                   Engine::Transform* displayParent,
                                                                   Engine::GameObject* costumeTemplate,
                                                                   Engine::GameObject* rewardEffect,
                                                                   Rewards::Screens::IRewardArt& art)
    : m_effect(rewardEffect) {
    if (!reward) throw Runtime::ArgumentNullException("reward");
    m_isCostume = reward->RewardType() == GameplayEventTileModels::RewardType::Costume;
    Engine::GameObject* made = art.CreateContainerWithAmountLabel(
        reward, Rewards::Size::Medium, static_cast<Rewards::RewardContainerType>(ContainerTypeFor(reward->Amount())), 0,
        "");
    // With no art the container stays empty: Art() has nothing to offer, and SetVisible reaches
    // only the effect.
    if (made == nullptr) return;
    m_art = made;
    Engine::Transform* artParent = displayParent;
    if (m_isCostume && costumeTemplate != nullptr) {
        Engine::GameObject* display = Engine::Object::Instantiate(costumeTemplate, displayParent, false);
        m_display = display;
        auto* animation = display->GetComponent<Costumes::GameplayEventRewardAnimationController>();
        m_animation = animation;
        // The art goes under the animation's content parent so that it moves with the animation; a
        // template lacking the controller or that parent takes the art directly under its root.
        artParent = animation != nullptr && animation->ContentParent() != nullptr ? animation->ContentParent()
                                                                                  : display->Transform();
    } else {
        m_display = made;
    }
    // The local position and scale are reset after the parenting, so whatever the art was created
    // with does not shift or resize it inside the tile.
    made->Transform()->SetParent(artParent, false);
    made->Transform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    made->Transform()->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
}

void GameplayEventTileRewardContainer::SetVisible(bool visible) {
    if (Engine::GameObject* display = m_display.Get()) display->SetActive(visible);
    if (Engine::GameObject* effect = m_effect.Get()) effect->SetActive(visible);
}

void GameplayEventTileRewardContainer::PlayCostumeAnimation() {
    // Only a costume built from a template that has the controller sets m_animation; for other
    // rewards this does nothing.
    if (auto* animation = m_animation.Get()) animation->PlayCostumeAnimation();
}

// The effect is left alone because it was passed in and not created here, so the next container of
// the tile can use it again.
void GameplayEventTileRewardContainer::Destroy() {
    if (Engine::GameObject* display = m_display.Get()) Engine::Object::Destroy(display);
    // Without a costume display the art is the display and was destroyed just above; the
    // comparison prevents a second Destroy on it.
    if (Engine::GameObject* made = m_art.Get(); made != nullptr && made != m_display.Get())
        Engine::Object::Destroy(made);
}

// Services given before Init are kept, since Init looks up only those that are still empty.
void GUIGameplayEventTile::SetServices(Services services) { m_services = std::move(services); }

void GUIGameplayEventTile::Init(const TypedGameplayEvent& event, std::shared_ptr<IGameplayTileRewardProvider> provider,
                                int32_t tileIndex, int32_t levelNumber) {
    if (!provider) throw Runtime::ArgumentNullException("provider");
    if (!m_services.EventController) m_services.EventController = ::ServiceLocator<Events::EventController>::Service();
    if (!m_services.RewardSystem) m_services.RewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    if (!m_services.RewardArt) m_services.RewardArt = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    if (!m_services.InternetPrompt)
        m_services.InternetPrompt = ::ServiceLocator<Platform::IInternetRetryPrompt>::Service();

    m_eventId = event.Id();
    m_gameplayTileRewardProvider = std::move(provider);
    m_config = event.Configuration();
    // A missing configuration is reported as an index error as well. The check has to precede the
    // indexing below, which does none of its own.
    if (!m_config || tileIndex < 0 || tileIndex >= static_cast<int32_t>(m_config->TilesOrEmpty().size()))
        throw Runtime::ArgumentOutOfRangeException("tileIndex");
    m_tileSetting = m_config->TilesOrEmpty()[static_cast<size_t>(tileIndex)];
    m_reward = m_gameplayTileRewardProvider->GetRewardForTile(m_tileSetting);

    // The number is shown on level tiles only. It comes from the caller and need not match
    // tileIndex.
    if (Engine::Widgets::Label* label = m_levelIndicator.Get()) {
        label->GameObject()->SetActive(m_tileSetting.RunSettings.has_value());
        label->SetText(std::to_string(levelNumber));
    }

    // Cleared first, so that a tile initialized again for another event does not keep the old data
    // if the lookup fails.
    m_gameplayChallengeEventData = nullptr;
    if (m_services.EventController) {
        // A failed lookup is logged and the tile is still set up: it then counts as unclaimed and
        // the adventure FTUE as not seen.
        try {
            m_gameplayChallengeEventData =
                m_services.EventController->GetEventDataComponent<IGameplayChallengeEventData>(event);
        } catch (const Runtime::Exception& e) {
            Engine::Debug::LogError("The tile " + std::to_string(tileIndex) + " of the event " + m_eventId.ToString() +
                                    " has no gameplay data: " + e.Message());
        }
    }
    // Tiles are claimed in order from index 0. With 3 claimed levels, tiles 0 to 2 are claimed and
    // tile 3 is not.
    m_isClaimed = m_gameplayChallengeEventData && tileIndex < m_gameplayChallengeEventData->ClaimedLevels();

    // Init can run again on the same tile; resetting the optional alone would leave the old scene
    // objects in place, so they are destroyed first.
    if (m_tileRewardContainer) {
        m_tileRewardContainer->Destroy();
        m_tileRewardContainer.reset();
    }
    if (!m_isClaimed && m_reward) CreateRewardContainer();

    // The colours depend on the configuration, the tile setting and the claimed state, so they are
    // set after all three are known.
    if (Engine::Widgets::Sprite* sprite = m_artSprite.Get()) sprite->SetColor(GetTileColorTint(m_isClaimed));
    if (Engine::Widgets::Label* label = m_levelIndicator.Get()) label->SetColor(GetLevelTextColor(m_isClaimed));
}

void GUIGameplayEventTile::CreateRewardContainer() {
    if (!m_services.RewardArt) {
        Engine::Debug::LogError("There is no reward art; the reward of a tile of the event " + m_eventId.ToString() +
                                " is not shown.");
        return;
    }
    // The container is stored before the art is checked, so it exists even when no art could be
    // made.
    m_tileRewardContainer.emplace(m_reward, m_displayTransform.Get(), m_rewardAnimationControllerTemplate.Get(),
                                  m_rewardEffect.Get(), *m_services.RewardArt);
    if (Engine::GameObject* art = m_tileRewardContainer->Art()) {
        Engine::Vector3 offset =
            m_tileRewardContainer->IsCostume() ? m_costumeRewardContainerOffset : m_defaultRewardContainerOffset;
        // The constructor put the art at the local origin, so the offset alone decides its place
        // under its parent.
        Engine::Vector3 position = art->Transform()->LocalPosition();
        art->Transform()->SetLocalPosition(
            Engine::Vector3(position.x + offset.x, position.y + offset.y, position.z + offset.z));
    }
    // Until the FTUE has been seen, a costume stays hidden and waits for Show to reveal it with
    // its animation. Other rewards are visible at once.
    if (m_tileRewardContainer->IsCostume() && !HasSeenAdventureFtue()) m_tileRewardContainer->SetVisible(false);
}

bool GUIGameplayEventTile::HasSeenAdventureFtue() const {
    return m_gameplayChallengeEventData && m_gameplayChallengeEventData->HasSeenAdventureFtue();
}

void GUIGameplayEventTile::Show() {
    // A claimed tile, or one without a reward, has no container and nothing to reveal.
    if (!m_tileRewardContainer) return;
    m_tileRewardContainer->SetVisible(true);
    if (!HasSeenAdventureFtue()) m_tileRewardContainer->PlayCostumeAnimation();
}

void GUIGameplayEventTile::Fade() {
    if (Engine::ColorTween* tween = m_colorTween.Get()) {
        // Starting from the current value avoids a colour jump when an earlier tween was still
        // running. The target is the claimed colour whatever m_isClaimed says, and that flag is
        // not changed here.
        tween->SetStartToCurrentValue();
        tween->SetTo(GetTileColorTint(true));
        tween->PlayForward();
    }
    if (Engine::ColorTween* tween = m_levelColorTween.Get()) {
        tween->SetStartToCurrentValue();
        tween->SetTo(GetLevelTextColor(true));
        tween->PlayForward();
    }
}

Engine::Color GUIGameplayEventTile::GetTileColorTint(bool isClaimed) const {
    if (!m_config) return Engine::Color::White();
    // The reward is tested before the run settings, so a tile that has both takes the reward
    // colour; one with neither is white.
    if (m_tileSetting.Reward) return GameplayEventExtensions::GetRewardTileColor(*m_config, isClaimed, m_lootTintColor);
    if (m_tileSetting.RunSettings)
        return GameplayEventExtensions::GetRunTileColor(*m_config, isClaimed, m_normalTintColor);
    return Engine::Color::White();
}

Engine::Color GUIGameplayEventTile::GetLevelTextColor(bool isClaimed) const {
    if (!m_config) return m_levelTintColor;
    return GameplayEventExtensions::GetLevelTextColor(*m_config, isClaimed, m_levelTintColor);
}

// The routine receives a reference and not the bare pointer, so it can notice that the tile was
// destroyed between two steps.
Engine::Routine GUIGameplayEventTile::Claim() { return RunClaim(Engine::Ref<GUIGameplayEventTile>(this)); }

Engine::Routine GUIGameplayEventTile::RunClaim(Engine::Ref<GUIGameplayEventTile> tile) {
    if (!tile.Get() || !tile.Get()->m_reward) co_return;
    // A copy of the reward pointer keeps the reward alive for the handout, even if the tile goes
    // away while waiting.
    Rewards::RewardPtr reward = tile.Get()->m_reward;
    if (tile.Get()->m_tileRewardContainer) tile.Get()->m_tileRewardContainer->SetVisible(false);
    // Food is registered before it is handed out. The routine returns no result, so the handout
    // follows even when the registration failed.
    if (reward->RewardType() == GameplayEventTileModels::RewardType::Food) {
        co_yield RetryAddFood(tile);
        // The wait may have outlived the tile, and the lines below read its services.
        if (!tile.Get()) co_return;
    }
    std::shared_ptr<Rewards::IRewardSystem> rewardSystem = tile.Get()->m_services.RewardSystem;
    if (!rewardSystem) {
        Engine::Debug::LogError("There is no reward system; the reward of a tile of the event " +
                                tile.Get()->m_eventId.ToString() + " was not handed out.");
    } else {
        Rewards::RewardList rewards;
        rewards.push_back(reward);
        Engine::Routine handout =
            rewardSystem->GiveRewards(std::move(rewards), GameplayEventTileModels::RewardSource::GameplayEvent,
                                      Rewards::RewardCallbackData(), kRewardRenderQueue, nullptr, true);
        co_yield std::move(handout);
    }
    // The container is dropped after the handout, so a later Show finds nothing to reveal.
    if (GUIGameplayEventTile* self = tile.Get()) self->m_tileRewardContainer.reset();
}

// Tries to register the food until it succeeds, the attempts run out, or no connection can be had.
// Each failure is logged and simply ends the routine, which lets RunClaim go on.
Engine::Routine GUIGameplayEventTile::RetryAddFood(Engine::Ref<GUIGameplayEventTile> tile) {
    for (int32_t attempt = 1;; ++attempt) {
        if (!tile.Get()) co_return;
        // The id and the controller are copied out of the tile so that they stay usable across the
        // waits below.
        const Runtime::Guid eventId = tile.Get()->m_eventId;
        std::shared_ptr<Events::EventController> controller = tile.Get()->m_services.EventController;
        if (!controller) {
            Engine::Debug::LogError("There is no event controller; the food of the event " + eventId.ToString() +
                                    " is handed out without registering it.");
            co_return;
        }
        Runtime::Task<Online::HttpResponse<int32_t>> request = controller->AddEventFood(eventId, Runtime::Guid());
        // The lambda holds its own copy of the request, so the condition can still be polled after
        // the local variable has gone.
        Engine::WaitUntil requestEnded([request] { return request.IsCompleted(); });
        co_yield std::move(requestEnded);
        // Both checks are needed: a request can complete normally and still carry an unsuccessful
        // response. Result() is read only once the task is known to have succeeded.
        if (request.IsCompletedSuccessfully() && request.Result().IsSuccessful()) co_return;
        if (!tile.Get()) co_return;
        // The limit is checked before the connection prompt, so the player is not asked to retry
        // after the last attempt. With a limit of 3, failures 1 and 2 would lead to the prompt and
        // failure 3 would end here.
        if (attempt >= kMaxFoodRegistrationAttempts) {
            Engine::Debug::LogError("The food of the event " + eventId.ToString() + " could not be registered after " +
                                    std::to_string(attempt) + " attempts; it is handed out without registering it.");
            co_return;
        }
        std::shared_ptr<Platform::IInternetRetryPrompt> prompt = tile.Get()->m_services.InternetPrompt;
        if (!prompt) {
            Engine::Debug::LogError("The food of the event " + eventId.ToString() +
                                    " could not be registered and there is no connection check to retry it; it is "
                                    "handed out without registering it.");
            co_return;
        }
        Runtime::Task<bool> reachable = prompt->IsInternetReachableWithRetryPrompt(true, true, false);
        Engine::WaitUntil checkEnded([reachable] { return reachable.IsCompleted(); });
        co_yield std::move(checkEnded);
        // Only a completed check that reports a connection leads to another attempt; a failed
        // check counts as no connection.
        if (!(reachable.IsCompletedSuccessfully() && reachable.Result())) {
            Engine::Debug::LogWarning("No connection; the food of the event " + eventId.ToString() +
                                      " is handed out without registering it.");
            co_return;
        }
    }
}

}  // namespace Brask::Tezra::Events::GameplayEvent

/*
 * Binds one reward to its art and its title label. Init stores the reward and settings, builds the
 * label handlers from the services, adapts the art, hangs it under a proxy and then has the first
 * fitting handler write the label, so the services and UsePrefix have to be set before it. The
 * other methods restyle, hide or count the title, or recolour and toggle the sprites. Scene
 * references are resolved when used, and a title or sprite that is gone is skipped.
 */
#include "rewards/screens/RewardContainer.h"

#include <algorithm>
#include <cmath>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/routines/Routine.h"
#include "player/controller/PlayerController.h"
#include "rewards/ports/profile/PhotoOrAvatarWidget.h"
#include "rewards/core/RewardExtensions.h"
#include "rewards/screens/GUIRewardArtGacha.h"
#include "rewards/ui/RewardDisplay.h"
#include "ui/ports/events/RunningEvents.h"

namespace Brask::Tezra::Rewards::Screens {

using RewardModels::RewardType;

namespace {

// The coroutine outlives the call that starts it, so the label reference and the locale are taken
// by value and live in its frame. The label is resolved anew at each write, so the count runs on
// without effect once the label is destroyed.
Engine::Routine CountUp(Engine::Ref<Engine::Widgets::Label> label,
                        std::shared_ptr<Frameworks::Localization::ILocale> locale, int32_t start, int32_t end,
                        float duration, float delay) {
    auto write = [&](int32_t value) {
        if (auto* target = label.Get())
            target->SetText(locale ? locale->ConvertNumberToString(value) : std::to_string(value));
    };
    // The start value is shown during the delay too, not just once counting begins.
    write(start);
    if (delay > 0.0f) co_yield Engine::WaitForSeconds(delay);
    // A duration of zero or less skips the loop, so the division below has a positive divisor and
    // the end value follows straight after the delay.
    for (float elapsed = 0.0f; elapsed < duration; elapsed += Engine::Time::DeltaTime()) {
        const float t = elapsed / duration;
        // Counting from 10 to 20 over 2 seconds, at 0.5 seconds t is 0.25, 10 * 0.25 = 2.5 rounds
        // to 3 and the label shows 13. Counting down works the same way with a negative
        // difference.
        write(start + static_cast<int32_t>(std::lround(static_cast<double>(end - start) * t)));
        co_yield nullptr;
    }
    // The loop stops before t reaches 1, so the exact end value needs this last write.
    write(end);
}

}  // namespace

void RewardContainer::Init(RewardPtr reward, Rewards::Size size, RewardContainerType containerType,
                           Engine::GameObject* art, std::shared_ptr<Frameworks::Localization::ILocale> locale,
                           std::string overrideLabelText, std::optional<int32_t> overrideAmount,
                           std::string labelSuffix) {
    m_reward = std::move(reward);
    m_art = art;
    m_rewardArtSize = size;
    m_containerType = containerType;
    m_locale = locale ? std::move(locale) : m_services.Locale;
    m_overrideLabelText = std::move(overrideLabelText);
    m_overrideAmount = overrideAmount;
    m_labelSuffix = std::move(labelSuffix);

    // Handlers from an earlier Init were made with that call's locale, so they are dropped and
    // rebuilt. Without a localisation adapter the list stays empty, and RefreshLabels then logs an
    // error if it has a title to write.
    m_labelHandlers.clear();
    if (m_services.Localization) {
        UI::ContainerLabelHandlerFactory factory(m_services.Localization, m_services.CostumeController, m_locale);
        for (std::shared_ptr<UI::IRewardContainerLabelHandler> handler :
             factory.CreateHandlersInPriorityOrder(m_title, m_flockPowerLabel, m_flockPowerSprite, UsePrefix))
            m_labelHandlers.push_back(std::move(handler));
    }

    AdaptArt();
    if (art != nullptr && m_reward) {
        // With no proxy set the art keeps its present parent and position.
        if (Engine::Transform* parent = GetArtContainer(*m_reward)) {
            art->Transform()->SetParent(parent, false);
            art->Transform()->SetLocalPosition(Engine::Vector3::Zero());
        }
    }
    // Comes after the parenting: RefreshLabels searches the container's children, so a
    // HideParentContainerLabel inside the art is found once the art hangs there.
    RefreshLabels();
}

// The reward type picks one branch; a type that fits none leaves the art as it was instantiated.
void RewardContainer::AdaptArt() {
    Engine::GameObject* art = m_art.Get();
    if (art == nullptr || !m_reward) return;
    const RewardType type = m_reward->RewardType();
    if (type == RewardType::Avatar) {
        auto* picture = art->GetComponentInChildren<Profile::IPhotoOrAvatarWidget>(true);
        if (picture == nullptr) return;
        const auto* identified = dynamic_cast<const IRewardWithIdentifier*>(m_reward.get());
        picture->SetPicture(
            "", UI::GUIAvatarRewardVisualization::AvatarIdOf(identified ? identified->Identifier() : ""), 1);
        // The frame comes from the services' function if set, otherwise from the player
        // controller. With neither, the default-constructed frame is applied.
        UI::GUIAvatarRewardVisualization::PlayerFrame frame;
        if (m_services.PlayerFrame) {
            frame = m_services.PlayerFrame();
        } else if (auto player = ServiceLocator<Player::PlayerController>::Service()) {
            frame = {player->PlayerId(), player->FrameXp(), player->LastSeason()};
        }
        picture->SetFrame(frame.PlayerId, frame.FrameXp, frame.LastSeason, false);
    } else if (type == RewardType::Feathers && m_rewardArtSize == Rewards::Size::Small) {
        const auto* identified = dynamic_cast<const IRewardWithIdentifier*>(m_reward.get());
        const std::string bird = identified ? identified->Identifier() : std::string();
        std::shared_ptr<Events::IRunningEventsQuery> running =
            m_services.RunningEvents ? m_services.RunningEvents
                                     : ServiceLocator<Events::IRunningEventsQuery>::Service();
        // With no query from the services or the locator, no frenzy is assumed.
        const bool frenzy = running && running->IsFeatherFrenzyRunning();
        Engine::Transform* root = art->Transform();
        // The art holds one child per bird, told apart by name. For identifier "red" and children
        // "red", "blue" and "EventContainer", "red" is shown, "blue" is hidden and
        // "EventContainer" follows the frenzy. Names must match exactly, or no bird is shown.
        for (int32_t i = 0; i < root->ChildCount(); ++i) {
            Engine::GameObject* child = root->GetChild(i)->GameObject();
            if (child->Name() == "EventContainer") child->SetActive(frenzy);
            else child->SetActive(child->Name() == bird);
        }
    } else if (RewardExtensions::IsGachaReward(*m_reward)) {
        if (auto* chest = art->GetComponentInChildren<GUIRewardArtGacha>(true)) chest->Init(type);
    }
}

Engine::Transform* RewardContainer::GetArtContainer(const IReward& reward) const {
    if (reward.RewardType() == RewardType::Costume && m_costumeProxy) return m_costumeProxy.Get();
    return m_artProxy.Get();
}

void RewardContainer::RefreshLabels() {
    Engine::Widgets::Label* title = m_title.Get();
    if (title == nullptr) return;
    if (GameObject()->GetComponentInChildren<UI::HideParentContainerLabel>() != nullptr) {
        title->GameObject()->SetActive(false);
        return;
    }
    // Undoes an earlier HideText, so a title that should stay hidden has to be hidden again after
    // a refresh.
    title->GameObject()->SetActive(true);
    const RewardContainerLabelContext context(m_reward, m_containerType, m_rewardArtSize, m_overrideLabelText,
                                              m_overrideAmount, m_useCostumeNameOnly, m_labelSuffix);
    // The handlers are in the factory's priority order and the first match ends the search, so a
    // general handler placed early would shut out the later ones.
    for (const auto& handler : m_labelHandlers) {
        if (handler->CanHandle(context)) {
            handler->RefreshLabels(context);
            return;
        }
    }
    Engine::Debug::LogError(
        "No handlers found to refresh labels. Please be sure that at least one default handler is included in "
        "m_labelHandlers");
}

bool RewardContainer::Give(std::function<void()> onDone, bool deactivate) {
    GiveReward(std::move(onDone), deactivate);
    return false;
}

void RewardContainer::GiveReward(std::function<void()> onDone, bool deactivate) {
    // The callback runs while the container is still active; deactivation follows.
    if (onDone) onDone();
    if (deactivate) GameObject()->SetActive(false);
}

Engine::Transform* RewardContainer::Transform() { return GameObject()->Transform(); }

void RewardContainer::HideText() {
    if (auto* title = m_title.Get()) title->GameObject()->SetActive(false);
}

void RewardContainer::SetTitleTextSize(int32_t size) {
    if (auto* title = m_title.Get()) title->SetFontSize(size);
}

void RewardContainer::SetTextColor(Engine::Color color) {
    if (auto* title = m_title.Get()) title->SetColor(color);
}

void RewardContainer::SetTextMaxLines(int32_t lines) {
    auto* title = m_title.Get();
    if (title == nullptr) return;
    // The size is read before the line count changes and put back after it, so that the new limit
    // cannot leave the title with other dimensions.
    const int32_t width = title->Width();
    const int32_t height = title->Height();
    title->SetMaxLineCount(lines);
    title->SetDimensions(width, height);
}

void RewardContainer::AddTextOffset(Engine::Vector2 offset) {
    auto* title = m_title.Get();
    if (title == nullptr) return;
    Engine::Transform* transform = title->GameObject()->Transform();
    // The offset is relative to the present position, so repeated calls add up: x 10 with offset 5
    // gives 15, then 20. The depth z is kept.
    const Engine::Vector3 position = transform->LocalPosition();
    transform->SetLocalPosition({position.x + offset.x, position.y + offset.y, position.z});
}

void RewardContainer::FillRewardSprites() {
    // The lists are kept only if both have entries; if either is empty, both are rebuilt. A
    // container without a "Glow" sprite is therefore scanned again on each call. The art must
    // already hang under the container for its sprites to be found.
    if (!m_rewardSprites.empty() && !m_rewardGlowSprites.empty()) return;
    m_rewardSprites.clear();
    m_rewardGlowSprites.clear();
    for (Engine::Widgets::BasicSprite* sprite :
         GameObject()->GetComponentsInChildren<Engine::Widgets::BasicSprite>(true)) {
        const std::string& name = sprite->GameObject()->Name();
        // Sprites are sorted by object name. "Shadow" goes into neither list, so recolouring
        // leaves shadows and glows alone.
        if (name == "Glow") m_rewardGlowSprites.emplace_back(sprite);
        else if (name != "Shadow") m_rewardSprites.emplace_back(sprite);
    }
}

void RewardContainer::SetRewardSpritesColor(Engine::Color color) {
    FillRewardSprites();
    for (const auto& sprite : m_rewardSprites)
        if (auto* target = sprite.Get()) target->SetColor(color);
}

void RewardContainer::SetRewardGlowSpritesActive(bool active) {
    FillRewardSprites();
    for (const auto& sprite : m_rewardGlowSprites)
        if (auto* target = sprite.Get()) target->GameObject()->SetActive(active);
}

void RewardContainer::SetDividerActive(bool active) {
    if (auto* object = divider.Get()) object->SetActive(active);
}

void RewardContainer::CountUpOverDuration(int32_t start, int32_t end, float duration, float delay) {
    if (!m_title) return;
    StartCoroutine(CountUp(m_title, m_locale, start, end, duration, delay));
}

}  // namespace Brask::Tezra::Rewards::Screens

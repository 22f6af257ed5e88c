/*
 * Leads the player back to an avatar that has left the screen. GUIChapterScreen hands the layer
 * and the map down to the button pair, whose Update compares avatar and camera and asks at most
 * one button to show. A press travels the other way: the button raises its event, the pair passes
 * the duration to the map's avatar controller, and the button then hides itself for a while.
 */
#include "saga/map/GUIChapterScreen.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "player/document/PlayerProgress.h"
#include "saga/map/ChapterScreenEvents.h"
#include "saga/map/ISagaMapCameraController.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapPlayerAvatarController.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/OutInput.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Saga {

// --- GuiChapterScreenReturnToPlayerButton ---

GuiChapterScreenReturnToPlayerButton::GuiChapterScreenReturnToPlayerButton() {
    RegisterInvokable("SetAllowedToBeVisibleAgain", &GuiChapterScreenReturnToPlayerButton::SetAllowedToBeVisibleAgain);
}

void GuiChapterScreenReturnToPlayerButton::Awake() {
    m_tweenIn = GetComponent<Engine::PlayTween>();
    // The button's own object stays active, so that its frame work and delayed calls run while
    // the button is hidden.
    if (UI::GUI::Button* button = m_button.Get()) button->GameObject()->SetActive(false);
}

void GuiChapterScreenReturnToPlayerButton::Initialize(std::shared_ptr<UI::UIInteractionLayer> layer,
                                                      std::shared_ptr<Player::PlayerProgress> progress,
                                                      std::shared_ptr<GameStates::IEventManager> events) {
    m_progress = std::move(progress);
    if (UI::GUI::Button* button = m_button.Get()) {
        button->SetClickDelegate(std::move(layer), [this]() { return ButtonPressed(); });
    }
    CreateAvatar();
    // On a repeated call the old handler is removed while m_events still holds the bus that gave
    // out the key.
    if (m_events && m_inputKey) m_events->RemoveHandler<StartScreen::OnOutInputEvent>(*m_inputKey);
    m_inputKey.reset();
    m_events = std::move(events);
    if (m_events) {
        m_inputKey = m_events->RegisterHandler<StartScreen::OnOutInputEvent>(
            std::function<void(const StartScreen::OnOutInputEvent&)>(
                [this](const StartScreen::OnOutInputEvent& input) { OnInputEvent(input); }));
    }
}

void GuiChapterScreenReturnToPlayerButton::OnDestroy() {
    // The handler captures this, so it must leave the bus before the object goes.
    if (m_events && m_inputKey) m_events->RemoveHandler<StartScreen::OnOutInputEvent>(*m_inputKey);
    m_inputKey.reset();
}

void GuiChapterScreenReturnToPlayerButton::CreateAvatar() {
    Engine::Transform* parent = m_playerParent.Get();
    if (parent == nullptr) return;
    std::vector<Engine::GameObject*> children;
    // The children are collected first, because destroying them while walking by index could shift
    // the remaining ones.
    for (int32_t i = 0; i < parent->ChildCount(); ++i) children.push_back(parent->GetChild(i)->GameObject());
    for (Engine::GameObject* child : children) Engine::Object::Destroy(child);
    // A hidden button keeps an empty parent. SetVisible calls this after changing the flag, which
    // builds the card on showing.
    if (!m_isVisible) return;
    std::string birdId = m_progress ? m_progress->AvatarIdentifier : std::string();
    // The fallback is also written back to the progress, so this changes player data and not just
    // the picture.
    if (birdId.empty()) {
        birdId = m_fallBackAvatarIdentifier;
        if (m_progress) m_progress->AvatarIdentifier = birdId;
    }
    UI::GUIHelper::SetCardFront(birdId, m_avatarSize, parent, m_renderQueue, Engine::Vector3::Zero(), 1.0f);
}

void GuiChapterScreenReturnToPlayerButton::Update() {
    Engine::Transform* limit = m_verticalLimitObject.Get();
    if (limit == nullptr) return;
    // The limit's height is taken in this object's own space, less the padding, then clamped. With
    // a padding of 44, a limit at local y 100 gives 56, and an m_maxMoveUp of 30 cuts that to 30.
    // The button moves and not this object, otherwise each result would shift the next
    // measurement.
    float y = Transform()->InverseTransformPoint(limit->Position()).y - m_verticalPaddingNeeded;
    if (y < m_maxMoveDown) {
        y = m_maxMoveDown;
    } else if (y > m_maxMoveUp) {
        y = m_maxMoveUp;
    }
    if (UI::GUI::Button* button = m_button.Get()) button->Transform()->SetLocalPosition({0.0f, y, 0.0f});
}

void GuiChapterScreenReturnToPlayerButton::SetVisible(bool shouldBeVisible) {
    if (shouldBeVisible && !m_allowedToBeVisible) return;
    // The pair's Update asks again every frame; this check keeps the tween from restarting and the
    // card from being rebuilt while nothing changes.
    if (shouldBeVisible == m_isVisible) return;
    m_isVisible = shouldBeVisible;
    UI::GUI::Button* button = m_button.Get();
    // The object must be active before the tween plays in. With a tween, hiding leaves the object
    // active here and only disables the button; without one it is switched off at once.
    if (shouldBeVisible && button != nullptr) button->GameObject()->SetActive(true);
    if (Engine::PlayTween* tween = m_tweenIn.Get()) {
        tween->Play(shouldBeVisible);
    } else if (!shouldBeVisible && button != nullptr) {
        button->GameObject()->SetActive(false);
    }
    if (button != nullptr) button->SetEnabled(shouldBeVisible);
    CreateAvatar();
}

std::shared_ptr<UI::UIOperation> GuiChapterScreenReturnToPlayerButton::ButtonPressed() {
    m_centerOnPlayerAvatarButtonPressed.Raise(CenterDurationSeconds);
    // From here on the pair's requests to show are ignored, while hiding still goes through. The
    // camera move takes 0.5 s and the block 0.75 s, so the button stays away for 0.25 s after the
    // move.
    m_allowedToBeVisible = false;
    SetVisible(false);
    Invoke(&GuiChapterScreenReturnToPlayerButton::SetAllowedToBeVisibleAgain, HiddenAfterPressSeconds);
    if (m_events) m_events->Send(ReturnToPlayerEventArgs{});
    return std::make_shared<UI::FinishedOperation>();
}

void GuiChapterScreenReturnToPlayerButton::OnInputEvent(const StartScreen::OnOutInputEvent& eventArgs) {
    // Both buttons listen to the same input; the visibility test lets only the one on show react.
    if (eventArgs.inputType == StartScreen::OutInputType::InputPressYUp && m_isVisible) ButtonPressed();
}

// --- GUIReturnToPlayerButtons ---

void GUIReturnToPlayerButtons::Initialize(std::shared_ptr<UI::UIInteractionLayer> layer, WorldMap* worldMap) {
    m_worldMap = worldMap;
    // A flag left set from an earlier visit would keep both buttons hidden.
    m_isReturningFromBossShip = false;
    WorldMapPlayerAvatarController* avatars = worldMap != nullptr ? worldMap->PlayerAvatarController() : nullptr;
    m_playerAvatar = avatars != nullptr ? avatars->PlayerAvatar() : nullptr;
    auto center = [this](float duration) { OnCenterOnPlayerAvatarButtonPressed(duration); };
    GuiChapterScreenReturnToPlayerButton* left = m_leftReturnToPlayerButton.Get();
    GuiChapterScreenReturnToPlayerButton* right = m_rightReturnToPlayerButton.Get();
    if (left != nullptr) m_leftPressed = left->CenterOnPlayerAvatarButtonPressed().Subscribe(center);
    if (right != nullptr) m_rightPressed = right->CenterOnPlayerAvatarButtonPressed().Subscribe(center);
    // Later calls renew only the map, the avatar and the subscriptions; the buttons keep the layer
    // and services of the first call.
    if (m_setupDone) return;
    m_setupDone = true;
    const WorldMapServices services = worldMap != nullptr ? worldMap->Services() : WorldMapServices{};
    if (left != nullptr) left->Initialize(layer, services.Progress, services.Events);
    if (right != nullptr) right->Initialize(layer, services.Progress, services.Events);
}

void GUIReturnToPlayerButtons::Update() {
    WorldMap* map = m_worldMap.Get();
    Engine::GameObject* avatar = m_playerAvatar.Get();
    if (map == nullptr || avatar == nullptr) return;
    std::shared_ptr<ISagaMapCameraController> camera = map->CameraController();
    if (!camera) return;
    WorldMapPlayerAvatarController* avatars = map->PlayerAvatarController();
    const Engine::Vector3 position = avatar->Transform()->Position();
    const Engine::Bounds bounds = avatars != nullptr ? avatars->AvatarBounds() : Engine::Bounds(position, {});
    const bool onScreen = camera->IsVisibleInXAxis(position, bounds);
    SetOnScreenState(onScreen, position.x - camera->CameraPosition().x);
}

void GUIReturnToPlayerButtons::SetOnScreenState(bool isOnScreen, float offset) {
    GuiChapterScreenReturnToPlayerButton* left = m_leftReturnToPlayerButton.Get();
    GuiChapterScreenReturnToPlayerButton* right = m_rightReturnToPlayerButton.Get();
    const bool hideBoth = isOnScreen || m_isReturningFromBossShip;
    // With the camera at x 10 and the avatar off screen at x 4, the offset is -6 and the left
    // button shows; at x 25 it is 15 and the right one does. An offset of exactly 0 counts as
    // left.
    const bool showRight = !hideBoth && offset > 0.0f;
    const bool showLeft = !hideBoth && offset <= 0.0f;
    if (right != nullptr) right->SetVisible(showRight);
    if (left != nullptr) left->SetVisible(showLeft);
}

void GUIReturnToPlayerButtons::SetIsReturningToPlayer(bool isReturningToPlayer) {
    m_isReturningFromBossShip = isReturningToPlayer;
    // Ending the return shows nothing by itself; the next Update decides again.
    if (!isReturningToPlayer) return;
    if (GuiChapterScreenReturnToPlayerButton* left = m_leftReturnToPlayerButton.Get()) left->SetVisible(false);
    if (GuiChapterScreenReturnToPlayerButton* right = m_rightReturnToPlayerButton.Get()) right->SetVisible(false);
}

void GUIReturnToPlayerButtons::OnCenterOnPlayerAvatarButtonPressed(float duration) {
    WorldMap* map = m_worldMap.Get();
    WorldMapPlayerAvatarController* avatars = map != nullptr ? map->PlayerAvatarController() : nullptr;
    if (avatars != nullptr) avatars->CenterCameraOnPlayerAvatar(duration);
}

void GUIReturnToPlayerButtons::OnDestroy() {
    // The subscriptions capture this, so they are cut before the object goes.
    m_leftPressed.Disconnect();
    m_rightPressed.Disconnect();
    m_worldMap = nullptr;
}

// --- GUIChapterScreen ---

void GUIChapterScreen::Initialize(std::shared_ptr<UI::UIInteractionLayer> layer, WorldMap* worldMap) {
    m_worldMap = worldMap;
    if (GUIReturnToPlayerButtons* buttons = m_returnToPlayerButtons.Get())
        buttons->Initialize(std::move(layer), worldMap);
}

void GUIChapterScreen::IsReturningToPlayer(bool isReturningToPlayer) {
    if (GUIReturnToPlayerButtons* buttons = m_returnToPlayerButtons.Get()) {
        buttons->SetIsReturningToPlayer(isReturningToPlayer);
    }
}

void GUIChapterScreen::OnDestroy() { m_worldMap = nullptr; }

}  // namespace Brask::Tezra::Saga

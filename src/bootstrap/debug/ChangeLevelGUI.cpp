/*
 * Draws the button during each immediate-mode pass and acts only in the pass where it reports a
 * click.
 */
#include "bootstrap/debug/ChangeLevelGUI.h"

#include "bootstrap/ports/audio/AudioManager.h"
#include "bootstrap/ports/engine/ImmediateGui.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"

namespace Brask::Tezra::Bootstrap {

void ChangeLevelGUI::OnGUI() {
    // The x position follows the current screen width: at 1920 pixels the button starts at 1720.
    const Engine::Rect position(static_cast<float>(Engine::Screen::Width()) - ButtonWidth, 0.0f, ButtonWidth,
                                ButtonHeight);
    if (!Engine::ImmediateGui::Button(position, ButtonText)) return;
    if (auto* audioManager = FindObjectOfType<Audio::AudioManager>()) Destroy(audioManager->GameObject());
    // A set name wins over the index, which is 0 unless the scene or a caller sets it.
    if (!m_levelName.empty()) {
        Engine::SceneManager::LoadScene(m_levelName);
    } else {
        Engine::SceneManager::LoadScene(m_levelIndex);
    }
}

}  // namespace Brask::Tezra::Bootstrap

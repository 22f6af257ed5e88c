#pragma once
// Small template pieces: a label that says what it shows, and the marker of
// a tab controller.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::UI {

class GeneralLabel : public KXBehaviour {
public:
    enum class LabelType : int32_t { SplashStartupInfo = 0, PlayerGems = 1, PlayerStars = 2 };
    TEZRA_NESTED_ENUM(LabelType, SplashStartupInfo, PlayerGems, PlayerStars)

    LabelType Type() const noexcept { return m_labelType; }
    // Empty without a label on the object.
    std::string Text() const;
    void SetText(std::string text);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_labelType", s.m_labelType);
    }

protected:
    void Awake() override;

private:
    LabelType m_labelType = LabelType::SplashStartupInfo;
    Engine::Ref<Engine::Widgets::Label> m_label;
};

class GUITabController : public KXBehaviour {};

}  // namespace Brask::Tezra::UI

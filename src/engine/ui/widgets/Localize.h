#pragma once
// Localize: keeps the label on its object showing the localised text of a
// key. It looks the text up when it starts, whenever it is enabled again,
// when the key is replaced and when the localisation changes (language or
// texts) while it is enabled. An empty key takes the label's current text as
// the key. A key without a text is shown as written, with a warning logged
// (see Localization.h).

#include <string>

#include "engine/scene/Behaviour.h"
#include "runtime/Event.h"

namespace Engine::Widgets {

class Localize : public Behaviour {
public:
    const std::string& Key() const noexcept { return m_key; }
    // Looks the new key up at once when the component has started.
    void SetKey(std::string key);
    // Looks the key up now.
    void OnLocalize();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("key", s.m_key);
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_key;
    bool m_started = false;
    Runtime::Connection m_changed;
};

}  // namespace Engine::Widgets

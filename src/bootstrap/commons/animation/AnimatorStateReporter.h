#pragma once
// AnimatorStateReporter: a behaviour of an animator state that tells
// subscribers, with the state's name, when the state is entered and left.
// A controller file attaches it to a state as
//   {"type": "AnimatorStateReporter", "fields": {"m_name": "Open"}}
// and RegisterBehaviourType() must have run before an animator takes such a
// controller. Main thread only.

#include <string>

#include "engine/animation/StateMachineBehaviour.h"
#include "runtime/Event.h"

namespace Brask::Tezra::Commons::Animations {

class AnimatorStateReporter final : public Engine::StateMachineBehaviour {
public:
    static constexpr const char* TypeName = "AnimatorStateReporter";
    static void RegisterBehaviourType();

    const std::string& StateName() const noexcept { return m_name; }
    // Set from entry until exit.
    bool HasStateEntered() const noexcept { return m_hasStateEntered; }
    Runtime::EventSource<const std::string&>& StateEnter() noexcept { return m_stateEnter; }
    Runtime::EventSource<const std::string&>& StateExit() noexcept { return m_stateExit; }

    void Configure(const Runtime::Json::JsonValue& fields) override;
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int32_t layerIndex) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                     int32_t layerIndex) override;

private:
    std::string m_name;
    bool m_hasStateEntered = false;
    Runtime::Event<const std::string&> m_stateEnter;
    Runtime::Event<const std::string&> m_stateExit;
};

}  // namespace Brask::Tezra::Commons::Animations

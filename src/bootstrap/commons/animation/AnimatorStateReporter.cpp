/*
 * Relays an animator state's entry and exit to subscribers under the name read from the controller
 * file, and remembers whether the state is active for those who subscribe late.
 */
#include "bootstrap/commons/animation/AnimatorStateReporter.h"

#include "runtime/json/JsonRecord.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Commons::Animations {

namespace {

// Describes the JSON shape of the "fields" object; the key must match the one in controller files.
struct ReporterFields {
    std::string m_name;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_name", s.m_name);
    }
};

}  // namespace

void AnimatorStateReporter::RegisterBehaviourType() {
    Engine::StateMachineBehaviour::Register<AnimatorStateReporter>(TypeName);
}

void AnimatorStateReporter::Configure(const Runtime::Json::JsonValue& fields) {
    // Without fields the name stays as it was, empty on a new reporter.
    if (fields.IsNull()) return;
    m_name = Runtime::Json::FromJson<ReporterFields>(fields.Get()).m_name;
}

void AnimatorStateReporter::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int32_t) {
    // The flag changes before the event is raised, so a subscriber that reads HasStateEntered sees
    // the new value; the exit keeps the same order.
    m_hasStateEntered = true;
    m_stateEnter.Raise(m_name);
}

void AnimatorStateReporter::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int32_t) {
    m_hasStateEntered = false;
    m_stateExit.Raise(m_name);
}

}  // namespace Brask::Tezra::Commons::Animations

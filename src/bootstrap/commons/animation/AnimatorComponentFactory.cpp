/*
 * Puts together the animator helpers, making new ones on each call. Both kinds of awaiter are the
 * same AnimationEventAwaiter over a different signal source, state reporters or clip events. Each
 * is paired with its own initialisation awaiter, so it subscribes to its source only once the
 * animator is initialised.
 */
#include "bootstrap/commons/animation/AnimatorComponentFactory.h"

#include "bootstrap/commons/animation/AnimationClipEventReceiver.h"
#include "bootstrap/commons/animation/AnimationEventAwaiter.h"
#include "bootstrap/commons/animation/AnimatorInitializationAwaiter.h"
#include "bootstrap/commons/animation/AnimatorParamSetter.h"
#include "bootstrap/commons/animation/AnimatorStateProvider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Commons::Animations {

namespace {

// The receiver is a component: reached through a handle, so that a receiver
// destroyed meanwhile raises NullReferenceException rather than dangling.
class ReceiverHandle final : public IAnimationEventProvider {
public:
    explicit ReceiverHandle(AnimationClipEventReceiver* receiver) : m_receiver(receiver) {}
    AnimationEventRegistration Register(Callback callback) override {
        // The subscription lands in the receiver's own event, so signals do not pass through this
        // handle.
        return m_receiver->Register(std::move(callback));
    }

private:
    Engine::Ref<AnimationClipEventReceiver> m_receiver;
};

}  // namespace

std::shared_ptr<IAnimatorParamSetter> AnimatorComponentFactory::CreateParamSetter(Engine::Animator* animator) {
    return std::make_shared<AnimatorParamSetter>(animator);
}

// With awaitExitState false, the state active when the wait subscribes counts as a signal too, so
// waiting for it ends at once; with true, only a later exit does.
std::shared_ptr<IAnimationEventAwaiter> AnimatorComponentFactory::CreateStateAwaiter(Engine::Animator* animator,
                                                                                     bool awaitExitState) {
    return std::make_shared<AnimationEventAwaiter>(std::make_shared<AnimatorStateProvider>(animator, awaitExitState),
                                                   std::make_shared<AnimatorInitializationAwaiter>(animator));
}

std::shared_ptr<IAnimationEventAwaiter> AnimatorComponentFactory::CreateClipEventAwaiter(Engine::Animator* animator) {
    // The pointer is dereferenced on the next line, so null has to be turned away here.
    if (animator == nullptr) throw Runtime::ArgumentNullException("animator");
    // The receiver is looked up once, at creation: it must be on the object before this call, and
    // the awaiter stays tied to that component.
    auto* receiver = animator->GetComponent<AnimationClipEventReceiver>();
    if (receiver == nullptr) {
        // The object's name goes into the message so that the object lacking the component can be
        // found.
        throw Runtime::ArgumentException("Can't find component of type AnimationClipEventReceiver attached to " +
                                         animator->GameObject()->Name() + " game object.");
    }
    return std::make_shared<AnimationEventAwaiter>(std::make_shared<ReceiverHandle>(receiver),
                                                   std::make_shared<AnimatorInitializationAwaiter>(animator));
}

}  // namespace Brask::Tezra::Commons::Animations

/*
 * Wraps a purchase in a temporary change of screen orientation and cameras. Purchase saves the
 * current state and turns the screen, then starts the inner purchase with both callbacks wrapped
 * by Restoring. The first callback to arrive, or an exception from the start, undoes the change.
 * The saved state sits in a shared State object that the callbacks hold themselves, so they do not
 * need the decorator to be alive.
 */
#include "store/billing/VantorBillingPortraitDecorator.h"

#include <exception>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/Screen.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::BillingSystem {

// Alternates between unchanged and changed, tracked by Changed. PreviousOrientation and Cameras
// have meaning only while Changed is true.
struct VantorBillingPortraitDecorator::State {
    // Keeps a Ref instead of a raw pointer because the object may be gone by the time the store
    // answers.
    struct CameraState {
        Engine::Ref<Engine::GameObject> Object;
        bool WasActive = false;
    };

    explicit State(int32_t layer) : Layer(layer) {}

    // Searches the scene afresh on every call. The raw pointers are meant for immediate use;
    // whatever must last until the callback is stored as a Ref.
    std::vector<Engine::GameObject*> GuiCameraObjects() const {
        std::vector<Engine::GameObject*> objects;
        // Without the layer no camera is touched, but the orientation still changes.
        if (Layer < 0) return objects;
        for (Engine::Camera* camera : Engine::Object::FindObjectsOfType<Engine::Camera>(true)) {
            Engine::GameObject* object = camera->GameObject();
            if (object != nullptr && object->Layer() == Layer) objects.push_back(object);
        }
        return objects;
    }

    void SetCameraActive(bool isActive) const {
        for (Engine::GameObject* object : GuiCameraObjects()) object->SetActive(isActive);
    }

    void SetOrientationToPortrait() {
        // A second call before the restore must not take a new snapshot. It would record the
        // cameras as off and the screen as portrait, and the restore would then leave both that
        // way.
        if (!Changed) {
            Cameras.clear();
            for (Engine::GameObject* object : GuiCameraObjects()) {
                // ActiveSelf is read before SetCameraActive(false) below; afterwards every entry
                // would read as off.
                Cameras.push_back(CameraState{Engine::Ref<Engine::GameObject>(object), object->ActiveSelf()});
            }
            PreviousOrientation = Engine::Screen::Orientation();
            Changed = true;
        }
        SetCameraActive(false);
        Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    }

    void RestoreOrientation() {
        if (!Changed) return;
        // Cleared first, so a further call returns at the check above. That happens when a
        // callback has already restored and the start then throws.
        Changed = false;
        Engine::Screen::SetOrientation(PreviousOrientation);
        for (const CameraState& camera : Cameras) {
            // Objects that no longer exist are skipped; the others get their own saved state, so a
            // camera saved as off is set to off.
            if (Engine::GameObject* object = camera.Object.Get()) object->SetActive(camera.WasActive);
        }
        Cameras.clear();
    }

    // The index of the "GUI" layer, -1 when no layer has that name.
    const int32_t Layer;
    // A placeholder that is overwritten by the snapshot before any restore can read it.
    Engine::ScreenOrientation PreviousOrientation = Engine::ScreenOrientation::LandscapeLeft;
    bool Changed = false;
    std::vector<CameraState> Cameras;
};

VantorBillingPortraitDecorator::VantorBillingPortraitDecorator(std::shared_ptr<IVantorBilling> adapter)
    : m_adapter(std::move(adapter)), m_state(std::make_shared<State>(Engine::LayerMask::NameToLayer(GUI_LAYER_NAME))) {
    if (!m_adapter) throw Runtime::ArgumentNullException("adapter");
}

bool VantorBillingPortraitDecorator::IsInitialized() { return m_adapter->IsInitialized(); }

std::vector<std::shared_ptr<IProductAdapter>> VantorBillingPortraitDecorator::GetProducts() {
    return m_adapter->GetProducts();
}

std::vector<std::shared_ptr<IConsumableAdapter>> VantorBillingPortraitDecorator::GetConsumables() {
    return m_adapter->GetConsumables();
}

void VantorBillingPortraitDecorator::Initialize(SuccessCallback onSuccess, ErrorCallback onError,
                                                PurchaseSuccessCallbackAdapter onPendingPurchaseSuccess) {
    m_adapter->Initialize(std::move(onSuccess), std::move(onError), std::move(onPendingPurchaseSuccess));
}

void VantorBillingPortraitDecorator::Consume(std::shared_ptr<IConsumableAdapter> consumable,
                                             ConsumeSuccessCallback onSuccess, ErrorCallback onError) {
    m_adapter->Consume(std::move(consumable), std::move(onSuccess), std::move(onError));
}

void VantorBillingPortraitDecorator::Purchase(std::shared_ptr<IProductAdapter> product,
                                              PurchaseSuccessCallbackAdapter onSuccess,
                                              PurchaseErrorCallbackAdapter onError) {
    // Capturing by reference and moving out of the captures is fine here because RunPurchase calls
    // the lambda once, before it returns.
    RunPurchase([&] {
        m_adapter->Purchase(std::move(product), Restoring(std::move(onSuccess)), Restoring(std::move(onError)));
    });
}

void VantorBillingPortraitDecorator::Purchase(std::shared_ptr<IProductAdapter> product, const StringMap& properties,
                                              PurchaseSuccessCallbackAdapter onSuccess,
                                              PurchaseErrorCallbackAdapter onError) {
    RunPurchase([&] {
        m_adapter->Purchase(std::move(product), properties, Restoring(std::move(onSuccess)),
                            Restoring(std::move(onError)));
    });
}

void VantorBillingPortraitDecorator::Dispose() { m_adapter->Dispose(); }

// Turns the screen, then starts the purchase. A normal return leaves the screen in portrait, since
// the restore then belongs to the callbacks. The template can be defined here because both
// Purchase overloads that use it are in this file.
template <class Start>
void VantorBillingPortraitDecorator::RunPurchase(Start start) {
    SetOrientationToPortrait();
    try {
        start();
    } catch (...) {
        // The store never took the purchase, so no callback will put the screen back.
        RestoreOrientation();
        throw;
    }
}

IVantorBilling::PurchaseSuccessCallbackAdapter VantorBillingPortraitDecorator::Restoring(
    PurchaseSuccessCallbackAdapter onSuccess) {
    // Captures the state and not this, so the answer can arrive after the decorator is destroyed.
    // An empty handler is wrapped as well, because the screen must come back even if the caller
    // wants no answer.
    return [state = m_state, onSuccess = std::move(onSuccess)](std::shared_ptr<IPurchaseInfoAdapter> info) {
        // Restored before the caller's handler runs: if that handler starts another purchase, a
        // new snapshot is taken of the normal screen.
        state->RestoreOrientation();
        if (onSuccess) onSuccess(std::move(info));
    };
}

IVantorBilling::PurchaseErrorCallbackAdapter VantorBillingPortraitDecorator::Restoring(
    PurchaseErrorCallbackAdapter onError) {
    return [state = m_state, onError = std::move(onError)](BillingErrorCode code,
                                                           std::shared_ptr<IPurchaseInfoAdapter> info) {
        // Same order as for success: restore first, then pass on the code and the info, which are
        // handed over unchanged.
        state->RestoreOrientation();
        if (onError) onError(code, std::move(info));
    };
}

void VantorBillingPortraitDecorator::SetOrientationToPortrait() { m_state->SetOrientationToPortrait(); }

void VantorBillingPortraitDecorator::RestoreOrientation() { m_state->RestoreOrientation(); }

void VantorBillingPortraitDecorator::SetCameraActive(bool isActive) { m_state->SetCameraActive(isActive); }

}  // namespace Brask::Tezra::BillingSystem

#include "engine/ads/HostPage.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace engine {

bool HostPage::Send(std::string_view objectName, std::string_view method,
                    std::string_view argument) {
    SceneObject* target = FindObject(objectName);
    if (!target) {
        Log::Warning("host page: no active object '{}' for {}", objectName, method);
        return false;
    }
    for (const auto& component : target->Components()) {
        auto* receiver = dynamic_cast<IHostPageReceiver*>(component.get());
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (!receiver || (behaviour && !behaviour->IsActiveAndEnabled())) continue;
        if (receiver->ReceiveHostMessage(method, argument)) return true;
    }
    Log::Warning("host page: '{}' has no receiver for {}", objectName, method);
    return false;
}

}  // namespace engine

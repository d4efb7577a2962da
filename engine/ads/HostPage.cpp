#include "engine/ads/HostPage.h"

#include <deque>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/System.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

enum class Attempt { Delivered, NoReceiverYet, Refused };

Attempt TryDeliver(std::string_view objectName, std::string_view method,
                   std::string_view argument) {
    SceneObject* target = FindObject(objectName);
    if (!target) return Attempt::NoReceiverYet;
    bool anyReceiver = false;
    for (const auto& component : target->Components()) {
        auto* receiver = dynamic_cast<IHostPageReceiver*>(component.get());
        if (!receiver) continue;
        anyReceiver = true;
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour && !behaviour->IsActiveAndEnabled()) continue;
        if (receiver->ReceiveHostMessage(method, argument)) return Attempt::Delivered;
        Log::Warning("host page: '{}' has no receiver for {}", objectName, method);
        return Attempt::Refused;
    }
    if (!anyReceiver) {
        Log::Warning("host page: '{}' takes no messages ({} dropped)", objectName, method);
        return Attempt::Refused;
    }
    return Attempt::NoReceiverYet;
}

// The messages waiting for their receiver, one list per engine.
class HostPageMailbox final : public System {
public:
    struct Message {
        std::string object;
        std::string method;
        std::string argument;
    };

    void Keep(std::string_view object, std::string_view method, std::string_view argument) {
        if (kept_.size() >= HostPage::kMaxKeptMessages) {
            Log::Warning("host page: too many messages wait; {} for '{}' dropped",
                         kept_.front().method, kept_.front().object);
            kept_.pop_front();
        }
        kept_.push_back({std::string(object), std::string(method), std::string(argument)});
    }
    // Delivers from the front until a message still has no receiver. Returns what became of
    // the newest message, or NoReceiverYet while it waits.
    Attempt Flush() {
        while (!kept_.empty()) {
            const Message& m = kept_.front();
            const Attempt attempt = TryDeliver(m.object, m.method, m.argument);
            if (attempt == Attempt::NoReceiverYet) return attempt;
            kept_.pop_front();
            if (kept_.empty()) return attempt;
        }
        return Attempt::NoReceiverYet;
    }
    std::size_t Count() const { return kept_.size(); }

    void AfterUpdate(float) override { Flush(); }

private:
    std::deque<Message> kept_;
};

HostPageMailbox& Mailbox() {
    Engine& engine = Engine::Current();
    if (auto* box = engine.GetSystem<HostPageMailbox>()) return *box;
    return engine.AddSystem<HostPageMailbox>();
}

}  // namespace

HostPage::Delivery HostPage::Send(std::string_view objectName, std::string_view method,
                                  std::string_view argument) {
    HostPageMailbox& box = Mailbox();
    if (box.Count() == 0) {
        switch (TryDeliver(objectName, method, argument)) {
            case Attempt::Delivered:
                return Delivery::Delivered;
            case Attempt::Refused:
                return Delivery::Refused;
            case Attempt::NoReceiverYet:
                break;
        }
    }
    box.Keep(objectName, method, argument);
    switch (box.Flush()) {
        case Attempt::Delivered:
            return Delivery::Delivered;
        case Attempt::Refused:
            return Delivery::Refused;
        case Attempt::NoReceiverYet:
            break;
    }
    Log::Info("host page: {} for '{}' kept until it can be taken", method, objectName);
    return Delivery::Kept;
}

std::size_t HostPage::KeptCount() {
    if (!Engine::Exists()) return 0;
    auto* box = Engine::Current().GetSystem<HostPageMailbox>();
    return box ? box->Count() : 0;
}

}  // namespace engine

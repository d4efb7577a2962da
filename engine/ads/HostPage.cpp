/*
 * Routes messages from the host page to a component on a named scene object and queues those that
 * cannot be taken yet. HostPage::Send passes each message to the engine's HostPageMailbox, which
 * tries it at once if nothing waits and otherwise puts it at the back of the queue. Flush, run by
 * Send and after each Update, works from the front and stops at the first message without a ready
 * receiver.
 */
#include "engine/ads/HostPage.h"

#include <deque>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/System.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

using Delivery = HostPage::Delivery;

enum class Attempt { Delivered, NoReceiverYet, Refused };

// The first enabled receiver decides alone: if it lacks the method, later receivers on the object
// are not asked. An object whose receivers are all disabled gives NoReceiverYet, so the message
// waits; one with no receiver at all gives Refused, since waiting is not expected to help.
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
        // A receiver that is not a Behaviour has no enabled state to check and counts as ready.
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

Delivery DeliveryOf(Attempt attempt) {
    switch (attempt) {
        case Attempt::Delivered:
            return Delivery::Delivered;
        case Attempt::Refused:
            return Delivery::Refused;
        case Attempt::NoReceiverYet:
            break;
    }
    return Delivery::Kept;
}

}  // namespace

void HostPageMailbox::Keep(std::string_view object, std::string_view method,
                           std::string_view argument) {
    // With 64 waiting, the front one goes and the new one joins, so the count stays at 64.
    if (kept_.size() >= HostPage::kMaxKeptMessages) {
        Log::Warning("host page: too many messages wait; {} for '{}' dropped", kept_.front().method,
                     kept_.front().object);
        kept_.pop_front();
    }
    kept_.push_back({std::string(object), std::string(method), std::string(argument)});
}

HostPage::Delivery HostPageMailbox::Flush() {
    while (!kept_.empty()) {
        const Message& m = kept_.front();
        const Attempt attempt = TryDeliver(m.object, m.method, m.argument);
        // The blocked message stays at the front, which holds back those behind it even if their
        // own receivers are ready.
        if (attempt == Attempt::NoReceiverYet) return Delivery::Kept;
        kept_.pop_front();
        // Only the last message's outcome is returned, which is the one Send has just added;
        // refusals of earlier ones show up only in the log.
        if (kept_.empty()) return DeliveryOf(attempt);
    }
    return Delivery::Kept;
}

HostPage::Delivery HostPageMailbox::Send(std::string_view objectName, std::string_view method,
                                         std::string_view argument) {
    // Trying directly while others wait would let this message overtake them.
    if (kept_.empty()) {
        const Delivery now = DeliveryOf(TryDeliver(objectName, method, argument));
        if (now != Delivery::Kept) return now;
    }
    Keep(objectName, method, argument);
    if (const Delivery flushed = Flush(); flushed != Delivery::Kept) return flushed;
    Log::Info("host page: {} for '{}' kept until it can be taken", method, objectName);
    return Delivery::Kept;
}

HostPage::Delivery HostPage::Send(std::string_view objectName, std::string_view method,
                                  std::string_view argument) {
    return Engine::Current()
        .RequireSystem<HostPageMailbox>("host page mailbox")
        .Send(objectName, method, argument);
}

std::size_t HostPage::KeptCount() {
    // Unlike Send, asking for the count is allowed without an engine or a mailbox and gives 0.
    if (!Engine::Exists()) return 0;
    auto* box = Engine::Current().GetSystem<HostPageMailbox>();
    return box ? box->Count() : 0;
}

}  // namespace engine

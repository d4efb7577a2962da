/*
 * Gives each object a shared slot that can outlive it, pointing at the object until its destructor
 * nulls it, and reports null references.
 */
#include "engine/core/Object.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"

namespace engine {

Object::Object() : slot_(std::make_shared<detail::ObjectSlot>()) {
    slot_->object = this;
}

Object::~Object() {
    slot_->object = nullptr;
}

void detail::ThrowNullReference(const char* typeName) {
    std::string message = fmt::format("null reference to a {} (destroyed or never set)", typeName);
    // Logged before the throw, so the message remains even if a caller catches the error.
    Log::Error("{}", message);
    throw NullReferenceError(message);
}

}  // namespace engine

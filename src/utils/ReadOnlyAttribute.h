#pragma once

namespace vantry {

// Marks a scene-data field as read-only for editing tools. No effect at run time.
struct ReadOnlyAttribute {};

}  // namespace vantry

#pragma once

// Marks a scene-data field as read-only for editing tools. No effect at run time.
struct ReadOnlyAttribute {};

#pragma once

#include "engine/core/Component.h"

namespace vantry {

// Ends the run when "Cancel" goes down (Esc, a pad's back button): the look-around has no menu
// to go back to yet.
class QuitOnCancel : public engine::Behaviour {
protected:
    void Update() override;
};

}  // namespace vantry

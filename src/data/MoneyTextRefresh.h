#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace vantry {

// A menu text that shows the coin count and follows its changes, even while hidden.
class MoneyTextRefresh : public engine::Behaviour {
public:
    engine::Ref<engine::Text> moneyText;

    void ChangeMoneyText();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool subscribed = false;
};

}  // namespace vantry

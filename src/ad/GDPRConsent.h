#pragma once

#include "ad/GDPRConsentPages.h"

namespace vantry {

// The consent dialog of the first start, opened by MobileAdNetwork::Init while there is no
// stored answer. Closing either answer page removes the dialog.
class GDPRConsent final : public GDPRConsentPages {
public:
    void Init(engine::Ref<MobileAdNetwork> network);
};

}  // namespace vantry

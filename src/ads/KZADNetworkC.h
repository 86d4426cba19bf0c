#pragma once
// The third network's adapter: it offers no format (every operation is the base's no-op, every
// Has is false), and no format manager sets it up.
#include "ads/KZADFrame.h"

class KZADNetworkC : public KZADFrame {
public:
    const char* NetworkName() const override { return "C"; }
};

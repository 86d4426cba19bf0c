#pragma once
// The vertically scrolling list of the language screen.
#include "platform/scene/Behaviour.h"

namespace rt {
class ScrollRect;
}

class KZUILanguageScrollView : public rt::Behaviour {
public:
    rt::ScrollRect* scrollRect = nullptr;
    // Scrolls the list to its top.
    void Create();
};

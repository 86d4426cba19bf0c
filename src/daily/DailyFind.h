#pragma once
// The daily screens find their widgets at Create by child name; a child that is missing is
// reported once with the screen's path and the child's name, and its step is skipped.
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"

namespace daily {

inline rt::Node* FindChild(const rt::Node* parent, const char* childName) {
    rt::Node* child = parent ? parent->Find(childName) : nullptr;
    if (child == nullptr && parent != nullptr)
        rt::Log::Error("\n\n ********* KAZEMO Error ********** \n " + parent->Path() + ": the child \"" +
                       childName + "\" is missing; what it shows is left out");
    return child;
}

template <class T>
T* FindPart(const rt::Node* parent, const char* childName) {
    rt::Node* child = FindChild(parent, childName);
    if (child == nullptr) return nullptr;
    T* part = child->GetComponent<T>();
    if (part == nullptr)
        rt::Log::Error("\n\n ********* KAZEMO Error ********** \n " + child->Path() +
                       ": the expected component is missing; what it shows is left out");
    return part;
}

inline void SetActive(rt::Node* node, bool active) {
    if (node != nullptr) node->SetActive(active);
}

}  // namespace daily

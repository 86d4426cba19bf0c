#pragma once
// A field a screen's scene should set but does not: one error naming the node, the field and what
// the player will miss without it.
#include <string_view>

namespace rt {
class Node;
}  // namespace rt

void ReportMissing(const rt::Node* node, std::string_view owner, std::string_view field,
                   std::string_view consequence);

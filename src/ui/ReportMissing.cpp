/*
 * Logs one error built from the node's path and the three strings; it calls into node straight
 * away, so node must not be null.
 */
#include "ui/ReportMissing.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"

void ReportMissing(const rt::Node* node, std::string_view owner, std::string_view field,
                   std::string_view consequence) {
    std::string message = node->Path();
    message.append(": ").append(owner).append(".").append(field).append(" is not set in the scene; ");
    message.append(consequence);
    rt::Log::Error(message);
}

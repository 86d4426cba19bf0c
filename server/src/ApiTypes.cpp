/*
 * Reads and checks the fields of JSON bodies for the routes and builds their JSON answers. A route
 * gets its body from BodyObject and pulls values out with the typed readers, which throw an
 * ApiError naming the field when it does not fit. A returned value is therefore already of the
 * right type and within the limits the route passed.
 */
#include "ApiTypes.h"

#include <cmath>

namespace rts {

namespace {

ApiError ApiTypesBadField(const char* name, const std::string& what) {
    return ApiError(http::status::bad_request, "bad_field", std::string("\"") + name + "\" " + what);
}

}  // namespace

// An empty body skips the type check and fails as bad JSON, giving 400 instead of 415. Comparing
// only the first 16 characters lets "application/json; charset=utf-8" through.
Json RequestContext::BodyObject() const {
    auto type = request[http::field::content_type];
    if (!request.body().empty() && type.substr(0, 16) != "application/json")
        throw ApiError(http::status::unsupported_media_type, "not_json",
                       "The body must be application/json.");
    // With exceptions turned off, a syntax error comes back as a discarded value, which must be
    // tested before use.
    Json body = Json::parse(request.body(), nullptr, false);
    if (body.is_discarded())
        throw ApiError(http::status::bad_request, "bad_json", "The body is not valid JSON.");
    if (!body.is_object())
        throw ApiError(http::status::bad_request, "bad_json", "The body must be a JSON object.");
    return body;
}

HttpResponse JsonResponse(const RequestContext& context, http::status status, const Json& body) {
    HttpResponse response{status, context.request.version()};
    response.set(http::field::content_type, "application/json");
    response.set(http::field::cache_control, "no-store");
    response.keep_alive(context.request.keep_alive());
    response.body() = body.dump();
    response.prepare_payload();
    return response;
}

// Null counts as absent, while 3.0 is refused because it is parsed as a floating-point number.
std::optional<int64_t> OptionalInteger(const Json& object, const char* name, int64_t min, int64_t max) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_number_integer()) throw ApiTypesBadField(name, "must be a whole number");
    // Converting 9223372036854775808 straight to int64_t would make it negative. It is capped at
    // INT64_MAX first, so the range check sees a large number.
    int64_t value = it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                        ? INT64_MAX
                        : it->get<int64_t>();
    if (value < min || value > max)
        throw ApiTypesBadField(name, "must be from " + std::to_string(min) + " to " + std::to_string(max));
    return value;
}

int64_t RequireInteger(const Json& object, const char* name, int64_t min, int64_t max) {
    auto value = OptionalInteger(object, name, min, max);
    if (!value) throw ApiTypesBadField(name, "is missing");
    return *value;
}

// Unlike the integer readers, this one answers a null with "must be a number". NaN would slip past
// both comparisons, hence the isfinite test.
double RequireNumber(const Json& object, const char* name, double min, double max) {
    auto it = object.find(name);
    if (it == object.end()) throw ApiTypesBadField(name, "is missing");
    if (!it->is_number()) throw ApiTypesBadField(name, "must be a number");
    double value = it->get<double>();
    if (!std::isfinite(value) || value < min || value > max)
        throw ApiTypesBadField(name, "must be from " + std::to_string(min) + " to " + std::to_string(max));
    return value;
}

// The limit counts bytes, so a two-byte UTF-8 letter uses up two. An empty string is accepted.
std::string RequireString(const Json& object, const char* name, size_t maxBytes) {
    auto it = object.find(name);
    if (it == object.end()) throw ApiTypesBadField(name, "is missing");
    if (!it->is_string()) throw ApiTypesBadField(name, "must be a string");
    std::string value = it->get<std::string>();
    if (value.size() > maxBytes)
        throw ApiTypesBadField(name, "is longer than " + std::to_string(maxBytes) + " bytes");
    return value;
}

bool IsPlainName(std::string_view text, size_t maxLength) {
    if (text.empty() || text.size() > maxLength) return false;
    for (char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace rts

/*
 * Reads and raises a player's achievement percents, kept in one Redis hash per player with the
 * achievement id as field and the percent as text. An update is checked in full before a Lua
 * script, which Redis runs atomically, merges it. Both handlers answer with the whole table, so a
 * device also learns of higher values already stored.
 */
#include <charconv>

#include "Keys.h"
#include "Routes.h"

namespace rts {

namespace {

// The game's achievements: five for play counts, three for the characters collected.
constexpr std::string_view AchievementRoutesIds[] = {
    "cubetrek.10times",  "cubetrek.20times",           "cubetrek.40times",        "cubetrek.80times",
    "cubetrek.160times", "cubetrek.character.pattern", "cubetrek.character.face", "cubetrek.character.flag",
};

// Progress only ever rises: a lower percent (an older device catching up) leaves the higher one.
const RedisScript AchievementRoutesRaise{R"lua(
for i = 1, #ARGV, 2 do
  local old = tonumber(redis.call('HGET', KEYS[1], ARGV[i]) or '-1')
  if tonumber(ARGV[i + 1]) > old then redis.call('HSET', KEYS[1], ARGV[i], ARGV[i + 1]) end
end
return redis.call('HGETALL', KEYS[1])
)lua"};

bool AchievementRoutesKnown(std::string_view id) {
    for (std::string_view known : AchievementRoutesIds)
        if (known == id) return true;
    return false;
}

// HGETALL replies with a flat list of field, value, field, value, hence the step of two. An empty
// hash gives an empty object.
Json AchievementRoutesTable(const RedisReply& pairs) {
    Json table = Json::object();
    for (size_t i = 0; i + 1 < pairs.elements.size(); i += 2)
        table[pairs.elements[i].str] = std::strtod(pairs.elements[i + 1].str.c_str(), nullptr);
    return table;
}

}  // namespace

HttpResponse GetAchievements(RequestContext& context) {
    std::string key = keys::Achievements(context.Who().playerId);
    return JsonResponse(
        context, http::status::ok,
        {{"achievements", AchievementRoutesTable(context.redis.Checked(key, {"HGETALL", key}))}});
}

HttpResponse SetAchievements(RequestContext& context) {
    Json body = context.BodyObject();
    auto it = body.find("achievements");
    if (it == body.end() || !it->is_object() || it->empty())
        throw ApiError(http::status::bad_request, "bad_field",
                       "\"achievements\" must be an object of achievement ids and percents.");
    // Filled completely before Redis is called, so one bad id or percent refuses the whole request
    // and nothing is written.
    std::vector<std::string> args;
    for (auto& [id, value] : it->items()) {
        if (!AchievementRoutesKnown(id))
            throw ApiError(http::status::bad_request, "unknown_achievement",
                           "There is no achievement \"" + id + "\".");
        double percent = RequireNumber(*it, id.c_str(), 0.0, 100.0);
        char text[32];
        // Writes the shortest text that reads back as the same double, which fits easily in 32
        // characters.
        auto [end, ec] = std::to_chars(text, text + sizeof text, percent);
        args.push_back(id);
        args.emplace_back(text, end);
    }
    std::string key = keys::Achievements(context.Who().playerId);
    // The arguments alternate id and percent, as the script's loop expects. A missing entry counts
    // as -1 there, so a first report of 0 is still stored.
    RedisReply all = context.redis.Eval(AchievementRoutesRaise, {key}, args);
    if (all.IsError()) throw RedisCommandError("achievements: " + all.str);
    return JsonResponse(context, http::status::ok, {{"achievements", AchievementRoutesTable(all)}});
}

}  // namespace rts

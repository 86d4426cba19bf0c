// Ranks: standard competition ranking ("1224"): equal scores share a rank, and the next score
// down is ranked by how many players are above it. A player's rank is one more than the number
// of players with a strictly higher score.
#include "Keys.h"
#include "Routes.h"
#include "Week.h"

namespace rts {

namespace {

constexpr int64_t LeaderboardRoutesMaxLimit = 100;

}  // namespace

// Reads the top rows, their names and the caller's own score with separate commands, so a score
// posted in between can show in "me" and not yet in "top".
HttpResponse GetLeaderboard(RequestContext& context) {
    std::string scope = context.query.count("scope") ? context.query.at("scope") : "alltime";
    int64_t limit = 10;
    if (context.query.count("limit")) {
        const std::string& text = context.query.at("limit");
        char* end = nullptr;
        limit = std::strtoll(text.c_str(), &end, 10);
        // strtoll stops at the first character it cannot use, so "25x" leaves end on the x and is
        // refused. A number too large for the type is clamped to its maximum and fails the upper
        // bound.
        if (text.empty() || *end != '\0' || limit < 1 || limit > LeaderboardRoutesMaxLimit)
            throw ApiError(http::status::bad_request, "bad_limit", "\"limit\" must be from 1 to 100.");
    }
    Json answer{{"scope", scope}};
    std::string board;
    if (scope == "alltime") {
        board = keys::BoardAllTime();
    } else if (scope == "week") {
        std::string week = WeekOf(context.clock.NowMs());
        board = keys::BoardWeek(week);
        answer["week"] = week;
    } else {
        throw ApiError(http::status::bad_request, "bad_scope", "\"scope\" must be \"alltime\" or \"week\".");
    }

    // Both ends of ZREVRANGE are inclusive, so a limit of 10 asks for 0 to 9. The answer is flat,
    // member then score, which is why the loops step by two.
    RedisReply top =
        context.redis.Checked(board, {"ZREVRANGE", board, "0", std::to_string(limit - 1), "WITHSCORES"});
    std::vector<std::string> names{"HMGET", keys::BoardNames()};
    for (size_t i = 0; i + 1 < top.elements.size(); i += 2)
        names.push_back(top.elements[i].str);
    RedisReply nameReply;
    // Two entries mean an empty board: HMGET without a field is an error in Redis, so it is
    // skipped and nameReply stays empty.
    if (names.size() > 2) nameReply = context.redis.Checked(keys::BoardNames(), names);

    Json rows = Json::array();
    int64_t rank = 0;
    std::string previous;
    for (size_t i = 0, row = 0; i + 1 < top.elements.size(); i += 2, ++row) {
        const std::string& points = top.elements[i + 1].str;
        // Scores 90, 80, 80, 70 get ranks 1, 2, 2, 4: a tie keeps the rank, and the next lower
        // score takes its row number plus one.
        if (row == 0 || points != previous) rank = static_cast<int64_t>(row) + 1;
        previous = points;
        // HMGET answers in the order of the fields asked, so the row number finds the name; a
        // player without one gets an empty string.
        const RedisReply* name = row < nameReply.elements.size() ? &nameReply.elements[row] : nullptr;
        rows.push_back({{"playerId", top.elements[i].str},
                        {"name", name && !name->IsNil() ? name->str : ""},
                        {"rank", rank},
                        {"score", std::stoll(points)}});
    }
    answer["top"] = rows;

    const std::string& id = context.Who().playerId;
    RedisReply own = context.redis.Checked(board, {"ZSCORE", board, id});
    if (own.IsNil()) {
        answer["me"] = nullptr;
    } else {
        // The "(" leaves out the caller's own score, so ties are not counted. With 90, 80, 80, 70,
        // a caller at 80 has one player above and rank 2, as in the list.
        RedisReply above = context.redis.Checked(board, {"ZCOUNT", board, "(" + own.str, "+inf"});
        answer["me"] = {{"rank", above.integer + 1}, {"score", std::stoll(own.str)}};
    }
    return JsonResponse(context, http::status::ok, answer);
}

}  // namespace rts

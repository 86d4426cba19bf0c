/*
 * Takes a posted run, judges whether it could have been played, and ranks the player on the
 * all-time board and on the board of the week the run was played in. Checks on the body come
 * first; then one Lua script logs the run, or finds it a repeat or one too many, in a single
 * atomic step. Only then are the boards raised and the standings read back. If a board write fails
 * after the log was written, sending the same run again completes it.
 */
#include "Keys.h"
#include "Routes.h"
#include "ScoreRules.h"
#include "Week.h"

namespace rts {

namespace {

// A weekly board outlives its week so that late runs and last week's ranks stay readable.
constexpr int64_t ScoreRoutesWeekBoardSeconds = 35LL * 24 * 3600;

// Adds the run to the player's log unless it is a repeat (a queued post sent again after its
// answer was lost: 2) or the minute before it already holds MaxScoresPerMinute runs (0).
const RedisScript ScoreRoutesLog{R"lua(
if redis.call('ZSCORE', KEYS[1], ARGV[2]) then return 2 end
redis.call('ZREMRANGEBYSCORE', KEYS[1], '-inf', ARGV[5])
local n = redis.call('ZCOUNT', KEYS[1], ARGV[3], ARGV[1])
if n >= tonumber(ARGV[4]) then return 0 end
redis.call('ZADD', KEYS[1], ARGV[1], ARGV[2])
redis.call('PEXPIRE', KEYS[1], ARGV[6])
return 1
)lua"};

// The rank is one more than the number of strictly higher scores, so equal scores share a rank:
// with 50, 40 and 40 on the board, both 40s are second. A player without an entry gets JSON null.
Json ScoreRoutesStanding(RequestContext& context, const std::string& board, const std::string& playerId) {
    RedisReply best = context.redis.Checked(board, {"ZSCORE", board, playerId});
    if (best.IsNil()) return nullptr;
    RedisReply above = context.redis.Checked(board, {"ZCOUNT", board, "(" + best.str, "+inf"});
    return {{"rank", above.integer + 1}, {"score", std::stoll(best.str)}};
}

}  // namespace

HttpResponse PostScore(RequestContext& context) {
    Json body = context.BodyObject();
    int64_t score = RequireInteger(body, "score", INT64_MIN, INT64_MAX);
    int64_t runMs = RequireInteger(body, "runMs", INT64_MIN, INT64_MAX);
    int64_t now = context.clock.NowMs();
    int64_t playedAt = OptionalInteger(body, "playedAt", 0, INT64_MAX).value_or(now);
    if (score < 0) throw ApiError(http::status::bad_request, "bad_score", "A score cannot be negative.");
    if (runMs <= 0 || runMs > MaxRunMs)
        throw ApiError(http::status::bad_request, "bad_run", "\"runMs\" must be from 1 to 86400000.");
    // With the allowance, a run of 5000 ms may score up to 5 * 13.1 + 19 = 84.5, so 84 passes and
    // 85 is refused.
    if (!ScoreIsReachable(score, runMs))
        throw ApiError(http::status::unprocessable_entity, "impossible_score",
                       "No run of that length reaches that score.");
    if (playedAt > now + MaxScoreFutureMs || playedAt < now - MaxScoreAgeMs)
        throw ApiError(http::status::unprocessable_entity, "bad_played_at",
                       "\"playedAt\" must lie within the last 28 days.");

    const std::string& id = context.Who().playerId;
    std::string log = keys::ScoreLog(id);
    // The member identifies the run: a second post is a repeat only when time, score and length
    // all agree.
    std::string member = std::to_string(playedAt) + ":" + std::to_string(score) + ":" + std::to_string(runMs);
    // The minute is counted back from playedAt, not from arrival, so runs queued offline are
    // judged by when they were played. "(" makes a bound exclusive; in the clean-up it keeps a run
    // exactly 28 days old, which the check above still accepts.
    RedisReply logged =
        context.redis.Eval(ScoreRoutesLog, {log},
                           {std::to_string(playedAt), member, "(" + std::to_string(playedAt - 60000),
                            std::to_string(MaxScoresPerMinute), "(" + std::to_string(now - MaxScoreAgeMs),
                            std::to_string(MaxScoreAgeMs + MaxScoreFutureMs)});
    if (logged.IsError()) throw RedisCommandError("score log: " + logged.str);
    if (logged.integer == 0)
        throw ApiError(http::status::too_many_requests, "too_many_scores",
                       "More runs in a minute than the game can play.");

    std::string allTime = keys::BoardAllTime();
    std::string week = keys::BoardWeek(WeekOf(playedAt));
    std::string points = std::to_string(score);
    // GT only ever raises a score but still adds a new player, so a worse run or a repeat leaves
    // the best one standing.
    context.redis.Checked(allTime, {"ZADD", allTime, "GT", points, id});
    context.redis.Checked(week, {"ZADD", week, "GT", points, id});
    // Each post starts the 35 days afresh.
    context.redis.Checked(week, {"EXPIRE", week, std::to_string(ScoreRoutesWeekBoardSeconds)});
    return JsonResponse(context, http::status::ok,
                        {{"accepted", true},
                         {"repeat", logged.integer == 2},
                         {"allTime", ScoreRoutesStanding(context, allTime, id)},
                         {"week", ScoreRoutesStanding(context, week, id)}});
}

}  // namespace rts

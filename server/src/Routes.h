#pragma once
// The routes of /v1, one function each (the table that maps paths to them is in Api.cpp).
// Each answers its request or throws ApiError; those marked "caller" run after authentication.
#include "ApiTypes.h"

namespace rts {

// Accounts and devices (AccountRoutes.cpp).
HttpResponse RegisterDevice(RequestContext& context);
HttpResponse CreateLinkCode(RequestContext& context);  // caller
HttpResponse LinkDevice(RequestContext& context);
HttpResponse GetMe(RequestContext& context);    // caller
HttpResponse SetName(RequestContext& context);  // caller

// Scores and leaderboards (ScoreRoutes.cpp, LeaderboardRoutes.cpp).
HttpResponse PostScore(RequestContext& context);       // caller
HttpResponse GetLeaderboard(RequestContext& context);  // caller

// Achievements (AchievementRoutes.cpp).
HttpResponse GetAchievements(RequestContext& context);  // caller
HttpResponse SetAchievements(RequestContext& context);  // caller

// Cloud keys and their change feed (CloudRoutes.cpp, ChangeFeed.cpp).
HttpResponse GetCloud(RequestContext& context);  // caller
HttpResponse PutCloud(RequestContext& context);  // caller
// Answers through `respond`, at once or when a change arrives or the wait ends.
void WaitForChanges(RequestContext& context, Respond& respond);  // caller; takes `respond` once it accepts

// Analytics (AnalyticsRoutes.cpp).
HttpResponse PostAnalytics(RequestContext& context);  // caller

}  // namespace rts

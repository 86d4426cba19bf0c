/*
 * Lets the driver read and steer the simulated ads. A "get ads" builds a JSON snapshot from the
 * format managers, network A's adapter and the simulated ad system. A command acts on the
 * simulated side: it answers a load, sets the manual flag, or finishes, closes or taps an ad.
 * Managers, adapters and ad objects are looked up again on each call and checked for null, so
 * nothing is cached here and the commands can arrive before the ads are set up. An empty string
 * returned by a command means success; other text is the error.
 */
#include "ads/AdDriverCommands.h"

#include <string>

#include "ads/KZADBannerManager.h"
#include "ads/KZADInterstitialManager.h"
#include "ads/KZADMRecManager.h"
#include "ads/KZADManager.h"
#include "ads/KZADNetworkA.h"
#include "ads/KZADRewardVideoManager.h"
#include "platform/driver/Driver.h"
#include "platform/scene/Node.h"
#include "platform/services/SimAdBannerView.h"
#include "platform/services/SimAdCard.h"
#include "platform/services/SimAdInterstitial.h"
#include "platform/services/SimAdNetworkB.h"
#include "platform/services/SimAdRewardedVideo.h"
#include "platform/services/SimAdSystem.h"
#include "platform/ui/Button.h"

namespace {
using Json = nlohmann::ordered_json;

constexpr const char* kUsage =
    "ads needs one of: manual, auto, load NETWORK FORMAT, fail NETWORK FORMAT (NETWORK a or b; FORMAT "
    "banner, mrec, interstitial or video), complete, skip, close, click card|banner|mrec";

// The adapter is a component on the ads manager's own node. Null means either that the manager
// does not exist or that the adapter has not been added to its node, and callers have to handle
// both.
KZADNetworkA* NetworkA() {
    KZADManager* ads = KZADManager::Instance();
    return ads != nullptr ? ads->GetNode()->GetComponent<KZADNetworkA>() : nullptr;
}

// The simulated ad object a network serves a format with now, or null.
rt::SimAdObject* FindAdObject(const std::string& network, const std::string& format) {
    // Network A's objects hang on its adapter, while network B's are found in its SDK by
    // placement. Network B has full-screen formats only, so "b banner" falls through to the null
    // at the end, like an unknown network.
    if (network == "a") {
        KZADNetworkA* adapter = NetworkA();
        if (adapter == nullptr) return nullptr;
        if (format == "banner") return adapter->bannerView.get();
        if (format == "mrec") return adapter->mrecView.get();
        if (format == "interstitial") return adapter->interstitial;
        if (format == "video") return adapter->rewardBasedVideo;
        return nullptr;
    }
    if (network == "b") {
        rt::SimAdNetworkB* sdk = rt::SimAdNetworkB::Current();
        if (sdk == nullptr) return nullptr;
        if (format == "interstitial") return sdk->Find(rt::SimAdNetworkB::VideoPlacement);
        if (format == "video") return sdk->Find(rt::SimAdNetworkB::RewardedVideoPlacement);
    }
    return nullptr;
}

// Keyed by network name. A manager whose set-up has not started gives an empty object, not null.
Json Networks(KZADFormatManager& manager) {
    Json loaded = Json::object();
    for (KZADFrame* adapter : manager.lAdFrame)
        loaded[adapter->NetworkName()] = manager.HasFormat(*adapter);
    return loaded;
}

// The part shared by the four formats. "networks" keeps the set-up order, and "cursor" is an index
// into it: with two networks and cursor 1, the second is tried next.
Json Common(KZADFormatManager& manager) {
    Json out = Json::object();
    out["networks"] = Json::array();
    for (KZADFrame* adapter : manager.lAdFrame)
        out["networks"].push_back(adapter->NetworkName());
    out["loaded"] = Networks(manager);
    out["cursor"] = manager.showIndex;
    out["placement"] = ToString(manager.adPlacement);
    return out;
}

// "wanted" and "shown" are the manager's view of things, "status" is the adapter's, and "onScreen"
// is asked of the simulated view itself, so a test can see when they differ, for instance wanted
// but not yet loaded. A null view counts as not on screen.
Json ViewState(KZADViewManager& manager, const rt::SimAdBannerView* view, KZADStatus status) {
    Json out = Common(manager);
    out["wanted"] = manager.needShowNow;
    out["shown"] = manager.shownADFrame != nullptr;
    out["status"] = ToString(status);
    out["onScreen"] = view != nullptr && view->IsOnScreen();
    return out;
}

Json CardState() {
    rt::SimAdSystem* system = rt::SimAdSystem::Current();
    // The nullptr becomes a JSON null, which tells "no card" apart from a card with fields.
    if (system == nullptr || !system->Card().IsShowing()) return nullptr;
    const rt::SimAdCard& card = system->Card();
    Json out = Json::object();
    out["kind"] = card.GetKind() == rt::SimAdCard::Kind::Interstitial ? "Interstitial" : "RewardedVideo";
    out["remaining"] = card.RemainingSeconds();
    out["watched"] = card.Watched();
    out["canClose"] = card.CanClose();
    return out;
}

// A format whose manager does not exist is left out, whereas "card" is always present and may be
// null. The mode reads "auto" when there is no ad system too.
Json AdsState() {
    Json out = Json::object();
    const rt::SimAdSystem* system = rt::SimAdSystem::Current();
    out["mode"] = system != nullptr && system->manual ? "manual" : "auto";
    const KZADNetworkA* a = NetworkA();
    // Banner and rectangle pass network A's view and status because those formats run on that
    // network alone; without the adapter they report no view and status None.
    if (KZADBannerManager* banner = KZADBannerManager::Instance())
        out["banner"] =
            ViewState(*banner, a ? a->bannerView.get() : nullptr, a ? a->bannerStatus : KZADStatus::None);
    if (KZADMRecManager* mrec = KZADMRecManager::Instance()) {
        Json state = ViewState(*mrec, a ? a->mrecView.get() : nullptr, a ? a->mrecStatus : KZADStatus::None);
        state["x"] = mrec->AdPosX;
        state["y"] = mrec->AdPosY;
        state["width"] = mrec->AdScreenWidth;
        state["height"] = mrec->AdScreenHeight;
        out["mrec"] = state;
    }
    if (KZADInterstitialManager* interstitial = KZADInterstitialManager::Instance()) {
        Json state = Common(*interstitial);
        state["isShown"] = interstitial->isShown;
        state["requests"] = interstitial->showRequestCount;
        state["lastShownTime"] = interstitial->lastAdShownTime;
        out["interstitial"] = state;
    }
    if (KZADRewardVideoManager* video = KZADRewardVideoManager::Instance()) {
        Json state = Common(*video);
        state["isShown"] = video->isShown;
        state["isCompleted"] = video->isCompleted;
        state["rewardType"] = ToString(video->rewardType);
        out["video"] = state;
    }
    out["card"] = CardState();
    return out;
}

// Expects "complete", "skip", "close" or "click"; the last is the final else, so a new verb needs
// its own branch or it will act as a tap.
std::string CardCommand(const std::string& what) {
    rt::SimAdSystem* system = rt::SimAdSystem::Current();
    if (system == nullptr || !system->Card().IsShowing()) return "no full-screen ad is on screen";
    rt::SimAdCard& card = system->Card();
    if (what == "complete") {
        card.Finish();
    } else if (what == "skip") {
        // Skipping means leaving a rewarded video before it was watched. For an interstitial or a
        // finished video the command is refused, and "close" is the one to use.
        if (card.GetKind() != rt::SimAdCard::Kind::RewardedVideo || card.Watched())
            return "only a video that is still playing can be skipped";
        card.Close();
    } else if (what == "close") {
        if (!card.CanClose()) return "the interstitial's countdown is still running (ads complete ends it)";
        card.Close();
    } else {
        card.Click();
    }
    return {};
}

// Callers pass "banner" or "mrec" only; anything that is not "banner" is taken as the rectangle.
std::string ClickView(const std::string& format) {
    KZADNetworkA* adapter = NetworkA();
    rt::SimAdBannerView* view = adapter == nullptr   ? nullptr
                                : format == "banner" ? adapter->bannerView.get()
                                                     : adapter->mrecView.get();
    if (view == nullptr || !view->IsOnScreen() || view->GetNode() == nullptr)
        return "that ad is not on screen";
    if (rt::Button* button = view->GetNode()->GetComponent<rt::Button>()) button->Click();
    return {};
}
}  // namespace

// The lambdas capture nothing, so they hold no pointer to an ad object that could go stale between
// commands.
void AddAdDriverCommands(rt::Driver& driver) {
    driver.AddGetter("ads", [] { return AdsState(); });
    driver.AddCommand("ads", [](const std::vector<std::string>& args, Json&) -> std::string {
        if (args.empty()) return kUsage;
        const std::string& verb = args[0];
        rt::SimAdSystem* system = rt::SimAdSystem::Current();
        // The argument count is part of each match, so a verb with missing or extra words falls
        // through to the usage text at the end.
        if ((verb == "manual" || verb == "auto") && args.size() == 1) {
            if (system == nullptr) return "the game has no ad networks";
            system->manual = verb == "manual";
            return {};
        }
        if ((verb == "load" || verb == "fail") && args.size() == 3) {
            rt::SimAdObject* object = FindAdObject(args[1], args[2]);
            if (object == nullptr)
                return "network " + args[1] + " has no " + args[2] + " set up (yet); " + std::string(kUsage);
            // "load" answers with true and "fail" with false: "ads fail b video" makes network B's
            // rewarded video report a failed load.
            object->AnswerLoad(verb == "load");
            return {};
        }
        if ((verb == "complete" || verb == "skip" || verb == "close") && args.size() == 1)
            return CardCommand(verb);
        if (verb == "click" && args.size() == 2) {
            // Another target, such as "click video", matches neither test and ends at the usage
            // text.
            if (args[1] == "card") return CardCommand("click");
            if (args[1] == "banner" || args[1] == "mrec") return ClickView(args[1]);
        }
        return kUsage;
    });
}

/*
 * Keeps the running tweens in a pool of records and moves them on once a frame. Acquire fills a
 * free slot and appends an entry to the active list; Update passes each live record to Advance,
 * which computes the value, writes it to the node and runs the callbacks. Ending a tween only
 * marks its record dead, and Compact later destroys the callbacks and frees the slot. While the
 * updating flag is set, cancelling leaves that clean-up for later, so callbacks may cancel or
 * start tweens during the walk. Serials only grow and entries are appended, so the active list
 * stays sorted by serial.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiNodeParts.h"

namespace rt {
namespace {
#if defined(RT_NO_POOLS) && RT_NO_POOLS
// Each record is then an allocation of its own, made by Acquire and freed by Compact, instead of
// part of a chunk that is kept for reuse.
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
// Records per pool chunk; a chunk never moves, so a record stays put while its callbacks run.
constexpr uint32_t kChunkRecords = kPooled ? 256 : 1;
// Handles run from 1 to this and then start again at 1.
constexpr uint64_t kHandleRange = 0x7FFFFFFF;
// Rounding slack when a delay or a leg ends: 18 frames of 1/60 s add up to a hair under 0.3 s in
// floats, and "0.3 s" should still end on the 18th frame, not the 19th.
constexpr float kTimeSlackSeconds = 1e-5f;

std::string SecondsText(float seconds) {
    return std::to_string(seconds) + " s";
}
}  // namespace

TweenEngine::TweenEngine(int capacity) {
    Reserve(capacity);
}

TweenEngine::~TweenEngine() {
    // Release every callback while the engine is still whole (a capture's destructor may call us).
    updating_ = true;
    // With the flag set, a cancel made by a capture's destructor only marks records and does not
    // compact the list being walked here.
    for (const Entry& entry : active_) {
        Record& record = At(entry.slot);
        record.onUpdate.Reset();
        record.onComplete.Reset();
    }
}

// Maps serials 1, 2, 3... to positive ints and never to 0, which means "no tween". Serial
// 2147483647 gives handle 2147483647, and the next serial gives 1 again.
int TweenEngine::HandleOf(uint64_t serial) {
    return static_cast<int>((serial - 1) % kHandleRange) + 1;
}

// Does no checking: the slot must be below slotCount_ and its chunk allocated. With 256 records
// per chunk, slot 300 is record 44 of chunk 1.
TweenEngine::Record& TweenEngine::At(uint32_t slot) const {
    return chunks_[slot / kChunkRecords][slot % kChunkRecords];
}

// Rounds up to whole chunks, so a capacity of 300 gives 512 slots. Both lists get room for all
// slots here, so ordinary starts need not reallocate them. A capacity that is already covered,
// zero or negative does nothing.
void TweenEngine::Reserve(int capacity) {
    if (capacity <= static_cast<int>(slotCount_)) return;
    const uint32_t wanted = static_cast<uint32_t>(capacity);
    const uint32_t chunks = (wanted + kChunkRecords - 1) / kChunkRecords;
    chunks_.reserve(chunks);
    freeSlots_.reserve(chunks * kChunkRecords);
    active_.reserve(chunks * kChunkRecords);
    while (chunks_.size() < chunks) {
        // Without pooling a slot gets its record when a tween takes it (see Acquire).
        chunks_.push_back(kPooled ? std::make_unique<Record[]>(kChunkRecords) : nullptr);
        // Pushed highest first, so the lowest slot is taken first.
        for (uint32_t i = kChunkRecords; i-- > 0;)
            freeSlots_.push_back(slotCount_ + i);
        slotCount_ += kChunkRecords;
    }
}

// May run while a callback is executing inside Advance. Only the list of chunk pointers can move,
// so the record being advanced stays where it is. The lower bound of one chunk covers an engine
// that was created with no slots, where doubling would give 0.
void TweenEngine::Grow() {
    if (!grewWarned_) {
        grewWarned_ = true;
        Log::Warning("TweenEngine: all " + std::to_string(slotCount_) +
                     " tween records are in use; the pool grows (reserve more at start-up to keep play "
                     "free of allocations)");
    }
    // Doubling keeps the number of growth steps small if a scene really needs many more.
    Reserve(static_cast<int>(std::max<uint32_t>(slotCount_ * 2, kChunkRecords)));
}

// Returns null only when a node tween gets no node. Everything but the callbacks is reset here,
// since Compact has already emptied those before it freed the slot.
TweenEngine::Record* TweenEngine::Acquire(const char* what, Target target, Node* node, const void* owner,
                                          uint8_t axis, const glm::vec4& to, float durationSeconds,
                                          uint32_t& slot) {
    const bool onNode = target != Target::Value && target != Target::Color;
    if (onNode && node == nullptr) {
        Log::Error(std::string("Tween ") + what + ": no node was given; the tween is not started");
        return nullptr;
    }
    // The negated comparison also catches NaN; a duration of 0 is legal and finishes on the first
    // step after the delay.
    if (!(durationSeconds >= 0.0f) || !std::isfinite(durationSeconds)) {
        Log::Warning(std::string("Tween ") + what + ": duration " + SecondsText(durationSeconds) +
                     " is not a length of time; the tween jumps to its end");
        durationSeconds = 0.0f;
    }
    if (freeSlots_.empty()) Grow();
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    // Without pooling a chunk holds one record, so the slot is also the chunk's index.
    if (!kPooled) chunks_[slot] = std::make_unique<Record[]>(1);

    Record& record = At(slot);
    record.from = glm::vec4(0.0f);
    record.to = to;
    record.value = glm::vec4(0.0f);
    record.owner = owner;
    record.node = node;
    // The serial tells this tween from earlier users of the same slot; Find compares it before
    // handing out the record.
    record.serial = nextSerial_++;
    record.durationSeconds = durationSeconds;
    record.delayLeft = 0.0f;
    record.legTime = 0.0f;
    record.legsLeft = 1;
    record.ease = Ease::Linear;
    record.loop = Loop::Once;
    record.target = target;
    record.axis = axis;
    record.state = State::Live;
    record.unscaled = false;
    record.hasFrom = false;
    record.begun = false;
    record.reversed = false;
    record.mayFade = false;
    record.fade = Fade::None;
    // Must stay an append: FindEntry's binary search needs the entries in rising serial order.
    active_.push_back(Entry{record.serial, slot});
    ++liveCount_;
    return &record;
}

// The builder gets the full 64-bit serial for its own look-ups and the shorter handle for the
// caller to keep.
template <class T>
TweenBuilder<T> TweenEngine::Start(const char* what, Target target, Node* node, const void* owner,
                                   uint8_t axis, const glm::vec4& to, float durationSeconds) {
    uint32_t slot = 0;
    Record* record = Acquire(what, target, node, owner, axis, to, durationSeconds, slot);
    if (record == nullptr) return TweenBuilder<T>();
    return TweenBuilder<T>(this, slot, record->serial, HandleOf(record->serial));
}

TweenBuilder<float> TweenEngine::Value(const void* owner, float from, float to, float durationSeconds) {
    auto builder =
        Start<float>("Value", Target::Value, nullptr, owner, 0, glm::vec4(to, 0, 0, 0), durationSeconds);
    // Value and Color tweens have no node to read a start value from, so it is always set here.
    builder.SetFrom(from);
    return builder;
}

TweenBuilder<glm::vec4> TweenEngine::Color(const void* owner, const glm::vec4& from, const glm::vec4& to,
                                           float durationSeconds) {
    auto builder = Start<glm::vec4>("Color", Target::Color, nullptr, owner, kAllAxes, to, durationSeconds);
    builder.SetFrom(from);
    return builder;
}

// The node is passed as owner too, so CancelOwner(node) ends the tween without a SetOwner call.
TweenBuilder<glm::vec3> TweenEngine::Move(Node* node, const glm::vec3& to, float durationSeconds) {
    return Start<glm::vec3>("Move", Target::Position, node, node, kAllAxes, glm::vec4(to, 0),
                            durationSeconds);
}

TweenBuilder<glm::vec3> TweenEngine::MoveLocal(Node* node, const glm::vec3& to, float durationSeconds) {
    return Start<glm::vec3>("MoveLocal", Target::LocalPosition, node, node, kAllAxes, glm::vec4(to, 0),
                            durationSeconds);
}

TweenBuilder<glm::vec3> TweenEngine::Rotate(Node* node, const glm::vec3& toDegrees, float durationSeconds) {
    return Start<glm::vec3>("Rotate", Target::LocalRotation, node, node, kAllAxes, glm::vec4(toDegrees, 0),
                            durationSeconds);
}

TweenBuilder<glm::vec3> TweenEngine::Scale(Node* node, const glm::vec3& to, float durationSeconds) {
    return Start<glm::vec3>("Scale", Target::LocalScale, node, node, kAllAxes, glm::vec4(to, 0),
                            durationSeconds);
}

// A single-axis tween keeps its number in x whichever axis it moves; record.axis tells ReadTarget
// and WriteTarget which component of the node it belongs to.
TweenBuilder<float> TweenEngine::MoveAxis(Node* node, TweenAxis axis, float to, float durationSeconds) {
    return Start<float>("MoveAxis", Target::Position, node, node, static_cast<uint8_t>(axis),
                        glm::vec4(to, 0, 0, 0), durationSeconds);
}

TweenBuilder<float> TweenEngine::MoveLocalAxis(Node* node, TweenAxis axis, float to, float durationSeconds) {
    return Start<float>("MoveLocalAxis", Target::LocalPosition, node, node, static_cast<uint8_t>(axis),
                        glm::vec4(to, 0, 0, 0), durationSeconds);
}

TweenBuilder<float> TweenEngine::RotateAxis(Node* node, TweenAxis axis, float toDegrees,
                                            float durationSeconds) {
    return Start<float>("RotateAxis", Target::LocalRotation, node, node, static_cast<uint8_t>(axis),
                        glm::vec4(toDegrees, 0, 0, 0), durationSeconds);
}

TweenBuilder<float> TweenEngine::ScaleAxis(Node* node, TweenAxis axis, float to, float durationSeconds) {
    return Start<float>("ScaleAxis", Target::LocalScale, node, node, static_cast<uint8_t>(axis),
                        glm::vec4(to, 0, 0, 0), durationSeconds);
}

// Returns null once the tween is dead or its slot was reused. The chunk test matters without
// pooling, where a free slot has no record to look at.
TweenEngine::Record* TweenEngine::Find(uint32_t slot, uint64_t serial) {
    if (slot >= slotCount_ || chunks_[slot / kChunkRecords] == nullptr) return nullptr;
    Record& record = At(slot);
    return record.state == State::Live && record.serial == serial ? &record : nullptr;
}

// Turns a handle back into a serial by counting back from the newest one. With newest serial 5, id
// 3 gives back = 2 and serial 3, while id 7 gives a huge back and is rejected. After the wrap,
// when the newest handle is 2, id 2147483647 is also 2 back. The returned pointer points into the
// active list and is valid only until that list changes.
const TweenEngine::Entry* TweenEngine::FindEntry(int id) const {
    if (id <= 0 || nextSerial_ == 1) return nullptr;
    // The newest handle and this one name serials `back` apart (handles wrap round).
    const uint64_t newest = nextSerial_ - 1;
    const uint64_t back =
        (static_cast<uint64_t>(HandleOf(newest)) + kHandleRange - static_cast<uint64_t>(id)) % kHandleRange;
    // Going back this far would reach serial 0 or below, which no tween has had.
    if (back >= newest) return nullptr;
    const uint64_t serial = newest - back;
    auto it = std::lower_bound(active_.begin(), active_.end(), serial,
                               [](const Entry& entry, uint64_t s) { return entry.serial < s; });
    if (it == active_.end() || it->serial != serial) return nullptr;
    return &*it;
}

// An ended tween can stay listed until Compact runs, so the state is checked as well. A tween
// still waiting out its delay counts as running, but one inside its own OnComplete does not.
bool TweenEngine::IsRunning(int id) const {
    const Entry* entry = FindEntry(id);
    return entry != nullptr && At(entry->slot).state == State::Live;
}

// Walks the whole active list, unlike the search by handle; delayed tweens count.
bool TweenEngine::IsTweening(const void* owner) const {
    if (owner == nullptr) return false;
    for (const Entry& entry : active_) {
        const Record& record = At(entry.slot);
        if (record.state == State::Live && (record.owner == owner || record.node == owner)) return true;
    }
    return false;
}

// Call it only on a live record, or the two counters go wrong. The callbacks stay intact, which
// lets Advance run OnComplete after the kill.
void TweenEngine::Kill(Record& record) {
    record.state = State::Dead;
    --liveCount_;
    ++deadCount_;
}

// True only if this call ended a live tween. The target keeps its last value and OnComplete is not
// called; outside an update the slot is freed at once.
bool TweenEngine::Cancel(int id) {
    const Entry* entry = FindEntry(id);
    if (entry == nullptr) return false;
    Record& record = At(entry->slot);
    if (record.state != State::Live) return false;
    DropFade(record);
    Kill(record);
    if (!updating_) Compact();
    return true;
}

// Records hold plain node pointers that Advance dereferences, so a node's tweens must be cancelled
// before the node is destroyed. Called from a callback, this also stops tweens whose turn in the
// current frame has not come yet, because Update skips dead records.
void TweenEngine::CancelOwner(const void* owner) {
    if (owner == nullptr || liveCount_ == 0) return;
    for (const Entry& entry : active_) {
        Record& record = At(entry.slot);
        if (record.state == State::Live && (record.owner == owner || record.node == owner)) {
            DropFade(record);
            Kill(record);
        }
    }
    if (!updating_ && deadCount_ > 0) Compact();
}

void TweenEngine::CancelAll() {
    for (const Entry& entry : active_) {
        Record& record = At(entry.slot);
        if (record.state == State::Live) {
            DropFade(record);
            Kill(record);
        }
    }
    if (!updating_ && deadCount_ > 0) Compact();
}

// Filters the list in place and keeps its order: live A, dead B, live C becomes A, C. A record
// that dies after the loop has passed it stays listed and counted in deadCount_, and the next
// Compact removes it.
void TweenEngine::Compact() {
    // Releasing a record destroys its callbacks; a capture's destructor may cancel or start
    // tweens, which then only mark or append (the loop re-reads the size).
    const bool wasUpdating = updating_;
    updating_ = true;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        // A copy, because a tween started by a callback's destructor can reallocate the list.
        const Entry entry = active_[i];
        Record& record = At(entry.slot);
        if (record.state != State::Dead) {
            active_[kept++] = entry;
            continue;
        }
        // Emptied before the slot is put on the free list, so a tween started by a capture's
        // destructor cannot take over this record halfway through.
        record.onUpdate.Reset();
        record.onComplete.Reset();
        record.state = State::Free;
        record.node = nullptr;
        record.owner = nullptr;
        // Destroys the record when pooling is off, so it must not be touched after this.
        if (!kPooled) chunks_[entry.slot].reset();
        freeSlots_.push_back(entry.slot);
        --deadCount_;
    }
    active_.resize(kept);
    updating_ = wasUpdating;
}

// Gives the value in the layout of from and to: three components for whole vectors, or the single
// axis in x.
glm::vec4 TweenEngine::ReadTarget(const Record& record) const {
    glm::vec3 v(0.0f);
    switch (record.target) {
        case Target::Value:
        case Target::Color:
            return record.from;
        case Target::Position:
            v = record.node->Position();
            break;
        case Target::LocalPosition:
            v = record.node->LocalPosition();
            break;
        case Target::LocalRotation:
            v = record.node->LocalEulerAngles();
            break;
        case Target::LocalScale:
            v = record.node->LocalScale();
            break;
    }
    if (record.axis == kAllAxes) return glm::vec4(v, 0.0f);
    return glm::vec4(v[record.axis], 0.0f, 0.0f, 0.0f);
}

void TweenEngine::WriteTarget(const Record& record) {
    // These have nothing to write to; their value reaches the game only through OnUpdate.
    if (record.target == Target::Value || record.target == Target::Color) return;
    Node& node = *record.node;
    glm::vec3 v(record.value);
    if (record.axis != kAllAxes) {
        // Keep the other axes as they are now: another tween may be moving them.
        switch (record.target) {
            case Target::Position:
                v = node.Position();
                break;
            case Target::LocalPosition:
                v = node.LocalPosition();
                break;
            case Target::LocalRotation:
                v = node.LocalEulerAngles();
                break;
            case Target::LocalScale:
                v = node.LocalScale();
                break;
            default:
                break;
        }
        v[record.axis] = record.value.x;
    }
    switch (record.target) {
        case Target::Position:
            node.SetPosition(v);
            break;
        case Target::LocalPosition:
            node.SetLocalPosition(v);
            break;
        case Target::LocalRotation:
            node.SetLocalEulerAngles(v);
            break;
        case Target::LocalScale:
            node.SetLocalScale(v);
            break;
        default:
            break;
    }
}

namespace {
// A scale this small in any axis draws nothing: the element is not there yet, or no longer.
constexpr float kFlatScale = 0.01f;
// The absolute value keeps mirrored scales visible: (-1, 1, 1) is not flat, but (1, 0.005, 1) is.
bool TweenEngineIsFlat(const glm::vec4& scale) {
    return std::abs(scale.x) < kFlatScale || std::abs(scale.y) < kFlatScale || std::abs(scale.z) < kFlatScale;
}
}  // namespace

// Needs the final start value, so Advance calls it after reading the node. A scale from 0 to 1
// fades in, 1 to 0 fades out, and 0.8 to 1 stays a scale tween. Looping tweens never fade.
TweenEngine::Fade TweenEngine::FadeOf(const Record& record) {
    if (record.loop != Loop::Once) return Fade::None;
    const bool fromFlat = TweenEngineIsFlat(record.from);
    const bool toFlat = TweenEngineIsFlat(record.to);
    if (fromFlat && !toFlat) return Fade::In;
    if (!fromFlat && toFlat) return Fade::Out;
    return Fade::None;  // a bounce between two sizes: the calm curve is enough
}

// Holds the node at its visible size and moves the alpha instead: at eased = 0.25 a fade-in shows
// 0.25 and a fade-out 0.75. A finished fade-out sets the flat end scale, which hides the node, and
// returns the alpha to 1 so that the node is opaque when it is next scaled up.
void TweenEngine::WriteFade(const Record& record, float eased, bool finished) {
    const bool in = record.fade == Fade::In;
    const glm::vec4& scale = in || finished ? record.to : record.from;
    record.node->SetLocalScale(glm::vec3(scale));
    const float shown = finished ? 1.0f : std::clamp(in ? eased : 1.0f - eased, 0.0f, 1.0f);
    UiNodeParts::SetFadeAlpha(record.node, shown);
}

// Keeps a tween cancelled in mid-fade from leaving its node partly transparent. The scale stays as
// WriteFade set it.
void TweenEngine::DropFade(const Record& record) {
    if (record.fade != Fade::None && record.node != nullptr) UiNodeParts::SetFadeAlpha(record.node, 1.0f);
}

// Moves one live record on by a frame: first the delay, then the legs, then the value and the
// callbacks. Expects to run with the updating flag set, so that the record outlives its own
// callbacks.
void TweenEngine::Advance(Record& record, float deltaSeconds) {
    if (!record.begun) {
        record.delayLeft -= deltaSeconds;
        if (record.delayLeft > kTimeSlackSeconds) return;  // not started: the target is left alone
        // Time left over from the delay goes into the first leg: a 0.3 s delay with 0.2 s frames
        // ends on the second frame, 0.1 s into the tween.
        deltaSeconds = std::max(0.0f, -record.delayLeft);
        record.delayLeft = 0.0f;
        record.begun = true;
        // Read only now, so the tween starts from wherever the node is after the delay and not
        // from where it was when the tween was created.
        if (!record.hasFrom) {
            record.from = ReadTarget(record);
            record.hasFrom = true;
        }
        if (record.mayFade) record.fade = FadeOf(record);
    }

    bool finished = false;
    const float duration = record.durationSeconds;
    record.legTime += deltaSeconds;
    // Kept apart from the leg arithmetic, which divides by the duration. It ends the tween at
    // once, even one set to loop for ever.
    if (duration <= 0.0f) {
        finished = true;
    } else if (record.legTime + kTimeSlackSeconds >= duration) {
        // One long frame can finish several legs: with a duration of 0.5 and legTime at 1.2, two
        // legs are done and 0.2 s carries over into the next.
        const double legsDone =
            std::floor((static_cast<double>(record.legTime) + kTimeSlackSeconds) / duration);
        if (record.legsLeft != kTweenEndless && legsDone >= record.legsLeft) {
            finished = true;
        } else {
            // The cast cannot overflow: a counted loop gets here only when legsDone is below
            // legsLeft.
            if (record.legsLeft != kTweenEndless) record.legsLeft -= static_cast<int>(legsDone);
            // The slack can end a leg a hair early, which would make the remainder slightly
            // negative.
            record.legTime = static_cast<float>(std::max(0.0, record.legTime - legsDone * duration));
            // Only an odd number of finished legs changes the direction; two in one frame cancel
            // out.
            if (record.loop == Loop::PingPong && std::fmod(legsDone, 2.0) != 0.0)
                record.reversed = !record.reversed;
        }
    }

    float eased = 1.0f;
    if (finished) {
        // The exact end value rather than the curve computed at 1, so nothing drifts: the start
        // after a ping-pong or a curve that returns to rest (the shake), else the target.
        const bool endsAtStart = record.loop == Loop::PingPong || Evaluate(record.ease, 1.0f) == 0.0f;
        record.value = endsAtStart ? record.from : record.to;
    } else {
        const float progress = record.legTime / duration;
        // The way back reads the curve from its end: a quarter of the way through the leg, it is
        // evaluated at 0.75.
        eased = Evaluate(record.ease, record.reversed ? 1.0f - progress : progress);
        // Not clamped, so a curve that goes past 1 overshoots: from 0 to 10 with eased = 1.1 gives
        // 11.
        record.value = record.from + (record.to - record.from) * eased;
    }
    if (record.fade == Fade::None) {
        WriteTarget(record);
    } else {
        WriteFade(record, eased, finished);
        // OnUpdate then gets the scale the node really has, not the one the curve would have
        // given.
        record.value = glm::vec4(record.node->LocalScale(), 0.0f);
    }
    if (record.onUpdate) record.onUpdate(record.value);
    if (!finished || record.state != State::Live) return;  // cancelled from its own update
    // Killed before OnComplete, so the callback sees the tween as ended and a CancelOwner inside
    // it cannot count the record twice.
    Kill(record);
    if (record.onComplete) record.onComplete();
}

// Steps the tweens in the order they were started, each on its scaled or real-time clock. The flag
// that rejects nested calls also makes cancels only mark records until the loop is over.
void TweenEngine::Update(float deltaTime, float unscaledDeltaTime) {
    if (updating_) {
        Log::Error("TweenEngine::Update was called from inside a tween callback; the nested call is ignored");
        return;
    }
    updating_ = true;
    // Tweens started by the callbacks below are appended and wait for the next frame.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up by index each time, since a callback that starts a tween can reallocate the
        // list. The record itself does not move.
        Record& record = At(active_[i].slot);
        if (record.state != State::Live) continue;
        Advance(record, record.unscaled ? unscaledDeltaTime : deltaTime);
    }
    updating_ = false;
    if (deadCount_ > 0) Compact();
}

}  // namespace rt

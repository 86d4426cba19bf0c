/*
 * Keeps one process-wide list of live context serials and one of GL names waiting for deletion,
 * each tagged with its context's serial. Release queues a name while its context is live, Take
 * hands over one context's names, and EndContext drops the serial together with its names.
 */
#include "platform/render/GpuReleaseQueue.h"

#include <algorithm>

namespace rt {
namespace {
struct State {
    uint64_t nextSerial = 1;
    std::vector<uint64_t> live;
    std::vector<GpuReleaseQueue::Entry> pending;
};

// Never destroyed: shared meshes and textures held in statics may die after it would.
State& Queue() {
    static State* state = new State;
    return *state;
}
}  // namespace

uint64_t GpuReleaseQueue::BeginContext() {
    State& s = Queue();
    const uint64_t serial = s.nextSerial++;
    s.live.push_back(serial);
    return serial;
}

void GpuReleaseQueue::EndContext(uint64_t context) {
    State& s = Queue();
    s.live.erase(std::remove(s.live.begin(), s.live.end(), context), s.live.end());
    s.pending.erase(std::remove_if(s.pending.begin(), s.pending.end(),
                                   [context](const Entry& e) { return e.context == context; }),
                    s.pending.end());
}

bool GpuReleaseQueue::IsLive(uint64_t context) {
    const State& s = Queue();
    return context != 0 && std::find(s.live.begin(), s.live.end(), context) != s.live.end();
}

void GpuReleaseQueue::Release(uint64_t context, GpuObject kind, uint32_t name) {
    // Name 0 means no GL object and serial 0 no context, so owners can pass the fields of a
    // never-uploaded object without checking them.
    if (name == 0 || !IsLive(context)) return;
    Queue().pending.push_back({context, kind, name});
}

void GpuReleaseQueue::Take(uint64_t context, std::vector<Entry>& out) {
    out.clear();
    State& s = Queue();
    if (s.pending.empty()) return;
    // Entries of other contexts move to the front in their old order. With entries of contexts 1,
    // 2, 1 pending, Take(1) leaves the 2 and hands out both 1s in release order.
    auto split = std::stable_partition(s.pending.begin(), s.pending.end(),
                                       [context](const Entry& e) { return e.context != context; });
    out.assign(split, s.pending.end());
    s.pending.erase(split, s.pending.end());
}

}  // namespace rt

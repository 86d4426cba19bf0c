#pragma once
// The 3D view of one frame as the renderer describes it, for telling frames apart: the bytes
// that decide all of it (camera, lights, background), then one part per thing it draws (a mesh
// with its material, texture versions and transform, a shadow, a particle) with the bytes that
// decide how it looks and the window rectangle it covers. Reused frame after frame: once the
// buffers have grown, describing a frame allocates nothing.
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/render/PixelRect.h"

namespace rt {

class WorldPicture {
public:
    struct Part {
        uint32_t offset = 0, size = 0;  // its bytes
        PixelRect bounds;               // where it draws
    };

    WorldPicture() {
        bytes_.reserve(kReservedBytes);
        parts_.reserve(kReservedParts);
    }
    void Clear() {
        bytes_.clear();
        parts_.clear();
        globalSize_ = 0;
    }
    // What follows (until the next part) belongs to a part drawn inside `bounds`.
    void BeginPart(const PixelRect& bounds) {
        CloseOpenPart();
        parts_.push_back({static_cast<uint32_t>(bytes_.size()), 0, bounds});
    }
    template <class T>
    void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        PutBytes(&value, sizeof(T));
    }
    void PutBytes(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
        if (parts_.empty()) globalSize_ = static_cast<uint32_t>(bytes_.size());
    }
    // Call once the frame is described.
    void Finish() { CloseOpenPart(); }

    bool SameGlobal(const WorldPicture& o) const {
        return globalSize_ == o.globalSize_ && std::memcmp(bytes_.data(), o.bytes_.data(), globalSize_) == 0;
    }
    bool SamePart(size_t i, const WorldPicture& o, size_t j) const {
        const Part& a = parts_[i];
        const Part& b = o.parts_[j];
        return a.size == b.size &&
               std::memcmp(bytes_.data() + a.offset, o.bytes_.data() + b.offset, a.size) == 0;
    }
    const std::vector<Part>& Parts() const { return parts_; }

    static constexpr size_t kReservedBytes = 256 * 1024;
    static constexpr size_t kReservedParts = 2048;

private:
    void CloseOpenPart() {
        if (!parts_.empty()) parts_.back().size = static_cast<uint32_t>(bytes_.size()) - parts_.back().offset;
    }

    std::vector<uint8_t> bytes_;
    std::vector<Part> parts_;
    uint32_t globalSize_ = 0;
};

}  // namespace rt

// Handles to scene objects and templates.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace inlay {

// A handle to a scene object: slot index plus generation. It resolves to null
// as soon as the object is destroyed, and never to a later object that reuses
// the slot.
struct ObjectRef {
    static constexpr uint32_t kNoIndex = 0xFFFFFFFFu;

    uint32_t index = kNoIndex;
    uint32_t generation = 0;

    bool IsNull() const { return index == kNoIndex; }
    explicit operator bool() const { return !IsNull(); }
    bool operator==(const ObjectRef& o) const { return index == o.index && generation == o.generation; }
    bool operator!=(const ObjectRef& o) const { return !(*this == o); }
    void Reset() { *this = ObjectRef{}; }
};

class Prefab;
using PrefabRef = std::shared_ptr<const Prefab>;

}  // namespace inlay

template <>
struct std::hash<inlay::ObjectRef> {
    size_t operator()(const inlay::ObjectRef& r) const noexcept {
        // 64-bit arithmetic, so that the browser's 32-bit size_t gets a well-defined mix too.
        return static_cast<size_t>((static_cast<uint64_t>(r.generation) << 32) ^ r.index);
    }
};

/*
 * Keeps one hole and part tally per pool number and routes each change or read through Find, which
 * logs unknown pools. A pool has to be added first, as a count for a new number does not create
 * it.
 */
#include "tiles/PoolStats.h"

#include <string>

#include "platform/Log.h"

namespace inlay {
namespace {

void LogNotFound(int iPool) {
    Log::Error("Pool " + std::to_string(iPool) + " is not found in rules area.");
}

}  // namespace

void PoolStats::AddPool(int index) {
    stats.try_emplace(index);
}

const HolesPartsStats* PoolStats::Find(int iPool) const {
    auto it = stats.find(iPool);
    if (it == stats.end()) {
        LogNotFound(iPool);
        return nullptr;
    }
    return &it->second;
}

HolesPartsStats* PoolStats::Find(int iPool) {
    // Reuses the const lookup so that the error is logged in one place; the cast is legal because
    // this overload runs on a non-const object.
    return const_cast<HolesPartsStats*>(static_cast<const PoolStats*>(this)->Find(iPool));
}

bool PoolStats::IncPoolStats(int iPool, bool isHole) {
    HolesPartsStats* s = Find(iPool);
    if (s == nullptr) return false;
    s->incHolesParts(isHole);
    return true;
}

bool PoolStats::DecPoolStats(int iPool, bool isHole) {
    HolesPartsStats* s = Find(iPool);
    if (s == nullptr) return false;
    s->decHolesParts(isHole);
    return true;
}

int PoolStats::GetHoles(int iPool) const {
    const HolesPartsStats* s = Find(iPool);
    return s == nullptr ? 0 : s->GetHoles();
}

int PoolStats::GetParts(int iPool) const {
    const HolesPartsStats* s = Find(iPool);
    return s == nullptr ? 0 : s->GetParts();
}

}  // namespace inlay

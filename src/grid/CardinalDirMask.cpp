/*
 * Keeps four flags indexed by the numeric value of CardinalDir, North 0 to West 3, and counts,
 * combines and draws from them. Access by a caller's direction goes through IsKey, so None (4)
 * cannot reach past the array. The loops over kAll may index it directly because that list holds
 * just the four valid directions.
 */
#include "grid/CardinalDirMask.h"

#include "platform/Log.h"
#include "platform/Random.h"

namespace inlay {
namespace {

constexpr const char* kNoSuchDirection = "No such direction in cardinal direction mask.";

}  // namespace

CardinalDirMask::CardinalDirMask(const CardinalDirMask& other) {
    for (CardinalDir d : kAll) values[static_cast<int>(d)] = other.GetValue(d);
}

CardinalDirMask::CardinalDirMask(bool north, bool east, bool south, bool west)
    : values{north, east, south, west} {}

bool CardinalDirMask::IsKey(CardinalDir dir) {
    int i = static_cast<int>(dir);
    return i >= 0 && i < 4;
}

void CardinalDirMask::SetValue(CardinalDir dir, bool value) {
    if (!IsKey(dir)) {
        Log::Error(kNoSuchDirection);
        return;
    }
    values[static_cast<int>(dir)] = value;
}

bool CardinalDirMask::GetValue(CardinalDir dir) const {
    if (!IsKey(dir)) {
        Log::Error(kNoSuchDirection);
        return false;
    }
    return values[static_cast<int>(dir)];
}

int CardinalDirMask::CountOfTrue() const {
    int n = 0;
    for (bool v : values) n += v ? 1 : 0;
    return n;
}

CardinalDir CardinalDirMask::GetRandomTrue() const {
    int n = CountOfTrue();
    if (n == 0) return CardinalDir::None;
    // r is a rank among the set flags, not a direction: with East and West set and r = 1, East is
    // passed over as rank 0 and West is returned.
    int r = Random::Range(0, n);
    int index = 0;
    for (CardinalDir d : kAll) {
        if (!values[static_cast<int>(d)]) continue;
        if (index == r) return d;
        ++index;
    }
    Log::Error("Can't find random cardinal direction.");
    return CardinalDir::None;
}

void CardinalDirMask::And(const CardinalDirMask& mask2) {
    for (CardinalDir d : kAll) {
        bool& v = values[static_cast<int>(d)];
        v = v && mask2.GetValue(d);
    }
}

void CardinalDirMask::Or(const CardinalDirMask& mask2) {
    for (CardinalDir d : kAll) {
        bool& v = values[static_cast<int>(d)];
        v = v || mask2.GetValue(d);
    }
}

void CardinalDirMask::Reverse() {
    for (bool& v : values) v = !v;
}

}  // namespace inlay

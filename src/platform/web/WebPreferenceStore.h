// Preferences in the browser's localStorage: one entry per key, named
// "inlay.<key>", holding the value as decimal text. Everything is read once at
// start; every write goes straight through. Stored values that are not whole
// numbers give the defaults and one log line; without storage (a private
// window that refuses it) the values are kept for the run only.
#pragma once

#include <map>
#include <string>

#include "platform/Preferences.h"

namespace inlay {

class WebPreferenceStore : public MemoryPreferenceStore {
public:
    static constexpr const char* kPrefix = "inlay.";

    WebPreferenceStore();

    void SetInt(const std::string& key, int value) override;
    bool StorageAvailable() const { return available_; }

    // Parses the "key=value" lines read from storage (keys without the
    // prefix); keys whose values are not whole numbers go to `bad`.
    static std::map<std::string, int> ParseEntries(const std::string& lines, std::string& bad);

private:
    bool available_ = true;
    bool writeErrorLogged_ = false;
};

}  // namespace inlay

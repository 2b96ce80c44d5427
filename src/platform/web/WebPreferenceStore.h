// Preferences in the browser's localStorage: one entry per key, named
// "inlay.<key>", holding the value as decimal text. Everything is read at
// start; every write goes straight through. Stored values that are not whole
// numbers give the defaults and one log line, and the first write over one
// keeps it aside under "inlay.<key>.corrupt" (".corrupt.1", ... when that is
// taken, never over an earlier copy). Without storage (a private window that
// refuses it) the values are kept for the run only.
//
// Two tabs share the storage. Before each write the store reads it again and
// merges as the preference file does (MergePreferences): the key being set
// takes its new value, the others what the storage holds, and the progress
// never goes down nor a best time up. A `storage` event (another tab wrote)
// marks the values stale; the next read or write refreshes them.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Preferences.h"

namespace inlay {

class WebPreferenceStore : public PreferenceStore {
  public:
    static constexpr const char* kPrefix = "inlay.";

    WebPreferenceStore();

    int GetInt(const std::string& key, int defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    bool HasKey(const std::string& key) const override;
    bool StorageAvailable() const { return available_; }

    // Parses the "key=value" lines read from storage (keys without the
    // prefix); keys whose values are not whole numbers go to `bad`.
    static std::map<std::string, int> ParseEntries(const std::string& lines, std::set<std::string>& bad);

  private:
    // Reads the storage again when another tab has written to it.
    void RefreshIfStale() const;
    // Every "inlay." entry; false without storage.
    bool ReadAll(std::map<std::string, int>& out, std::set<std::string>& bad) const;
    // Copies the unreadable value of `key` to the first free ".corrupt" entry.
    static void KeepAside(const std::string& key);

    mutable std::map<std::string, int> values_;
    OneWayKeys oneWay_ = OneWayPreferenceKeys();
    bool available_ = true;
    bool writeErrorLogged_ = false;
};

}  // namespace inlay

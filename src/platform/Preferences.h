// The persistent integer key/value store.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace inlay {

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
};

// Kept in memory only (tests, a throw-away store, and the fallback when the
// preference file cannot be used).
class MemoryPreferenceStore : public PreferenceStore {
  public:
    int GetInt(const std::string& key, int defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
    const std::map<std::string, int>& Values() const { return values_; }

  protected:
    std::map<std::string, int> values_;
};

// ----- Shared by the file store and the browser's store. -----

// A key of letters, digits and '_', 1 to 64 characters.
bool ValidPreferenceKey(std::string_view key);

// A stored value: optional spaces, an optional '-', decimal digits, optional
// spaces; it must fit 32 bits.
bool ParsePreferenceValue(std::string_view text, int& out);

// The keys whose stored value only ever grows: the player's progress, the
// keys flagged in PrefKeys::kAll (platform/PreferenceKeys.h). Two copies of
// the game on one store never lower them.
const std::set<std::string>& GrowOnlyPreferenceKeys();

// What a write stores when another copy of the game may have changed the
// store since this one read it: `stored` is what the store holds now,
// `memory` what this copy holds. Every key takes the stored value (a key
// only this copy knows keeps its value), the key being set takes `value`,
// and each grow-only key takes the larger of the stored value and this
// copy's (for the key being set, `value`).
std::map<std::string, int> MergePreferences(const std::map<std::string, int>& memory,
                                            const std::map<std::string, int>& stored, const std::string& key,
                                            int value, const std::set<std::string>& growOnly);

// A small text file: a header line, then "key=value" lines. Reading is
// tolerant (CRLF or CR line ends, a UTF-8 byte order mark, no final newline,
// spaces around '=' and the value, a missing or unknown header): every valid
// line is kept and each bad one is logged once. Only a file with content but
// no valid line at all is damaged; it gives the defaults and is kept aside as
// FILE.corrupt (FILE.corrupt.1, ... when that exists), never over an earlier
// copy. A path that is not a regular file (after following symlinks), or that
// cannot be read, gives one error line and the store keeps its values in
// memory for the run: nothing on disk is touched.
//
// Every write re-reads the file and merges (MergePreferences), so that two
// copies of the game on one file keep each other's progress, then writes a
// temporary file of a unique name in the file's folder (O_EXCL | O_NOFOLLOW),
// fsyncs it and renames it over the file's target: a symlinked file stays a
// symlink to the updated file. No call can throw out of the store.
class FilePreferenceStore : public MemoryPreferenceStore {
  public:
    // The longest file that is read; a longer one is damaged.
    static constexpr size_t kMaxFileSize = 64 * 1024;

    explicit FilePreferenceStore(std::string path, std::set<std::string> growOnly = GrowOnlyPreferenceKeys());

    void SetInt(const std::string& key, int value) override;
    const std::string& Path() const { return path_; }
    // False when the file cannot be used: values live for this run only.
    bool Persistent() const { return persistent_; }

    // Points where a write can be cut short, for fault-injection tests.
    enum class WriteStage { TempOpened, HalfWritten, Written, Synced };
    // The hook returns true to stop the write at that point, as if the
    // process were killed there.
    using FaultHook = std::function<bool(WriteStage)>;
    void SetFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }

    // The result of reading file contents.
    struct Parsed {
        std::map<std::string, int> values;
        // 1-based line numbers with the reason each line was not read.
        std::vector<std::pair<int, std::string>> badLines;
        // Content, but not one valid line.
        bool damaged = false;
    };
    static Parsed ParseText(const std::string& text);
    // The values of `text`; false when it is damaged.
    static bool Parse(const std::string& text, std::map<std::string, int>& out);
    static std::string Serialize(const std::map<std::string, int>& values);

  private:
    void Load();
    void Set(const std::string& key, int value);
    bool KeepAside(const std::string& target, std::string& aside, std::string& why);
    bool WriteFile(const std::string& target, const std::map<std::string, int>& values, unsigned mode);
    void RemoveStaleTemporaries(const std::string& target);
    void WriteError(const std::string& message);

    std::string path_;
    std::set<std::string> growOnly_;
    FaultHook faultHook_;
    bool persistent_ = true;
    bool writeErrorLogged_ = false;
};

// The default location: $XDG_DATA_HOME/inlay/prefs.txt, or ~/.local/share/inlay/prefs.txt.
std::string DefaultPreferencePath();

}  // namespace inlay

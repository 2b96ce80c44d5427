// The persistent integer key/value store.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PreferencesDisk.h"

namespace inlay {

// Why the stored progress is not being kept, as the game tells the player.
struct PreferenceTrouble {
    enum class Kind {
        None,
        Damaged,   // some of the file could not be read; it is (or is to be) kept aside
        NotRead,   // the file cannot be read: nothing is stored this run
        NotSaved,  // changes cannot be written
    };
    // What a player can do something about.
    enum class Cause { Other, DiskFull, ReadOnly, NoPermission, NotAFile };

    Kind kind = Kind::None;
    Cause cause = Cause::Other;
    // Grows with each new trouble, so that each one is told once.
    int serial = 0;

    // The cause of a system error number.
    static Cause CauseOf(int err);
};

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // Sets values that belong together: a store that writes on its own
    // thread writes all of them or none in any one write.
    virtual void SetInts(const std::map<std::string, int>& values) {
        for (const auto& [key, value] : values) SetInt(key, value);
    }
    // Waits until every value set so far has been written, or has failed to
    // be; false when some could not be written (quit, tests).
    virtual bool Flush() { return true; }
    // Once a frame: passes on what a store's own thread has logged.
    virtual void Update() {}
    // The latest reason progress is not being kept; Kind::None while it is.
    virtual PreferenceTrouble Trouble() const { return {}; }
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
// `memory` what this copy holds, `changes` what this copy has set since it
// last wrote. Every key takes the stored value (a key only this copy knows
// keeps its value), a changed key takes its new value, and each grow-only
// key takes the largest of the three.
std::map<std::string, int> MergePreferences(const std::map<std::string, int>& memory,
                                            const std::map<std::string, int>& stored,
                                            const std::map<std::string, int>& changes,
                                            const std::set<std::string>& growOnly);
// The same for one key set to `value`.
std::map<std::string, int> MergePreferences(const std::map<std::string, int>& memory,
                                            const std::map<std::string, int>& stored, const std::string& key,
                                            int value, const std::set<std::string>& growOnly);

// A small text file: a header line, then "key=value" lines. Reading is
// tolerant (CRLF or CR line ends, a UTF-8 byte order mark, no final newline,
// spaces around '=' and the value, a missing or unknown header): every valid
// line is kept and each bad one is logged once. A key given twice takes its
// last line, a grow-only key its largest. A file over kMaxFileSize is read up
// to its last whole line within the limit.
//
// Nothing read is lost unseen. A file with content but no valid line at all
// is damaged: it gives the defaults and is moved aside as FILE.corrupt
// (FILE.corrupt.1, ... when that exists), never over an earlier copy. A file
// with some bad lines, or too long, is read for what it holds, and before it
// is first written again it is kept aside whole under the same names. A path
// that is not a regular file (after following symlinks), or that cannot be
// read, gives one error line and the store keeps its values in memory for
// the run: nothing on disk is touched.
//
// Writes happen on a thread of the store's own: SetInt only notes the value,
// and the thread writes the latest value of every key set, as soon as it can.
// It locks the file's folder (waiting for another copy of the game as long as
// that holds the lock, up to a second once Flush waits), re-reads the file
// and merges (MergePreferences), so that two copies of the game on one file
// keep each other's progress, then writes a temporary file of a unique name
// in the file's folder (O_EXCL | O_NOFOLLOW), fsyncs it and renames it over
// the file's target: a symlinked file stays a symlink to the updated file.
// The calling thread never waits on the folder's lock, a read or an fsync;
// the store's mutex is only ever held to copy the values. A write that fails
// keeps its values for the next one. The destructor flushes. What the thread
// logs is passed on by the caller's next SetInt, Update, Flush or the
// destructor. No call can throw out of the store.
class FilePreferenceStore : public PreferenceStore {
  public:
    // The most of a file that is read.
    static constexpr size_t kMaxFileSize = 64 * 1024;
    // The longest file written: all that was read, with room for the game's own keys.
    static constexpr size_t kMaxWriteSize = kMaxFileSize + 4 * 1024;

    explicit FilePreferenceStore(std::string path, std::set<std::string> growOnly = GrowOnlyPreferenceKeys());
    ~FilePreferenceStore() override;
    FilePreferenceStore(const FilePreferenceStore&) = delete;
    FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

    int GetInt(const std::string& key, int defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    void SetInts(const std::map<std::string, int>& values) override;
    bool HasKey(const std::string& key) const override;
    bool Flush() override;
    void Update() override;
    PreferenceTrouble Trouble() const override;

    std::map<std::string, int> Values() const;
    const std::string& Path() const { return path_; }
    // False when the file cannot be used: values live for this run only.
    bool Persistent() const { return persistent_; }

    using WriteStage = prefdisk::WriteStage;
    using WriteFault = prefdisk::WriteFault;
    // A fault injected into every later write, at the stage it chooses.
    void SetFaultHook(prefdisk::FaultHook hook);

    // The result of reading file contents.
    struct Parsed {
        std::map<std::string, int> values;
        // 1-based line numbers with the reason each line was not read.
        std::vector<std::pair<int, std::string>> badLines;
        // Content, but not one valid line.
        bool damaged = false;
    };
    static Parsed ParseText(const std::string& text,
                            const std::set<std::string>& growOnly = GrowOnlyPreferenceKeys());
    // The values of `text`; false when it is damaged.
    static bool Parse(const std::string& text, std::map<std::string, int>& out);
    // The game's own keys first, in the key table's order, then any others:
    // should a longer file ever be cut when read, the game's keys are whole.
    static std::string Serialize(const std::map<std::string, int>& values);

  private:
    struct Shared;
    struct Snapshot;

    void Load();
    void SetAsideAtLoad(const std::string& target, const prefdisk::FileRead& read);
    void LogBadLines(const Parsed& parsed);
    void StartWriter();
    void WriterLoop();
    bool WriteOnce();
    bool WriteLocked(const std::string& target, const Snapshot& snap);
    bool KeepWhole(const std::string& target, const prefdisk::FileRead& read);
    void Succeeded(const Snapshot& written, const std::map<std::string, int>& merged);
    void Fail(PreferenceTrouble::Kind kind, PreferenceTrouble::Cause cause, const std::string& message);
    void SendHeld();

    const std::string path_;
    const std::set<std::string> growOnly_;
    bool persistent_ = true;
    // The values, what is still to be written, the writer thread and what it
    // has to tell: shared with that thread under one mutex.
    std::unique_ptr<Shared> shared_;
};

// The default location: $XDG_DATA_HOME/inlay/prefs.txt, or ~/.local/share/inlay/prefs.txt.
std::string DefaultPreferencePath();

}  // namespace inlay

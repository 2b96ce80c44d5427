/*
 * Keeps integer preferences in memory and, for the file store, in a KEY=VALUE text file that
 * several copies of the game may share. Setting a value changes memory at once and leaves the disk
 * to a background thread, which locks the folder, reads the file again, merges it with the changes
 * and replaces it. Both sides meet in Shared, under its mutex, where the counters `asked` and
 * `tried` show whether the writer has caught up. Failures never reach the caller as exceptions
 * from a write: they become a recorded trouble and a held message, which the caller's side logs
 * later.
 */
#include "platform/Preferences.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/Log.h"
#include "platform/PreferenceKeys.h"

namespace inlay {

using prefdisk::AsideHow;
using prefdisk::FileRead;
using prefdisk::ReadStatus;
using Kind = PreferenceTrouble::Kind;
using Cause = PreferenceTrouble::Cause;

namespace {

// Written as the first line of the file. ParseText skips it there but does not insist on it.
constexpr const char* kHeader = "inlay-preferences 1";
// The UTF-8 byte order mark, which some editors put at the start of a text file.
constexpr const char* kBom = "\xEF\xBB\xBF";
constexpr const char* kRunOnly = "; changes are kept for this run only.";
// Bad lines named one by one in the log; the rest are counted in one line.
constexpr size_t kBadLinesLogged = 20;
// How long a write waits for another copy of the game to let go of the
// folder: a copy holds it for a few milliseconds, so one that keeps it this
// long has hung, and the write goes ahead without it.
constexpr int kLockPatienceMs = 5000;
// The same once the game waits for its writes (quitting), and at start-up.
constexpr int kLockWaitMs = 1000;

std::string Errno(int err) {
    return std::strerror(err);
}

std::string KiB(size_t bytes) {
    return std::to_string(bytes / 1024) + " KiB";
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Strips spaces and tabs only; line ends are already gone when ParseText calls this.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A file over the size limit still yields text, the part that was read, so its lines are worth
// parsing.
bool HasText(const FileRead& read) {
    return read.status == ReadStatus::Ok || read.status == ReadStatus::TooLarge;
}

// Nothing in the file can be read: it is moved aside and the defaults are used.
bool Unreadable(const FileRead& read, const FilePreferenceStore::Parsed& parsed) {
    // One good value is enough to keep the file in use. An empty file, or one with just the
    // header, has no bad lines and is not damaged either.
    return parsed.damaged || (read.status == ReadStatus::TooLarge && parsed.values.empty());
}

// Some of the file cannot be read: it is kept aside whole before it is written again.
bool PartlyRead(const FileRead& read, const FilePreferenceStore::Parsed& parsed) {
    return !parsed.badLines.empty() || read.status == ReadStatus::TooLarge;
}

}  // namespace

// Turns an errno value into the coarse cause that a PreferenceTrouble carries; a number not listed
// here becomes Other.
PreferenceTrouble::Cause PreferenceTrouble::CauseOf(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
            return Cause::DiskFull;
        case EROFS:
            return Cause::ReadOnly;
        case EACCES:
        case EPERM:
            return Cause::NoPermission;
        case EISDIR:
            return Cause::NotAFile;
        default:
            return Cause::Other;
    }
}

// ----- Shared helpers -----

bool ValidPreferenceKey(std::string_view key) {
    // The length limit is 64 bytes. Since '=', blanks and line ends are excluded, a valid key
    // reads back unchanged from its KEY=VALUE line.
    if (key.empty() || key.size() > 64) return false;
    for (char c : key) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Accepts an optional minus sign and decimal digits with blanks around them; "+5", "-" and "1 2"
// are refused. `out` is written on success alone.
bool ParsePreferenceValue(std::string_view text, int& out) {
    text = Trim(text);
    if (text.empty()) return false;
    const size_t digitsFrom = text[0] == '-' ? 1 : 0;
    if (digitsFrom == text.size()) return false;
    for (size_t i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    int v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Digits alone do not make an int: 2147483648 passes the loop above but overflows, and
    // from_chars reports that here.
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    out = v;
    return true;
}

const std::set<std::string>& GrowOnlyPreferenceKeys() {
    // Built from the key table on the first call and shared by later ones, so the reference stays
    // valid.
    static const std::set<std::string> keys = [] {
        std::set<std::string> flagged;
        for (const PreferenceKey& key : PrefKeys::kAll)
            if (key.growOnly) flagged.insert(key.name);
        return flagged;
    }();
    return keys;
}

// Later sources win: stored values replace those in memory, and changes replace both. A grow-only
// key takes the largest of the three instead. With 10 in memory, 30 stored and a change to 20, an
// ordinary key becomes 20 and a grow-only one 30.
std::map<std::string, int> MergePreferences(const std::map<std::string, int>& memory,
                                            const std::map<std::string, int>& stored,
                                            const std::map<std::string, int>& changes,
                                            const std::set<std::string>& growOnly) {
    std::map<std::string, int> merged = memory;
    for (const auto& [k, v] : stored) merged[k] = v;
    for (const auto& [k, v] : changes) merged[k] = v;
    for (const std::string& k : growOnly) {
        for (const std::map<std::string, int>* from : {&memory, &stored, &changes}) {
            // A key found in a source is already in `merged`, so merged[k] here adds no zero of
            // its own, and a negative value is compared correctly.
            if (auto it = from->find(k); it != from->end()) merged[k] = std::max(merged[k], it->second);
        }
    }
    return merged;
}

std::map<std::string, int> MergePreferences(const std::map<std::string, int>& memory,
                                            const std::map<std::string, int>& stored, const std::string& key,
                                            int value, const std::set<std::string>& growOnly) {
    // The key's earlier value in memory is the one being replaced: it takes no part.
    std::map<std::string, int> others = memory;
    others.erase(key);
    // For a grow-only key with 50 in memory, 30 stored and a new value of 40, the result is 40:
    // without the erase above, the old 50 would win.
    return MergePreferences(others, stored, {{key, value}}, growOnly);
}

// ----- MemoryPreferenceStore -----

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) {
    // Overwrites plainly: neither the key's form nor the grow-only rule is looked at here.
    values_[key] = value;
}

// ----- FilePreferenceStore: reading and writing text -----

FilePreferenceStore::Parsed FilePreferenceStore::ParseText(const std::string& text,
                                                           const std::set<std::string>& growOnly) {
    // Goes through the text line by line and collects good pairs and bad lines side by side, so
    // one bad line does not cost the others. Numbers count blank lines too, to match what an
    // editor shows.
    Parsed result;
    std::string_view rest(text);
    if (rest.substr(0, 3) == kBom) rest.remove_prefix(3);
    int lineNo = 0;
    bool firstContent = true;
    while (!rest.empty()) {
        // A line ends at LF, CR or CRLF.
        size_t end = rest.find_first_of("\r\n");
        std::string_view line = rest.substr(0, end);
        if (end == std::string_view::npos) {
            rest = {};
        } else {
            // A CRLF pair is taken off as one end; otherwise it would count as two lines and shift
            // the numbers that follow.
            const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
            rest.remove_prefix(end + (crlf ? 2 : 1));
        }
        ++lineNo;
        line = Trim(line);
        if (line.empty()) continue;
        const bool isFirst = firstContent;
        firstContent = false;
        // The header is skipped only as the first line with content. Further down it has no '='
        // and is reported as a bad line.
        if (isFirst && line == kHeader) continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            result.badLines.emplace_back(lineNo, "is not KEY=VALUE");
            continue;
        }
        const std::string key(Trim(line.substr(0, eq)));
        int value = 0;
        if (!ValidPreferenceKey(key)) {
            result.badLines.emplace_back(lineNo, "has no valid key (letters, digits and _)");
            continue;
        }
        if (!ParsePreferenceValue(line.substr(eq + 1), value)) {
            result.badLines.emplace_back(lineNo, "has no whole number from -2147483648 to 2147483647");
            continue;
        }
        // Progress given twice (two copies of an editor's paste) is the greater.
        auto [it, first] = result.values.emplace(key, value);
        // With 5 first and 3 second, a grow-only key keeps 5 and an ordinary one takes 3, the
        // later line.
        if (!first) it->second = growOnly.count(key) ? std::max(it->second, value) : value;
    }
    // Having no values is not damage by itself: an empty file gives neither values nor bad lines
    // and simply means the defaults.
    result.damaged = result.values.empty() && !result.badLines.empty();
    return result;
}

bool FilePreferenceStore::Parse(const std::string& text, std::map<std::string, int>& out) {
    Parsed parsed = ParseText(text);
    // On damage `out` keeps what it held before the call.
    if (parsed.damaged) return false;
    out = std::move(parsed.values);
    return true;
}

// Writes the known keys in the order of the key table, then the rest in the map's order. Keys that
// the table does not list are kept, so rewriting the file does not drop them.
std::string FilePreferenceStore::Serialize(const std::map<std::string, int>& values) {
    std::string s = std::string(kHeader) + "\n";
    auto line = [&](const std::string& k, int v) { s += k + "=" + std::to_string(v) + "\n"; };
    std::set<std::string> own;
    for (const PreferenceKey& key : PrefKeys::kAll) {
        own.insert(key.name);
        if (auto it = values.find(key.name); it != values.end()) line(it->first, it->second);
    }
    for (const auto& [k, v] : values)
        if (!own.count(k)) line(k, v);
    return s;
}

// ----- FilePreferenceStore: the state shared with the writer -----

struct FilePreferenceStore::Shared {
    mutable std::mutex mutex;
    std::condition_variable wake;     // the writer: something to write, or stop
    std::condition_variable settled;  // Flush: the writer has caught up
    std::map<std::string, int> values;
    // Set, and not yet on disk.
    std::map<std::string, int> pending;
    // Changes asked for, and how many of them the writer has tried to write.
    uint64_t asked = 0;
    // Equal to `asked` when the writer has nothing to do. It counts failed attempts too, so it is
    // `pending` that tells whether the values reached the disk.
    uint64_t tried = 0;
    // Flush is waiting, or the store is closing: the folder's lock is waited on for a second at most.
    std::atomic<int> hurrying{0};
    bool stop = false;
    prefdisk::FaultHook faultHook;
    PreferenceTrouble trouble;
    // The file last kept aside whole, so that it is kept only once.
    dev_t asideDev = 0;
    ino_t asideIno = 0;
    // What the writer has to say, for the store's owner to log.
    std::vector<std::pair<LogLevel, std::string>> held;
    std::thread writer;
    bool noThread = false;  // none could be started: writes happen on the caller's thread

    // Call with the mutex held. Messages are stored rather than logged, so the writer thread does
    // not call Log itself.
    void Hold(LogLevel level, std::string message) { held.emplace_back(level, std::move(message)); }
    // Records a trouble; true when it is a new one.
    bool Raise(Kind kind, Cause cause) {
        // The same trouble again gives false, so a disk that stays full is reported once and not
        // at each write. A new one raises the serial, which tells it from the trouble before.
        if (trouble.kind == kind && trouble.cause == cause) return false;
        trouble = {.kind = kind, .cause = cause, .serial = trouble.serial + 1};
        return true;
    }
};

// What one write takes from the store.
struct FilePreferenceStore::Snapshot {
    std::map<std::string, int> memory;
    std::map<std::string, int> changes;
    prefdisk::FaultHook faultHook;
    uint64_t upTo = 0;
};

// ----- FilePreferenceStore: loading -----

FilePreferenceStore::FilePreferenceStore(std::string path, std::set<std::string> growOnly)
    : path_(std::move(path)), growOnly_(std::move(growOnly)), shared_(std::make_unique<Shared>()) {
    // A store that cannot load still works, in memory alone. No writer thread exists yet, so
    // `values` and `persistent_` can be changed without the mutex.
    try {
        Load();
    } catch (const std::exception& e) {
        persistent_ = false;
        shared_->values.clear();
        Log::Error("Preference file " + path_ + " cannot be read (" + e.what() +
                   "); preferences are kept for this run only.");
    }
    SendHeld();
}

FilePreferenceStore::~FilePreferenceStore() {
    // The order matters: write what is left, tell the thread to stop, wait for it, and only then
    // log, because the writer may hold messages up to its end.
    Flush();
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        // Set under the mutex, so the writer cannot check its condition, miss this change and then
        // sleep through the notification.
        shared_->stop = true;
    }
    shared_->wake.notify_all();
    if (shared_->writer.joinable()) shared_->writer.join();
    SendHeld();
}

// Takes the mutex itself, so a caller must not hold it; code that does hold it uses Raise and Hold
// directly. The message is kept only when the trouble is a new one.
void FilePreferenceStore::Fail(Kind kind, Cause cause, const std::string& message) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->Raise(kind, cause)) shared_->Hold(LogLevel::Error, message);
}

// Reads the file into `values`. Where the file cannot be used, or written, it clears
// `persistent_`, after which SetInts changes memory alone and Flush returns false.
void FilePreferenceStore::Load() {
    const std::string runOnly = "; preferences are kept for this run only.";
    std::string target;
    int err = 0;
    if (!prefdisk::ResolveTarget(path_, target, err)) {
        persistent_ = false;
        Fail(Kind::NotRead, PreferenceTrouble::CauseOf(err),
             "Preference file " + path_ + " cannot be used (" + Errno(err) + ")" + runOnly);
        return;
    }
    FileRead read = prefdisk::ReadFile(target, kMaxFileSize);
    Parsed parsed = HasText(read) ? ParseText(read.text, growOnly_) : Parsed{};
    if (HasText(read) && Unreadable(read, parsed)) {
        // Another copy may be writing it this moment: look again under the lock.
        prefdisk::FolderLock lock(prefdisk::DirOf(target), [](int waited) { return waited < kLockWaitMs; });
        read = prefdisk::ReadFile(target, kMaxFileSize);
        parsed = HasText(read) ? ParseText(read.text, growOnly_) : Parsed{};
        if (HasText(read) && Unreadable(read, parsed)) {
            // The folder lock is still in scope here, so the file is moved aside while it is held,
            // if it could be had.
            SetAsideAtLoad(target, read);
            return;
        }
    }
    switch (read.status) {
        case ReadStatus::Missing:
            // No file is an ordinary start: the defaults apply, and the first write creates it.
            prefdisk::RemoveStaleTemporaries(target);
            return;
        case ReadStatus::NotRegular:
            persistent_ = false;
            Fail(Kind::NotRead, Cause::NotAFile,
                 "Preference path " + path_ + " is not a regular file" + runOnly);
            return;
        case ReadStatus::Failed:
            persistent_ = false;
            Fail(Kind::NotRead, PreferenceTrouble::CauseOf(read.err),
                 "Preference file " + path_ + " cannot be read (" + Errno(read.err) + ")" + runOnly);
            return;
        case ReadStatus::TooLarge:
        case ReadStatus::Ok:
            break;
    }
    // Only `values` is moved out. The checks below look at the bad lines and the read status,
    // which are left in place.
    shared_->values = std::move(parsed.values);
    LogBadLines(parsed);
    if (read.status == ReadStatus::TooLarge) {
        Log::Error("Preference file " + path_ + " is larger than " + KiB(kMaxFileSize) +
                   "; only its lines within the first " + KiB(kMaxFileSize) + " are read.");
    }
    // The store stays in use; the unreadable lines remain in the file until a write first copies
    // it aside through KeepWhole.
    if (PartlyRead(read, parsed)) {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->Raise(Kind::Damaged, Cause::Other);
    }
    // The values read stay available. Only the saving of changes is given up, and later calls to
    // SetInts stop at memory.
    if (prefdisk::ReadOnly(target, read.mode)) {
        persistent_ = false;
        Fail(Kind::NotSaved, Cause::ReadOnly,
             "Preference file " + path_ + " is read-only; changes are kept for this run only.");
        return;
    }
    prefdisk::RemoveStaleTemporaries(target);
}

// A file of which nothing can be read: moved aside, and the game starts from the defaults.
void FilePreferenceStore::SetAsideAtLoad(const std::string& target, const FileRead& read) {
    const std::string what = read.status == ReadStatus::TooLarge
                                 ? "is larger than " + KiB(kMaxFileSize) + " without a line end"
                                 : "has no readable line";
    std::string aside;
    int err = 0;
    // Once moved, the damaged file is out of the way and the next write starts a new one. If the
    // move fails, `persistent_` is cleared instead, so that the file is not written over.
    if (prefdisk::KeepAside(target, AsideHow::Moved, aside, err)) {
        Log::Error("Preference file " + path_ + " " + what + "; using defaults (kept as " + aside + ").");
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->Raise(Kind::Damaged, Cause::Other);
    } else {
        persistent_ = false;
        Fail(Kind::NotRead, PreferenceTrouble::CauseOf(err),
             "Preference file " + path_ + " " + what + " and cannot be kept aside (" +
                 prefdisk::AsideError(err) + "); using defaults for this run only.");
    }
    prefdisk::RemoveStaleTemporaries(target);
}

void FilePreferenceStore::LogBadLines(const Parsed& parsed) {
    // With 25 bad lines, the first 20 are named and the last message counts the other 5.
    for (size_t i = 0; i < parsed.badLines.size() && i < kBadLinesLogged; ++i) {
        Log::Error("Preference file " + path_ + ", line " + std::to_string(parsed.badLines[i].first) + " " +
                   parsed.badLines[i].second + "; it is ignored.");
    }
    if (parsed.badLines.size() > kBadLinesLogged) {
        Log::Error("Preference file " + path_ + " has " +
                   std::to_string(parsed.badLines.size() - kBadLinesLogged) +
                   " more bad lines; they are ignored.");
    }
}

// ----- FilePreferenceStore: the caller's side -----

int FilePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    // Answers from memory without touching the disk. The lock is needed because a finished write
    // may bring in values from another copy of the game.
    std::lock_guard<std::mutex> lock(shared_->mutex);
    auto it = shared_->values.find(key);
    return it == shared_->values.end() ? defaultValue : it->second;
}

bool FilePreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->values.count(key) > 0;
}

std::map<std::string, int> FilePreferenceStore::Values() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->values;
}

// Returns a copy. The serial survives a recovery, so a caller can compare it with the last one
// seen to notice a new trouble.
PreferenceTrouble FilePreferenceStore::Trouble() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->trouble;
}

void FilePreferenceStore::SetFaultHook(prefdisk::FaultHook hook) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->faultHook = std::move(hook);
}

void FilePreferenceStore::SetInt(const std::string& key, int value) {
    // A smaller value for a grow-only key shows in GetInt at once, until a successful write merges
    // in the larger one from the file.
    SetInts({{key, value}});
}

// Sets several values as one change. Invalid keys are logged and left out while the others go on;
// memory and `pending` are updated in one hold of the mutex, so a snapshot contains the whole
// group or none of it.
void FilePreferenceStore::SetInts(const std::map<std::string, int>& values) {
    std::map<std::string, int> valid;
    for (const auto& [key, value] : values) {
        if (ValidPreferenceKey(key)) {
            valid[key] = value;
        } else {
            Log::Error("Preference key is not valid: " + key);
        }
    }
    if (valid.empty()) return;
    bool writeHere = false;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        // Whatever happens to the write, this run has them.
        for (const auto& [key, value] : valid) shared_->values[key] = value;
        if (!persistent_) return;
        for (const auto& [key, value] : valid) shared_->pending[key] = value;
        // One request for the whole group. Requests that arrive during a write are joined: if
        // `asked` goes from 1 to 4 meanwhile, a single further write covers the three.
        ++shared_->asked;
        StartWriter();
        writeHere = shared_->noThread;
    }
    // Outside the mutex, because WriteOnce takes it itself and would block on it forever.
    if (writeHere) {
        WriteOnce();
    } else {
        shared_->wake.notify_one();
    }
    SendHeld();
}

void FilePreferenceStore::Update() {
    SendHeld();
}

// Waits until what has been set so far was tried, and returns whether nothing is left unwritten. A
// store that works in memory alone gives false at once.
bool FilePreferenceStore::Flush() {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    if (!persistent_) return false;
    // What failed before is tried once more: the disk may have room now.
    if (!shared_->pending.empty() && shared_->asked == shared_->tried) ++shared_->asked;
    if (shared_->asked != shared_->tried) {
        // Read by the lock-waiting function in WriteOnce, which then cuts its patience to a
        // second.
        ++shared_->hurrying;
        if (shared_->noThread || !shared_->writer.joinable()) {
            lock.unlock();
            WriteOnce();
            lock.lock();
        } else {
            // Fixed before the wait, so requests added meanwhile by another thread do not prolong
            // it.
            const uint64_t upTo = shared_->asked;
            shared_->wake.notify_one();
            shared_->settled.wait(lock, [&] { return shared_->tried >= upTo; });
        }
        --shared_->hurrying;
    }
    // `tried` moves on after failures too, so the empty `pending` is the proof of success.
    const bool written = shared_->pending.empty();
    lock.unlock();
    SendHeld();
    return written;
}

// Takes the messages in one swap and logs them after the mutex is released, in their order, so
// slow logging does not hold up the writer.
void FilePreferenceStore::SendHeld() {
    std::vector<std::pair<LogLevel, std::string>> messages;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        messages.swap(shared_->held);
    }
    for (const auto& [level, message] : messages)
        level == LogLevel::Error ? Log::Error(message) : Log::Info(message);
}

// Under the mutex. The thread starts with the first write.
void FilePreferenceStore::StartWriter() {
    // The new thread begins by taking the mutex, so it waits until the caller lets go. If no
    // thread can be started, this is not tried again and writes run on the caller's thread.
    if (shared_->writer.joinable() || shared_->noThread) return;
    try {
        shared_->writer = std::thread([this] { WriterLoop(); });
    } catch (const std::system_error&) {
        shared_->noThread = true;
    }
}

// ----- FilePreferenceStore: the writer -----

void FilePreferenceStore::WriterLoop() {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    for (;;) {
        // The condition is checked before sleeping, so a request made while the last write was
        // running is not missed.
        shared_->wake.wait(lock, [&] { return shared_->stop || shared_->asked != shared_->tried; });
        // A stop with requests outstanding does not end the loop yet: they are tried first.
        if (shared_->asked == shared_->tried) return;  // stopping, with nothing left
        // Released for the slow disk work, so callers can read and set values meanwhile.
        lock.unlock();
        WriteOnce();
        lock.lock();
    }
}

// One write of everything set so far; false when it failed. Runs without the
// mutex, taking it only to copy the values and to hand the result back.
bool FilePreferenceStore::WriteOnce() {
    Snapshot snap;
    auto takeSnapshot = [&] {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        snap = {.memory = shared_->values,
                .changes = shared_->pending,
                .faultHook = shared_->faultHook,
                .upTo = shared_->asked};
    };
    // Ends an attempt, good or bad. Counting a failure as tried lets Flush return and keeps the
    // writer from repeating it without pause; the changes stay in `pending` and go with the next
    // request.
    auto finish = [&](bool ok) {
        {
            std::lock_guard<std::mutex> lock(shared_->mutex);
            shared_->tried = std::max(shared_->tried, snap.upTo);
        }
        shared_->settled.notify_all();
        return ok;
    };
    try {
        std::string target;
        int err = 0;
        if (!prefdisk::ResolveTarget(path_, target, err) || !prefdisk::MakeFolders(prefdisk::DirOf(target))) {
            // `err` is still zero when the path was resolved and making the folders failed; the
            // reason is then in errno.
            if (err == 0) err = errno;
            // Needed even though nothing is written: with `upTo` left at zero, finish would not
            // advance `tried`, and the writer would start over at once.
            takeSnapshot();
            Fail(Kind::NotSaved, PreferenceTrouble::CauseOf(err),
                 "Preferences could not be written to " + path_ + " (" + Errno(err) + ")" + kRunOnly);
            return finish(false);
        }
        // Normally the wait ends after 5000 ms. Once a Flush is waiting, it gets 1000 ms from the
        // first check that sees it: noticed at 3000, it gives up at 4000.
        int hurriedAt = -1;
        prefdisk::FolderLock lock(prefdisk::DirOf(target), [&](int waited) {
            if (shared_->hurrying == 0) return waited < kLockPatienceMs;
            if (hurriedAt < 0) hurriedAt = waited;
            return waited - hurriedAt < kLockWaitMs;
        });
        if (lock.GaveUp()) {
            std::lock_guard<std::mutex> hold(shared_->mutex);
            shared_->Hold(LogLevel::Info, "Preference folder " + prefdisk::DirOf(target) +
                                              " stayed locked for " + std::to_string(lock.WaitedMs()) +
                                              " ms; the preferences are written without the lock.");
        }
        // Taken only now: what was set while the lock was awaited goes in too.
        takeSnapshot();
        return finish(WriteLocked(target, snap));
    } catch (const std::exception& e) {
        // The exception may have come before the snapshot; finish needs its `upTo` to count this
        // attempt.
        if (snap.upTo == 0) takeSnapshot();
        Fail(Kind::NotSaved, Cause::Other,
             "Preferences could not be written to " + path_ + " (" + e.what() + ")" + kRunOnly);
        return finish(false);
    }
}

// Reads the file as it is now, merges, keeps aside what cannot be read and writes.
bool FilePreferenceStore::WriteLocked(const std::string& target, const Snapshot& snap) {
    FileRead read = prefdisk::ReadFile(target, kMaxFileSize);
    std::map<std::string, int> stored;
    bool exists = false;
    bool partly = false;
    std::string aside;
    int err = 0;
    switch (read.status) {
        case ReadStatus::Missing:
            break;
        case ReadStatus::NotRegular:
            Fail(Kind::NotSaved, Cause::NotAFile,
                 "Preference path " + path_ + " is no longer a regular file" + kRunOnly);
            return false;
        case ReadStatus::Failed:
            Fail(Kind::NotSaved, PreferenceTrouble::CauseOf(read.err),
                 "Preference file " + path_ + " cannot be read (" + Errno(read.err) + ")" + kRunOnly);
            return false;
        case ReadStatus::TooLarge:
        case ReadStatus::Ok: {
            Parsed parsed = ParseText(read.text, growOnly_);
            if (Unreadable(read, parsed)) {
                // After the move `exists` stays false and `stored` empty, so a new file is made
                // from memory and the changes.
                if (!prefdisk::KeepAside(target, AsideHow::Moved, aside, err)) {
                    Fail(Kind::NotSaved, PreferenceTrouble::CauseOf(err),
                         "Preference file " + path_ + " is damaged and cannot be kept aside (" +
                             prefdisk::AsideError(err) + ")" + kRunOnly);
                    return false;
                }
                std::lock_guard<std::mutex> lock(shared_->mutex);
                // Raise and Hold are used directly because the mutex is already held and Fail
                // would take it again.
                shared_->Raise(Kind::Damaged, Cause::Other);
                shared_->Hold(LogLevel::Error,
                              "Preference file " + path_ + " was damaged; it is kept as " + aside + ".");
                break;
            }
            stored = std::move(parsed.values);
            exists = true;
            partly = PartlyRead(read, parsed);
            break;
        }
    }

    const std::map<std::string, int> merged = MergePreferences(snap.memory, stored, snap.changes, growOnly_);
    // Nothing is rewritten then, not even a partly readable file, and the changes count as saved.
    if (exists && merged == stored) {  // the file holds all of it already
        Succeeded(snap, merged);
        return true;
    }
    // Checked after the comparison, so a read-only file that already holds the values is not a
    // failure.
    if (exists && prefdisk::ReadOnly(target, read.mode)) {
        Fail(Kind::NotSaved, Cause::ReadOnly, "Preference file " + path_ + " is read-only" + kRunOnly);
        return false;
    }
    const std::string text = Serialize(merged);
    if (text.size() > kMaxWriteSize) {
        Fail(Kind::NotSaved, Cause::Other,
             "Preferences for " + path_ + " do not fit " + KiB(kMaxWriteSize) + kRunOnly);
        return false;
    }
    // Comes before the replacement, which would lose the unreadable lines; if the copy cannot be
    // made, the file is left as it is.
    if (partly && !KeepWhole(target, read)) return false;
    // Zero means success, anything else is the error number. The mask drops the file type and
    // keeps the permission bits, so 0100644 becomes 0644; a new file passes 0.
    if (const int failed =
            prefdisk::ReplaceFile(target, text, exists ? (read.mode & 07777) : 0, snap.faultHook)) {
        Fail(Kind::NotSaved, PreferenceTrouble::CauseOf(failed),
             "Preferences could not be written to " + path_ + " (" + Errno(failed) + ")" + kRunOnly);
        return false;
    }
    Succeeded(snap, merged);
    return true;
}

// Before a file with lines that cannot be read is written again, the whole of it is kept aside, once.
bool FilePreferenceStore::KeepWhole(const std::string& target, const FileRead& read) {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        // This file was copied already, for instance before a replacement that then failed; a
        // retry makes no second copy.
        if (shared_->asideDev == read.dev && shared_->asideIno == read.ino) return true;
    }
    std::string aside;
    int err = 0;
    // Copied, not moved, so the preferences stay in their place until the new text replaces them.
    if (!prefdisk::KeepAside(target, AsideHow::Copied, aside, err)) {
        Fail(Kind::NotSaved, PreferenceTrouble::CauseOf(err),
             "Preference file " + path_ + " has lines that cannot be read and cannot be kept aside (" +
                 prefdisk::AsideError(err) + ")" + kRunOnly);
        return false;
    }
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->asideDev = read.dev;
    shared_->asideIno = read.ino;
    shared_->Hold(LogLevel::Info, "Preference file " + path_ +
                                      " had lines that could not be read; it is kept as " + aside +
                                      " before it is written again.");
    return true;
}

// The values written are this copy's now (another copy's among them), but
// for those set again since.
void FilePreferenceStore::Succeeded(const Snapshot& written, const std::map<std::string, int>& merged) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    for (const auto& [k, v] : written.changes) {
        // A value set again during the write stays pending: if 3 was written and 5 set since, the
        // 5 still has to go to the disk.
        if (auto it = shared_->pending.find(k); it != shared_->pending.end() && it->second == v)
            shared_->pending.erase(it);
    }
    for (const auto& [k, v] : merged) {
        // Brings in values from the file and raised grow-only ones, but leaves a newer value that
        // is waiting for its own write.
        if (!shared_->pending.count(k)) shared_->values[k] = v;
    }
    // Only a failure to save is over now; a Damaged trouble stays for the caller to see. With the
    // kind cleared, a later failure counts as new and is logged again.
    if (shared_->trouble.kind == Kind::NotSaved) {
        shared_->trouble.kind = Kind::None;
        shared_->trouble.cause = Cause::Other;
        shared_->Hold(LogLevel::Info, "Preferences are written to " + path_ + " again.");
    }
}

// A variable that is set but empty counts as missing. With only HOME=/root the path is
// /root/.local/share/inlay/prefs.txt; with neither variable it is relative to the working
// directory.
std::string DefaultPreferencePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.local/share";
    } else {
        base = ".";
    }
    return base + "/inlay/prefs.txt";
}

}  // namespace inlay

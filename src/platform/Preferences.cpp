#include "platform/Preferences.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/Log.h"
#include "platform/PreferenceKeys.h"

namespace inlay {
namespace {

constexpr const char* kHeader = "inlay-preferences 1";
constexpr const char* kBom = "\xEF\xBB\xBF";
// Bad lines named one by one in the log; the rest are counted in one line.
constexpr size_t kBadLinesLogged = 20;
// The longest chain of symlinks followed to the file itself.
constexpr int kMaxSymlinks = 40;
// Kept-aside copies tried: FILE.corrupt, FILE.corrupt.1 ... FILE.corrupt.999.
constexpr int kMaxAsideCopies = 1000;
// A temporary file of a write this old was left by a copy that was killed.
constexpr int kStaleTemporarySeconds = 600;
// How long a write waits for another copy's write to finish.
constexpr int kLockWaitMs = 1000;

std::string Errno(int err) {
    return std::strerror(err);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// "dir/name" -> "dir" ("." for a bare name, "/" for "/name").
std::string DirOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symlinks of the last component to the file itself; `target` may
// not exist (a dangling symlink names where the file is to be).
bool ResolveTarget(const std::string& path, std::string& target, int& err) {
    std::string current = path;
    for (int hops = 0; hops <= kMaxSymlinks; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT) {
                target = current;
                return true;
            }
            err = errno;
            return false;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = current;
            return true;
        }
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), buf, sizeof buf);
        if (n < 0 || static_cast<size_t>(n) >= sizeof buf) {
            err = n < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        std::string link(buf, static_cast<size_t>(n));
        if (link.empty()) {
            err = ENOENT;
            return false;
        }
        current = link[0] == '/' ? link : DirOf(current) + "/" + link;
    }
    err = ELOOP;
    return false;
}

enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

struct FileRead {
    ReadStatus status = ReadStatus::Failed;
    std::string text;
    int err = 0;
    dev_t dev = 0;
    ino_t ino = 0;
    mode_t mode = 0;
};

// Opens the path once and reads at most kMaxFileSize bytes from it, and only
// when it is a regular file: a FIFO, a device or a directory is neither
// waited on nor read.
FileRead ReadPrefsFile(const std::string& path) {
    FileRead r;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        r.err = errno;
        r.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = ReadStatus::NotRegular;
        return r;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        r.err = errno;
        r.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        return r;
    }
    // It may have been swapped for something else since the stat.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.err = errno;
        r.status = S_ISREG(st.st_mode) ? ReadStatus::Failed : ReadStatus::NotRegular;
        ::close(fd);
        return r;
    }
    r.dev = st.st_dev;
    r.ino = st.st_ino;
    r.mode = st.st_mode;
    char buf[8192];
    r.status = ReadStatus::Ok;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.err = errno;
            r.status = ReadStatus::Failed;
            break;
        }
        if (n == 0) break;
        if (r.text.size() + static_cast<size_t>(n) > FilePreferenceStore::kMaxFileSize) {
            r.status = ReadStatus::TooLarge;
            break;
        }
        r.text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return r;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// An exclusive lock on the file's folder while one copy of the game reads,
// merges and writes, so that two copies never interleave. Never waits long:
// without the lock after kLockWaitMs the write goes ahead unlocked.
class FolderLock {
  public:
    explicit FolderLock(const std::string& dir) {
        fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        for (int waited = 0; ::flock(fd_, LOCK_EX | LOCK_NB) != 0; waited += 5) {
            if (errno != EWOULDBLOCK && errno != EINTR) break;
            if (waited >= kLockWaitMs) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_ = -1;
};

// Creates the missing folders of `dir`.
bool MakeFolders(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    if (errno != ENOENT) return false;
    const std::string parent = DirOf(dir);
    if (parent != dir && !MakeFolders(parent)) return false;
    return ::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

// Moves `from` to `to` only when `to` does not exist.
bool RenameNoReplace(const std::string& from, const std::string& to, int& err) {
#if defined(__GLIBC__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        err = errno;
        return false;
    }
#endif
    // Without renameat2: another copy of the game holds off while the folder
    // is locked, so a check before the rename is enough.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        err = EEXIST;
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    err = errno;
    return false;
}

// A file without write permission is left as it is, though its folder would
// allow replacing it.
bool ReadOnly(const std::string& target, mode_t mode) {
    if ((mode & 0222) == 0) return true;
    return ::access(target.c_str(), W_OK) != 0 && errno == EACCES;
}

std::atomic<unsigned> g_tempCounter{0};

std::string TempPrefix(const std::string& target) {
    // Short enough that the name fits however long the file's own name is.
    return "." + BaseOf(target).substr(0, 180) + ".tmp-";
}

}  // namespace

// ----- Shared helpers -----

bool ValidPreferenceKey(std::string_view key) {
    if (key.empty() || key.size() > 64) return false;
    for (char c : key) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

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
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    out = v;
    return true;
}

const std::set<std::string>& GrowOnlyPreferenceKeys() {
    static const std::set<std::string> keys = [] {
        std::set<std::string> flagged;
        for (const PreferenceKey& key : PrefKeys::kAll)
            if (key.growOnly) flagged.insert(key.name);
        return flagged;
    }();
    return keys;
}

std::map<std::string, int> MergePreferences(const std::map<std::string, int>& memory,
                                            const std::map<std::string, int>& stored, const std::string& key,
                                            int value, const std::set<std::string>& growOnly) {
    std::map<std::string, int> merged = memory;
    for (const auto& [k, v] : stored) merged[k] = v;
    for (const std::string& k : growOnly) {
        auto m = memory.find(k);
        auto s = stored.find(k);
        if (m != memory.end() && s != stored.end()) merged[k] = std::max(m->second, s->second);
    }
    int set = value;
    if (growOnly.count(key)) {
        if (auto s = stored.find(key); s != stored.end()) set = std::max(set, s->second);
    }
    merged[key] = set;
    return merged;
}

// ----- MemoryPreferenceStore -----

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

// ----- FilePreferenceStore -----

FilePreferenceStore::FilePreferenceStore(std::string path, std::set<std::string> growOnly)
    : path_(std::move(path)), growOnly_(std::move(growOnly)) {
    try {
        Load();
    } catch (const std::exception& e) {
        persistent_ = false;
        values_.clear();
        Log::Error("Preference file " + path_ + " cannot be read (" + e.what() +
                   "); preferences are kept for this run only.");
    }
}

FilePreferenceStore::Parsed FilePreferenceStore::ParseText(const std::string& text) {
    Parsed result;
    std::string_view rest(text);
    if (rest.substr(0, 3) == kBom) rest.remove_prefix(3);
    int lineNo = 0;
    bool anyValid = false;
    bool firstContent = true;
    while (!rest.empty()) {
        // A line ends at LF, CR or CRLF.
        size_t end = rest.find_first_of("\r\n");
        std::string_view line = rest.substr(0, end);
        if (end == std::string_view::npos) {
            rest = {};
        } else {
            const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
            rest.remove_prefix(end + (crlf ? 2 : 1));
        }
        ++lineNo;
        line = Trim(line);
        if (line.empty()) continue;
        const bool isFirst = firstContent;
        firstContent = false;
        if (isFirst && line == kHeader) continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            result.badLines.emplace_back(lineNo, "is not KEY=VALUE");
            continue;
        }
        const std::string_view key = Trim(line.substr(0, eq));
        int value = 0;
        if (!ValidPreferenceKey(key)) {
            result.badLines.emplace_back(lineNo, "has no valid key (letters, digits and _)");
            continue;
        }
        if (!ParsePreferenceValue(line.substr(eq + 1), value)) {
            result.badLines.emplace_back(lineNo, "has no whole number from -2147483648 to 2147483647");
            continue;
        }
        result.values[std::string(key)] = value;
        anyValid = true;
    }
    result.damaged = !anyValid && !result.badLines.empty();
    return result;
}

bool FilePreferenceStore::Parse(const std::string& text, std::map<std::string, int>& out) {
    Parsed parsed = ParseText(text);
    if (parsed.damaged) return false;
    out = std::move(parsed.values);
    return true;
}

std::string FilePreferenceStore::Serialize(const std::map<std::string, int>& values) {
    std::string s = std::string(kHeader) + "\n";
    for (auto& [k, v] : values) s += k + "=" + std::to_string(v) + "\n";
    return s;
}

void FilePreferenceStore::Load() {
    std::string target;
    int err = 0;
    if (!ResolveTarget(path_, target, err)) {
        persistent_ = false;
        Log::Error("Preference file " + path_ + " cannot be used (" + Errno(err) +
                   "); preferences are kept for this run only.");
        return;
    }
    struct stat dirSt {};
    const std::string dir = DirOf(target);
    // The lock keeps another copy from writing while a damaged file is kept aside.
    std::unique_ptr<FolderLock> lock;
    if (::stat(dir.c_str(), &dirSt) == 0 && S_ISDIR(dirSt.st_mode)) lock = std::make_unique<FolderLock>(dir);

    FileRead r = ReadPrefsFile(target);
    switch (r.status) {
        case ReadStatus::Missing:
            RemoveStaleTemporaries(target);
            return;
        case ReadStatus::NotRegular:
            persistent_ = false;
            Log::Error("Preference path " + path_ +
                       " is not a regular file; preferences are kept for this run only.");
            return;
        case ReadStatus::Failed:
            persistent_ = false;
            Log::Error("Preference file " + path_ + " cannot be read (" + Errno(r.err) +
                       "); preferences are kept for this run only.");
            return;
        case ReadStatus::TooLarge:
        case ReadStatus::Ok:
            break;
    }
    Parsed parsed;
    if (r.status == ReadStatus::Ok) parsed = ParseText(r.text);
    if (r.status == ReadStatus::TooLarge || parsed.damaged) {
        const std::string what = r.status == ReadStatus::TooLarge
                                     ? "is larger than " + std::to_string(kMaxFileSize / 1024) + " KiB"
                                     : "has no readable line";
        std::string aside, why;
        if (KeepAside(target, aside, why)) {
            Log::Error("Preference file " + path_ + " " + what + "; using defaults (kept as " + aside + ").");
        } else {
            persistent_ = false;
            Log::Error("Preference file " + path_ + " " + what + " and cannot be kept aside (" + why +
                       "); using defaults for this run only.");
        }
        RemoveStaleTemporaries(target);
        return;
    }
    values_ = std::move(parsed.values);
    for (size_t i = 0; i < parsed.badLines.size() && i < kBadLinesLogged; ++i) {
        Log::Error("Preference file " + path_ + ", line " + std::to_string(parsed.badLines[i].first) + " " +
                   parsed.badLines[i].second + "; it is ignored.");
    }
    if (parsed.badLines.size() > kBadLinesLogged) {
        Log::Error("Preference file " + path_ + " has " +
                   std::to_string(parsed.badLines.size() - kBadLinesLogged) +
                   " more bad lines; they are ignored.");
    }
    if (ReadOnly(target, r.mode)) {
        persistent_ = false;
        Log::Error("Preference file " + path_ + " is read-only; changes are kept for this run only.");
        return;
    }
    RemoveStaleTemporaries(target);
}

bool FilePreferenceStore::KeepAside(const std::string& target, std::string& aside, std::string& why) {
    for (int n = 0; n < kMaxAsideCopies; ++n) {
        aside = target + ".corrupt" + (n == 0 ? "" : "." + std::to_string(n));
        int err = 0;
        if (RenameNoReplace(target, aside, err)) return true;
        if (err != EEXIST) {
            why = Errno(err);
            return false;
        }
    }
    why = "too many kept copies";
    return false;
}

void FilePreferenceStore::RemoveStaleTemporaries(const std::string& target) {
    const std::string dir = DirOf(target);
    const std::string prefix = TempPrefix(target);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string full = dir + "/" + name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0) continue;
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) continue;
        if (now - st.st_mtime < kStaleTemporarySeconds) continue;  // may be another copy's write
        ::unlink(full.c_str());
    }
    ::closedir(d);
}

void FilePreferenceStore::WriteError(const std::string& message) {
    if (writeErrorLogged_) return;
    writeErrorLogged_ = true;
    Log::Error(message);
}

void FilePreferenceStore::SetInt(const std::string& key, int value) {
    if (!ValidPreferenceKey(key)) {
        Log::Error("Preference key is not valid: " + key);
        return;
    }
    try {
        values_[key] = value;  // whatever happens below, this run has it
        if (persistent_) Set(key, value);
    } catch (const std::exception& e) {
        WriteError("Preferences could not be written to " + path_ + " (" + e.what() +
                   "); changes are kept for this run only.");
    }
}

void FilePreferenceStore::Set(const std::string& key, int value) {
    const std::string runOnly = "; changes are kept for this run only.";
    std::string target;
    int err = 0;
    if (!ResolveTarget(path_, target, err)) {
        WriteError("Preferences could not be written to " + path_ + " (" + Errno(err) + ")" + runOnly);
        return;
    }
    const std::string dir = DirOf(target);
    if (!MakeFolders(dir)) {
        WriteError("Preferences could not be written to " + path_ + " (" + Errno(errno) + ")" + runOnly);
        return;
    }
    FolderLock lock(dir);

    // What the file holds now: another copy of the game may have written it.
    FileRead r = ReadPrefsFile(target);
    std::map<std::string, int> stored;
    bool exists = false;
    switch (r.status) {
        case ReadStatus::Missing:
            break;
        case ReadStatus::NotRegular:
            WriteError("Preference path " + path_ + " is no longer a regular file" + runOnly);
            return;
        case ReadStatus::Failed:
            WriteError("Preference file " + path_ + " cannot be read (" + Errno(r.err) + ")" + runOnly);
            return;
        case ReadStatus::TooLarge:
        case ReadStatus::Ok: {
            Parsed parsed;
            if (r.status == ReadStatus::Ok) parsed = ParseText(r.text);
            if (r.status == ReadStatus::TooLarge || parsed.damaged) {
                std::string aside, why;
                if (!KeepAside(target, aside, why)) {
                    WriteError("Preference file " + path_ + " is damaged and cannot be kept aside (" + why +
                               ")" + runOnly);
                    return;
                }
                Log::Error("Preference file " + path_ + " was damaged; it is kept as " + aside + ".");
            } else {
                stored = std::move(parsed.values);
                exists = true;
            }
            break;
        }
    }

    // The previous value is not part of the merge: values_ already holds `value`.
    std::map<std::string, int> memory = values_;
    memory.erase(key);
    values_ = MergePreferences(memory, stored, key, value, growOnly_);
    if (exists && values_ == stored) return;  // the file holds all of it already
    if (exists && ReadOnly(target, r.mode)) {
        WriteError("Preference file " + path_ + " is read-only" + runOnly);
        return;
    }
    const std::string text = Serialize(values_);
    if (text.size() > kMaxFileSize) {
        WriteError("Preferences for " + path_ + " do not fit " + std::to_string(kMaxFileSize / 1024) +
                   " KiB" + runOnly);
        return;
    }
    if (!WriteFile(target, values_, exists ? (r.mode & 07777) : 0)) {
        WriteError("Preferences could not be written to " + path_ + runOnly);
    }
}

bool FilePreferenceStore::WriteFile(const std::string& target, const std::map<std::string, int>& values,
                                    unsigned mode) {
    const std::string dir = DirOf(target);
    const std::string prefix = dir + "/" + TempPrefix(target) + std::to_string(::getpid()) + "-";
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = prefix + std::to_string(g_tempCounter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    // The file keeps the permissions it had.
    if (mode != 0) ::fchmod(fd, static_cast<mode_t>(mode));
    auto stop = [&](WriteStage stage) { return faultHook_ && faultHook_(stage); };
    // An injected fault leaves the temporary file as a killed process would.
    if (stop(WriteStage::TempOpened)) {
        ::close(fd);
        return true;
    }
    const std::string data = Serialize(values);
    const size_t half = data.size() / 2;
    bool ok = WriteAll(fd, data.data(), half);
    if (ok && stop(WriteStage::HalfWritten)) {
        ::close(fd);
        return true;
    }
    ok = ok && WriteAll(fd, data.data() + half, data.size() - half);
    if (ok && stop(WriteStage::Written)) {
        ::close(fd);
        return true;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && stop(WriteStage::Synced)) return true;
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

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

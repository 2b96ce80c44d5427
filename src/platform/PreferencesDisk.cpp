/*
 * Finds, reads, locks, keeps aside and replaces one small file on a POSIX system so that a crash
 * or a second process leaves either the old content or the new, not a mixture. ResolveTarget comes
 * first: a rename onto a symlink would replace the link itself, so the later steps work on the
 * path it returns. FolderLock must be held around moving or replacing, since the check-then-rename
 * fallback relies on it. Failures come back as errno values, through a parameter, a result or
 * errno itself.
 */
#include "platform/PreferencesDisk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

namespace inlay::prefdisk {
namespace {

// The longest chain of symlinks followed to the file itself.
constexpr int kMaxSymlinks = 40;
// Kept-aside copies tried: FILE.corrupt, FILE.corrupt.1 ... FILE.corrupt.999.
constexpr int kMaxAsideCopies = 1000;
// A temporary file of a write this old was left by a copy that was killed.
constexpr int kStaleTemporarySeconds = 600;
constexpr int kLockPollMs = 5;

std::string BaseOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The 180-byte cut leaves room for the process id and counter: 1 + 180 + 5 is 186 bytes, under the
// usual limit of 255. ReplaceFile and RemoveStaleTemporaries must both use this prefix, or
// leftovers would not be recognised.
std::string TempPrefix(const std::string& target) {
    // Short enough that the name fits however long the file's own name is.
    return "." + BaseOf(target).substr(0, 180) + ".tmp-";
}

// Atomic because stores on different threads share one process id, so the counter alone keeps
// their temporary names apart.
std::atomic<unsigned> g_tempCounter{0};

// Writes all of `size` bytes; false with errno set.
bool WriteAll(int fd, const char* data, size_t size) {
    // write may take fewer bytes than asked, so the rest is offered again from where it stopped; a
    // signal before any byte was taken is simply retried.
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

// Moves `from` to `to` only when `to` does not exist.
bool RenameNoReplace(const std::string& from, const std::string& to, int& err) {
#if defined(__GLIBC__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These three errors mean that the kernel or file system does not support the call or its
    // flag, so the check below takes over. Others, EEXIST among them, are real answers for the
    // caller.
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

// Copies the bytes of `from` into a new file `to`, never over one that exists.
bool CopyNoReplace(const std::string& from, const std::string& to, int& err) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (in < 0) {
        err = errno;
        return false;
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        err = errno;
        ::close(in);
        return false;
    }
    char buf[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!WriteAll(out, buf, static_cast<size_t>(n))) {
            ok = false;
            break;
        }
    }
    ok = ok && ::fsync(out) == 0;
    if (!ok) err = errno;
    // The descriptor is closed in either case, but a close error counts only when nothing failed
    // earlier, so err keeps the first cause.
    if (::close(out) != 0 && ok) {
        ok = false;
        err = errno;
    }
    ::close(in);
    // A partial copy must not stay under a name that promises the whole file.
    if (!ok) ::unlink(to.c_str());
    return ok;
}

// A hard link keeps the very bytes at no cost; a file system without them gets a copy.
bool LinkNoReplace(const std::string& from, const std::string& to, int& err) {
    // link fails with EEXIST by itself and never overwrites. Both names then share one inode, so
    // the kept copy stays unchanged only because ReplaceFile renames a new file into place instead
    // of writing into the old one.
    if (::link(from.c_str(), to.c_str()) == 0) return true;
    if (errno == EEXIST) {
        err = EEXIST;
        return false;
    }
    return CopyNoReplace(from, to, err);
}

}  // namespace

std::string DirOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool ResolveTarget(const std::string& path, std::string& target, int& err) {
    std::string current = path;
    // Allows 40 links and then the file itself, which takes 41 rounds; a loop of links ends in
    // ELOOP.
    for (int hops = 0; hops <= kMaxSymlinks; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            // A missing file is a success, also at the end of a dangling link: the target is where
            // the file is to be created.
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
        // readlink cuts a long result without an error, so a completely filled buffer is treated
        // as too long.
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

bool MakeFolders(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        errno = ENOTDIR;
        return false;
    }
    if (errno != ENOENT) return false;
    const std::string parent = DirOf(dir);
    // The recursion ends at "/" or ".", which DirOf returns unchanged.
    if (parent != dir && !MakeFolders(parent)) return false;
    // EEXIST counts as done, as another process may have made the folder since the stat.
    return ::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

FileRead ReadFile(const std::string& path, size_t limit) {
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
    // O_NONBLOCK keeps the open from hanging should the path have become a FIFO since the stat.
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
    // Taken from the open descriptor, so they describe the file whose bytes are read even if the
    // path is replaced meanwhile.
    r.mode = st.st_mode;
    r.dev = st.st_dev;
    r.ino = st.st_ino;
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
        r.text.append(buf, static_cast<size_t>(n));
        // A file of exactly `limit` bytes is still Ok. With a limit of 10, the 11 bytes
        // "a=1\nbb=2345" are cut to "a=1\nbb=234" and then to "a=1\n"; without any line end
        // nothing is left.
        if (r.text.size() > limit) {
            // A line cut at the limit could read as another number: it goes too.
            r.status = ReadStatus::TooLarge;
            r.text.resize(limit);
            const size_t lastEnd = r.text.find_last_of("\r\n");
            r.text.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
            break;
        }
    }
    ::close(fd);
    return r;
}

// A rename needs write permission on the folder only, so ReplaceFile would replace a read-only
// file without an error; this has to be asked beforehand. The mode bits are tested first because
// access lets root write even to a 0444 file.
bool ReadOnly(const std::string& target, mode_t mode) {
    if ((mode & 0222) == 0) return true;
    return ::access(target.c_str(), W_OK) != 0 && errno == EACCES;
}

FolderLock::FolderLock(const std::string& dir, const std::function<bool(int waitedMs)>& keepWaiting) {
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    for (;; waitedMs_ += kLockPollMs) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        // Any other error ends the attempt with neither held_ nor gaveUp_ set here, which sets it
        // apart from a wait that was called off.
        if (errno != EWOULDBLOCK && errno != EINTR) return;
        // Asked after each failed try, before sleeping, so a callback returning false at once
        // makes this a single try. waitedMs_ adds up the sleeps asked for, not measured time.
        if (!keepWaiting(waitedMs_)) {
            gaveUp_ = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kLockPollMs));
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
}

bool KeepAside(const std::string& target, AsideHow how, std::string& aside, int& err) {
    for (int n = 0; n < kMaxAsideCopies; ++n) {
        aside = target + ".corrupt" + (n == 0 ? "" : "." + std::to_string(n));
        const bool kept =
            how == AsideHow::Moved ? RenameNoReplace(target, aside, err) : LinkNoReplace(target, aside, err);
        if (kept) return true;
        // Only a taken name leads to the next number. When all 1000 are taken, err is still
        // EEXIST, which AsideError words as too many copies.
        if (err != EEXIST) return false;
    }
    return false;
}

std::string AsideError(int err) {
    return err == EEXIST ? "too many kept copies" : std::strerror(err);
}

void RemoveStaleTemporaries(const std::string& target) {
    const std::string dir = DirOf(target);
    const std::string prefix = TempPrefix(target);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        // The prefix holds no process id, so leftovers of other processes match too. Age decides:
        // 599 seconds is kept, 600 is removed.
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

int ReplaceFile(const std::string& target, const std::string& text, unsigned mode, const FaultHook& fault) {
    const std::string dir = DirOf(target);
    const std::string prefix = dir + "/" + TempPrefix(target) + std::to_string(::getpid()) + "-";
    std::string temp;
    int fd = -1;
    // A name can be taken by a leftover of a killed process that had the same id; the counter
    // moves on to the next.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = prefix + std::to_string(g_tempCounter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;
    // The file keeps the permissions it had.
    if (mode != 0) ::fchmod(fd, static_cast<mode_t>(mode));
    // An injected kill leaves the temporary file as a killed process would
    // and reports success; an injected error fails the step as the system would.
    auto injected = [&](WriteStage stage, int& result) {
        const WriteFault f = fault ? fault(stage) : WriteFault{};
        if (!f.kill && f.error == 0) return false;
        result = f.error;
        return true;
    };
    bool open = true;
    // Every early end after the open passes here except a failed rename. The result arrives by
    // value, so close and unlink cannot change the errno being reported.
    auto abandon = [&](int result) {
        if (open) ::close(fd);
        if (result != 0) ::unlink(temp.c_str());
        return result;
    };
    int result = 0;
    if (injected(WriteStage::TempOpened, result)) return abandon(result);
    const size_t half = text.size() / 2;
    if (!WriteAll(fd, text.data(), half)) return abandon(errno);
    if (injected(WriteStage::HalfWritten, result)) return abandon(result);
    if (!WriteAll(fd, text.data() + half, text.size() - half)) return abandon(errno);
    if (injected(WriteStage::Written, result)) return abandon(result);
    // The bytes must be on disk before the rename, or a power loss could leave the target's name
    // on an empty or partial file.
    if (::fsync(fd) != 0) return abandon(errno);
    // Cleared before the close, because a descriptor must not be closed twice even when close
    // fails: another thread may already have been given its number.
    open = false;
    if (::close(fd) != 0) return abandon(errno);
    if (injected(WriteStage::Synced, result)) return abandon(result);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return e;
    }
    // Make the rename itself durable.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new file is already in place, so a failure here does not turn the result
    // into an error.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return 0;
}

}  // namespace inlay::prefdisk

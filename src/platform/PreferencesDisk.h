// The file operations under the preference file: finding the file itself
// through symlinks, reading it without ever waiting on a FIFO or a device,
// the folder's lock, keeping a damaged file aside, and writing a new file
// that replaces the old one whole or not at all. Every failure gives the
// system's error number.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace inlay::prefdisk {

// "dir/name" -> "dir" ("." for a bare name, "/" for "/name").
std::string DirOf(const std::string& path);

// Follows symlinks of the last component to the file itself; `target` may
// not exist (a dangling symlink names where the file is to be).
bool ResolveTarget(const std::string& path, std::string& target, int& err);

// Creates the missing folders of `dir`; false with errno set.
bool MakeFolders(const std::string& dir);

enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

struct FileRead {
    ReadStatus status = ReadStatus::Failed;
    // With TooLarge, the whole lines within the first `limit` bytes.
    std::string text;
    int err = 0;
    mode_t mode = 0;
    // Which file was read, to tell it from one that has replaced it.
    dev_t dev = 0;
    ino_t ino = 0;
};

// Opens the path once and reads at most `limit` bytes from it, and only when
// it is a regular file: a FIFO, a device or a directory is neither waited on
// nor read.
FileRead ReadFile(const std::string& path, size_t limit);

// A file without write permission is left as it is, though its folder would
// allow replacing it.
bool ReadOnly(const std::string& target, mode_t mode);

// An exclusive lock on a folder while one copy of the game reads, merges and
// writes its file, so that two copies never interleave. It is asked for every
// few milliseconds for as long as `keepWaiting(waitedMs)` holds; without it
// the holder goes ahead unlocked.
class FolderLock {
  public:
    FolderLock(const std::string& dir, const std::function<bool(int waitedMs)>& keepWaiting);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return held_; }
    // Another holder kept it past the wait.
    bool GaveUp() const { return gaveUp_; }
    int WaitedMs() const { return waitedMs_; }

  private:
    int fd_ = -1;
    bool held_ = false;
    bool gaveUp_ = false;
    int waitedMs_ = 0;
};

// The names a damaged file is kept under: FILE.corrupt, FILE.corrupt.1, ...
// The first free one is taken, never one that exists. `Moved` renames the
// file there (it is gone from its place); `Copied` keeps the file and puts
// its bytes as they are under the new name too (a hard link where the file
// system has them). False with the error number (EEXIST: every name is taken).
enum class AsideHow { Moved, Copied };
bool KeepAside(const std::string& target, AsideHow how, std::string& aside, int& err);
// Why KeepAside failed, in words.
std::string AsideError(int err);

// Temporary files of killed writes, older than ten minutes (a younger one
// may be another copy's write in progress).
void RemoveStaleTemporaries(const std::string& target);

// Points where a write can be cut short, for fault-injection tests.
enum class WriteStage { TempOpened, HalfWritten, Written, Synced };
// What an injected fault does at a point of the write: stop there, as a
// killed process would (the write reports success), or fail there with an
// error number (ENOSPC: a full disk).
struct WriteFault {
    bool kill = false;
    int error = 0;
};
using FaultHook = std::function<WriteFault(WriteStage)>;

// Writes `text` to a temporary file of a unique name in the target's folder
// (O_EXCL | O_NOFOLLOW), with `mode` when it is not 0, fsyncs it and renames
// it over the target. 0, or the error number of the step that failed.
int ReplaceFile(const std::string& target, const std::string& text, unsigned mode, const FaultHook& fault);

}  // namespace inlay::prefdisk

// Another copy of the game, in a process of its own, holding the lock on a
// preference file's folder until it is let go.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace inlay::testing {

class LockHolder {
  public:
    explicit LockHolder(const std::filesystem::path& dir) {
        if (::pipe2(locked_, O_CLOEXEC) != 0 || ::pipe2(release_, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
            char c = 1;
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(locked_[1], &c, 1) != 1) ::_exit(1);
            ::_exit(::read(release_[0], &c, 1) == 1 ? 0 : 2);
        }
        char c = 0;
        holding_ = pid_ > 0 && ::read(locked_[0], &c, 1) == 1;
    }
    ~LockHolder() { Release(); }
    bool Holding() const { return holding_; }
    void Release() {
        if (pid_ <= 0) return;
        const char c = 1;
        if (::write(release_[1], &c, 1) != 1) ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        for (int fd : {locked_[0], locked_[1], release_[0], release_[1]}) ::close(fd);
    }

  private:
    int locked_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool holding_ = false;
};

}  // namespace inlay::testing

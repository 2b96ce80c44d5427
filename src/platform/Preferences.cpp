#include "platform/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace inlay {
namespace {

constexpr const char* kHeader = "inlay-preferences 1";
constexpr size_t kMaxFileSize = 64 * 1024;

bool ValidKey(const std::string& key) {
    if (key.empty() || key.size() > 64) return false;
    for (char c : key) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool ParseInt(const std::string& text, int& out) {
    if (text.empty() || text.size() > 11) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) return false;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) { values_[key] = value; }

FilePreferenceStore::FilePreferenceStore(std::string path) : path_(std::move(path)) { Load(); }

bool FilePreferenceStore::Parse(const std::string& text, std::map<std::string, int>& out) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    std::map<std::string, int> values;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) return false;
        std::string key = line.substr(0, eq);
        int value = 0;
        if (!ValidKey(key) || !ParseInt(line.substr(eq + 1), value)) return false;
        values[key] = value;
    }
    // A complete file always ends with a newline; anything else was cut short.
    if (text.empty() || text.back() != '\n') return false;
    out = std::move(values);
    return true;
}

std::string FilePreferenceStore::Serialize(const std::map<std::string, int>& values) {
    std::string s = std::string(kHeader) + "\n";
    for (auto& [k, v] : values) s += k + "=" + std::to_string(v) + "\n";
    return s;
}

void FilePreferenceStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    std::string text;
    bool readOk = false;
    {
        std::ifstream f(path_, std::ios::binary);
        if (f) {
            std::ostringstream ss;
            ss << f.rdbuf();
            text = ss.str();
            readOk = !f.bad() && text.size() <= kMaxFileSize;
        }
    }
    if (readOk && Parse(text, values_)) return;

    values_.clear();
    std::string aside = path_ + ".corrupt";
    std::filesystem::rename(path_, aside, ec);
    Log::Error("Preference file " + path_ + " is unreadable; using defaults (kept as " + aside + ").");
}

void FilePreferenceStore::SetInt(const std::string& key, int value) {
    if (!ValidKey(key)) {
        Log::Error("Preference key is not valid: " + key);
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value && std::filesystem::exists(path_)) return;
    values_[key] = value;
    if (!WriteFile() && !writeErrorLogged_) {
        writeErrorLogged_ = true;
        Log::Error("Preferences could not be written to " + path_ + "; changes are kept for this run only.");
    }
}

bool FilePreferenceStore::WriteFile() {
    std::filesystem::path target(path_);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

    std::string temp = path_ + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    auto stop = [&](WriteStage stage) { return faultHook_ && faultHook_(stage); };
    // An injected fault leaves the temporary file as a killed process would.
    if (stop(WriteStage::TempOpened)) {
        ::close(fd);
        return true;
    }
    std::string data = Serialize(values_);
    size_t half = data.size() / 2;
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
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path_.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

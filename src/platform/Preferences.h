// The persistent integer key/value store.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace inlay {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
};

// Kept in memory only (tests, and the fallback when no file can be written).
class MemoryPreferenceStore : public PreferenceStore {
public:
    int GetInt(const std::string& key, int defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
    const std::map<std::string, int>& Values() const { return values_; }

protected:
    std::map<std::string, int> values_;
};

// A small text file, "key=value" per line after a header line, rewritten on
// every write through write-temporary + fsync + rename so that it is never
// half-written. An unreadable or garbled file gives the defaults, one log line,
// and is kept aside as FILE.corrupt.
class FilePreferenceStore : public MemoryPreferenceStore {
public:
    explicit FilePreferenceStore(std::string path);

    void SetInt(const std::string& key, int value) override;
    const std::string& Path() const { return path_; }

    // Points where a write can be cut short, for fault-injection tests.
    enum class WriteStage { TempOpened, HalfWritten, Written, Synced };
    // The hook returns true to stop the write at that point, as if the
    // process were killed there.
    using FaultHook = std::function<bool(WriteStage)>;
    void SetFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }

    // Parses file contents; false for anything that is not a valid store.
    static bool Parse(const std::string& text, std::map<std::string, int>& out);
    static std::string Serialize(const std::map<std::string, int>& values);

private:
    void Load();
    bool WriteFile();

    std::string path_;
    FaultHook faultHook_;
    bool writeErrorLogged_ = false;
};

// The default location: $XDG_DATA_HOME/inlay/prefs.txt, or ~/.local/share/inlay/prefs.txt.
std::string DefaultPreferencePath();

}  // namespace inlay

#include "platform/web/WebPreferenceStore.h"

#include <emscripten.h>

#include <cstdlib>
#include <sstream>

#include "platform/Log.h"

namespace inlay {
namespace {

// Every "inlay." entry as "key=value" lines (the prefix taken off); null when
// the page may not use storage.
// clang-format off
EM_JS(char*, inlay_storage_read_all, (const char* prefix), {
    // No backslash escapes in here: they would not survive the build.
    var p = UTF8ToString(prefix);
    var nl = String.fromCharCode(10), cr = String.fromCharCode(13);
    var out = "";
    try {
        var s = window.localStorage;
        for (var i = 0; i < s.length; ++i) {
            var k = s.key(i);
            if (k == null || k.indexOf(p) != 0) continue;
            var v = String(s.getItem(k)).split(nl).join(" ").split(cr).join(" ");
            out += k.substring(p.length).split("=").join("_").split(nl).join("_").split(cr).join("_") + "=" + v + nl;
        }
    } catch (e) {
        return 0;
    }
    var size = lengthBytesUTF8(out) + 1;
    var ptr = _malloc(size);
    stringToUTF8(out, ptr, size);
    return ptr;
});
// clang-format on

// One entry's text as it is stored; null when there is none (or no storage).
// clang-format off
EM_JS(char*, inlay_storage_get, (const char* key), {
    var v = null;
    try {
        v = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
    }
    if (v === null) return 0;
    var size = lengthBytesUTF8(v) + 1;
    var ptr = _malloc(size);
    stringToUTF8(v, ptr, size);
    return ptr;
});
// clang-format on

// clang-format off
EM_JS(int, inlay_storage_write, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// Another tab's write to one of our entries (or a clear) marks the values stale.
// clang-format off
EM_JS(void, inlay_storage_watch, (const char* prefix), {
    var p = UTF8ToString(prefix);
    Module.inlayStorageStale = false;
    window.addEventListener("storage", function(e) {
        if (e.key === null || String(e.key).indexOf(p) == 0) Module.inlayStorageStale = true;
    });
});
// clang-format on

// clang-format off
EM_JS(int, inlay_storage_take_stale, (), {
    var stale = Module.inlayStorageStale ? 1 : 0;
    Module.inlayStorageStale = false;
    return stale;
});
// clang-format on

bool StoredText(const std::string& name, std::string& out) {
    char* text = inlay_storage_get(name.c_str());
    if (!text) return false;
    out = text;
    std::free(text);
    return true;
}

std::string Joined(const std::set<std::string>& keys) {
    std::string out;
    for (const std::string& k : keys) out += (out.empty() ? "" : ", ") + k;
    return out;
}

}  // namespace

std::map<std::string, int> WebPreferenceStore::ParseEntries(const std::string& lines,
                                                            std::set<std::string>& bad) {
    std::map<std::string, int> values;
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        int value = 0;
        if (!ValidPreferenceKey(key)) continue;  // not one of ours
        if (ParsePreferenceValue(line.substr(eq + 1), value)) {
            values[key] = value;
        } else {
            bad.insert(key);
        }
    }
    return values;
}

bool WebPreferenceStore::ReadAll(std::map<std::string, int>& out, std::set<std::string>& bad) const {
    char* text = inlay_storage_read_all(kPrefix);
    if (!text) return false;
    out = ParseEntries(text, bad);
    std::free(text);
    return true;
}

void WebPreferenceStore::KeepAside(const std::string& key) {
    const std::string name = std::string(kPrefix) + key;
    std::string text, taken;
    if (!StoredText(name, text)) return;
    std::string aside = name + ".corrupt";
    for (int n = 1; StoredText(aside, taken); ++n) aside = name + ".corrupt." + std::to_string(n);
    if (inlay_storage_write(aside.c_str(), text.c_str())) {
        Log::Info("The unreadable preference " + key + " is kept in browser storage as " + aside + ".");
        return;
    }
    constexpr size_t kShown = 200;
    Log::Error("The unreadable preference " + key + " could not be kept aside; it was \"" +
               text.substr(0, kShown) + (text.size() > kShown ? "..." : "") + "\".");
}

WebPreferenceStore::WebPreferenceStore() {
    std::set<std::string> bad;
    if (!ReadAll(values_, bad)) {
        available_ = false;
        Log::Error("Browser storage is not available; preferences are kept for this run only.");
        return;
    }
    if (!bad.empty())
        Log::Error("Browser storage holds unreadable preferences (" + Joined(bad) +
                   "); using their defaults.");
    inlay_storage_watch(kPrefix);
}

void WebPreferenceStore::RefreshIfStale() const {
    if (!available_ || !inlay_storage_take_stale()) return;
    std::map<std::string, int> stored;
    std::set<std::string> bad;  // reported once, at start
    if (!ReadAll(stored, bad)) return;
    // The storage's values win; a key only this tab knows keeps its value.
    for (const auto& [k, v] : stored) values_[k] = v;
}

int WebPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    RefreshIfStale();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool WebPreferenceStore::HasKey(const std::string& key) const {
    RefreshIfStale();
    return values_.count(key) > 0;
}

void WebPreferenceStore::SetInt(const std::string& key, int value) {
    if (!ValidPreferenceKey(key)) {
        Log::Error("Preference key is not valid: " + key);
        return;
    }
    std::map<std::string, int> stored;
    std::set<std::string> unreadable;
    if (!available_ || !ReadAll(stored, unreadable)) {
        values_[key] = value;
        return;
    }
    inlay_storage_take_stale();  // what follows is fresher than any event so far
    std::map<std::string, int> memory = values_;
    memory.erase(key);
    values_ = MergePreferences(memory, stored, key, value, oneWay_);
    // Only entries that differ are written: another tab's values stay as they are.
    for (const auto& [k, v] : values_) {
        auto it = stored.find(k);
        if (it != stored.end() && it->second == v) continue;
        if (unreadable.count(k)) KeepAside(k);
        const std::string name = std::string(kPrefix) + k;
        if (!inlay_storage_write(name.c_str(), std::to_string(v).c_str()) && !writeErrorLogged_) {
            writeErrorLogged_ = true;
            Log::Error(
                "Preferences could not be written to browser storage; changes are kept for this run only.");
        }
    }
}

}  // namespace inlay

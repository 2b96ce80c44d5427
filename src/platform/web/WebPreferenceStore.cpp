#include "platform/web/WebPreferenceStore.h"

#include <emscripten.h>

#include <charconv>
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

bool ValidKey(const std::string& key) {
    if (key.empty() || key.size() > 64) return false;
    for (char c : key) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool ParseWhole(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::map<std::string, int> WebPreferenceStore::ParseEntries(const std::string& lines, std::string& bad) {
    std::map<std::string, int> values;
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        int value = 0;
        if (!ValidKey(key)) continue;  // not one of ours
        if (ParseWhole(line.substr(eq + 1), value)) {
            values[key] = value;
        } else {
            bad += (bad.empty() ? "" : ", ") + key;
        }
    }
    return values;
}

WebPreferenceStore::WebPreferenceStore() {
    char* text = inlay_storage_read_all(kPrefix);
    if (!text) {
        available_ = false;
        Log::Error("Browser storage is not available; preferences are kept for this run only.");
        return;
    }
    std::string bad;
    values_ = ParseEntries(text, bad);
    std::free(text);
    if (!bad.empty()) Log::Error("Browser storage holds unreadable preferences (" + bad + "); using their defaults.");
}

void WebPreferenceStore::SetInt(const std::string& key, int value) {
    if (!ValidKey(key)) {
        Log::Error("Preference key is not valid: " + key);
        return;
    }
    values_[key] = value;
    if (!available_) return;
    const std::string name = std::string(kPrefix) + key;
    if (!inlay_storage_write(name.c_str(), std::to_string(value).c_str()) && !writeErrorLogged_) {
        writeErrorLogged_ = true;
        Log::Error("Preferences could not be written to browser storage; changes are kept for this run only.");
    }
}

}  // namespace inlay

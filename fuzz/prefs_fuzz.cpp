// The preference file parser: any bytes are read into valid keys and values
// (or found damaged), never a crash, and whatever it reads comes back the
// same through Serialize, also when an editor adds CRLF line ends and a byte
// order mark.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/Preferences.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();  // a store that does not read back what it wrote loses progress
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using inlay::FilePreferenceStore;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const FilePreferenceStore::Parsed parsed = FilePreferenceStore::ParseText(text);
    Check(parsed.damaged == (parsed.values.empty() && !parsed.badLines.empty()));
    for (const auto& [key, value] : parsed.values) Check(inlay::ValidPreferenceKey(key));
    for (const auto& [line, why] : parsed.badLines) Check(line >= 1 && !why.empty());

    std::map<std::string, int> values;
    Check(FilePreferenceStore::Parse(text, values) == !parsed.damaged);
    if (parsed.damaged) return 0;
    Check(values == parsed.values);

    const std::string written = FilePreferenceStore::Serialize(values);
    const FilePreferenceStore::Parsed again = FilePreferenceStore::ParseText(written);
    Check(again.values == values && again.badLines.empty() && !again.damaged);

    // The same file as a Windows editor saves it.
    std::string windows = "\xEF\xBB\xBF";
    for (char c : written) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Check(FilePreferenceStore::ParseText(windows).values == values);

    // A write merges with the file as it is now: every key survives.
    if (!values.empty()) {
        const auto& [key, value] = *values.begin();
        const auto merged = inlay::MergePreferences({}, values, key, value, inlay::OneWayPreferenceKeys());
        Check(merged == values);
    }
    return 0;
}

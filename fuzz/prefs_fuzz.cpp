// The preference file parser: any bytes are refused or read, never a crash,
// and whatever it reads comes back the same through Serialize.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, int> values;
    if (!inlay::FilePreferenceStore::Parse(text, values)) return 0;
    std::map<std::string, int> again;
    if (!inlay::FilePreferenceStore::Parse(inlay::FilePreferenceStore::Serialize(values), again) ||
        again != values) {
        std::abort();  // a store that does not read back what it wrote loses progress
    }
    return 0;
}

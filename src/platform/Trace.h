// One line per event on the trace output:
//   frame=<n> t=<game seconds> event=<name> key=value ...
// Values with spaces or quotes are written quoted.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace inlay {

class Trace {
  public:
    using Field = std::pair<std::string, std::string>;
    using Writer = std::function<void(const std::string& line)>;

    static void Enable(bool enabled);
    static bool Enabled();
    // Where lines go; stdout by default and after SetWriter(nullptr).
    static void SetWriter(Writer writer);

    static void Event(const std::string& name, const std::vector<Field>& fields = {});

    static std::string Format(long frame, double time, const std::string& name,
                              const std::vector<Field>& fields);
    static std::string Quote(const std::string& value);
    static std::string Number(float value);
};

}  // namespace inlay

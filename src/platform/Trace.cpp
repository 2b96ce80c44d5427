/*
 * Writes events as single text lines while tracing is enabled. Event takes the frame and time from
 * the engine, Format builds the line with Quote on each value, and the current writer receives it.
 */
#include "platform/Trace.h"

#include <cstdio>

#include "platform/Engine.h"

namespace inlay {
namespace {
bool g_enabled = false;
void WriteToStdout(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
Trace::Writer& WriterRef() {
    // Made on first use, so a trace during static initialisation finds a ready writer.
    static Trace::Writer writer = WriteToStdout;
    return writer;
}
}  // namespace

void Trace::Enable(bool enabled) {
    g_enabled = enabled;
}
bool Trace::Enabled() {
    return g_enabled;
}
void Trace::SetWriter(Writer writer) {
    // Calling an empty std::function throws, so null puts the stdout writer back.
    WriterRef() = writer ? std::move(writer) : Writer(WriteToStdout);
}

std::string Trace::Quote(const std::string& value) {
    // An empty value is written as "" to stay visible after its key.
    bool needs = value.empty();
    for (char c : value) {
        if (c == ' ' || c == '"' || c == '=' || c == '\\' || c == '\n' || c == '\t') needs = true;
    }
    if (!needs) return value;
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') out += '\\';
        // A raw line break would split the event over two lines.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string Trace::Number(float value) {
    char buf[32];
    // Four significant digits: 1.23456 gives 1.235 and 123456 gives 1.235e+05.
    std::snprintf(buf, sizeof buf, "%.4g", static_cast<double>(value));
    return buf;
}

std::string Trace::Format(long frame, double time, const std::string& name,
                          const std::vector<Field>& fields) {
    char head[64];
    std::snprintf(head, sizeof head, "frame=%ld t=%.3f", frame, time);
    std::string line = std::string(head) + " event=" + name;
    for (auto& [k, v] : fields) line += " " + k + "=" + Quote(v);
    return line;
}

void Trace::Event(const std::string& name, const std::vector<Field>& fields) {
    if (!g_enabled) return;
    long frame = 0;
    double time = 0.0;
    // Events before the engine exists carry frame 0 and time 0.
    if (Engine::Exists()) {
        frame = Engine::Get().time.frameCount;
        time = Engine::Get().time.time;
    }
    WriterRef()(Format(frame, time, name, fields));
}

}  // namespace inlay

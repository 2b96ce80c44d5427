/*
 * Routes each message to stderr and the sinks, or into a HeldLog while a LogHold lives on the
 * calling thread. The sinks and the echo switch are shared by the whole process, while the hold is
 * per thread. LogCapture is an ordinary sink, registered for as long as it lives.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace inlay {
namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

// The innermost hold on this thread, or null when messages go straight out.
thread_local HeldLog* holding = nullptr;

void Dispatch(LogLevel level, const std::string& message) {
    if (holding) {
        holding->messages.emplace_back(level, message);
        return;
    }
    LogState& s = State();
    if (s.echo) {
        std::fprintf(stderr, "%s: %s\n", level == LogLevel::Error ? "error" : "info", message.c_str());
    }
    // Copy: a sink may remove itself while being called.
    auto sinks = s.sinks;
    // Sinks run in id order, which is the order they were added.
    for (auto& [id, sink] : sinks) sink(level, message);
}

}  // namespace

void Log::Error(const std::string& message) {
    Dispatch(LogLevel::Error, message);
}
void Log::Info(const std::string& message) {
    Dispatch(LogLevel::Info, message);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Ids only count up, so a stale id cannot remove a later sink.
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

void HeldLog::Send() const {
    // If this thread is itself under a LogHold, the messages move into that one. They also stay in
    // this list, so a second Send repeats them.
    for (const auto& [level, message] : messages) Dispatch(level, message);
}

// Keeping the previous hold lets holds nest; they must end in reverse order, on the thread that
// made them.
LogHold::LogHold(HeldLog& into) : previous_(holding) {
    holding = &into;
}

LogHold::~LogHold() {
    holding = previous_;
}

LogCapture::LogCapture() {
    // The sink captures this, so it must be removed before the object goes.
    sinkId_ = Log::AddSink([this](LogLevel level, const std::string& msg) {
        (level == LogLevel::Error ? errors_ : infos_).push_back(msg);
        all_.emplace_back(level, msg);
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

std::vector<std::string> LogCapture::All() const {
    std::vector<std::string> out;
    for (auto& [level, msg] : all_) out.push_back(msg);
    return out;
}

int LogCapture::Count(const std::string& text) const {
    return ErrorCount(text) + InfoCount(text);
}

int LogCapture::ErrorCount(const std::string& text) const {
    return static_cast<int>(std::count(errors_.begin(), errors_.end(), text));
}

int LogCapture::InfoCount(const std::string& text) const {
    return static_cast<int>(std::count(infos_.begin(), infos_.end(), text));
}

void LogCapture::Clear() {
    errors_.clear();
    infos_.clear();
    all_.clear();
}

}  // namespace inlay

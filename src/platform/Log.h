// The game's log: an error channel and an information channel.
//
// Every message goes to the installed sinks; stderr echo can be switched off
// (tests do, and capture messages with LogCapture instead).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace inlay {

enum class LogLevel { Info, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Error(const std::string& message);
    static void Info(const std::string& message);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static void SetEchoToStderr(bool echo);
};

// Messages held back from the log (see LogHold), to be sent on later.
struct HeldLog {
    std::vector<std::pair<LogLevel, std::string>> messages;
    // Sends them on from this thread, in the order they were logged.
    void Send() const;
};

// While it lives, what its own thread logs goes into `into` instead of the
// sinks (work on a helper thread, whose messages belong at a set place).
class LogHold {
  public:
    explicit LogHold(HeldLog& into);
    ~LogHold();
    LogHold(const LogHold&) = delete;
    LogHold& operator=(const LogHold&) = delete;

  private:
    HeldLog* previous_;
};

// Collects every message logged while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Errors() const { return errors_; }
    const std::vector<std::string>& Infos() const { return infos_; }
    // Errors and infos in logging order.
    std::vector<std::string> All() const;

    // Number of captured messages (both channels) equal to `text`.
    int Count(const std::string& text) const;
    int ErrorCount(const std::string& text) const;
    int InfoCount(const std::string& text) const;
    bool Has(const std::string& text) const { return Count(text) > 0; }
    void Clear();

  private:
    int sinkId_;
    std::vector<std::string> errors_;
    std::vector<std::string> infos_;
    std::vector<std::pair<LogLevel, std::string>> all_;
};

}  // namespace inlay

#pragma once
// Ends the program's event loop when the system asks the program to end (SIGTERM, SIGINT,
// SIGHUP), so that everything a normal exit tidies up (the statistics work file, the
// single-instance lock) is tidied up too.
//
// The handler itself only writes the signal's number into a socket pair, which is safe inside a
// signal handler; the event loop reads it and ends every running event loop, with no question
// asked. A second signal of the same kind ends the program at once, as if no handler were there.
#include <QObject>
#include <QSocketNotifier>
#include <csignal>
#include <memory>

namespace drimo::gui {

class QuitOnSignals : public QObject {
    Q_OBJECT
  public:
    explicit QuitOnSignals(QObject* parent = nullptr);
    ~QuitOnSignals() override;
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

    // False when the handlers could not be installed (the program then ends as before).
    bool installed() const { return notifier_ != nullptr; }
    // The signal that asked the program to end; 0 while none has.
    int received() const { return received_; }

  Q_SIGNALS:
    void endRequested(int signal);  // the event loops have been told to end

  private:
    void readSignal();

    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[3] = {};
    int received_ = 0;
};

// After the program has tidied up: ends it as `signal` would have ended it.
[[noreturn]] void EndAsSignalled(int signal);

}  // namespace drimo::gui

#include "app/widgets/EndSignals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace tonewell {
namespace {

// The handler may do next to nothing: it writes a byte into a pipe that the event loop
// watches.
int caughtPipe[2] = {-1, -1};

#ifdef Q_OS_UNIX
void Caught(int signal) {
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(caughtPipe[1], &byte, 1);
  errno = saved;
}
#endif

}  // namespace

void CatchEndSignals() {
#ifdef Q_OS_UNIX
  if (caughtPipe[0] >= 0 || ::pipe2(caughtPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = Caught;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
#endif
}

EndSignals::EndSignals(std::function<void()> end) : end_(std::move(end)) {
  if (caughtPipe[0] < 0) return;
  caught_ = std::make_unique<QSocketNotifier>(caughtPipe[0], QSocketNotifier::Read);
  connect(caught_.get(), &QSocketNotifier::activated, this, [this] {
#ifdef Q_OS_UNIX
    char bytes[16];
    while (::read(caughtPipe[0], bytes, sizeof bytes) > 0) {
    }
#endif
    end_();
  });
}

EndSignals::~EndSignals() = default;

}  // namespace tonewell

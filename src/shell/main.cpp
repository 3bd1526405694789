// Dugoutwise: prints the reports of a simulated baseball season.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/printer.h"
#include "console/terminal.h"
#include "data/program_exit.h"
#include "shell/session.h"

namespace {

// Ctrl-C or a termination signal: leave the terminal usable, then end as the
// signal would.
void on_signal(int signal_number) {
  ssize_t ignored = ::write(STDOUT_FILENO, dw::kTerminalRestore, sizeof dw::kTerminalRestore - 1);
  (void)ignored;
  ::_exit(128 + signal_number);
}

void install_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
  // A terminal that hangs up ends the input, which ends the program through
  // the exit sequence.
  ::signal(SIGHUP, SIG_IGN);
  // A screen that went away is no reason to stop printing.
  ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

int main() {
  std::string why;
  auto printer = dw::SpoolPrinter::open("prn", why);
  if (!printer) {
    std::printf("Cannot open printer prn: %s\n", why.c_str());
    return 1;
  }
  install_signal_handlers();
  int status = 0;
  {
    dw::TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
    dw::Session session(console, *printer);
    try {
      dw::run(session);
    } catch (const dw::ProgramExit& exit) {
      status = exit.status;
    }
  }
  printer->close();
  if (!printer->error().empty()) {
    std::printf("Cannot write printer prn: %s\n", printer->error().c_str());
    if (status == 0) status = 1;
  }
  return status;
}

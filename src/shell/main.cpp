// Dugoutwise: prints the reports of a simulated baseball season.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/printer.h"
#include "console/signals.h"
#include "console/terminal.h"
#include "data/program_exit.h"
#include "shell/session.h"

int main() {
  std::string why;
  auto printer = dw::SpoolPrinter::open("prn", why);
  if (!printer) {
    std::printf("Cannot open printer prn: %s\n", why.c_str());
    return 1;
  }
  dw::ignore_hangup_and_broken_pipe();
  int status = 0;
  {
    // Ctrl-C, SIGTERM, Ctrl-Z and resizes are the console's to answer.
    dw::TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
    dw::Session session(console, *printer);
    try {
      dw::run(session);
    } catch (const dw::ProgramExit& exit) {
      status = exit.status;
    }
    printer->close();
    if (!printer->error().empty() && status == 0) status = 1;
    console.finish(status);
  }
  if (!printer->error().empty()) std::printf("Cannot write printer prn: %s\n", printer->error().c_str());
  return status;
}

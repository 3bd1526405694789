// Every injured player of every team of both leagues.
#include "models/catalogue.h"
#include "reports/printed.h"

namespace dw {

namespace {

void print_disabled_lines(const std::vector<models::InjuredRow>& rows, PrinterStream& out) {
  for (const models::InjuredRow& row : rows)
    report_printf(out, "           %-12s%-8s %-14s %3d Days\n", printer_text(row.name.first),
                  printer_text(row.name.second), printer_text(row.team_name),
                  row.days);
}

}  // namespace

// A list that a team's load ended keeps what it holds, and has no closing
// form feed.
void catalogue::Injuries::print(const models::DisabledList& list, PrinterStream& out) {
  report_printf(out, "%s", kEscCondensed);
  report_printf(out, "\t   Disabled List for all teams\n");
  report_printf(out, "\t   Name                 Team            Days Remaining\n");
  print_disabled_lines(list.rows, out);
  if (list.loaded) report_printf(out, "\f");
}

}  // namespace dw

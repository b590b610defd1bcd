/*
 * Prefixes each line and hands it to the callback set at that moment.
 */
#include "platform/yasio/print.h"

namespace tamrik::yasio {

Printer globalPrint;

void Printer::Write(int level, const std::string& line) const {
  // A local copy, as `Set` may run meanwhile.
  yasio_print_fn print = _own.load();
  if (!print) print = _global.load();
  if (print) print(level, ("yasio: " + line).c_str());
}

}  // namespace tamrik::yasio

// norvale [options] [FILE.lsp ...]: the stand-in host's AutoLISP console.
#include <clocale>
#include <iostream>

#include "options.h"
#include "process_setup.h"
#include "session.h"

int main(int argc, char** argv) {
  // Texts follow the user's character set; numbers never follow the locale.
  std::setlocale(LC_CTYPE, "");
  console::prepareProcess(argc, argv);
  console::ParsedOptions parsed = console::parseOptions(argc, argv, std::cout, std::cerr);
  if (!parsed.run) return parsed.exitStatus;
  console::Session session(std::move(parsed.options));
  return session.run();
}

// The options read with CLI11: their names, help texts and checks, file names taken in UTF-8,
// and the message and status a bad command line gets.
#include "options.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <ostream>

#include "process_setup.h"

namespace console {
namespace {

// An existing file, named in UTF-8 on every platform.
CLI::Validator existingFile() {
#if defined(_WIN32)
  return CLI::Validator(
      [](std::string& name) -> std::string {
        std::error_code ignored;
        std::filesystem::path path = argumentPath(name);
        if (!std::filesystem::exists(path, ignored)) return "File does not exist: " + name;
        if (std::filesystem::is_directory(path, ignored))
          return "File is actually a directory: " + name;
        return std::string();
      },
      "");
#else
  return CLI::Validator(CLI::ExistingFile).description("");
#endif
}

// Descriptions are wrapped by hand to fit 80 columns beside the names.
void addOptions(CLI::App& app, ConsoleOptions& o) {
  app.add_option("FILE.lsp", o.files, "AutoLISP files to evaluate, in order")
      ->check(existingFile())
      ->type_name("");
  app.add_option("-e,--eval", o.expressions,
                 "Evaluate EXPR after the files\n(repeatable, in order)")
      ->option_text("EXPR")
      ->allow_extra_args(false)  // one expression per -e; what follows is a file
      ->take_all();
  app.add_option("--script", o.scriptPath,
                 "Run a host script after the files and -e: commands,\n"
                 "LISP forms and the answers to their prompts")
      ->check(existingFile())
      ->option_text("FILE.scr");
  app.add_option("--module", o.modulePath,
                 "Module to load\n(default: norvale.arx beside the console)")
      ->option_text("PATH");
  // Refused together with --module after parsing: CLI11 would print the
  // exclusion in the flag's help line.
  app.add_flag("--no-module", o.noModule, "Load no module");
  app.add_option("--catalog", o.catalogDir,
                 "Folder of the module's lang.msg, set in m_adir\n"
                 "before the forms run (default: the module's folder)")
      ->check(CLI::Validator(CLI::ExistingDirectory).description(""))
      ->option_text("DIR");
  app.add_option("--transcript", o.transcriptPath, "Write one JSON line per top-level form to FILE")
      ->option_text("FILE");
  app.add_option("--open", o.openPath, "Open this DXF drawing first\n(default: a new drawing)")
      ->check(existingFile())
      ->option_text("FILE.dxf");
  app.add_option("--save", o.savePath, "Save the drawing as ASCII DXF when done")
      ->option_text("FILE.dxf");
  app.add_option("--svg", o.svgPath, "Write a picture of the drawing as SVG when done")
      ->option_text("FILE");
  app.add_option("--png", o.pngPath, "Write a picture of the drawing as PNG when done")
      ->option_text("FILE");
  app.add_option("--entmake-log", o.entMakeLogPath,
                 "Write one JSON line per entity the module makes,\nwith its list and status")
      ->option_text("FILE");
}

}  // namespace

ParsedOptions parseOptions(int argc, const char* const* argv, std::ostream& out,
                           std::ostream& err) {
  ParsedOptions parsed;
  CLI::App app(
      "The stand-in CAD host's AutoLISP command line. Loads the Norvale module,\n"
      "then evaluates the files and the -e expressions; with neither, reads\n"
      "forms from standard input, with line editing and history at a terminal\n"
      "(leave with (exit), (quit) or Ctrl-D; Ctrl-C cancels a form).\n"
      "Exit status: 0 when every form evaluated without error, 1 otherwise,\n"
      "2 for bad options.",
      "norvale");
  // A path such as /data/plan.lsp is a file, never an option, on every
  // platform.
  app.allow_windows_style_options(false);
  addOptions(app, parsed.options);
  app.get_formatter()->column_width(26);
  try {
    app.parse(argc, argv);
    if (parsed.options.noModule && !parsed.options.modulePath.empty())
      throw CLI::ExcludesError("--no-module", "--module");
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    parsed.exitStatus = 0;
    return parsed;
  } catch (const CLI::ParseError& e) {
    err << "norvale: " << e.what() << "\nRun 'norvale --help' for the options.\n";
    parsed.exitStatus = 2;
    return parsed;
  }
  parsed.run = true;
  return parsed;
}

}  // namespace console

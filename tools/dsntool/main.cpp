// dsntool: design files on the command line.
//
//   dsntool roundtrip IN OUT                          read IN, write it to OUT
//   dsntool dump IN                                   list sheets and objects
//   dsntool nets IN                                   list the nets
//   dsntool render IN --sheet N --png OUT [--zoom Z]  draw sheet N into a PNG
//   dsntool print IN OUT [--paper WxH]                print every sheet into a PDF
//   dsntool simulate IN [--steps N | --ms T] [--state run|step|multistep]
//                       [--png OUT] [--tables] [--logs]
//                       [--frames | --frames-every]    run it headless
//                       [--module fake[:OPTIONS]]      with the fake module
//   dsntool [COMMAND ...] --help                      the usage and the forms
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/format.h"
#include "platform/text_convert.h"
#include "sdk/dsim_model.h"
#include "tools/dsntool/design_commands.h"
#include "tools/dsntool/simulate_command.h"

namespace {

constexpr const char* kUsage =
    "usage: dsntool roundtrip IN OUT\n"
    "       dsntool dump IN\n"
    "       dsntool nets IN\n"
    "       dsntool render IN --sheet N --png OUT [--zoom Z]\n"
    "       dsntool print IN OUT [--paper WxH]\n"
    "       dsntool simulate IN [--steps N | --ms T] [--state run|step|multistep]\n"
    "                        [--png OUT] [--tables] [--logs] [--frames | --frames-every]\n"
    "                        [--module fake[:OPTIONS]]\n"
    "       dsntool [COMMAND ...] --help\n"
    "Sheets are counted from 1; the zoom is device pixels per internal unit "
    "(1/5 mm), 1 by default. print writes the pages the program prints into the PDF OUT, on\n"
    "paper of W x H millimetres; by default on the paper the program's printing starts from:\n"
    "the paper of the design's page (A4 for a page of its own size), lying as the page lies.\n";

// Ends in the middle of the --module entry, so the list of the fake module's options has to be
// printed straight after it.
constexpr const char* kHelp =
    "\n"
    "simulate runs the design's first sheet headless with the models of the program's\n"
    "model folder for N steps or T milliseconds (1000 ms by default), then pauses it\n"
    "and prints the output pane's lines. A step is a cycle in which a model did work\n"
    "or took a pre-set record (though a model threw afterwards); with --state step,\n"
    "single steps are taken until N of them did so. No step runs after the N-th.\n"
    "When the models run out of work\n"
    "before N steps, the run ends there and standard error says how many\n"
    "ran; with a module, which can bring more work at any time, it waits up to 60 s\n"
    "for them. A model library that cannot be used, a model that throws and a model\n"
    "call that has not returned after 3 s are named on 状态 lines (the run goes on\n"
    "without the model, or ends at its time limit), and dsntool then exits with\n"
    "status 3; a wrong command line exits with 2, a design that cannot be read, a\n"
    "picture that cannot be written or last frames not drawn within 60 s with 1.\n"
    "The options:\n"
    "  --logs          the models' log lines, after their tab (运行 or 信息)\n"
    "  --tables        each simulated component's register, memory and instruction\n"
    "                  tables: REF NAME: N rows, then  ID \"NAME\" \"VALUE\" \"DESCRIPTION\"\n"
    "                  for each row the panes show (those before a row of id 0 or\n"
    "                  below -6, which ends the table)\n"
    "  --frames        each simulated component's last complete frame, the group\n"
    "                  drawing calls of its model in call order:\n"
    "                    REF frame: N calls\n"
    "                      GROUP DX DY PEN FILL [\"TEXT\"]\n"
    "                  GROUP is the symbol part drawn, DX and DY the offset the model\n"
    "                  passed (two decimals), PEN and FILL the colours it passed as six\n"
    "                  hex digits BBGGRR, as design files write colours, or - for none\n"
    "                  (a fill of no style is none), TEXT the text it passed, in UTF-8\n"
    "  --frames-every  the same listing for every frame a model completes, as it\n"
    "                  completes it, instead of only the last one\n"
    "  --png OUT       the sheet as the running view last showed it\n"
    "  --module fake[:OPTIONS]\n"
    "                  runs with the in-process fake remote module, which echoes the\n"
    "                  levels driven on its pins as the module's input records;\n"
    "                  OPTIONS, separated by commas:\n";

// Gives back the status for a wrong command line, so that a caller can report and leave in one
// return statement. The text goes to standard error and does not mix with a listing.
int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

int Help() {
  std::fputs(kUsage, stdout);
  std::fputs(kHelp, stdout);
  std::fputs(kFakeModuleOptionsHelp, stdout);
  return 0;
}

// A file name as the bytes given, whatever their character set.
std::wstring Path(const std::string& argument) { return platform::FileNameToWide(argument); }

// The render command's options after IN.
int RunRender(const std::vector<std::string>& args) {
  // 0 stands for a sheet not given, which works because only numbers from 1 up are accepted; an
  // empty `png` does the same for the picture.
  int sheet = 0;
  double zoom = 1;
  std::string png;
  // Options come in pairs after the command and IN. A last option without its value is not reached
  // by the loop and is caught by the even-count check below: "render IN --sheet 1 --png" has five
  // arguments and ends in the usage.
  for (size_t i = 2; i + 1 < args.size(); i += 2) {
    const std::string& option = args[i];
    const std::string& value = args[i + 1];
    if (option == "--sheet") {
      const auto number = platform::ParseIntegerStrict(value);
      // The range is checked before the cast to int. Whether the design has that many sheets is
      // known only once Render has opened it.
      if (!number || *number < 1 || *number > 100000) return Usage();
      sheet = static_cast<int>(*number);
    } else if (option == "--png") {
      png = value;
    } else if (option == "--zoom") {
      const auto factor = platform::ParseDoubleStrict(value);
      // Put as a negated range so that a value that is not a number, for which every comparison is
      // false, is refused as well.
      if (!factor || !(*factor > 0 && *factor <= 64)) return Usage();
      zoom = *factor;
    } else {
      return Usage();
    }
  }
  // Both --sheet and --png are required, in either order; when one is repeated, the last value
  // counts.
  if (args.size() % 2 != 0 || sheet == 0 || png.empty()) return Usage();
  return Render(Path(args[1]), sheet, png, zoom);
}

// The print command's options after IN and OUT.
int RunPrint(const std::vector<std::string>& args) {
  // The design's own page unless the paper is given.
  int width = 0;
  int height = 0;
  // The counts are exact: three arguments without a paper size, or five with --paper after OUT.
  // Any other number gives the usage.
  if (args.size() == 5 && args[3] == "--paper") {
    const std::string& paper = args[4];
    // Splits at the first lower-case x, so "210x297" gives a width of 210 and a height of 297.
    const size_t x = paper.find('x');
    if (x == std::string::npos) return Usage();
    const auto w = platform::ParseIntegerStrict(paper.substr(0, x));
    const auto h = platform::ParseIntegerStrict(paper.substr(x + 1));
    // Zero is refused here, which leaves 0 x 0 free to tell Print that no paper was given.
    if (!w || !h || *w < 1 || *h < 1 || *w > 10000 || *h > 10000) return Usage();
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
  } else if (args.size() != 3) {
    return Usage();
  }
  return Print(Path(args[1]), args[2], width, height);
}

// The simulate command's options after IN.
int RunSimulate(const std::vector<std::string>& args) {
  SimulateOptions options;
  // Flags are dealt with first and go on to the next argument. The options further down also take
  // the argument after them, moving the index twice: for "--steps 5 --logs", index 2 reads the 5
  // at index 3 and the loop goes on at 4.
  for (size_t i = 2; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "--tables") {
      options.tables = true;
      continue;
    }
    if (option == "--logs") {
      options.logs = true;
      continue;
    }
    if (option == "--frames" || option == "--frames-every") {
      (option == "--frames" ? options.frames : options.framesEvery) = true;
      continue;
    }
    // Everything that is not a flag needs a value, so an option standing last without one ends
    // here.
    if (i + 1 >= args.size()) return Usage();
    const std::string& value = args[++i];
    if (option == "--steps") {
      const auto number = platform::ParseIntegerStrict(value);
      // At least one step has to be asked for, whereas --ms below accepts 0 and goes up to
      // 86400000, the milliseconds of a day.
      if (!number || *number < 1 || *number > 1000000000) return Usage();
      options.steps = static_cast<uint64_t>(*number);
    } else if (option == "--ms") {
      const auto number = platform::ParseIntegerStrict(value);
      if (!number || *number < 0 || *number > 86400000) return Usage();
      options.milliseconds = static_cast<int32_t>(*number);
    } else if (option == "--state") {
      if (value == "run") {
        options.state = Running;
      } else if (value == "step") {
        options.state = SingleStep;
      } else if (value == "multistep") {
        options.state = MultiStep;
      } else {
        return Usage();
      }
    } else if (option == "--png") {
      options.png = value;
    } else if (option == "--module") {
      std::string error;
      // The choice has to exist before the parser can fill it in. When parsing fails, its own
      // message is printed in place of the usage, with the same status 2, and nothing is run.
      options.module.emplace();
      if (!ParseFakeModuleChoice(value, *options.module, error)) {
        std::fprintf(stderr, "dsntool: %s\n", error.c_str());
        return 2;
      }
    } else {
      return Usage();
    }
  }
  // Checked after the loop, so that the order in which the two limits were given makes no
  // difference. The two frame listings exclude each other in the same way.
  if (options.steps && options.milliseconds) return Usage();
  if (options.frames && options.framesEvery) return Usage();
  return Simulate(Path(args[1]), options);
}

}  // namespace

int main(int argc, char** argv) {
  // The program's name is left out, so args[0] is the command and args[1] its IN.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string_view command = args[0];
  // "--help" after a command asks for the help too.
  for (const std::string& arg : args) {
    // Searched ahead of the commands, so it wins wherever it stands. Otherwise "nets --help" would
    // have the right number of arguments and try to open a design called --help.
    if (arg == "--help") return Help();
  }
  // Commands without options need their exact number of arguments; a wrong number matches none of
  // these lines and falls through to the usage.
  if (command == "roundtrip" && args.size() == 3) return RoundTrip(Path(args[1]), Path(args[2]));
  if (command == "dump" && args.size() == 2) return Dump(Path(args[1]));
  if (command == "nets" && args.size() == 2) return Nets(Path(args[1]));
  // For the commands with options only a minimum is checked here. It guarantees the arguments that
  // the Run functions read without checking: args[1] for all three, and args[2] for print.
  if (command == "render" && args.size() >= 2) return RunRender(args);
  if (command == "print" && args.size() >= 3) return RunPrint(args);
  if (command == "simulate" && args.size() >= 2) return RunSimulate(args);
  return Usage();
}

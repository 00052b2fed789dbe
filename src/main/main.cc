// The entry point: start-up, the command line, the pipeline, and the
// last-resort report. The exit status is 0 on every path.
#include <exception>

#include "cmdline/options.h"
#include "cmdline/run_settings.h"
#include "console/console.h"
#include "main/failure_report.h"
#include "main/pipeline.h"
#include "system/process.h"

int main(int argc, char** argv) {
  using namespace brlform;
  try {
    InitProcess(argc, argv);
    ConsoleInit();
    SetRawOutput(false);
    SetProcessedInput(true);
    StartUp();
    if (EvaluateCommandLine(RunSettings())) {
      ProcessFiles(RunSettings());
    }
  } catch (const std::exception& failure) {
    ReportFailure(failure);
  }
  return 0;
}

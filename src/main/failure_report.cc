// Class names and messages of the failures the last-resort report can meet.
#include "main/failure_report.h"

#include <new>

#include "console/console.h"
#include "console/printable_text.h"
#include "documents/load_error.h"
#include "system/file_services.h"
#include "system/native_string.h"
#include "system/sound.h"

namespace brlform {

std::u16string FailureReportLine(const std::exception& failure) {
  std::u16string name = u"Exception";
  std::u16string message = FromNativeString(failure.what());
  if (dynamic_cast<const EInOutError*>(&failure) != nullptr) {
    name = u"EInOutError";
  } else if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
    name = u"EOutOfMemory";
    message = u"Zu wenig Arbeitsspeicher";
  } else if (dynamic_cast<const EFileError*>(&failure) != nullptr) {
    name = u"EFileError";
  } else if (dynamic_cast<const ELoadError*>(&failure) != nullptr) {
    name = u"ELoadError";
  }
  // The message may name a file.
  return name + u": " + PrintableName(message);
}

void ReportFailure(const std::exception& failure) {
  try {
    ErrorBeep();
    ConWriteLn(u"");
    ConWriteLn(FailureReportLine(failure));
  } catch (const std::exception&) {
    // The console itself refuses writes: there is no one left to tell.
  }
}

}  // namespace brlform

// The last-resort report of a failure that escaped everything else.
#ifndef BRLFORM_MAIN_FAILURE_REPORT_H_
#define BRLFORM_MAIN_FAILURE_REPORT_H_

#include <exception>
#include <string>

namespace brlform {

// The report line: the failure's class name, ": " and its message.
std::u16string FailureReportLine(const std::exception& failure);

// Sounds the error beep and writes an empty line (which also ends a progress
// line left open) and the report line. A console that refuses even this
// leaves nothing more to try: that failure is swallowed.
void ReportFailure(const std::exception& failure);

}  // namespace brlform

#endif  // BRLFORM_MAIN_FAILURE_REPORT_H_

// The format stage.
#include "layout/format_stage.h"

namespace brlform {

bool FormatText(const TFormatJob& job, const LayoutSettings& settings) {
  return job.Input.HasText() && LayoutSettingsValid(settings);
}

}  // namespace brlform

// The process-wide run settings.
#include "cmdline/run_settings.h"

namespace brlform {

TRunSettings& RunSettings() {
  static TRunSettings settings;
  return settings;
}

}  // namespace brlform

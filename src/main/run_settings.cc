// The process-wide run settings.
#include "main/run_settings.h"

namespace brlform {

TRunSettings& RunSettings() {
  static TRunSettings settings;
  return settings;
}

}  // namespace brlform

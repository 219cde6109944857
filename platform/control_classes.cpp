// The standard controls the core supplies.
#include "platform/predefined_classes.h"

namespace tubrix_platform {

void registerCoreControlClasses() {}

}  // namespace tubrix_platform

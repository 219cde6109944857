// String table entries of the About dialog: 19 the licence, 20 the contact.
#include "platform/resource_registry.h"
#include "resources/program_resources.h"

namespace {

// This array and the next have static storage, so the pointers handed to registerResource stay
// valid for the whole run.
const char licenceText[] =
    "This program is provided as is, without warranty of any kind. Check every template against the "
    "work before cutting: the maker accepts no liability for material cut from a printed template.";
const char contactText[] = "Questions and reports: see the Online Support page in the Help menu.";

}  // namespace

void resources_register_strings()
{
    using namespace tubrix_platform;
    // MAKEINTRESOURCE carries the number in the pointer value, so 19 and 20 are numeric ids, not
    // the addresses of names.
    registerResource(nullptr, ResourceKind::String, ResourceId::of(MAKEINTRESOURCE(19)), licenceText);
    registerResource(nullptr, ResourceKind::String, ResourceId::of(MAKEINTRESOURCE(20)), contactText);
}

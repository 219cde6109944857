// A text handed to a posted message outlives its sender: the poster makes an
// owned copy, the window that handles the message releases it.
#pragma once

#include "platform/wintypes.h"

LPARAM posted_text_copy(const char* text);
const char* posted_text(LPARAM copy);
void posted_text_release(LPARAM copy);

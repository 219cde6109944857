// Input held back while the program computes at length on the UI thread and
// looks for Esc (PeekEscapeKey): delivered, in order, when the layer next
// takes in the window system's events for the message loop.
#pragma once

namespace tubrix_platform {

void releaseHeldInput();

}  // namespace tubrix_platform

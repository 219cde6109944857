// Input routing between the Qt widgets and the message queue.
#pragma once

#include "platform/window/internal_window.h"

#include <Qt>

namespace tubrix_platform {

// Qt moved its focus to a widget of this window (a click, window activation).
void focusArrivedFromQt(HWND hwnd);
// The pointer left the widget of this window.
void mouseLeftWindow(HWND hwnd);
void noteModifiers(Qt::KeyboardModifiers modifiers);
void noteButtons(Qt::MouseButtons buttons);
// Sends WM_MOUSEACTIVATE for a button press; false when the answer eats the click.
bool mouseActivate(HWND hwnd, UINT downMessage);
void postMouseMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void postKeyMessage(HWND hwnd, bool down, int virtualKey, DWORD character, bool repeat);
// True while replayKey() delivers an event (the filter lets it pass).
bool replayingInput();

}  // namespace tubrix_platform

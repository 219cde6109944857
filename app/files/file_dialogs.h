// The common file dialogs through which the commands ask for a file name.
// Each empties result (PATH_BUFFER_SIZE bytes) first and returns nonzero when
// the user chose a file, whose full path is then in result; 0 when cancelled.
// initialFolder empty: the dialog's own default folder.
#pragma once

#include "platform/win.h"

int choose_dxffile(HWND owner, const char* initialFolder, char* result);
int choose_csvfile(HWND owner, const char* initialFolder, char* result);
int choose_imagefile(HWND owner, const char* initialFolder, char* result);
int choose_settingsfile_save(HWND owner, const char* initialFolder, char* result);
int choose_settingsfile_open(HWND owner, const char* initialFolder, char* result);
int choose_jointfile_save(HWND owner, const char* initialFolder, char* result, const char* title);
int choose_jointfile_open(HWND owner, const char* initialFolder, char* result);
int choose_schedulefile(HWND owner, const char* initialFolder, char* result);

// Registration of the program as the opener of its joint and project files
// (the "/install" run): the extension key, the ProgID "tubrix_file" with its
// type name, open command and icon, under HKEY_CLASSES_ROOT. The desktop
// learns of it through the change notice.
#pragma once

#include <string>

// 0 the extension opens with this program; 1 no extension key or value;
// 2 no open command; 3 a command too short to name a program; 4 another
// program path; 5 the extension belongs to another file type. The program
// path compared is the canonical path of the running program file, so a
// start by a relative path does not re-register every time.
int association_check(const char* extension);
// The same against a given program path (compared exactly, case-sensitive).
int association_check_for(const char* extension, const std::string& programPath);

// 0 done; 1 the extension key or its value, 2 the ProgID key or its type
// name, 3 the open command or icon key or value could not be written, or the
// program path is longer than 259 characters (then nothing is written). The
// change notice goes out only when everything was written.
int association_register(const char* extension);
int association_register_for(const char* extension, const std::string& programPath);

// The "/install" run: registers unless the check finds this program's
// registration already; the result of the check (0) or of the registration.
int association_install(const char* extension);

// The open command: the program path in double quotes, a blank, "%1" in quotes.
std::string association_command(const std::string& programPath);

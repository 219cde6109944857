// Filling the module table at start-up: the built-in classes in New Joint
// order, then the variants of every module library "mod_*.so" in the
// "modules" folder beside the program.
#pragma once

#include "app/host/module_table.h"

// The library name ending; the whole ending must match exactly, lower case.
inline constexpr const char* MODULE_LIBRARY_SUFFIX = ".so";

void modules_register();
// Registers the variants of one library of the modules folder, given by its
// plain file name; returns the number of records appended. A variant whose
// class is already in the table takes that record's slot instead.
int modules_loadexternal(const char* fileName);
// Releases and deletes every record (end of the run).
void modules_release();

// The record of a class key; null when no record has it.
JointModule* module_by_class(const char* className);

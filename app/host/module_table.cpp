/*
 * Defines the module table, initially all null, and its count.
 */
#include "app/host/module_table.h"

JointModule* moduleTable[MODULE_TABLE_SIZE] = {};
int moduleCount = 0;

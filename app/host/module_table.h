// The module table: one record per module class in New Joint menu order,
// followed by a null entry. A record's index is the module index a joint
// keeps. At most MODULE_TABLE_SIZE - 1 records, so the null entry always fits.
#pragma once

#include "app/host/joint_module.h"

inline constexpr int MODULE_TABLE_SIZE = 50;

extern JointModule* moduleTable[MODULE_TABLE_SIZE];
// Records in the table; moduleTable[moduleCount] is null.
extern int moduleCount;

// Registering a test joint's module in the module table, for the test
// joints of the tests that run the whole program.
#pragma once

#include "app/host/joint_module.h"
#include "app/joint/joint_window.h"

// Puts record in the highest free slot of the module table (the last entry
// stays free) and points joint at that slot and at dialog; returns the slot.
// Throws std::runtime_error when the table is full.
int claim_module_slot(JointModule* record, JointWindow* joint, HWND dialog);

// Deletes the joint's shapes, leaving null entries; done while the module can
// still be reached.
void delete_joint_shapes(JointWindow* joint);

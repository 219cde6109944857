// The layout flags the print, report and DXF commands set a component up
// with: the seam wrapped near zero, the full diameter when the setting asks
// for it, and the plate flag for a plate component.
#pragma once

class JointWindow;

int print_layoutflags(JointWindow* joint, int component);

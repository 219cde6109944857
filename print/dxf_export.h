// Writes the templates of one component of a joint as a DXF file: the print
// layout of the component draws into a DxfOutput with the export's six layers
// and two line types, and the drawing is saved to the path.
#pragma once

class JointWindow;

inline constexpr int DXF_EXPORT_WRITTEN = 0;
inline constexpr int DXF_EXPORT_NOTHING = 1;  // nothing to print: no file written
inline constexpr int DXF_EXPORT_FAILED = 2;   // the file could not be written: none left

// The component's DXF file at path, after its print lines were declared; one
// of the results above. A point range error of the drawing passes through to
// the command, which lists it.
int dxfexport_savefile(JointWindow* joint, int component, const char* path);

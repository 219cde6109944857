// The solid wall of one pipe or cone component, built into the scene mesh of
// the component's number from the component's render views.
#pragma once

struct CutPoint;
class JointFace;

// How the caller's end position is used.
inline constexpr int EM_EXTEND = 0;  // the computed end, moved out to the caller's when further out
inline constexpr int EM_FIXED = 1;   // exactly the caller's end
inline constexpr int EM_CLAMP = 2;   // fixed, and cut lines beyond the end are pulled back onto it

// flags bit 0: axis and ends from the component's own surface, mapped in its own frame.
inline constexpr int BP_OWNFRAME = 0x01;

// reserved is not read (the modules pass their build message's wParam);
// offset (or null) moves every wall vertex; lowEnd and highEnd are the
// caller's axial ends and receive the ends used. Always 0.
int model3d_buildpart(JointFace* joint, int reserved, int component, int steps, const CutPoint* offset,
                      float* lowEnd, float* highEnd, int lowMode, int highMode, int flags);

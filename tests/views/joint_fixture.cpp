// The table-driven test joint of the geometry tests, built into this
// executable too: classification reads surfaces through a joint.
#include "geometry/module_slot.cpp"
#include "geometry/test_joint.cpp"

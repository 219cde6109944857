// The started program with its test module, built into this executable too.
#include "app/frame_fixture.cpp"

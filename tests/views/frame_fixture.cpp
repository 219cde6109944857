// The started program with its test module, built into this executable too.
#include "app/shell/frame_fixture.cpp"

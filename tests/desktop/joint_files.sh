# Joint files the desktop cases and the desktop benchmark open: sourced by
# tests/desktop/desktop_session.sh and tests/benchmarks/desktop_benchmark.sh.

# write_miter FILE OD [WALL]: a miter of two equal pipes at 120 degrees.
write_miter() {
    cat >"$1" <<JOINT
<tubrix version="1.0" numjoints="1">
<joint class="miter" version="1.0">
  <JointName>Miter Joint</JointName>
  <MainOD>$2</MainOD>
  <MainThick>${3:-0.5}</MainThick>
  <PrimaryBevel>bevelcut</PrimaryBevel>
  <Theta>120</Theta>
  <Units>in</Units>
</joint>
</tubrix>
JOINT
}

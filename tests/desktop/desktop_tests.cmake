# The program itself on a private X server with a window manager, driven as
# a user drives it (tests/desktop/desktop_session.sh). One case per script;
# a new case is a new <name>_test.sh beside the others. Label: desktop.
file(GLOB desktop_cases CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.sh)
foreach(script ${desktop_cases})
  get_filename_component(case ${script} NAME_WE)
  string(REGEX REPLACE "_test$" "" case ${case})
  add_test(NAME Desktop.${case} COMMAND bash ${script})
  # Each wait of a case has a bound of its own; the timeout only catches what
  # they miss. 77: a desktop tool is missing (./test.sh installs them).
  # One at a time: each starts an X server of its own, and servers started
  # at once race for a display.
  set_tests_properties(Desktop.${case} PROPERTIES LABELS desktop TIMEOUT 300 SKIP_RETURN_CODE 77 RESOURCE_LOCK desktop_display
                       ENVIRONMENT "TUBRIX_PROGRAM=$<TARGET_FILE:tubrix>")
endforeach()

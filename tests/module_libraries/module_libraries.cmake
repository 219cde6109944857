# Tiny module libraries the app and shell tests load. They land in "modules/" beside the
# test executables, which is where the program looks for its libraries.
function(test_module_library name)
  add_library(${name} MODULE ${CMAKE_CURRENT_LIST_DIR}/test_module.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/modules)
  add_dependencies(test_app ${name})
  add_dependencies(test_shell ${name})
endfunction()

test_module_library(mod_test_full)
test_module_library(mod_test_nodlg TEST_MODULE_WITHOUT_GETDLG)
test_module_library(mod_test_partial TEST_MODULE_WITHOUT_MAPTO3D)
test_module_library(mod_test_num_zero TEST_MODULE_NUM=0)
test_module_library(mod_test_num_negative TEST_MODULE_NUM=-3)
test_module_library(mod_test_num_word TEST_MODULE_NUM=many)

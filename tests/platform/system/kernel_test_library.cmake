# The module library the kernel tests load. Its source ends in .cc so the
# folder's test executable does not take it in.
add_library(tubrix_mod_sample MODULE ${CMAKE_CURRENT_LIST_DIR}/kernel_test_library/mod_sample.cc)
target_include_directories(tubrix_mod_sample PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(tubrix_mod_sample PROPERTIES PREFIX "" OUTPUT_NAME "mod_sample" SUFFIX ".so"
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test_modules)
add_dependencies(test_platform tubrix_mod_sample)
target_compile_definitions(test_platform PRIVATE
  TUBRIX_TEST_MODULE="$<TARGET_FILE:tubrix_mod_sample>")

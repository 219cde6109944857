# tubrix_library(<name> [ROOMS <subfolders...>] [DEPS <libs...>])
# Builds every .cpp directly in the calling folder (and in each of ROOMS)
# into a static library <name>, public include root = the source tree root.
# DEPS names only libraries lower in the stack (CONTRIBUTING.md), so the link
# line needs no library twice.
function(tubrix_library name)
  cmake_parse_arguments(ARG "" "" "ROOMS;DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(room ${ARG_ROOMS})
    file(GLOB room_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${room}/*.cpp)
    list(APPEND sources ${room_sources})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet.\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY TUBRIX_LIBRARIES ${name})
endfunction()

# tubrix_tests(<folder> LIBS <libs...> [PLAIN_MAIN])
# One GoogleTest executable per test folder (tests/<folder>), labelled with
# the folder's first path element so `ctest -L geometry` runs that folder.
# PLAIN_MAIN takes GoogleTest's own main instead of platform_testing's, for
# folders whose code runs without the platform.
function(tubrix_tests folder)
  cmake_parse_arguments(ARG "PLAIN_MAIN" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" exe "test_${folder}")
  string(REGEX REPLACE "/.*" "" label "${folder}")
  add_executable(${exe} ${sources})
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_PLAIN_MAIN)
    set(main GTest::gtest_main)
  else()
    set(main platform_testing)
  endif()
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} ${main} GTest::gtest GTest::gmock)
  gtest_discover_tests(${exe}
    PROPERTIES LABELS ${label} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Helpers that give every folder the same shape: one library target made of
# the folder's sources, and one GoogleTest binary made of its *_test.cpp files.
#
#   mrv_folder_library(NAME [SHARED] [LIBS libs...] [EXCLUDE regex])
#   mrv_folder_tests(NAME [LIBRARY target] [LIBS libs...])  (LIBRARY: the
#       library the tests link when it is not named NAME)
#
# Test suites whose name starts with Gl need OpenGL, those starting with X11
# need an X server; they carry the CTest labels gl and x11. X11 suites run
# alone: they inject input through the shared test server. Suites starting
# with Large write files of gigabytes; they carry the label large.

function(mrv_folder_sources out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  set(${out} ${all} PARENT_SCOPE)
endfunction()

function(mrv_folder_library name)
  cmake_parse_arguments(ARG "SHARED;MODULE" "EXCLUDE" "LIBS" ${ARGN})
  mrv_folder_sources(all)
  list(FILTER all EXCLUDE REGEX "(_test|_fuzz|_bench)\\.(cpp|c)$")
  list(FILTER all EXCLUDE REGEX "/(testkit|fuzz|tools)/")
  if(ARG_EXCLUDE)
    list(FILTER all EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT all)  # a folder whose first sources are still to come
    set(all ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${all} "// no sources yet\n")
  endif()
  if(ARG_SHARED)
    add_library(${name} SHARED ${all})
  elseif(ARG_MODULE)
    add_library(${name} MODULE ${all})
  else()
    add_library(${name} STATIC ${all})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

function(mrv_folder_tests name)
  if(NOT MAREVIA_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "LIBRARY" "LIBS" ${ARGN})
  if(NOT ARG_LIBRARY)
    set(ARG_LIBRARY ${name})
  endif()
  mrv_folder_sources(all)
  list(FILTER all INCLUDE REGEX "_test\\.(cpp|c)$")
  if(NOT all)
    return()
  endif()
  add_executable(${name}_tests ${all})
  target_link_libraries(${name}_tests PRIVATE ${ARG_LIBRARY} ${ARG_LIBS}
                        GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name}_tests PRIVATE
      MAREVIA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      MAREVIA_STAGE_DIR="${MAREVIA_STAGE_DIR}"
      MAREVIA_DATA_ROOT="${MAREVIA_DATA_ROOT}"
      MAREVIA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(common WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
              DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  gtest_discover_tests(${name}_tests ${common}
      TEST_FILTER "-Gl*:X11*:Large*" TEST_LIST ${name}_plain)
  gtest_discover_tests(${name}_tests ${common}
      TEST_FILTER "Gl*" TEST_LIST ${name}_gl PROPERTIES LABELS gl)
  gtest_discover_tests(${name}_tests ${common}
      TEST_FILTER "X11*" TEST_LIST ${name}_x11 PROPERTIES LABELS x11 RUN_SERIAL TRUE)
  gtest_discover_tests(${name}_tests ${common}
      TEST_FILTER "Large*" TEST_LIST ${name}_large PROPERTIES LABELS large RUN_SERIAL TRUE)
endfunction()

# Copies files into the staged program folder at build time:
#   mrv_stage_files(DEST <folder below the stage dir> FILES f1 f2 ...)
# The stage dir is the program folder; its data/ folder is the data root.
function(mrv_stage_files)
  cmake_parse_arguments(ARG "" "DEST" "FILES" ${ARGN})
  set(outs)
  foreach(f ${ARG_FILES})
    get_filename_component(name ${f} NAME)
    set(out ${MAREVIA_STAGE_DIR}/${ARG_DEST}/${name})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${MAREVIA_STAGE_DIR}/${ARG_DEST}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${out}
      DEPENDS ${f} VERBATIM)
    list(APPEND outs ${out})
  endforeach()
  # (A variable named n would read as the false constant N in if().)
  get_property(count GLOBAL PROPERTY MRV_STAGE_COUNTER)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR count "${count} + 1")
  set_property(GLOBAL PROPERTY MRV_STAGE_COUNTER ${count})
  add_custom_target(mrv_stage_${count} ALL DEPENDS ${outs})
endfunction()

# libFuzzer targets of the readers of outside files, in clang builds only
# (tools/fuzz configures one in build-fuzz, builds the target `fuzzers` and
# runs each fuzzer from its seeds).
#
#   mrv_fuzz_objects(NAME SOURCES files... [LIBS libs...])
#       Sources compiled once with the fuzzers' coverage and sanitizers, for
#       several fuzzers to share. What they call beneath is linked from LIBS,
#       uninstrumented.
#   mrv_fuzzer(NAME SOURCES files... [LIBS libs...]
#              [SEEDS target args...] [SEED_DIR folder] [OPTIONS options...])
#       One fuzzer made of the named sources. SEEDS names a program that
#       writes seed files into the folder given as its last argument;
#       SEED_DIR a folder of committed seed files; OPTIONS are libFuzzer's.
#       tools/fuzz finds it through <build>/fuzzers/NAME.txt.
#
# Every fuzzer names its sources: a fuzzer that takes a folder's files by a
# pattern links whatever the folder gains, and stops linking when a new file
# needs more of the program.
include_guard(GLOBAL)

# (Functions, not variables: the file is read once, and variables would
# reach only the folder that read it.)
function(mrv_fuzz_flags target scope)
  target_compile_options(${target} ${scope} -fsanitize=fuzzer-no-link,address,undefined
                         -fno-sanitize-recover=all -fno-omit-frame-pointer)
endfunction()

if(NOT TARGET fuzzers)
  add_custom_target(fuzzers)
endif()

function(mrv_fuzz_objects name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  mrv_fuzz_flags(${name} PUBLIC)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

function(mrv_fuzzer name)
  cmake_parse_arguments(ARG "" "SEED_DIR" "SOURCES;LIBS;SEEDS;OPTIONS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  mrv_fuzz_flags(${name} PRIVATE)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  add_dependencies(fuzzers ${name})
  set(seeds "")
  if(ARG_SEEDS)
    list(POP_FRONT ARG_SEEDS seed_tool)
    add_dependencies(fuzzers ${seed_tool})
    string(JOIN " " seeds "$<TARGET_FILE:${seed_tool}>" ${ARG_SEEDS})
  endif()
  string(JOIN " " options ${ARG_OPTIONS})
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzzers/${name}.txt CONTENT
"fuzzer=$<TARGET_FILE:${name}>
seeds=${seeds}
seed_dir=${ARG_SEED_DIR}
options=${options}
")
endfunction()

# The stage's manifest (MANIFEST.tsv beside the program): written after every
# other target of the build, each staged file with the tool and the sources
# that made it (data/manifest_rules.tsv), every source credited in
# data/CREDITS. The build fails when a staged file has no row.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(MRV_MANIFEST_TOOL ${PROJECT_SOURCE_DIR}/tools/manifest/make_manifest.py)
set(MRV_MANIFEST_ARGS ${MAREVIA_STAGE_DIR} ${PROJECT_SOURCE_DIR}/data/manifest_rules.tsv
                      ${PROJECT_SOURCE_DIR}/data/CREDITS)
add_custom_target(stage_manifest ALL
  COMMAND ${Python3_EXECUTABLE} ${MRV_MANIFEST_TOOL} ${MRV_MANIFEST_ARGS} ${MAREVIA_STAGE_DIR}/MANIFEST.tsv
  COMMENT "Writing the stage's manifest"
  VERBATIM)

function(mrv_targets_below folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder ${subfolders})
    mrv_targets_below(${subfolder} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

mrv_targets_below(${PROJECT_SOURCE_DIR} every_target)
foreach(target ${every_target})
  get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
  get_target_property(type ${target} TYPE)
  if(NOT target STREQUAL "stage_manifest" AND NOT excluded AND NOT type STREQUAL "INTERFACE_LIBRARY")
    add_dependencies(stage_manifest ${target})
  endif()
endforeach()

if(MAREVIA_TESTS)
  # The manifest still lists every staged file, and only those, after the
  # tests of the build have run beside the stage.
  add_test(NAME StageManifestListsEveryStagedFile
           COMMAND ${Python3_EXECUTABLE} ${MRV_MANIFEST_TOOL} ${MRV_MANIFEST_ARGS} --check
                   ${MAREVIA_STAGE_DIR}/MANIFEST.tsv)
endif()

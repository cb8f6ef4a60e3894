# Fixtures of the gui tests, made by our own scripts: the fonts of the font
# list and chooser tests (with Debian's python3-fonttools) and the expected
# colour conversions of the colour requester. Debian's interpreter is the one
# its packages install into.
find_program(MRV_FIXTURE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT MRV_FIXTURE_PYTHON)
  find_program(MRV_FIXTURE_PYTHON python3 REQUIRED)
endif()
set(MRV_FIXTURE_DIR ${CMAKE_BINARY_DIR}/fixtures)
set(font_script ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/make_test_fonts.py)
set(hsv_script ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/make_hsv_cases.py)
add_custom_command(
  OUTPUT ${MRV_FIXTURE_DIR}/fonts.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MRV_FIXTURE_DIR}
  COMMAND ${MRV_FIXTURE_PYTHON} ${font_script} ${MRV_FIXTURE_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E touch ${MRV_FIXTURE_DIR}/fonts.stamp
  DEPENDS ${font_script}
  COMMENT "Making the fixture fonts")
add_custom_command(
  OUTPUT ${MRV_FIXTURE_DIR}/hsv_cases.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MRV_FIXTURE_DIR}
  COMMAND ${MRV_FIXTURE_PYTHON} ${hsv_script} ${MRV_FIXTURE_DIR}/hsv_cases.txt
  DEPENDS ${hsv_script}
  COMMENT "Working out the colour conversion cases")
add_custom_target(test_fixtures ALL
  DEPENDS ${MRV_FIXTURE_DIR}/fonts.stamp ${MRV_FIXTURE_DIR}/hsv_cases.txt)
if(TARGET gui_tests)
  add_dependencies(gui_tests test_fixtures)
endif()

# The manuals the Help button opens, beside the program: a short guide of
# ours in German, French and English, typeset by groff (Debian's groff).
find_program(MRV_GROFF groff)
if(MRV_GROFF)
  set(manuals)
  foreach(language GE FR EN)
    set(manual "${MAREVIA_STAGE_DIR}/Marevia 9_${language}.pdf")
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/manual/manual_${language}.ms)
    add_custom_command(
      OUTPUT ${manual}
      COMMAND ${CMAKE_COMMAND} -DGROFF=${MRV_GROFF} -DSOURCE=${source} -DMANUAL=${manual} -P
              ${CMAKE_CURRENT_SOURCE_DIR}/manual/typeset.cmake
      DEPENDS ${source} ${CMAKE_CURRENT_SOURCE_DIR}/manual/typeset.cmake
      COMMENT "Typesetting the ${language} manual"
      VERBATIM)
    list(APPEND manuals ${manual})
  endforeach()
  add_custom_target(manuals ALL DEPENDS ${manuals})
else()
  message(WARNING "groff is missing: the program will have no manuals")
endif()

# Writes the C++ table of the country names from the committed data file:
#   cmake -DIN=country_names.tsv -DOUT=country_name_table.cpp -P gen_country_table.cmake
file(STRINGS ${IN} lines ENCODING UTF-8)
set(rows "")
set(index 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  if(line MATCHES ";")
    message(FATAL_ERROR "${IN}: row ${index} holds a semicolon")
  endif()
  string(REPLACE "\t" ";" fields "${line}")
  list(LENGTH fields count)
  if(NOT count EQUAL 3)
    message(FATAL_ERROR "${IN}: row ${index} has ${count} fields: ${line}")
  endif()
  list(GET fields 0 english)
  list(GET fields 1 german)
  list(GET fields 2 code)
  if("${english}${german}" MATCHES "[\"\\\\]")
    message(FATAL_ERROR "${IN}: row ${index} holds a quote or backslash")
  endif()
  string(APPEND rows "    {u\"${english}\", u\"${german}\"},  // ${index} ${code}\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUT}.tmp
"// Generated from data/places/country_names.tsv: do not edit.
#include \"maps/country_names.h\"

#include <iterator>

const CountryNameRow countryNameTable[] = {
${rows}};
static_assert(std::size(countryNameTable) == COUNTRY_NAME_COUNT, \"the table has 242 rows\");
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)

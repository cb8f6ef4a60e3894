# Converts the bright-star catalogue of Debian's xplanet package into the
# sky's star list: declination (degrees), right ascension (hours) and visual
# magnitude a line, nothing else.
#   cmake -DIN=<xplanet stars/BSC> -DOUT=<stars.txt> -P convert_star_catalogue.cmake
file(STRINGS ${IN} lines)
set(out "# Bright stars: declination (degrees), right ascension (hours), visual magnitude.\n")
string(APPEND out "# From the Yale Bright Star Catalogue, 5th revised edition, as shipped by xplanet.\n")
set(number "[-+]?[0-9]+(\\.[0-9]*)?")
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*(${number})[ \t]+(${number})[ \t]+(${number})")
    string(APPEND out "${CMAKE_MATCH_1} ${CMAKE_MATCH_3} ${CMAKE_MATCH_5}\n")
  endif()
endforeach()
file(WRITE ${OUT}.tmp "${out}")
file(RENAME ${OUT}.tmp ${OUT})

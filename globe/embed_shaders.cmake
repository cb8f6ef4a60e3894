# Writes a C++ source that holds the terrain shader files as strings, so the
# globe works before a data root is known. Run with -DOUT=<file> -DDIR=<dir>
# -DFILES=<names separated by commas>.
set(text "// Generated from data/globe by globe/embed_shaders.cmake. Do not edit.\n")
string(APPEND text "#include \"globe/shader_sources.h\"\n#include <cstring>\n\nnamespace globe {\n\n")
string(APPEND text "namespace {\nstruct Embedded { const char* name; const char* text; };\nconst Embedded kFiles[] = {\n")
string(REPLACE "," ";" names "${FILES}")
foreach(name ${names})
  file(READ ${DIR}/${name} body)
  string(APPEND text "    {\"${name}\", R\"glsl(${body})glsl\"},\n")
endforeach()
string(APPEND text "};\n}  // namespace\n\n")
string(APPEND text "const char* shaderSource(const char* name) {\n  for (const Embedded& f : kFiles)\n    if (std::strcmp(f.name, name) == 0) return f.text;\n  return nullptr;\n}\n\n}  // namespace globe\n")
file(WRITE ${OUT}.tmp "${text}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)

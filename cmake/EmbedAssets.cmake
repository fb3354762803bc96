# Script mode: writes OUTPUT, a C++ file that holds every image named in
# RC_SCRIPT (lines "NAME RCDATA "file"", the resource script the Windows
# saver is built with), so that the Linux program carries the same images
# under the same names and reads nothing from disk at run time.
#   cmake -DRC_SCRIPT=assets/images.rc -DOUTPUT=embedded_assets.cpp -P EmbedAssets.cmake
get_filename_component(asset_dir "${RC_SCRIPT}" DIRECTORY)
file(STRINGS "${RC_SCRIPT}" lines REGEX "^[A-Z0-9_]+[ \t]+RCDATA[ \t]+\"[^\"]+\"")

# CMake's regular expressions have no {n}: spell forty bytes out.
string(REPEAT "0x..," 40 forty_bytes)
get_filename_component(script_name "${RC_SCRIPT}" NAME)

set(arrays "")
set(table "")
set(index 0)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([A-Z0-9_]+)[ \t]+RCDATA[ \t]+\"([^\"]+)\"" _ "${line}")
  set(name "${CMAKE_MATCH_1}")
  set(image "${CMAKE_MATCH_2}")
  set(file "${asset_dir}/${image}")
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR length "${digits} / 2")
  # Forty bytes a line keeps the file readable by editors and diff tools.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(${forty_bytes})" "\\1\n" bytes "${bytes}")
  string(APPEND arrays "// ${image}\nconst unsigned char Asset${index}[${length}] = {\n${bytes}\n};\n")
  string(APPEND table "    {\"${name}\", Asset${index}, ${length}},\n")
  math(EXPR index "${index} + 1")
endforeach()
if(index EQUAL 0)
  message(FATAL_ERROR "no RCDATA images found in ${RC_SCRIPT}")
endif()

file(WRITE "${OUTPUT}.tmp"
"// Made at build time from ${script_name} and the images it names; not edited by hand.
#include \"gl/embedded_assets.h\"

namespace {

${arrays}
}  // namespace

const EmbeddedAsset EmbeddedAssets[] = {
${table}};
const std::size_t EmbeddedAssetCount = ${index};
")
# Unchanged output keeps its time stamp, so nothing recompiles needlessly.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")

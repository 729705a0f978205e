# cmake -DIN=<file> -DOUT=<file.cpp> -DSYMBOL=<name> -P embed_text.cmake
# Writes a source defining pt::<SYMBOL>, a std::string_view over the bytes of IN.
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE "${OUT}.part"
     "#include <string_view>\n"
     "namespace pt {\n"
     "namespace {\n"
     "constexpr char bytes[] = {${bytes} '\\0'};\n"
     "}  // namespace\n"
     "extern const std::string_view ${SYMBOL};\n"
     "const std::string_view ${SYMBOL}(bytes, ${byte_count});\n"
     "}  // namespace pt\n")
file(RENAME "${OUT}.part" "${OUT}")
